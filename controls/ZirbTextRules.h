#pragma once

#include "controls/ZirbEnums.h"
#include "platform/ui/VbTextBox.h"

// The key rules of the typed text box, written on the quantities of its inner box in the program's terms:
// the text, the caret, the selection length and the selected text.
class ZirbTextRules : public VbTextBox {
public:
    static const QString DateTemplate; // "  -  -    ", dashes at 2 and 5
    static const QString TimeTemplate; // "__:__", colon at 2
    static const QString CurrencyKeys; // "1234567890,"

    enum class Outcome {
        Pass,      // the box handles the key as usual
        Eat,       // the box ignores the key
        RaiseAgain // the same key runs once more from the start (the time box's colon)
    };

    explicit ZirbTextRules(QLineEdit* box) : VbTextBox(box) {}

    // The rules of a character key (`keyAscii` may be changed: "." becomes ",").
    Outcome characterKey(ZirbControls::ZirbMask mask, int& keyAscii);
    // The Delete rules of a date box; true when they dealt with the key themselves.
    bool dateDelete();
    // The Delete of a time box: the caret steps right and a Backspace is played, which the time rules then
    // handle when it arrives.
    void timeDelete();

private:
    Outcome currency(int& keyAscii);
    Outcome numeric(int& keyAscii);
    Outcome dateBackspace();
    Outcome dateFigure(int keyAscii);
    Outcome time(int keyAscii);
};
