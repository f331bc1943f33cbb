/*
 * Keeps the stored memo beside its shown plain text and returns the stored one until the user
 * edits.
 */
#include "framework/RichTextBox.h"

#include "core/RtfText.h"

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    // Pasted rich text is taken in as plain text.
    setAcceptRichText(false);
}

QString RichTextBox::textRtf() const {
    // A stored "{\rtf1…" memo read back unedited returns that same RTF; after one keystroke it
    // returns the plain text.
    return document()->isModified() ? toPlainText() : m_stored;
}

void RichTextBox::setTextRtf(const QString& stored) {
    m_stored = stored;
    QString shown = IsRtf(stored) ? RtfToText(stored) : stored;
    setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Cleared last, so the text just set reads back as stored until the user edits.
    document()->setModified(false);
}

void RichTextBox::setText(const QString& text) {
    setTextRtf(text);
}

#include "moc_RichTextBox.cpp"
