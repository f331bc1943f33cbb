#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

// How the program writes a number or a date as text, and reads such a text back, the same under every locale of
// the computer: numbers with a decimal comma ("1234,56"), dates day-month-year ("31-12-2026"). Every edit box,
// grid and settings page shows and reads numbers and dates through here. The names of days and months come from
// the program's language (Dutch until another is set), not from the computer. The computer's own decimal
// separator (g_sDecimalSeparator) stays for files that other programs on the computer read.
namespace ProgramText {

// A whole number without decimals, others with up to 15 significant digits; never a thousands separator.
QString fromNumber(double value);
// A number as the program writes it and a Dutch user types it: "12,5", "-3,25", "1.234,56" ("." between
// thousands only, so "12.5" is no number), with blanks around it. Nothing for any other text, the empty one too.
std::optional<double> toNumber(const QString& text);

QString fromDate(const QDate& date);
// Day-month-year with "-", "/" or "." between the parts (a two-figure year lies in 1930-2029, a missing year is
// this year's) or year-month-day, either optionally followed by a time of day; a time alone stands on
// 1899-12-30; a date with its month named in the program's language ("5 januari 2027"). An invalid QDateTime for
// any other text.
QDateTime toDate(const QString& text);

// The program's language, for the names of days and months and the long date.
QLocale language();
void setLanguage(const QLocale& locale);

// The reading of dates above in either order of day and month, with names from `names` (readTypedDate, with one
// kind of separator and no blanks inside the date): behind toDate and VB's CDate, which follows the computer's
// locale.
QDateTime readDate(const QString& text, bool monthFirst, const QLocale& names);

} // namespace ProgramText
