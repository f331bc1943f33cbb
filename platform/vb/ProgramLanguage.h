#pragma once

#include <QString>

// The program's language, a code of the translation table ("NL", "DLD", "ENG", "FRA"): the names of days and
// months that the program writes (ProgramText), the texts of Qt's own dialogs and buttons (file, folder, colour,
// font, print and page set-up dialogs, input boxes) and the numbers, units and names those dialogs show follow it,
// whatever the computer's locale: it is the program's default locale. A code the program does not know keeps
// Dutch; the log says so once, as it does when Qt's translation for a known language is missing.
namespace ProgramLanguage {
// False when the code is not known or Qt's texts stay English.
bool use(const QString& code);
} // namespace ProgramLanguage
