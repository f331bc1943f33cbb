/*
 * Sets up a throwaway install for live-update tests. Program and user folders are made under a
 * temporary root and the globals point at them. A fresh settings store holds the public half of a
 * new release key and the server's description address. Message boxes answer themselves.
 */
#include "config/support/LiveUpdateFixture.h"

#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/mdlSettings.h"
#include "framework/ShowOutcome.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QDir>

LiveUpdateFixture::LiveUpdateFixture() {
    app = root.filePath(QStringLiteral("bin/"));
    user = root.filePath(QStringLiteral("Documents/Quorvel/"));
    QDir().mkpath(app);
    QDir().mkpath(user + QStringLiteral("Temp"));
    g_sAppPad = app;
    g_sUserPad = user;
    g_sTempPad = user + QStringLiteral("Temp/");
    g_sIniFile = app + QStringLiteral("Quorvel2.ini");
    g_bAfsluiten = false;
    {
        // Opening with CreateIfMissing makes the file. The block ends this connection before
        // OpenSettingsDB opens the store.
        Connection store;
        store.open(user + QStringLiteral("Settings.db3"), Connection::OpenMode::CreateIfMissing);
    }
    OpenSettingsDB();
    key = UpdateSignature::newKeyPair();
    ShowOutcome(WriteSetting(SettingKeys::UpdatePublicKey(), UpdateSignature::keyText(key.publicKey)));
    ShowOutcome(
        WriteSetting(SettingKeys::LiveUpdateURL(), server.url(QString::fromLatin1(UpdateServer::kDescription))));
    MessageBoxSeam::setAutomatic(true);
    MessageBoxSeam::clear();
}

QByteArray LiveUpdateFixture::updateOfSize(int bytes) {
    // The update is a shell script padded out by a comment line. For 100 bytes, the 27-byte head
    // gets 72 'x' and a newline, 100 in all.
    QByteArray update = QByteArrayLiteral("#!/bin/sh\necho bijgewerkt\n#");
    update += QByteArray(bytes - update.size() - 1, 'x');
    update += '\n';
    return update;
}
