#include "platform/formats/SheetCellFormat.h"

#include <QDate>
#include <QHash>
#include <cmath>
#include <cstdio>
#include <vector>

// The texts that cells show: numbers, dates and times, and texts under their sections.

namespace {

using FormatKind = SheetCellFormat::Kind;
using Piece = SheetCellFormat::Piece;
using Section = SheetCellFormat::Section;

const QChar kDecimal = QLatin1Char(',');
const QChar kThousands = QLatin1Char('.');
constexpr int kGeneralDigits = 11;
// The day after 31 December 9999 in either day count.
constexpr double kLastDay1900 = 2958466;
constexpr double kLastDay1904 = 2957004;

const char* const kMonths[] = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                               "juli",    "augustus", "september", "oktober", "november", "december"};
const char* const kShortMonths[] = {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"};
// Sunday first, as the day count of the 1900 system runs.
const char* const kDays[] = {"zondag", "maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag"};
const char* const kShortDays[] = {"zo", "ma", "di", "wo", "do", "vr", "za"};

bool isDigitKind(FormatKind k) {
    return SheetCellFormat::isDigit(k);
}

// The digits of a number that is not negative, rounded half away from zero to `places` decimals as the
// spreadsheet rounds what it holds: on 15 significant digits. The integer part is "0" below one.
void decimalDigits(double value, int places, QString& integer, QString& fraction) {
    if (!(value > 0) || !std::isfinite(value)) {
        integer = QStringLiteral("0");
        fraction = QString(places, QLatin1Char('0'));
        return;
    }
    // Whole numbers below 15 figures, most cells of most sheets, need no rounding.
    if (value < 1e15 && value == std::floor(value)) {
        integer = QString::number(qint64(value));
        fraction = QString(places, QLatin1Char('0'));
        return;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    const QString digits = text.left(1) + text.mid(2, e - 2);
    const int exponent = text.mid(e + 1).toInt();
    QString whole;
    QString rest;
    if (exponent >= 0) {
        whole = digits.left(exponent + 1);
        whole += QString(qMax<qsizetype>(0, exponent + 1 - digits.size()), QLatin1Char('0'));
        rest = digits.mid(exponent + 1);
    } else {
        whole = QStringLiteral("0");
        rest = QString(-exponent - 1, QLatin1Char('0')) + digits;
    }
    const bool roundUp = rest.size() > places && rest.at(places) >= QLatin1Char('5');
    rest = rest.left(places);
    rest += QString(places - rest.size(), QLatin1Char('0'));
    if (roundUp) {
        QString all = whole + rest;
        qsizetype k = all.size() - 1;
        while (k >= 0 && all.at(k) == QLatin1Char('9'))
            all[k--] = QLatin1Char('0');
        if (k < 0)
            all.prepend(QLatin1Char('1'));
        else
            all[k] = QChar(all.at(k).unicode() + 1);
        whole = all.left(all.size() - places);
        rest = all.right(places);
    }
    qsizetype zeros = 0;
    while (zeros + 1 < whole.size() && whole.at(zeros) == QLatin1Char('0'))
        ++zeros;
    integer = whole.mid(zeros);
    fraction = rest;
}

QString grouped(const QString& digits) {
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += kThousands;
        out += digits.at(i);
    }
    return out;
}

QString twoFigures(qint64 v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// A day of the sheet's count as year, month, day and weekday (0 is Sunday). The 1900 count holds day 0
// (0 January 1900) and 29 February 1900, which never were; they are shown as the spreadsheet shows them.
struct SheetDay {
    int year = 1900;
    int month = 1;
    int day = 0;
    int weekday = 6;
};

SheetDay sheetDay(qint64 days, bool date1904) {
    SheetDay d;
    QDate date;
    if (date1904) {
        date = QDate(1904, 1, 1).addDays(days);
        d.weekday = date.dayOfWeek() % 7;
    } else {
        d.weekday = int((days + 6) % 7);
        if (days == 0)
            return d;
        if (days == 60) {
            d.month = 2;
            d.day = 29;
            return d;
        }
        date = days < 60 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
    }
    d.year = date.year();
    d.month = date.month();
    d.day = date.day();
    return d;
}

QString renderDate(const Section& s, double serial, bool date1904) {
    int places = 0;
    for (const Piece& p : s.pieces)
        if (p.kind == FormatKind::Fraction)
            places = qMax(places, p.count);
    qint64 perSecond = 1;
    for (int k = 0; k < places; ++k)
        perSecond *= 10;
    const qint64 perDay = 86400 * perSecond;
    const qint64 total = std::llround(serial * double(perDay));
    const qint64 days = total / perDay;
    const qint64 inDay = total % perDay;
    // Rounded up past 31 December 9999 it is no day the sheet shows.
    if (days >= qint64(date1904 ? kLastDay1904 : kLastDay1900))
        return SheetCellFormat::general(serial);
    const SheetDay day = sheetDay(days, date1904);
    const qint64 seconds = inDay / perSecond;
    const int hour = int(seconds / 3600);
    const int minute = int(seconds / 60 % 60);
    const int second = int(seconds % 60);

    QString out;
    for (const Piece& p : s.pieces) {
        switch (p.kind) {
        case FormatKind::Year:
            out += p.count <= 2 ? twoFigures(day.year % 100) : QString::number(day.year);
            break;
        case FormatKind::Month:
            out += p.count == 1   ? QString::number(day.month)
                   : p.count == 2 ? twoFigures(day.month)
                   : p.count == 3 ? QString::fromLatin1(kShortMonths[day.month - 1])
                   : p.count == 5 ? QString::fromLatin1(kMonths[day.month - 1]).left(1)
                                  : QString::fromLatin1(kMonths[day.month - 1]);
            break;
        case FormatKind::Day:
            out += p.count == 1   ? QString::number(day.day)
                   : p.count == 2 ? twoFigures(day.day)
                   : p.count == 3 ? QString::fromLatin1(kShortDays[day.weekday])
                                  : QString::fromLatin1(kDays[day.weekday]);
            break;
        case FormatKind::Hour: {
            const int h = s.twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            out += p.count == 1 ? QString::number(h) : twoFigures(h);
            break;
        }
        case FormatKind::Minute:
            out += p.count == 1 ? QString::number(minute) : twoFigures(minute);
            break;
        case FormatKind::Second:
            out += p.count == 1 ? QString::number(second) : twoFigures(second);
            break;
        case FormatKind::Fraction: {
            const qint64 part = inDay % perSecond;
            out += kDecimal + QStringLiteral("%1").arg(part, places, 10, QLatin1Char('0')).left(p.count);
            break;
        }
        case FormatKind::Elapsed: {
            const qint64 allSeconds = total / perSecond;
            const qint64 v = p.count == 1 ? allSeconds / 3600 : p.count == 2 ? allSeconds / 60 : allSeconds;
            out += QStringLiteral("%1").arg(v, p.width, 10, QLatin1Char('0'));
            break;
        }
        case FormatKind::AmPm:
            out += p.count == 1 ? QString(hour < 12 ? QLatin1Char('A') : QLatin1Char('P'))
                                : QString(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
            break;
        case FormatKind::Literal:
            out += p.literal;
            break;
        case FormatKind::Zero:
            out += QLatin1Char('0');
            break;
        case FormatKind::Point:
            out += QLatin1Char('.');
            break;
        case FormatKind::Comma:
            out += QLatin1Char(',');
            break;
        case FormatKind::Percent:
            out += QLatin1Char('%');
            break;
        default:
            break;
        }
    }
    return out;
}

// Where the parts of a number section stand among its pieces, and what its placeholders ask for.
struct NumberLayout {
    qsizetype point = -1;    // the decimal point, -1 when there is none
    qsizetype exponent = -1; // the exponent, -1 when there is none
    qsizetype integerEnd = 0;
    qsizetype fractionEnd = 0;
    // The integer part's digit placeholders, as indexes of 32 bits: a long code's list stays small enough for the
    // allocator to hand out again rather than map afresh each time.
    std::vector<int> integerSlots;
    bool grouping = false;     // a comma between two integer placeholders
    bool innerLiteral = false; // a literal between two integer placeholders
    int scaling = 0;           // commas after the last integer placeholder: thousands each
    int percents = 0;
    int places = 0; // decimals
};

NumberLayout layoutOf(const QList<Piece>& pieces) {
    NumberLayout l;
    const qsizetype n = pieces.size();
    l.integerSlots.reserve(size_t(n));
    qsizetype firstDigit = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const FormatKind k = pieces.at(i).kind;
        if (k == FormatKind::Percent)
            ++l.percents;
        else if (k == FormatKind::Point && l.point < 0 && l.exponent < 0)
            l.point = i;
        else if (k == FormatKind::Exponent && l.exponent < 0)
            l.exponent = i;
        else if (isDigitKind(k) && firstDigit < 0)
            firstDigit = i;
    }
    l.integerEnd = l.point >= 0 ? l.point : l.exponent >= 0 ? l.exponent : n;
    l.fractionEnd = l.exponent >= 0 ? l.exponent : n;

    // The integer part: its placeholders, grouping, scaling and literals standing between its placeholders.
    bool literal = false;
    for (qsizetype i = qMax<qsizetype>(firstDigit, 0); firstDigit >= 0 && i < l.integerEnd; ++i) {
        const FormatKind k = pieces.at(i).kind;
        if (isDigitKind(k)) {
            l.integerSlots.push_back(int(i));
            l.scaling = 0;
        } else if (k == FormatKind::Comma && !l.integerSlots.empty()) {
            ++l.scaling;
        } else if (k == FormatKind::Literal) {
            literal = true;
        }
    }
    for (qsizetype i = firstDigit; firstDigit >= 0 && !l.integerSlots.empty() && i < l.integerSlots.back(); ++i)
        l.grouping = l.grouping || pieces.at(i).kind == FormatKind::Comma;
    l.innerLiteral = literal && !l.integerSlots.empty() &&
                     std::any_of(pieces.begin() + l.integerSlots.front(), pieces.begin() + l.integerSlots.back(),
                                 [](const Piece& p) { return p.kind == FormatKind::Literal; });
    for (qsizetype i = l.point + 1; l.point >= 0 && i < l.fractionEnd; ++i)
        l.places += isDigitKind(pieces.at(i).kind) ? 1 : 0;
    return l;
}

// The digits a section shows of the value: scaled by its percents and commas, and for an exponent format the
// mantissa and the power of ten. The integer part is empty below one.
struct NumberDigits {
    QString whole;
    QString fraction;
    int exp10 = 0;
};

NumberDigits digitsOf(const NumberLayout& l, const QList<Piece>& pieces, double value) {
    double v = value;
    for (int k = 0; k < l.percents; ++k)
        v *= 100;
    for (int k = 0; k < l.scaling; ++k)
        v /= 1000;
    NumberDigits d;
    if (l.exponent >= 0 && v > 0) {
        const int placeholders = qMax<int>(1, int(l.integerSlots.size()));
        const bool engineering =
            placeholders > 1 && !l.integerSlots.empty() && pieces.at(l.integerSlots.front()).kind != FormatKind::Zero;
        const int e = int(std::floor(std::log10(v)));
        d.exp10 = engineering ? int(std::floor(double(e) / placeholders)) * placeholders : e - (placeholders - 1);
        decimalDigits(v / std::pow(10.0, d.exp10), l.places, d.whole, d.fraction);
        if (!engineering && d.whole.size() > placeholders) { // 9.99 rounded up to 10.0
            ++d.exp10;
            decimalDigits(v / std::pow(10.0, d.exp10), l.places, d.whole, d.fraction);
        }
    } else {
        decimalDigits(v, l.places, d.whole, d.fraction);
    }
    if (d.whole == QLatin1String("0"))
        d.whole.clear();
    return d;
}

// How many decimals are shown: placeholders beyond the last significant digit show nothing (#) or a blank (?).
qsizetype shownDecimals(const NumberLayout& l, const QList<Piece>& pieces, const QString& fraction) {
    QList<FormatKind> fractionKinds;
    for (qsizetype i = l.point + 1; l.point >= 0 && i < l.fractionEnd; ++i)
        if (isDigitKind(pieces.at(i).kind))
            fractionKinds.append(pieces.at(i).kind);
    qsizetype keep = fractionKinds.size();
    while (keep > 0 && fractionKinds.at(keep - 1) != FormatKind::Zero && fraction.at(keep - 1) == QLatin1Char('0'))
        --keep;
    return keep;
}

// The integer text when no literal stands between its placeholders: padded to its 0 and ? placeholders, grouped.
QString integerText(const NumberLayout& l, const QList<Piece>& pieces, const QString& whole) {
    qsizetype zeros = 0, blanks = 0;
    const qsizetype count = qsizetype(l.integerSlots.size());
    for (qsizetype k = 0; k < count; ++k) {
        const FormatKind kind = pieces.at(l.integerSlots[size_t(k)]).kind;
        if (kind == FormatKind::Zero && zeros == 0)
            zeros = count - k;
        if (kind == FormatKind::Blank && blanks == 0)
            blanks = count - k;
    }
    QString text = whole.rightJustified(zeros, QLatin1Char('0'));
    if (l.grouping)
        text = grouped(text);
    return text.rightJustified(blanks, QLatin1Char(' '));
}

// Otherwise the text of each integer placeholder: digits fill them from the right; the leftmost takes what is
// left over.
QHash<qsizetype, QString> integerSlotTexts(const NumberLayout& l, const QList<Piece>& pieces, const QString& whole) {
    QHash<qsizetype, QString> slotText;
    qsizetype next = whole.size();
    for (qsizetype k = qsizetype(l.integerSlots.size()) - 1; k >= 0; --k) {
        const FormatKind kind = pieces.at(l.integerSlots[size_t(k)]).kind;
        QString t;
        if (k == 0)
            t = whole.left(next);
        else if (next > 0)
            t = whole.mid(--next, 1);
        if (k == 0)
            next = 0;
        if (t.isEmpty())
            t = kind == FormatKind::Zero    ? QStringLiteral("0")
                : kind == FormatKind::Blank ? QStringLiteral(" ")
                                            : QString();
        slotText.insert(l.integerSlots[size_t(k)], t);
    }
    return slotText;
}

// The exponent at piece `at`: its digits, as many as its 0 placeholders ask, then the literals after it.
QString exponentText(const QList<Piece>& pieces, qsizetype at, int exp10) {
    QString out = QStringLiteral("E");
    if (exp10 < 0)
        out += QLatin1Char('-');
    else if (pieces.at(at).literal == QLatin1String("+"))
        out += QLatin1Char('+');
    int width = 0;
    for (qsizetype j = at + 1; j < pieces.size(); ++j)
        width += pieces.at(j).kind == FormatKind::Zero ? 1 : 0;
    out += QStringLiteral("%1").arg(std::abs(exp10), width, 10, QLatin1Char('0'));
    for (qsizetype j = at + 1; j < pieces.size(); ++j)
        if (pieces.at(j).kind == FormatKind::Literal)
            out += pieces.at(j).literal;
    return out;
}

QString renderNumber(const Section& s, double value, bool minus) {
    const QList<Piece>& pieces = s.pieces;
    const NumberLayout l = layoutOf(pieces);
    const NumberDigits d = digitsOf(l, pieces, value);
    const qsizetype keep = shownDecimals(l, pieces, d.fraction);
    const QString integer = l.innerLiteral ? QString() : integerText(l, pieces, d.whole);
    const QHash<qsizetype, QString> slotText =
        l.innerLiteral ? integerSlotTexts(l, pieces, d.whole) : QHash<qsizetype, QString>();

    QString out = minus ? QStringLiteral("-") : QString();
    qsizetype fractionIndex = 0;
    bool integerWritten = false;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces.at(i);
        switch (p.kind) {
        case FormatKind::Literal:
            out += p.literal;
            break;
        case FormatKind::Zero:
        case FormatKind::Hash:
        case FormatKind::Blank:
            if (i < l.integerEnd) {
                if (l.innerLiteral) {
                    out += slotText.value(i);
                } else if (!integerWritten) {
                    out += integer;
                    integerWritten = true;
                }
            } else if (l.point >= 0 && i < l.fractionEnd) {
                if (fractionIndex < keep)
                    out += d.fraction.at(fractionIndex);
                else if (p.kind == FormatKind::Blank)
                    out += QLatin1Char(' ');
                ++fractionIndex;
            }
            break;
        case FormatKind::Point:
            out += i == l.point ? QString(kDecimal) : QString();
            break;
        case FormatKind::Percent:
            out += QLatin1Char('%');
            break;
        case FormatKind::Exponent:
            return out + exponentText(pieces, i, d.exp10);
        case FormatKind::General:
            out += SheetCellFormat::general(value);
            break;
        default:
            break;
        }
    }
    return out;
}

// The pieces of a text section with the text in place of "@".
QString renderText(const Section& s, const QString& value) {
    QString out;
    for (const Piece& p : s.pieces) {
        if (p.kind == FormatKind::Text)
            out += value;
        else if (p.kind == FormatKind::Literal)
            out += p.literal;
    }
    return out;
}

} // namespace

