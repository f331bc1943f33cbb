#include "platform/ui/TypedTextRules.h"

#include "platform/ui/MessageBox.h"
#include "platform/vb/RefusalMessages.h"
#include "platform/vb/VbText.h"

#include <QLineEdit>

namespace {
constexpr int KeyBackspace = 8;
constexpr int KeyPoint = 46;
constexpr int KeyComma = 44;
constexpr int KeyMinus = 45;
constexpr int KeyColon = 58;
constexpr int KeyDelete = 127;

// A character typed into the text, not a command key.
bool isTypedCharacter(int keyAscii) {
    return keyAscii >= 32 && keyAscii != KeyDelete;
}

bool isDateSeparator(int keyAscii) {
    return keyAscii == '-' || keyAscii == '/' || keyAscii == '.';
}
} // namespace

QString TypedTextRules::dateTemplate() {
    return QStringLiteral("  -  -    ");
}

QString TypedTextRules::timeTemplate() {
    return QStringLiteral("__:__");
}

bool TypedTextRules::nothingTyped(const QString& text) {
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('_') && c != QLatin1Char(':'))
            return false;
    return true;
}

bool TypedTextRules::isFigure(int keyAscii) {
    return keyAscii >= '0' && keyAscii <= '9';
}

bool TypedTextRules::currencyAllows(int keyAscii, const VbTextBox& box) {
    if (keyAscii == KeyBackspace)
        return true;
    const QString text = box.text();
    if (keyAscii == KeyMinus) {
        // In front, once.
        const QString kept = QString(text).remove(box.selStart(), box.selLength());
        return box.selStart() == 0 && !kept.contains(QLatin1Char('-'));
    }
    if (!isFigure(keyAscii) && keyAscii != KeyComma)
        return false;
    const int p = int(text.indexOf(QLatin1Char(','))) + 1;
    if (p == 0)
        return true;
    if (keyAscii == KeyComma)
        return false; // one decimal comma
    // Two decimals already, the caret behind the first of them.
    return !(text.size() - p == 2 && box.selStart() > p);
}

bool TypedTextRules::isRefusal(Outcome outcome) {
    return outcome == Outcome::Refused || outcome == Outcome::TooLong;
}

void TypedTextRules::tellRefused(const QString& message) {
    MsgBox(message, Vb::Exclamation, RefusalMessages::title());
}

QString TypedTextRules::refusalText(Outcome outcome, Kind kind) const {
    if (outcome == Outcome::TooLong)
        return maxLength() > 0 ? RefusalMessages::tooManyCharacters(maxLength()) : RefusalMessages::tooManyCharacters();
    switch (kind) {
    case Kind::Numeric:
        return RefusalMessages::invalidCharacters(
            m_numberKeys == NumberKeys::DecimalComma ? RefusalMessages::Rule::Number : RefusalMessages::Rule::Figures);
    case Kind::Currency:
        return RefusalMessages::invalidCharacters(RefusalMessages::Rule::Amount);
    case Kind::Date:
        return RefusalMessages::invalidCharacters(RefusalMessages::Rule::Date);
    case Kind::Time:
        return RefusalMessages::invalidCharacters(RefusalMessages::Rule::Time);
    case Kind::Free:
        break;
    }
    return RefusalMessages::invalidCharacters();
}

void TypedTextRules::tellRefused(Outcome outcome, Kind kind) const {
    if (isRefusal(outcome))
        tellRefused(refusalText(outcome, kind));
}

TypedTextRules::Outcome TypedTextRules::refusal(int keyAscii) {
    return isTypedCharacter(keyAscii) ? Outcome::Refused : Outcome::Eat;
}

bool TypedTextRules::roomForOne() const {
    return maxLength() <= 0 || text().size() - selLength() < maxLength();
}

TypedTextRules::Outcome TypedTextRules::characterKey(Kind kind, int& keyAscii) {
    switch (kind) {
    case Kind::Currency:
        return currency(keyAscii);
    case Kind::Numeric:
        return numeric(keyAscii);
    case Kind::Date:
        return keyAscii == KeyBackspace ? dateBackspace() : dateFigure(keyAscii);
    case Kind::Time:
        return time(keyAscii);
    case Kind::Free:
        break;
    }
    // A free box takes any character, within its length: past it the key is refused, not dropped unseen as a line
    // edit drops it.
    return isTypedCharacter(keyAscii) && !roomForOne() ? Outcome::TooLong : Outcome::Pass;
}

void TypedTextRules::setText(const QString& text) {
    m_pointTyped.clear();
    VbTextBox::setText(text);
}

TypedTextRules::Outcome TypedTextRules::currency(int& keyAscii) {
    if (keyAscii == KeyBackspace)
        return Outcome::Pass;
    if (isTypedCharacter(keyAscii) && !roomForOne())
        return Outcome::TooLong;
    const bool point = keyAscii == KeyPoint;
    if (point)
        keyAscii = KeyComma;
    if (currencyAllows(keyAscii, *this)) {
        if (keyAscii == KeyComma && m_numberKeys == NumberKeys::DecimalComma)
            m_pointTyped = point ? text().left(selStart()) + QLatin1Char(',') : QString();
        return Outcome::Pass;
    }
    // Refused behind a point's comma: a third figure, or a comma or point behind three, shows that the point was a
    // thousands point; a second point is one too.
    if (m_numberKeys == NumberKeys::DecimalComma &&
        ((isFigure(keyAscii) && pointBack(2)) || (keyAscii == KeyComma && pointBack(3)))) {
        if (point)
            keyAscii = KeyPoint;
        return Outcome::Pass;
    }
    return refusal(point ? KeyPoint : keyAscii);
}

