#pragma once

#include "controls/ZirbEnums.h"

#include <QString>

class QLineEdit;

// The key rules of the typed text box, written on the four quantities of its inner box in the program's
// terms: the text, the caret (SelStart: characters before the insertion point, also the start of a
// selection), the selection length and the selected text.
class ZirbTextRules {
public:
    static const QString DateTemplate; // "  -  -    ", dashes at 2 and 5
    static const QString TimeTemplate; // "__:__", colon at 2
    static const QString CurrencyKeys; // "1234567890,"

    enum class Outcome {
        Pass,      // the box handles the key as usual
        Eat,       // the box ignores the key
        RaiseAgain // the same key runs once more from the start (the time box's colon)
    };

    explicit ZirbTextRules(QLineEdit* box) : m_box(box) {}

    // The rules of a character key (`keyAscii` may be changed: "." becomes ",").
    Outcome characterKey(ZirbControls::ZirbMask mask, int& keyAscii);
    // The Delete rules of a date box; true when they dealt with the key themselves.
    bool dateDelete();
    // The Delete of a time box: the caret steps right and a Backspace is played, which the time rules then
    // handle when it arrives.
    void timeDelete();

    int selStart() const;
    int selLength() const;
    QString selText() const;
    QString text() const;
    void setSelStart(int c);
    void setSelLength(int n);
    void selectOneAt(int c);
    void selectAll();
    // Puts x in place of the selection, caret behind it (within the box's maximum length).
    void replaceSelection(const QString& x);
    // Sets the text with the caret at its start.
    void setText(const QString& text);
    // Sets the maximum length (0: none) and keeps the caret and selection, which a line edit would drop.
    void setMaxLength(int n);
    int maxLength() const;

private:
    Outcome currency(int& keyAscii);
    Outcome numeric(int& keyAscii);
    Outcome dateBackspace();
    Outcome dateFigure(int keyAscii);
    Outcome time(int keyAscii);

    QLineEdit* m_box;
};
