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

// The rule of a box that takes a whole number: from least to most, counted in a unit ("dagen"; Dutch, translated
// when shown) or in none.
struct WholeNumberRule {
    qint64 least = 0;
    qint64 most = 0;
    QString unit;
};
// What is wrong with the text by the rule (the box is empty, it holds no number, a number with decimals, one past the
// highest or below the lowest), followed by the rule itself; empty when the text keeps the rule.
QString numberRefusal(const QString& text, const WholeNumberRule& rule);
// The number the box holds by the rule, or nothing: the box is then refused with what is wrong and the rule.
std::optional<qint64> takeWholeNumber(QWidget* box, const WholeNumberRule& rule);
// Why stored() takes nothing from the text for the field, followed by the rule of the field's values: no date, no
// time, no number, decimals in a whole number.
QString refusal(const Field& field, const QString& text, bool timeOfDay);

// Tells the user that the box's text is refused with the message, the rule the text breaks, and gives the box the
// focus; the text stays, to be corrected.
void refuse(QWidget* box, const QString& message);
} // namespace FieldText
