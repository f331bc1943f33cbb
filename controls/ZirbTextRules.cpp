/*
 * Keeps the typed text box's contents in the shape of its mask while keys arrive. characterKey
 * sends each character key, by mask, to one rule. The rule passes the key on, eats it, or has it
 * raised again, and it may rewrite the box's text, selection and caret itself through the
 * inherited calls. The date and time rules edit one character at a time over fixed templates, so
 * dashes and the colon keep their places. Delete takes its own paths: dateDelete reports whether
 * it handled the key, and timeDelete turns Delete into a caret step plus a played Backspace that
 * time() handles later.
 */
#include "controls/ZirbTextRules.h"

#include "controls/cSendKeys.h"
#include "platform/ui/VirtualKey.h"
#include "platform/vb/VbText.h"

#include <QLineEdit>

const QString ZirbTextRules::DateTemplate = QStringLiteral("  -  -    ");
const QString ZirbTextRules::TimeTemplate = QStringLiteral("__:__");
const QString ZirbTextRules::CurrencyKeys = QStringLiteral("1234567890,");

namespace {
constexpr int KeyBackspace = 8;
constexpr int KeyPoint = 46;
constexpr int KeyComma = 44;

bool isFigure(int keyAscii) {
    return keyAscii >= '0' && keyAscii <= '9';
}
} // namespace

ZirbTextRules::Outcome ZirbTextRules::characterKey(ZirbControls::ZirbMask mask, int& keyAscii) {
    switch (mask) {
    case ZirbControls::zmCurrency:
        return currency(keyAscii);
    case ZirbControls::zmNumeric:
        return numeric(keyAscii);
    case ZirbControls::zmDateMask:
        // Backspace in a date box needs its own rule because dateFigure eats every key that is not
        // a figure.
        return keyAscii == KeyBackspace ? dateBackspace() : dateFigure(keyAscii);
    case ZirbControls::zmTime:
        return time(keyAscii);
    case ZirbControls::zmNoMask:
        break;
    }
    // zmNoMask and any mask not listed leave the key to the box.
    return Outcome::Pass;
}

ZirbTextRules::Outcome ZirbTextRules::currency(int& keyAscii) {
    if (keyAscii == KeyBackspace)
        return Outcome::Pass;
    if (keyAscii == KeyPoint)
        keyAscii = KeyComma;
    if (!CurrencyKeys.contains(QChar(keyAscii)))
        return Outcome::Eat;
    // p is the comma's 1-based position, or 0 when there is none: in "12,3" indexOf gives 2, so p
    // is 3.
    const int p = int(text().indexOf(QLatin1Char(','), 0, Qt::CaseInsensitive)) + 1;
    if (keyAscii == KeyComma && p > 0)
        return Outcome::Eat; // one decimal comma
    // With "12,34" p is 3 and two characters follow it, so a figure is eaten when the caret is at
    // 4 or 5 but still allowed in the whole part.
    if (p > 0 && text().size() - p == 2 && selStart() > p)
        return Outcome::Eat; // two decimals already, the caret behind the first of them
    return Outcome::Pass;
}

ZirbTextRules::Outcome ZirbTextRules::numeric(int& keyAscii) {
    if (keyAscii == KeyPoint) {
        if (text().contains(QLatin1Char(',')))
            return Outcome::Eat;
        keyAscii = KeyComma;
        return Outcome::Pass;
    }
    if (!isFigure(keyAscii) && keyAscii != KeyBackspace)
        return Outcome::Eat;
    return Outcome::Pass;
}

ZirbTextRules::Outcome ZirbTextRules::dateBackspace() {
    // With the whole text selected, Backspace restores the empty template instead of deleting the
    // dashes.
    if (text().size() == selText().size()) {
        setText(DateTemplate);
        return Outcome::Eat;
    }
    int c = selStart();
    // At the start there is nothing to the left, so the first character is picked instead.
    if (c > 0)
        --c;
    selectOneAt(c);
    if (selText() == QLatin1String("-"))
        setSelLength(0);
    // With nothing selected the caret has stepped left over the dash; otherwise Backspace removes the one
    // selected character.
    return selText().isEmpty() ? Outcome::Eat : Outcome::Pass;
}

