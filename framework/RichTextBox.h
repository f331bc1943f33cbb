#pragma once

#include <QTextEdit>

// The memo box of the record cards. A stored memo may be rich text ("{\rtf1…", written by an earlier version of the
// program) or plain text: it is shown as its plain text. What the box holds is read back (TextRTF) exactly as it
// was stored as long as the user changed nothing, so that an unchanged memo keeps its formatting; an edited memo
// is written back as its plain text.
class RichTextBox : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString TextRTF READ textRtf WRITE setTextRtf)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(bool Locked READ locked WRITE setLocked)

public:
    explicit RichTextBox(QWidget* parent = nullptr);

    QString textRtf() const;
    void setTextRtf(const QString& stored);
    // The plain text shown.
    QString text() const { return toPlainText(); }
    void setText(const QString& text);
    bool locked() const { return isReadOnly(); }
    void setLocked(bool on) { setReadOnly(on); }

private:
    QString m_stored; // what TextRTF was given, while the shown text is still its text
};