TypedTextRules::Outcome TypedTextRules::numeric(int& keyAscii) {
    if (keyAscii == KeyBackspace)
        return Outcome::Pass;
    if (isTypedCharacter(keyAscii) && !roomForOne())
        return Outcome::TooLong;
    const bool separator = keyAscii == KeyPoint || keyAscii == KeyComma;
    if (separator && m_numberKeys == NumberKeys::DecimalComma) {
        if (text().contains(QLatin1Char(','))) {
            // One decimal comma. A comma or a point behind a point's comma and three figures shows that the point
            // was a thousands point; the key then stands as typed.
            return pointBack(3) ? Outcome::Pass : Outcome::Refused;
        }
        m_pointTyped = keyAscii == KeyPoint ? text().left(selStart()) + QLatin1Char(',') : QString();
        keyAscii = KeyComma;
        return Outcome::Pass;
    }
    // No minus sign: what such a box holds is never below 0.
    return isFigure(keyAscii) ? Outcome::Pass : refusal(keyAscii);
}

int TypedTextRules::commaFromPoint() const {
    if (m_pointTyped.isEmpty() || !text().startsWith(m_pointTyped))
        return -1;
    return int(m_pointTyped.size()) - 1;
}

bool TypedTextRules::pointBack(int figuresBehind) {
    const int at = commaFromPoint();
    QString t = text();
    const int caret = selStart();
    if (at < 0 || caret != t.size() || selLength() > 0 || t.size() - at - 1 != figuresBehind)
        return false;
    for (int i = at + 1; i < t.size(); ++i)
        if (!isFigure(t.at(i).unicode()))
            return false;
    t[at] = QLatin1Char('.');
    VbTextBox::setText(t);
    setSelStart(caret);
    m_pointTyped.clear();
    return true;
}

TypedTextRules::Outcome TypedTextRules::dateBackspace() {
    if (text().size() == selText().size()) {
        setText(dateTemplate());
        return Outcome::Eat;
    }
    selectOneAt(qMax(0, selStart() - 1));
    if (selText() == QLatin1String("-"))
        setSelLength(0);
    // With nothing selected the caret has stepped left over the dash; otherwise Backspace removes the one
    // selected character.
    return selText().isEmpty() ? Outcome::Eat : Outcome::Pass;
}

TypedTextRules::Outcome TypedTextRules::dateFigure(int keyAscii) {
    int c = selStart();
    if (!isFigure(keyAscii)) {
        // A separator typed where the date has its dash is that dash.
        if (isDateSeparator(keyAscii) && text().mid(c, 1) == QLatin1String("-"))
            return Outcome::Eat;
        return refusal(keyAscii);
    }
    // Behind a whole date there is no place for a figure.
    if (c >= text().size() && text().size() >= dateTemplate().size())
        return Outcome::TooLong;
    const QString figure(QChar{keyAscii});
    selectOneAt(c);
    if (selText() != QLatin1String("-")) {
        replaceSelection(figure); // overwrite
        return Outcome::Eat;
    }
    Outcome outcome = Outcome::Pass;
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
        replaceSelection(selText() + figure);
        outcome = Outcome::Eat;
    }
    setSelLength(0);
    return outcome;
}

TypedTextRules::Outcome TypedTextRules::time(int keyAscii) {
    int c = selStart();
    if (!isFigure(keyAscii) && keyAscii != KeyBackspace) {
        // A colon typed where the time has its colon is that colon.
        if (keyAscii == KeyColon && text().mid(c, 1) == QLatin1String(":"))
            return Outcome::Eat;
        return refusal(keyAscii);
    }
    if (keyAscii == KeyBackspace) {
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
    if (c >= 5)
        return Outcome::TooLong;
    selectOneAt(c);
    if (c == 2) {
        replaceSelection(QStringLiteral(":"));
        return Outcome::RaiseAgain;
    }
    replaceSelection(QString(QChar{keyAscii}));
    return Outcome::Eat;
}

bool TypedTextRules::dateDelete() {
    if (text().size() == selText().size()) {
        setText(dateTemplate());
        return true;
    }
    if (Vb::Trim(text()) == QLatin1String("--"))
        return true;
    bool handled = false;
    const int c = selStart();
    selectOneAt(c);
    if (selText() == QLatin1String("-")) {
        handled = true;
        selectOneAt(c + 1);
        replaceSelection(QString()); // the character behind the dash goes
    }
    setSelLength(0);
    return handled;
}

TypedTextRules::Outcome TypedTextRules::paste(Kind kind, const QString& pasted) {
    if (kind == Kind::Free) {
        if (maxLength() > 0 && text().size() - selLength() + pasted.size() > maxLength())
            return Outcome::TooLong;
        replaceSelection(pasted);
        return Outcome::Pass;
    }
    // Typed on a copy of the box, so that a refused text leaves the box, and its host, untouched.
    QLineEdit scratch;
    TypedTextRules copy(&scratch, m_numberKeys);
    copy.VbTextBox::setText(text());
    copy.setMaxLength(maxLength());
    copy.setSelStart(selStart());
    copy.setSelLength(selLength());
    copy.m_pointTyped = m_pointTyped;
    for (const QChar c : pasted) {
        int keyAscii = c.unicode();
        if (!isTypedCharacter(keyAscii))
            continue;
        Outcome outcome = Outcome::RaiseAgain;
        while (outcome == Outcome::RaiseAgain)
            outcome = copy.characterKey(kind, keyAscii);
        if (isRefusal(outcome))
            return outcome;
        if (outcome == Outcome::Pass)
            copy.replaceSelection(QString(QChar(keyAscii)));
    }
    // One edit of the box, which its undo takes back whole.
    const int caret = copy.selStart();
    selectAll();
    replaceSelection(copy.text());
    setSelStart(caret);
    m_pointTyped = copy.m_pointTyped;
    return Outcome::Pass;
}
