#pragma once

#include <QDateTime>
#include <QString>

// Dates are stored as text in one canonical form, "YYYY-MM-DD HH:MM:SS", always all 19 characters, so that
// comparing the texts compares the moments. Every date the program writes passes through here.
QString canonicalDateText(const QDateTime& moment);
QString canonicalDateText(const QDate& day);
// Reads the canonical form, or its date part alone; an invalid QDateTime when the text is neither.
QDateTime parseCanonicalDate(const QString& text);
// A time of day alone stands on this day, as the Jet engine keeps it.
inline QDate timeOnlyDay() {
    return QDate(1899, 12, 30);
}
