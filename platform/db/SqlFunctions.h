#pragma once

struct sqlite3;

// Registers on a connection the functions that the program's Jet SQL texts call (Left, Mid, Nz, IIf, Format …)
// and a like() that folds case for all of Unicode.
namespace SqlFunctions {
void registerAll(sqlite3* db);
}
