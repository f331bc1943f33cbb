/*
 * Writes dates in the canonical text form and reads it back. The reader checks digit by digit
 * rather than using QDateTime's format parser, and refuses text of any other length, a non-digit
 * where a digit belongs, and a date or time that does not exist.
 */
#include "platform/db/DateText.h"

QString canonicalDateText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString canonicalDateText(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// Reads count decimal digits starting at from. A non-digit clears ok, which the callers share
// across several calls and check once; their length check keeps every index inside the text.
static int digits(const QString& t, int from, int count, bool& ok) {
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = t.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            ok = false;
            return 0;
        }
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

QDateTime parseCanonicalDate(const QString& text) {
    // Hand-written: this runs for every date cell of every page the grids read.
    if (text.size() != 19 && text.size() != 10)
        return QDateTime();
    bool ok = true;
    const int y = digits(text, 0, 4, ok), mo = digits(text, 5, 2, ok), d = digits(text, 8, 2, ok);
    if (!ok || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return QDateTime();
    // A 10-character text, the date part alone, stands at midnight.
    QTime time(0, 0);
    if (text.size() == 19) {
        const int h = digits(text, 11, 2, ok), mi = digits(text, 14, 2, ok), s = digits(text, 17, 2, ok);
        if (!ok)
            return QDateTime();
        time = QTime(h, mi, s);
    }
    // QDate and QTime refuse values that do not exist, so "2023-02-30" or "25:00:00" gives an
    // invalid QDateTime.
    const QDate date(y, mo, d);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}
