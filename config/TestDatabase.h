#pragma once

#include <QString>

// True when the file can be opened as an address book: its own connection reads the address table's key (for no
// address) and leaves the file as it was (no new file, no lock file, no upgrade). Never shows a message.
bool TestDatabase(const QString& sFile);
