#pragma once

#include <QString>

// What an import tells when the address book stopped it: another workstation held the book longer than a write
// waits. The program's words, with how much was imported (`written`); the database's own text goes to the log. Empty
// when the failure was another.
QString BookHeldDuringImport(const QString& failure, const QString& written);
