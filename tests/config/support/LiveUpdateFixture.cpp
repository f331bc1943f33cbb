#include "config/support/LiveUpdateFixture.h"

#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/mdlSettings.h"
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
        Connection store;
        store.open(user + QStringLiteral("Settings.db3"), Connection::OpenMode::CreateIfMissing);
    }
    OpenSettingsDB();
    key = UpdateSignature::newKeyPair();
    WriteSetting(SettingKeys::UpdatePublicKey(), UpdateSignature::keyText(key.publicKey));
    WriteSetting(SettingKeys::LiveUpdateURL(), server.url(QString::fromLatin1(kDescription)));
    MessageBoxSeam::setAutomatic(true);
    MessageBoxSeam::clear();
}

void LiveUpdateFixture::publish(const QString& version, const QByteArray& update, const QString& prefix) {
    const QString address = server.url(prefix + QString::fromLatin1(kUpdate));
    server.put(QString::fromLatin1(kDescription),
               QStringLiteral("Quorvel2|%1|%2|\nVersie %1\n- Etiketten per afdeling afdrukken\n- Snellere "
                              "adreslijst\n")
                   .arg(version, address)
                   .toUtf8());
    server.put(QString::fromLatin1(kUpdate), update);
    server.put(QString::fromLatin1(kUpdate) + QStringLiteral(".sig"),
               UpdateSignature::sign(version, update, key.secretKey));
}

QByteArray LiveUpdateFixture::updateOfSize(int bytes) {
    QByteArray update = QByteArrayLiteral("#!/bin/sh\necho bijgewerkt\n#");
    update += QByteArray(bytes - update.size() - 1, 'x');
    update += '\n';
    return update;
}
