#pragma once

// The program's folders of a benchmark inside its temporary folder, as start-up settles them.
#include "bench/BenchMeasure.h"
#include "core/Globals.h"
#include "core/mdlSettings.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace Bench {

// The program folder (`program` below the temporary folder) and the user folder "user/" with its "Temp/".
inline void useFolders(const QTemporaryDir& dir, const QString& program = QStringLiteral("bin/")) {
    g_sAppPad = dir.filePath(program);
    g_sUserPad = dir.filePath(QStringLiteral("user/"));
    g_sTempPad = g_sUserPad + QStringLiteral("Temp/");
    QDir().mkpath(g_sAppPad);
    QDir().mkpath(g_sTempPad);
}

// The folders with the program folder "app/" and the settings in its file "Quorvel2.ini", the settings store not
// in use.
inline void useFoldersWithIni(const QTemporaryDir& dir) {
    useFolders(dir, QStringLiteral("app/"));
    g_sIniFile = g_sAppPad + QStringLiteral("Quorvel2.ini");
    g_bSettingsDB = false;
}

// The settings store of the program folder, copied there from the build's, in use; false when it is not.
inline bool openSettingsCopy() {
    return copyFromBinDir(QStringLiteral("Settings.db3"), g_sAppPad + QStringLiteral("Settings.db3")) &&
           OpenSettingsDB();
}

} // namespace Bench
