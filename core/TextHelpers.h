#pragma once

#include "platform/vb/Variant.h"

#include <QDate>
#include <QString>

class QWidget;

// What users type into fields: dates, numbers, postcodes, names.

// A typed day-month-year date (dashes or slashes) as year, month and day joined by dashes; Null when it is no
// such date. The caller's text keeps its slashes turned into dashes. A text that reads as a date but gives no
// valid one also clears the active control.
Variant ConvertDateZirbtext(QString& text);
// The ISO 8601 week number, 1 to 53.
int WeekNummer(const QDate& date);
// "," or ".": the decimal separator of the user's locale, the program's own (from its language), found as 1000.01
// written in it and read back with "." as the only decimal point.
QString DecimalSeparatorOfLocale();
// The number in the text, read in the user's locale after every "." became g_sDecimalSeparator; the caller's
// text keeps that change, and becomes "0" when it is no number.
double ConvertToDouble(QString& text);
// Lays out the active control's text as a postcode: six characters without blanks become "1234 AB"; any other
// text keeps its blanks; upper case in both cases.
void Check_Postcode();
// The same for the given control, whether it has the focus or not.
void Check_Postcode(QWidget* control);
// Puts the first character of the control's text in upper case.
void FirstCapital(QWidget* control);
