/*
 * Implements VB's text and conversion functions with 1-based positions. Val parses a fixed
 * notation by hand into a byte buffer and converts it once at the end. CDbl reads through the
 * default QLocale and is the base of IsNumeric and CBool. CDate passes the text to
 * ProgramText::readDate with the day/month order taken from the locale's short date format, and
 * IsDate only tests the result's validity.
 */
#include "platform/vb/VbText.h"

#include "platform/vb/ProgramText.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace Vb {

QString LTrim(const QString& text) {
    qsizetype from = 0;
    while (from < text.size() && text.at(from) == QLatin1Char(' '))
        ++from;
    return text.mid(from);
}

QString RTrim(const QString& text) {
    qsizetype to = text.size();
    while (to > 0 && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.left(to);
}

QString Trim(const QString& text) {
    return LTrim(RTrim(text));
}

QString Left(const QString& text, qsizetype length) {
    return text.left(qMax<qsizetype>(length, 0));
}

QString Right(const QString& text, qsizetype length) {
    return text.right(qMax<qsizetype>(length, 0));
}

QString Mid(const QString& text, qsizetype start) {
    start = qMax<qsizetype>(start, 1);
    // Position 1 is index 0: Mid("abc", 2) gives "bc", and start 4 lies past the end and gives the
    // empty text.
    return start > text.size() ? QString() : text.mid(start - 1);
}

QString Mid(const QString& text, qsizetype start, qsizetype length) {
    start = qMax<qsizetype>(start, 1);
    if (start > text.size() || length <= 0)
        return QString();
    return text.mid(start - 1, length);
}

qsizetype InStr(qsizetype start, const QString& text, const QString& find, Qt::CaseSensitivity cs) {
    start = qMax<qsizetype>(start, 1);
    // This test comes before the empty-find test, so InStr("", "") gives 0, not 1.
    if (text.isEmpty() || start > text.size())
        return 0;
    if (find.isEmpty())
        return start;
    // indexOf gives -1 when absent, which becomes 0; a match at index 2 gives position 3.
    return text.indexOf(find, start - 1, cs) + 1;
}

qsizetype InStr(const QString& text, const QString& find, Qt::CaseSensitivity cs) {
    return InStr(1, text, find, cs);
}

double Val(QStringView text) {
    QByteArray number;
    number.reserve(text.size());
    qsizetype i = 0;
    // Blanks are skipped between every character read, so "1 2 3" reads as 123.
    auto skipBlanks = [&] {
        while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t') ||
                                   text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\r')))
            ++i;
    };
    skipBlanks();
    // The prefix needs a character after "&"; any other letter there falls through to the decimal
    // reading, which stops at "&" and gives 0.
    if (i + 1 < text.size() && text.at(i) == QLatin1Char('&')) {
        const QChar kind = text.at(i + 1).toUpper();
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base) {
            i += 2;
            qint64 value = 0;
            int digits = 0;
            for (skipBlanks(); i < text.size(); ++i, skipBlanks()) {
                const int d = text.at(i).isDigit() ? text.at(i).digitValue()
                              : (base == 16 && text.at(i).toUpper() >= QLatin1Char('A') &&
                                 text.at(i).toUpper() <= QLatin1Char('F'))
                                  ? text.at(i).toUpper().unicode() - 'A' + 10
                                  : -1;
                // A character that is no digit of the base ends the number, so "&O9" reads no
                // digits and gives 0.
                if (d < 0 || d >= base)
                    break;
                value = value * base + d;
                ++digits;
            }
            // Short hexadecimal constants are signed 16- and 32-bit values in VB.
            if (base == 16 && digits <= 4 && value >= 0x8000)
                value -= 0x10000;
            else if (base == 16 && digits <= 8 && value >= 0x80000000LL)
                value -= 0x100000000LL;
            // &HFFFF (four digits, 65535) gives -1 and &HFFFFFFFF gives -1 as well, while &H10000
            // (five digits) stays 65536; octal values are never made negative.
            return double(value);
        }
    }
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        number += char(text.at(i).unicode());
        ++i;
    }
    bool point = false, digits = false;
    for (skipBlanks(); i < text.size(); ++i, skipBlanks()) {
        const QChar c = text.at(i);
        // Only ASCII digits count; any other digit ends the number.
        if (c.isDigit() && c.unicode() < 128) {
            number += char(c.unicode());
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    // An exponent is read only after digits, with no blanks inside it: "1D3" gives 1000, and "5E"
    // without exponent digits leaves the exponent off and gives 5.
    if (digits && i < text.size()) {
        const QChar e = text.at(i).toUpper();
        if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
            QByteArray exponent("e");
            qsizetype j = i + 1;
            if (j < text.size() && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+')))
                exponent += char(text.at(j++).unicode());
            bool expDigits = false;
            while (j < text.size() && text.at(j).isDigit() && text.at(j).unicode() < 128) {
                exponent += char(text.at(j++).unicode());
                expDigits = true;
            }
            if (expDigits)
                number += exponent;
        }
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

static double roundHalfEven(double value) {
    const double r = std::round(value);
    // An exact half goes to the even neighbour: 2.5 gives 2*round(1.25) = 2, and 3.5 gives
    // 2*round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return r;
}

int CInt(double value, bool* ok) {
    const double r = roundHalfEven(value);
    // The range is checked after rounding, so 32767.4 fits, while 32767.5 rounds to 32768 and
    // gives 0 with ok false.
    const bool inRange = r >= -32768.0 && r <= 32767.0;
    if (ok)
        *ok = inRange;
    return inRange ? int(r) : 0;
}

qint64 CLng(double value, bool* ok) {
    const double r = roundHalfEven(value);
    const bool inRange = r >= -2147483648.0 && r <= 2147483647.0;
    if (ok)
        *ok = inRange;
    return inRange ? qint64(r) : 0;
}

double CDbl(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    bool read = false;
    double value = 0;
    if (t.size() > 2 && t.at(0) == QLatin1Char('&') &&
        (t.at(1).toUpper() == QLatin1Char('H') || t.at(1).toUpper() == QLatin1Char('O'))) {
        const bool hex = t.at(1).toUpper() == QLatin1Char('H');
        t.mid(2).toLongLong(&read, hex ? 16 : 8);
        value = read ? Val(t) : 0;
    } else if (!t.isEmpty()) {
        // The locale's decimal and group separators apply here, unlike in Val.
        value = QLocale().toDouble(t, &read);
        if (!read && (t.startsWith(QLatin1Char('+')))) // QLocale reads a leading minus but not a plus
            value = QLocale().toDouble(t.mid(1), &read);
    }
    if (ok)
        *ok = read;
    return read ? value : 0;
}

bool CBool(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    bool read = true;
    bool value = false;
    // "False" leaves read true and value false. Any other text must read as a number, and an
    // unreadable one gives false with ok false.
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        value = true;
    else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0)
        value = CDbl(t, &read) != 0 && read;
    if (ok)
        *ok = read;
    return value;
}

bool IsNumeric(const QString& text) {
    bool ok = false;
    CDbl(text, &ok);
    return ok;
}

namespace {
// Whether the locale writes the month before the day.
bool localeMonthFirst() {
    // The first of d, y or M in the short format decides: "M/d/yy" gives month first, "dd-MM-yyyy"
    // day first, and a format with none of them counts as day first.
    for (const QChar c : QLocale().dateFormat(QLocale::ShortFormat)) {
        if (c == QLatin1Char('d') || c == QLatin1Char('y'))
            return false;
        if (c == QLatin1Char('M'))
            return true;
    }
    return false;
}
} // namespace

QDateTime CDate(const QString& text) {
    // The default locale is asked on every call, so a change to it applies to the next read.
    return ProgramText::readDate(text, localeMonthFirst(), QLocale());
}

bool IsDate(const QString& text) {
    return CDate(text).isValid();
}

} // namespace Vb
