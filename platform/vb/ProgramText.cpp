#include "platform/vb/ProgramText.h"

#include "platform/vb/Variant.h"

#include <cmath>

namespace {

// The program's notation of numbers is the Dutch one, whatever the computer's locale.
const QLocale& numberNotation() {
    static const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    return dutch;
}

QLocale& languageLocale() {
    static QLocale locale(QLocale::Dutch, QLocale::Netherlands);
    return locale;
}

bool readTime(QStringView s, QTime& time) {
    const QList<QStringView> parts = s.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int values[3] = {0, 0, 0};
    for (int k = 0; k < parts.size(); ++k) {
        bool ok = false;
        values[k] = parts.at(k).trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    time = QTime(values[0], values[1], values[2]);
    return time.isValid();
}

bool readDay(QStringView s, bool monthFirst, QDate& date) {
    QChar separator;
    for (const QChar c : s)
        if (c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('.')) {
            separator = c;
            break;
        }
    if (separator.isNull())
        return false;
    const QList<QStringView> parts = s.split(separator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int v[3] = {0, 0, 0};
    for (int k = 0; k < parts.size(); ++k) {
        bool ok = false;
        v[k] = parts.at(k).toInt(&ok);
        if (!ok || parts.at(k).isEmpty())
            return false;
    }
    int year, month, day;
    if (parts.size() == 3 && parts.at(0).size() == 4) {
        year = v[0], month = v[1], day = v[2];
    } else {
        day = monthFirst ? v[1] : v[0];
        month = monthFirst ? v[0] : v[1];
        // Without a year the date falls in the current year; a two-figure year lies in 1930-2029.
        year = parts.size() == 3 ? v[2] : QDate::currentDate().year();
        if (parts.size() == 3 && parts.at(2).size() <= 2)
            year += year < 30 ? 2000 : 1900;
    }
    // A date holds no year past 9999.
    date = QDate(year, month, day);
    return date.isValid() && year <= 9999;
}

} // namespace

namespace ProgramText {

QString fromNumber(double value) {
    return numberToSql(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<double> toNumber(const QString& text) {
    bool ok = false;
    const double value = numberNotation().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString fromDate(const QDate& date) {
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

QDateTime toDate(const QString& text) {
    return readDate(text, false, languageLocale());
}

QLocale language() {
    return languageLocale();
}

void setLanguage(const QLocale& locale) {
    languageLocale() = locale;
}

QDateTime readDate(const QString& text, bool monthFirst, const QLocale& names) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDateTime();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    const QStringView first = QStringView(t).left(blank < 0 ? t.size() : blank);
    const QStringView rest = blank < 0 ? QStringView() : QStringView(t).mid(blank + 1).trimmed();
    QDate date(1899, 12, 30);
    QTime time(0, 0);
    if (first.contains(QLatin1Char(':')) && rest.isEmpty()) {
        if (readTime(first, time))
            return QDateTime(date, time);
    } else if (readDay(first, monthFirst, date) && (rest.isEmpty() || readTime(rest, time))) {
        return QDateTime(date, time);
    }
    // Month names, as in "5 januari 2027".
    const QDate named = names.toDate(t, QLocale::LongFormat);
    if (named.isValid())
        return QDateTime(named, QTime(0, 0));
    const QDate shortNamed = names.toDate(t, QStringLiteral("d MMMM yyyy"));
    return shortNamed.isValid() ? QDateTime(shortNamed, QTime(0, 0)) : QDateTime();
}

} // namespace ProgramText
