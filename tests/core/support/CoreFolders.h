#pragma once

#include "core/Globals.h"
#include "core/mdlSettings.h"

#include <QDir>
#include <QTemporaryDir>

// A program folder and a user folder of their own for one test, with the settings store off.
struct CoreFolders {
    QTemporaryDir root;
    QString app;
    QString user;

    CoreFolders() {
        app = root.filePath(QStringLiteral("app/"));
        user = root.filePath(QStringLiteral("user/Quorvel/"));
        QDir().mkpath(app);
        QDir().mkpath(user);
        g_sAppPad = app;
        g_sUserPad = user;
        g_sTempPad = user + QStringLiteral("Temp/");
        g_sIniFile = app + QStringLiteral("Quorvel2.ini");
        g_bSettingsDB = false;
    }
};
