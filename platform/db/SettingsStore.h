#pragma once

#include <QStandardPaths>
#include <QString>

class Connection;

// The settings store: the small database of a user's settings (table IniSettings) and of the controls' registry
// (table RegSettings). The program folder holds an empty one that the first start copies into the user folder.
namespace SettingsStore {
// "Settings.db3", in the program folder and in the user folder.
inline QString fileName() {
    return QStringLiteral("Settings.db3");
}
// The user's own store: the documents folder, "Quorvel/" and the file name. Inline, so that the updater, which
// carries none of the program's libraries, finds the store where the program keeps it.
inline QString userPath() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Quorvel/") +
           fileName();
}
// Makes IniSettings and RegSettings where they are missing; false when one cannot be made.
bool createTables(Connection& connection);
} // namespace SettingsStore
