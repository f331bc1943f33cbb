#pragma once

#include "platform/vb/Variant.h"

#include <QDate>
#include <QString>

// What users type into fields: dates and numbers. Windows apply the rules to their controls through
// framework/FieldRules.h.

// A typed day-month-year date (dashes or slashes) as year, month and day joined by dashes; Null when it is no
// such date. The caller's text keeps its slashes turned into dashes. readsButInvalid is set when the text reads as
// a date whose parts give no valid one.
Variant ConvertDateText(QString& text, bool* readsButInvalid = nullptr);
// The ISO 8601 week number, 1 to 53.
int WeekNummer(const QDate& date);
// "," or ".": the decimal separator of the user's locale, the program's own (from its language), found as 1000.01
// written in it and read back with "." as the only decimal point.
QString DecimalSeparatorOfLocale();
// The number in the text, read in the user's locale after every "." became g_sDecimalSeparator; the caller's
// text keeps that change, and becomes "0" when it is no number.
double ConvertToDouble(QString& text);
// Lays out a text as a postcode: six characters without blanks become "1234 AB"; any other text keeps its blanks;
// upper case in both cases.
QString PostcodeText(const QString& typed);
// The text with its first character in upper case.
QString FirstCapitalText(const QString& text);
