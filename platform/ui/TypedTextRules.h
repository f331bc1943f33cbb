#pragma once

#include "platform/ui/VbTextBox.h"
#include "platform/vb/RefusalMessages.h"

// The key rules of a typed text box, written on the quantities of its inner box: the text, the caret, the
// selection length and the selected text. Both text box libraries use them; where their rules differ, the
// difference is a choice made when the rules are made.
//
// A box keeps every character typed into it as typed, or refuses it at once and says why, naming the rule it keeps
// (tellRefused): the characters a number, amount, date or time box takes, or a box's length. It never drops a typed
// character unseen, so the text it holds is what the user typed. Keys that are commands (Enter, Ctrl+C) are no typed
// characters: a mask that eats them says nothing.
class TypedTextRules : public VbTextBox {
public:
    enum class Kind { Free, Numeric, Date, Currency, Time };

    // How a library's number boxes take the keys around a number's figures.
    enum class NumberKeys {
        // The program's boxes, which hold numbers as a Dutch user types them: "," and "." each give the one decimal
        // comma, and a point that the next keys show to be a thousands point (a comma or point typed behind it and
        // three figures, or a third figure behind it in an amount box) stands as the point it was typed as.
        DecimalComma,
        // The older library's numeric box takes figures only; its amount box takes a point as its comma.
        FiguresOnly
    };

    enum class Outcome {
        Pass,       // the box handles the key as usual
        Eat,        // the box ignores the key
        RaiseAgain, // the same key runs once more from the start (the time box's colon)
        Refused,    // a character the box cannot hold there: ignored, and the user is told
        TooLong     // a character past the box's length: likewise
    };

    static QString dateTemplate(); // "  -  -    ", dashes at 2 and 5
    static QString timeTemplate(); // "__:__", colon at 2
    // Nothing typed: blanks, or what is left of the date and time templates.
    static bool nothingTyped(const QString& text);

    // A figure: one of the characters 0 to 9.
    static bool isFigure(int keyAscii);
    // Whether a character may go into an amount box: figures, one decimal comma, a minus sign in front (an amount
    // may be negative), no third decimal while the caret stands behind the first of two, and Backspace always. A
    // point must have become a comma before.
    static bool currencyAllows(int keyAscii, const VbTextBox& box);
    // Whether the outcome refuses the key.
    static bool isRefusal(Outcome outcome);
    // Tells the user, in the program's words, that a typed key or text was refused and the rule the box keeps.
    static void tellRefused(const QString& message);
    // The words for a refused key of a box of that kind: its length, or the characters it takes.
    QString refusalText(Outcome outcome, Kind kind) const;
    // Tells the user so when the outcome refuses the key.
    void tellRefused(Outcome outcome, Kind kind) const;

    TypedTextRules(QLineEdit* box, NumberKeys numberKeys) : VbTextBox(box), m_numberKeys(numberKeys) {}

    // A text set by the program: a point typed before it is forgotten.
    void setText(const QString& text);

    // The rules of a character key (`keyAscii` may be changed: "." becomes ","). A refusal leaves the text as it
    // was; the caller tells the user.
    Outcome characterKey(Kind kind, int& keyAscii);
    // The Delete rules of a date box; true when they dealt with the key themselves.
    bool dateDelete();
    // A pasted text, in place of the selection, by the rules of its characters typed one by one: taken whole, or,
    // at the first character the rules refuse, not at all (the box as it was; the caller tells the user). Line
    // breaks and other command characters of a copied text are no typed characters and are passed over. A free box
    // refuses a text only when it would not fit its length.
    Outcome paste(Kind kind, const QString& pasted);

private:
    // A typed character that the rules do not take: refused; a command key: eaten.
    static Outcome refusal(int keyAscii);
    // Whether one more character fits within the box's length, the selection replaced.
    bool roomForOne() const;
    Outcome currency(int& keyAscii);
    Outcome numeric(int& keyAscii);
    Outcome dateBackspace();
    Outcome dateFigure(int keyAscii);
    Outcome time(int keyAscii);
    // The decimal comma that a typed point became, while the text still holds it where it was put: its place,
    // or -1.
    int commaFromPoint() const;
    // Puts the point back in place of that comma when the caret stands at the end behind it and that many figures;
    // false otherwise.
    bool pointBack(int figuresBehind);

    NumberKeys m_numberKeys;
    // The text up to and with the comma that a typed point became.
    QString m_pointTyped;
};
