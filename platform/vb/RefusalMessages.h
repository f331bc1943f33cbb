#pragma once

#include <QString>

// The program's own words for a typed value it refuses, in the program's language: what was wrong and the rule the
// box keeps (how many characters, which characters). The program's message table sets them when it loads its
// messages; the text boxes of both control libraries, which know nothing of that table, show them. Until then they
// are the Dutch texts, which the table takes from here.
namespace RefusalMessages {
inline constexpr const char* kOngeldigeTekens =
    "U heeft ongeldige tekens voor dit veld ingevoerd. Verander invoer en probeer opnieuw.";
inline constexpr const char* kTeveelTekens =
    "U heeft teveel tekens ingevoerd. Verminder het aantal tekens en probeer het opnieuw.";
inline constexpr const char* kMelding = "Melding";
inline constexpr const char* kTenHoogsteTekens = "Dit vak neemt ten hoogste %1 tekens.";
inline constexpr const char* kRegelCijfers = "Dit vak neemt alleen cijfers.";
inline constexpr const char* kRegelGetal = "Dit vak neemt een getal: cijfers, met een komma voor de decimalen.";
inline constexpr const char* kRegelBedrag =
    "Dit vak neemt een bedrag: cijfers, een minteken vooraan en een komma met ten hoogste twee cijfers erachter.";
inline constexpr const char* kRegelDatum = "Dit vak neemt een datum in cijfers, als dag-maand-jaar: 31-12-2025.";
inline constexpr const char* kRegelTijd = "Dit vak neemt een tijd in cijfers, als uren:minuten: 09:30.";
inline constexpr const char* kNietInLijst =
    "Dit vak neemt alleen een waarde uit zijn lijst. Kies een waarde uit de lijst; de vorige waarde staat er weer. "
    "Getypt:";

// The characters a typed box takes, each rule a sentence of its own.
enum class Rule { Figures, Number, Amount, Date, Time };

// A key or text the field cannot hold (g_sMsgOngeldigeTekens), with the rule of the box.
QString invalidCharacters();
QString invalidCharacters(Rule rule);
// A key past the box's length (g_sMsgTeveelTekens), with that length.
QString tooManyCharacters();
QString tooManyCharacters(int most);
// A typed text that a box holding only the values of its list does not hold.
QString notInList(const QString& typed);
// The title of all of them (g_sMelding).
QString title();

struct Texts {
    QString invalidCharacters;
    QString tooManyCharacters;
    QString title;
    QString mostCharacters; // with %1 for the number
    QString figures;
    QString number;
    QString amount;
    QString date;
    QString time;
    QString notInList;
};
// The Dutch texts above.
Texts dutch();
void set(const Texts& texts);
} // namespace RefusalMessages
