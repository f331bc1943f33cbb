#pragma once

#include <QString>

class QLineEdit;

// A line edit seen as VB's text box: the text, the caret (SelStart: characters before the insertion point,
// also the start of a selection), the selection length, the selected text and the maximum length, with VB's
// rules for each. Key rules are written on these quantities.
class VbTextBox {
public:
    // The box takes no limit of its own: its text may be as long as the text box's limit allows.
    explicit VbTextBox(QLineEdit* box);

    QLineEdit* lineEdit() const { return m_box; }

    QString text() const;
    // Sets the text with the caret at its start, as a text box does when its text is set.
    void setText(const QString& text);
    int selStart() const;
    void setSelStart(int c);
    int selLength() const;
    void setSelLength(int n);
    QString selText() const;
    // Puts x in place of the selection, caret behind it, nothing selected (within the maximum length).
    void replaceSelection(const QString& x);
    // Selects the one character at c (nothing at the end of the text).
    void selectOneAt(int c);
    void selectAll();
    // 0: no limit. The limit holds for what is typed or pasted, never for a text already in the box: a longer
    // text is kept whole, where a line edit would cut it. Caret and selection stay.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int n);

private:
    void applyMaxLength();

    QLineEdit* m_box;
    int m_maxLength = 0;
};
