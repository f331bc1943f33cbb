#include "platform/ui/TypedTextRules.h"

#include "platform/vb/VbText.h"

namespace {
constexpr int KeyBackspace = 8;
constexpr int KeyPoint = 46;
constexpr int KeyComma = 44;
} // namespace

QString TypedTextRules::dateTemplate() {
    return QStringLiteral("  -  -    ");
}

QString TypedTextRules::timeTemplate() {
    return QStringLiteral("__:__");
}

bool TypedTextRules::isFigure(int keyAscii) {
    return keyAscii >= '0' && keyAscii <= '9';
}

bool TypedTextRules::currencyAllows(int keyAscii, const VbTextBox& box) {
    if (keyAscii == KeyBackspace)
        return true;
    if (!isFigure(keyAscii) && keyAscii != KeyComma)
        return false;
    const QString text = box.text();
    const int p = int(text.indexOf(QLatin1Char(','))) + 1;
    if (p == 0)
        return true;
    if (keyAscii == KeyComma)
        return false; // one decimal comma
    // Two decimals already, the caret behind the first of them.
    return !(text.size() - p == 2 && box.selStart() > p);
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
    return Outcome::Pass;
}

void TypedTextRules::setText(const QString& text) {
    m_pointTyped.clear();
    VbTextBox::setText(text);
}

TypedTextRules::Outcome TypedTextRules::currency(int& keyAscii) {
    const bool point = keyAscii == KeyPoint;
    if (point)
        keyAscii = KeyComma;
    if (m_numberKeys == NumberKeys::FiguresOnly)
        return currencyAllows(keyAscii, *this) ? Outcome::Pass : Outcome::Eat;
    if (currencyAllows(keyAscii, *this)) {
        if (keyAscii == KeyComma)
            m_pointTyped = point ? text().left(selStart()) + QLatin1Char(',') : QString();
        return Outcome::Pass;
    }
    // Refused behind a point's comma: a third figure, or a comma or point behind three, shows that the point was a
    // thousands point; a second point is one too.
    if ((isFigure(keyAscii) && pointBack(2)) || (keyAscii == KeyComma && pointBack(3))) {
        if (point)
            keyAscii = KeyPoint;
        return Outcome::Pass;
    }
    return Outcome::Eat;
}

TypedTextRules::Outcome TypedTextRules::numeric(int& keyAscii) {
    const bool separator = keyAscii == KeyPoint || keyAscii == KeyComma;
    if (separator && m_numberKeys == NumberKeys::DecimalComma) {
        if (text().contains(QLatin1Char(','))) {
            // One decimal comma. A comma or a point behind a point's comma and three figures shows that the point
            // was a thousands point; the key then stands as typed.
            return pointBack(3) ? Outcome::Pass : Outcome::Eat;
        }
        m_pointTyped = keyAscii == KeyPoint ? text().left(selStart()) + QLatin1Char(',') : QString();
        keyAscii = KeyComma;
        return Outcome::Pass;
    }
    if (!isFigure(keyAscii) && keyAscii != KeyBackspace)
        return Outcome::Eat;
    return Outcome::Pass;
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
    if (!isFigure(keyAscii) && keyAscii != KeyBackspace)
        return Outcome::Eat;
    int c = selStart();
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
    selectOneAt(c);
    if (c == 2) {
        replaceSelection(QStringLiteral(":"));
        return Outcome::RaiseAgain;
    }
    if (c < 5)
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
