#pragma once

#include "platform/db/Variant.h"

#include <QString>

struct Field;

// How an edit window's text boxes show a field's value and what they write back into it. Dates are shown
// day-month-year (hours and minutes for a time box), numbers with a decimal comma; what the user typed goes back
// as a date, a number read in the user's locale, or the text as typed.
namespace FieldText {
bool isDate(const Field& field);
// Unicode text of any length (the types whose values are shown as they are).
bool isUnicodeText(const Field& field);

// The text a text box shows for the value; Null and Empty give the empty text.
QString shown(const Field& field, const Variant& value, bool timeOfDay);
// The value as text with every "." made ",", as price boxes show it.
QString priced(const Variant& value);
// What a text box holding `text` stores into the field: a date (Null when the text is no date), the number for
// a numeric field when the text reads as one, else the text as typed; the empty text is Null.
Variant stored(const Field& field, const QString& text, bool timeOfDay);
} // namespace FieldText
