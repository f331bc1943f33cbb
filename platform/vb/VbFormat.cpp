#include "platform/vb/VbFormat.h"

#include "platform/vb/ProgramText.h"
#include "platform/vb/VbText.h"

#include <QList>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

bool named(const QString& pattern, const char* name) {
    return pattern.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

struct DatePart {
    char letter = 0; // 0 for literal text; 'm' becomes 'n' where it stands for minutes; 'A' AM/PM, 'a' A/P
    int count = 0;
    QString literal;
};

QList<DatePart> parseDatePattern(const QString& p) {
    QList<DatePart> parts;
    auto literal = [&](const QString& text) {
        if (!parts.isEmpty() && parts.back().letter == 0)
            parts.back().literal += text;
        else
            parts.append({0, 0, text});
    };
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p.at(i);
        const char lower = c.unicode() < 128 ? char(c.toLower().unicode()) : 0;
        if (c == QLatin1Char('"')) {
            const qsizetype close = p.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? p.size() : close;
            literal(p.mid(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == QLatin1Char('\\') && i + 1 < p.size()) {
            literal(p.mid(i + 1, 1));
            i += 2;
        } else if (QStringView(p).mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            parts.append({'A', 1, QString()});
            i += 5;
        } else if (QStringView(p).mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            parts.append({'a', 1, QString()});
            i += 3;
        } else if (lower && QByteArrayView("dmyhnswq").contains(lower)) {
            int count = 0;
            while (i < p.size() && p.at(i).toLower() == QLatin1Char(lower)) {
                ++count;
                ++i;
            }
            parts.append({lower, count, QString()});
        } else if (c == QLatin1Char('/')) {
            literal(QStringLiteral("-")); // the program's date separator
            ++i;
        } else {
            literal(QString(c));
            ++i;
        }
    }
    // "m" next to an hour or before seconds means minutes.
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (parts[k].letter != 'm' || parts[k].count > 2)
            continue;
        qsizetype prev = k - 1, next = k + 1;
        while (prev >= 0 && parts[prev].letter == 0)
            --prev;
        while (next < parts.size() && parts[next].letter == 0)
            ++next;
        if ((prev >= 0 && parts[prev].letter == 'h') || (next < parts.size() && parts[next].letter == 's'))
            parts[k].letter = 'n';
    }
    return parts;
}

QString zeroPadded(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString formatDate(const QDateTime& m, const QString& pattern) {
    const QLocale locale = ProgramText::language();
    const QDate d = m.date();
    const QTime t = m.time();
    const QList<DatePart> parts = parseDatePattern(pattern);
    bool twelveHour = false;
    for (const DatePart& part : parts)
        twelveHour = twelveHour || part.letter == 'A' || part.letter == 'a';
    QString out;
    for (const DatePart& part : parts) {
        const int n = part.count;
        switch (part.letter) {
        case 0:
            out += part.literal;
            break;
        case 'd':
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += zeroPadded(d.day());
            else if (n == 3)
                out += locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                out += locale.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (n == 5)
                out += ProgramText::fromDate(d);
            else
                out += locale.toString(d, QLocale::LongFormat);
            break;
        case 'm':
            if (n == 1)
                out += QString::number(d.month());
            else if (n == 2)
                out += zeroPadded(d.month());
            else
                out += locale.monthName(d.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case 'n':
            out += n == 1 ? QString::number(t.minute()) : zeroPadded(t.minute());
            break;
        case 'y':
            if (n == 1)
                out += QString::number(d.dayOfYear());
            else if (n == 2)
                out += zeroPadded(d.year() % 100);
            else
                out += QString::number(d.year());
            break;
        case 'h': {
            int h = t.hour();
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out += n == 1 ? QString::number(h) : zeroPadded(h);
            break;
        }
        case 's':
            out += n == 1 ? QString::number(t.second()) : zeroPadded(t.second());
            break;
        case 'w':
            out += n == 1 ? QString::number(d.dayOfWeek() % 7 + 1) : QString::number(d.weekNumber());
            break;
        case 'q':
            out += QString::number((d.month() - 1) / 3 + 1);
            break;
        case 'A':
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            break;
        case 'a':
            out += t.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            break;
        }
    }
    return out;
}

// Digits of |value| rounded half away from zero to `decimals` places, read from its 15 significant digits
// as VB does, so that 2.675 rounds to 2.68.
void roundedDigits(double value, int decimals, QString& integerPart, QString& fraction) {
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    QString digits = QLatin1Char('0') + e.left(1) + e.mid(2, ePos - 2);
    qsizetype point = e.mid(ePos + 1).toInt() + 2;
    if (value == 0)
        point = 1;
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    const qsizetype keep = point + decimals;
    if (digits.size() < keep + 1)
        digits += QString(keep + 1 - digits.size(), QLatin1Char('0'));
    if (digits.at(keep) >= QLatin1Char('5')) {
        qsizetype k = keep - 1;
        while (k >= 0 && digits.at(k) == QLatin1Char('9'))
            digits[k--] = QLatin1Char('0');
        if (k >= 0)
            digits[k] = QChar(digits.at(k).unicode() + 1);
    }
    integerPart = digits.left(point);
    fraction = digits.mid(point, decimals);
    qsizetype lead = 0;
    while (lead < integerPart.size() && integerPart.at(lead) == QLatin1Char('0'))
        ++lead;
    integerPart = integerPart.mid(lead);
}

struct NumberPattern {
    QString prefix, suffix;
    int minInteger = 0, minDecimals = 0, maxDecimals = 0;
    bool digits = false, point = false, grouped = false, percent = false;
};

NumberPattern parseNumberPattern(QStringView p) {
    NumberPattern np;
    bool afterDigits = false;
    auto literal = [&](QStringView text) { (np.digits ? np.suffix : np.prefix) += text; };
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#');
        if (!afterDigits && placeholder) {
            np.digits = true;
            if (!np.point) {
                if (c == QLatin1Char('0'))
                    ++np.minInteger;
            } else {
                ++np.maxDecimals;
                if (c == QLatin1Char('0'))
                    np.minDecimals = np.maxDecimals;
            }
        } else if (!afterDigits && c == QLatin1Char('.') && !np.point) {
            np.point = true;
            np.digits = true;
        } else if (!afterDigits && c == QLatin1Char(',') && np.digits && !np.point) {
            np.grouped = true;
        } else {
            if (np.digits)
                afterDigits = true;
            if (c == QLatin1Char('%'))
                np.percent = true;
            if (c == QLatin1Char('"')) {
                const qsizetype close = p.indexOf(QLatin1Char('"'), i + 1);
                const qsizetype end = close < 0 ? p.size() : close;
                literal(p.mid(i + 1, end - i - 1));
                i = end;
            } else if (c == QLatin1Char('\\') && i + 1 < p.size()) {
                literal(p.mid(++i, 1));
            } else {
                literal(p.mid(i, 1));
            }
        }
    }
    return np;
}

QString generalNumber(double value) {
    QString s = numberToSql(value);
    return s.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QString formatNumber(double value, QString pattern) {
    if (pattern.isEmpty() || named(pattern, "General Number"))
        return generalNumber(value);
    if (named(pattern, "Fixed"))
        pattern = QStringLiteral("0.00");
    else if (named(pattern, "Standard"))
        pattern = QStringLiteral("#,##0.00");
    else if (named(pattern, "Percent"))
        pattern = QStringLiteral("0.00%");
    const QList<QStringView> sections = QStringView(pattern).split(QLatin1Char(';'));
    QStringView section = sections.first();
    bool sign = value < 0;
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty()) {
        section = sections.at(1);
        sign = false;
    } else if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty()) {
        section = sections.at(2);
    }
    const NumberPattern np = parseNumberPattern(section);
    if (!np.digits)
        return np.prefix + np.suffix;
    QString integerPart, fraction;
    roundedDigits(np.percent ? value * 100 : value, np.maxDecimals, integerPart, fraction);
    if (integerPart.isEmpty() && !fraction.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        sign = false; // everything rounded away
    while (fraction.size() > np.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (integerPart.size() < np.minInteger)
        integerPart.prepend(QString(np.minInteger - integerPart.size(), QLatin1Char('0')));
    const QLocale locale;
    if (np.grouped)
        for (qsizetype k = integerPart.size() - 3; k > 0; k -= 3)
            integerPart.insert(k, locale.groupSeparator());
    QString out = sign ? QStringLiteral("-") : QString();
    out += np.prefix + integerPart;
    if (np.point)
        out += locale.decimalPoint() + fraction;
    return out + np.suffix;
}

} // namespace

namespace Vb {

bool IsDatePattern(const QString& pattern) {
    for (const char* name :
         {"General Date", "Long Date", "Medium Date", "Short Date", "Long Time", "Medium Time", "Short Time"})
        if (named(pattern, name))
            return true;
    for (const DatePart& part : parseDatePattern(pattern))
        if (part.letter != 0)
            return true;
    return false;
}

QString Format(const QDateTime& moment, const QString& pattern) {
    if (!moment.isValid())
        return QString();
    const QDate d = moment.date();
    const QTime t = moment.time();
    if (pattern.isEmpty() || named(pattern, "General Date")) {
        if (t == QTime(0, 0))
            return ProgramText::fromDate(d);
        if (d == QDate(1899, 12, 30))
            return t.toString(QStringLiteral("HH:mm:ss"));
        return ProgramText::fromDate(d) + QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm:ss"));
    }
    if (named(pattern, "Long Date"))
        return ProgramText::language().toString(d, QLocale::LongFormat);
    if (named(pattern, "Medium Date"))
        return formatDate(moment, QStringLiteral("dd-mmm-yy"));
    if (named(pattern, "Short Date"))
        return ProgramText::fromDate(d);
    if (named(pattern, "Long Time"))
        return t.toString(QStringLiteral("HH:mm:ss"));
    if (named(pattern, "Medium Time"))
        return formatDate(moment, QStringLiteral("hh:mm AM/PM"));
    if (named(pattern, "Short Time"))
        return t.toString(QStringLiteral("HH:mm"));
    return formatDate(moment, pattern);
}

QString Format(double number, const QString& pattern) {
    if (IsDatePattern(pattern)) {
        const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
        return Format(base.addMSecs(qint64(std::llround(number * 86400000.0))), pattern);
    }
    return formatNumber(number, pattern);
}

QString Format(const Variant& value, const QString& pattern) {
    switch (value.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null:
        return QString();
    case Variant::Kind::Date:
        return Format(value.toDateTime(), pattern);
    case Variant::Kind::Boolean:
    case Variant::Kind::Long:
    case Variant::Kind::Double:
    case Variant::Kind::Currency:
        return pattern.isEmpty() ? value.toString() : Format(value.toDouble(), pattern);
    case Variant::Kind::String:
        break;
    }
    const QString text = value.toString();
    if (pattern.isEmpty())
        return text;
    if (IsDatePattern(pattern)) {
        const QDateTime moment = CDate(text);
        if (moment.isValid())
            return Format(moment, pattern);
    }
    bool ok = false;
    const double number = CDbl(text, &ok);
    return ok ? Format(number, pattern) : text;
}

} // namespace Vb
