#include "platform/ui/VbTextBox.h"

#include <QLineEdit>

#include <limits>

namespace {
// A line edit's own default (32767) would cut a long text, such as the addresses of a whole selection.
constexpr int NoLimit = std::numeric_limits<int>::max();
} // namespace

VbTextBox::VbTextBox(QLineEdit* box) : m_box(box) {
    m_box->setMaxLength(NoLimit);
}

QString VbTextBox::text() const {
    return m_box->text();
}

void VbTextBox::setText(const QString& text) {
    m_box->setMaxLength(NoLimit);
    m_box->setText(text);
    applyMaxLength();
    m_box->setCursorPosition(0);
}

int VbTextBox::selStart() const {
    return m_box->hasSelectedText() ? int(m_box->selectionStart()) : m_box->cursorPosition();
}

void VbTextBox::setSelStart(int c) {
    m_box->setCursorPosition(qBound(0, c, int(m_box->text().size())));
}

int VbTextBox::selLength() const {
    return int(m_box->selectedText().size());
}

void VbTextBox::setSelLength(int n) {
    const int start = selStart();
    const int length = qMin(qMax(n, 0), int(m_box->text().size()) - start);
    if (length <= 0)
        m_box->setCursorPosition(start);
    else
        m_box->setSelection(start, length);
}

QString VbTextBox::selText() const {
    return m_box->selectedText();
}

void VbTextBox::replaceSelection(const QString& x) {
    m_box->insert(x);
}

void VbTextBox::selectOneAt(int c) {
    setSelStart(c);
    setSelLength(1);
}

void VbTextBox::selectAll() {
    setSelStart(0);
    setSelLength(int(m_box->text().size()));
}

void VbTextBox::setMaxLength(int n) {
    m_maxLength = qMax(n, 0);
    applyMaxLength();
}

void VbTextBox::applyMaxLength() {
    const int wanted = m_maxLength > 0 ? qMax(m_maxLength, int(m_box->text().size())) : NoLimit;
    if (m_box->maxLength() == wanted)
        return;
    // A line edit sets its text again when its limit changes, which drops the caret and selection.
    const int start = selStart();
    const int length = selLength();
    m_box->setMaxLength(wanted);
    setSelStart(start);
    setSelLength(length);
}