ZirbTextRules::Outcome ZirbTextRules::dateFigure(int keyAscii) {
    if (!isFigure(keyAscii))
        return Outcome::Eat;
    const QString figure(QChar{keyAscii});
    int c = selStart();
    selectOneAt(c);
    if (selText() != QLatin1String("-")) {
        replaceSelection(figure); // overwrite
        return Outcome::Eat;
    }
    Outcome outcome = Outcome::Pass;
    // Positions 2 and 5 are DateTemplate's dashes; the figure is written only when the next
    // character is not a dash too, otherwise the key passes.
    if (c == 2 || c == 5) {
        // On a dash of the template: the figure goes behind it.
        ++c;
        selectOneAt(c);
        if (selText() != QLatin1String("-")) {
            replaceSelection(figure);
            outcome = Outcome::Eat;
        }
    } else if (c == 1 || c == 3) {
        // A dash behind a one-figure day or month: the figure goes before the dash.
        --c;
        selectOneAt(c);
        // Rewriting the character before the dash as itself plus the figure inserts the figure, so
        // "1-" becomes "12-" and the later text shifts right by one.
        replaceSelection(selText() + figure);
        outcome = Outcome::Eat;
    }
    // Collapsing the selection makes a passed key insert rather than replace.
    setSelLength(0);
    return outcome;
}

ZirbTextRules::Outcome ZirbTextRules::time(int keyAscii) {
    if (!isFigure(keyAscii) && keyAscii != KeyBackspace)
        return Outcome::Eat;
    int c = selStart();
    if (keyAscii == KeyBackspace) {
        // Just behind the colon the caret only steps over it to position 2, leaving the colon as
        // it is.
        if (c == 3) {
            setSelStart(2);
        } else if (c <= 1) {
            selectOneAt(0);
            replaceSelection(QStringLiteral("_"));
            setSelStart(0);
        } else {
            selectOneAt(c - 1);
            replaceSelection(QStringLiteral("_"));
            setSelStart(selStart() - 1); // the caret before the new "_"
        }
        return Outcome::Eat;
    }
    selectOneAt(c);
    // At the colon's place the colon is rewritten and the caret ends behind it, so the
    // raised-again key writes its figure at 3: typing 3 into "12:__" with the caret at 2 gives
    // "12:3_".
    if (c == 2) {
        replaceSelection(QStringLiteral(":"));
        return Outcome::RaiseAgain;
    }
    // From position 5 on the box is full and the figure is dropped.
    if (c < 5)
        replaceSelection(QString(QChar{keyAscii}));
    return Outcome::Eat;
}

bool ZirbTextRules::dateDelete() {
    if (text().size() == selText().size()) {
        setText(DateTemplate);
        return true;
    }
    // A text of only the two template dashes and blanks is an empty date, so Delete is eaten
    // without a change.
    if (Vb::Trim(text()) == QLatin1String("--"))
        return true;
    bool handled = false;
    const int c = selStart();
    selectOneAt(c);
    if (selText() == QLatin1String("-")) {
        handled = true;
        // Only with the caret on a dash is the character after it removed, so the dash stays in
        // place.
        selectOneAt(c + 1);
        replaceSelection(QString()); // the character behind the dash goes
    }
    setSelLength(0);
    return handled;
}

void ZirbTextRules::timeDelete() {
    // The caret moves right first, so the played Backspace, which arrives later through the event
    // loop, blanks the character that was to the right of it.
    setSelStart(selStart() + 1);
    try {
        cSendKeys keys;
        keys.KeyDown(VirtualKey::Backspace);
        keys.KeyUp(VirtualKey::Backspace);
    } catch (...) {
        // A key that cannot be played is no reason to stop editing.
    }
}
