#pragma once

#include <QDate>
#include <QString>

// The date and time recognition the typed text box relies on, in the program's day-month-year setting.
namespace ZirbDateText {
// The date a text reads as: day-month-year ("12-05-2024", "1-5-2024", "1/5/2024") or year-month-day
// ("2024-5-1"), with a four-figure year, optionally followed by a time of day "hh:mm" or "hh:mm:ss".
// Blanks around the text and around its parts are allowed. An invalid QDate when it does not read as one.
QDate readDate(const QString& text);
bool readsAsDate(const QString& text);
// Every date the box writes: "dd-mm-yyyy".
QString formatDate(const QDate& date);
} // namespace ZirbDateText
