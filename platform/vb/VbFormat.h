#pragma once

#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QString>

// VB's Format: the one formatter of dates and numbers by pattern.
//
// Date patterns: d dd ddd dddd, m mm mmm mmmm (minutes right after an hour or before seconds), yy yyyy, h hh,
// n nn, s ss, AM/PM and A/P (twelve-hour clock), "/" (the date separator) and ":", literal text in double quotes
// or after "\", and the named formats General Date, Long Date, Medium Date, Short Date, Long Time, Medium Time
// and Short Time. Letters are read without regard to case. Dates are written as the program writes them under
// every locale (ProgramText): "-" between day, month and year, names of days and months in the program's language.
//
// Number patterns: 0 (a digit always shown), # (a digit shown when significant), "." (the locale's decimal
// point), "," between digit placeholders (the locale's group separator), % (times 100), literal text before
// and after the digits, and up to three sections "positive;negative;zero". Halves round away from zero, as
// VB's Format does. Named: General Number, Fixed, Standard, Percent.
namespace Vb {
QString Format(const QDateTime& moment, const QString& pattern);
QString Format(double number, const QString& pattern);
// By the value's kind: dates as dates, numbers and Booleans as numbers; a text that reads as a date (for a
// date pattern) or as a number (for a number pattern) is formatted as one, any other text is returned as it
// is. Null and Empty give "".
QString Format(const Variant& value, const QString& pattern);

// True when the pattern formats dates or times rather than numbers.
bool IsDatePattern(const QString& pattern);
} // namespace Vb
