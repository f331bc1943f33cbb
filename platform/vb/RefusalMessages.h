#pragma once

#include <QString>

// The program's own words for a typed value it refuses, in the program's language. The program's message table
// sets them when it loads its messages; the text boxes of both control libraries, which know nothing of that
// table, show them. Until then they are the Dutch texts, which the table takes from here.
namespace RefusalMessages {
inline constexpr const char* kOngeldigeTekens =
    "U heeft ongeldige tekens voor dit veld ingevoerd. Verander invoer en probeer opnieuw.";
inline constexpr const char* kTeveelTekens =
    "U heeft teveel tekens ingevoerd. Verminder het aantal tekens en probeer het opnieuw.";
inline constexpr const char* kMelding = "Melding";

// A key or text the field cannot hold (g_sMsgOngeldigeTekens).
QString invalidCharacters();
// A key past the box's length (g_sMsgTeveelTekens).
QString tooManyCharacters();
// The title of both (g_sMelding).
QString title();

void set(const QString& invalidCharacters, const QString& tooManyCharacters, const QString& title);
} // namespace RefusalMessages
