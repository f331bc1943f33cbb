#pragma once

#include <QString>

// Reads a settings store without changing anything, with SQLite alone: the updater, which carries none of the
// program's libraries, reads its settings so.
namespace SettingsSnapshot {
// The value of the key in the section of IniSettings (names without regard to case); empty when the file, the
// table or the key is missing.
QString value(const QString& path, const QString& section, const QString& key);
} // namespace SettingsSnapshot
