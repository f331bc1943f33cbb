#pragma once

#include <QString>

// Every name the updater needs comes from its own file: it lies in the program folder and is called "Updater_"
// followed by the program's file name. Names are compared without regard to case; files are opened by their
// real names.
struct UpdaterNames {
    QString folder;  // the program folder, ending in "/"
    QString mainExe; // the program's file name, lower-cased (g_sMainExe)

    static UpdaterNames fromOwnPath(const QString& updaterPath);

    QString updateName() const { return QStringLiteral("update_") + mainExe; }
    // The folder's file whose lower-cased name is the given one, as a full path; empty when there is none.
    QString findFile(const QString& lowerCaseName) const;
};
