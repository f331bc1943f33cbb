#pragma once

#include <QString>

// The program's language, a code of the translation table ("NL", "ENG", "FRA" ...): the names of days and months
// that the program writes (ProgramText) and the texts of Qt's own dialogs and buttons (file, folder, colour, font,
// print and page set-up dialogs, input boxes) follow it, whatever the computer's locale. A code that names no
// language Qt knows, or one without Qt's translation, leaves Qt's texts and the names in English; the log says so
// once.
namespace ProgramLanguage {
// False when Qt's texts stay English.
bool use(const QString& code);
} // namespace ProgramLanguage
