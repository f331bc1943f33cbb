#pragma once

#include "platform/ui/VbTextBox.h"

// The key rules of a typed text box, written on the quantities of its inner box: the text, the caret, the
// selection length and the selected text. Both text box libraries use them; where their rules differ, the
// difference is a choice made when the rules are made.
class TypedTextRules : public VbTextBox {
public:
    enum class Kind { Free, Numeric, Date, Currency, Time };

    // A point typed in a numeric box: the library whose numbers may have decimals takes it as the one decimal
    // comma, the library whose numbers are whole refuses it like any other character that is no figure.
    enum class NumericPoint { BecomesComma, Refused };

    enum class Outcome {
        Pass,      // the box handles the key as usual
        Eat,       // the box ignores the key
        RaiseAgain // the same key runs once more from the start (the time box's colon)
    };

    static QString dateTemplate(); // "  -  -    ", dashes at 2 and 5
    static QString timeTemplate(); // "__:__", colon at 2

    // A figure: one of the characters 0 to 9.
    static bool isFigure(int keyAscii);
    // Whether a character may go into an amount box: figures and one decimal comma, no third decimal while the
    // caret stands behind the first of two, and Backspace always. A point must have become a comma before.
    static bool currencyAllows(int keyAscii, const VbTextBox& box);

    TypedTextRules(QLineEdit* box, NumericPoint numericPoint) : VbTextBox(box), m_numericPoint(numericPoint) {}

    // The rules of a character key (`keyAscii` may be changed: "." becomes ",").
    Outcome characterKey(Kind kind, int& keyAscii);
    // The Delete rules of a date box; true when they dealt with the key themselves.
    bool dateDelete();

private:
    Outcome currency(int& keyAscii);
    Outcome numeric(int& keyAscii);
    Outcome dateBackspace();
    Outcome dateFigure(int keyAscii);
    Outcome time(int keyAscii);

    NumericPoint m_numericPoint;
};
