#pragma once

// The program's folders of a benchmark inside its temporary folder, as start-up settles them.
#include "core/Globals.h"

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

} // namespace Bench
