#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QObject>
#include <QPointer>
#include <memory>
#endif

class ValidateWatch;
class ZirbText;

// Makes a plain text box an overwrite-style time field "hh:mm": "_" stands for a figure not yet typed, figures
// overwrite in place and jump the colon, Backspace and Delete put "_" back, any other character is refused with
// the reason, and leaving the field empties it when nothing was typed. The box keeps the text and the caret; this
// object only listens to its events.
class clsInputTime : public QObject {
    Q_OBJECT

public:
    explicit clsInputTime(QObject* parent = nullptr);
    ~clsInputTime() override;

    // Attaches the object to the box and limits the box to five characters.
    void SetZirbText(ZirbText* ctlZirbText);

    // Whether the text is a time of day "hh:mm", read as a moment on a fixed day.
    static bool isTime(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void m_ZirbText_GotFocus();
    void m_ZirbText_KeyDown(int& KeyCode, int& Shift);
    void m_ZirbText_KeyPress(int& KeyAscii);
    void m_ZirbText_Validate();
    // Writes the character over the one at the position and leaves the caret behind it.
    void overwrite(int position, const QString& character);

    QPointer<ZirbText> m_ZirbText;
    std::unique_ptr<ValidateWatch> m_validate;
};