QString SheetCellFormat::number(double value, bool date1904) const {
    if (!std::isfinite(value))
        return general(value);
    bool minus = false;
    const Section* s = sectionFor(value, minus);
    if (!s || (s->text && !s->date))
        return general(value);
    // A date format shows days from the first to 31 December 9999; other values, and those that are no number
    // at all, show as numbers.
    if (s->date)
        return value >= 0 && value < (date1904 ? kLastDay1904 : kLastDay1900) ? renderDate(*s, value, date1904)
                                                                              : general(value);
    if (s->pieces.isEmpty()) // an empty section hides its values
        return QString();
    return renderNumber(*s, std::abs(value), minus);
}

QString SheetCellFormat::text(const QString& value) const {
    if (m_sections.size() >= 4)
        return renderText(m_sections.at(3), value);
    if (m_sections.size() == 1 && m_sections.first().text)
        return renderText(m_sections.first(), value);
    return value;
}

QString SheetCellFormat::general(double value) {
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    const double magnitude = std::abs(value);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const int e = int(std::floor(std::log10(magnitude)));
    if (magnitude >= 1e11 || magnitude < 1e-9) {
        QString whole, fraction;
        int exponent = e;
        decimalDigits(magnitude / std::pow(10.0, exponent), 5, whole, fraction);
        if (whole.size() > 1) { // 9.999995 rounded up to 10
            ++exponent;
            decimalDigits(magnitude / std::pow(10.0, exponent), 5, whole, fraction);
        }
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        return sign + whole + (fraction.isEmpty() ? QString() : kDecimal + fraction) +
               (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + twoFigures(std::abs(exponent));
    }
    QString whole, fraction;
    decimalDigits(magnitude, qMax(0, kGeneralDigits - (e + 1)), whole, fraction);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return sign + whole + (fraction.isEmpty() ? QString() : kDecimal + fraction);
}
