#pragma once

#include "platform/vb/Variant.h"

#include <QString>
#include <optional>

struct Field;
class QWidget;

// How an edit window's text boxes show a field's value and what they write back into it, the same under every
// locale of the computer (ProgramText): dates day-month-year (hours and minutes for a time box), numbers with a
// decimal comma; what the user typed goes back as a date, a number or the text as typed.
namespace FieldText {
bool isDate(const Field& field);
// Unicode text of any length (the types whose values are shown as they are).
bool isUnicodeText(const Field& field);

// The text a text box shows for the value; Null and Empty give the empty text.
QString shown(const Field& field, const Variant& value, bool timeOfDay);
// The value as text with every "." made ",", as price boxes show it.
QString priced(const Variant& value);
// What a text box holding `text` stores into the field: a date, a number for a numeric field, else the text as
// typed; an empty text (or a date box's empty template) is Null. Nothing when the text is no date for a date
// field, no number for a numeric one or no whole number for a whole-number one: storing it would lose the value.
std::optional<Variant> stored(const Field& field, const QString& text, bool timeOfDay);

// A whole number from `least` to `most` as typed ("12", "1.234"); nothing for any other text, a decimal one too.
std::optional<qint64> wholeNumber(const QString& text, qint64 least, qint64 most);
// Tells the user that the box's text is refused (the program's message) and gives the box the focus; the text stays,
// to be corrected.
void refuse(QWidget* box);
// The same with another message: the rule the text breaks.
void refuse(QWidget* box, const QString& message);
} // namespace FieldText
