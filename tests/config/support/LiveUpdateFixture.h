#pragma once

#include "config/support/UpdateServer.h"
#include "platform/crypto/UpdateSignature.h"

#include <QString>
#include <QTemporaryDir>

// One test's program folder, user folder and settings store, an update server on loopback and a release key of
// its own, which the settings name as the key updates must be signed for.
class LiveUpdateFixture {
public:
    LiveUpdateFixture();

    QString failure() const { return server.failure(); }
    // Publishes the version with its update, signed by the fixture's key (see UpdateServer::publish).
    void publish(const QString& version, const QByteArray& update, const QString& prefix = QString()) {
        server.publish(version, update, key.secretKey, prefix);
    }
    // The update as a release of this size would bring it: a text of that many bytes.
    static QByteArray updateOfSize(int bytes);

    QTemporaryDir root;
    QString app;  // the program folder, ending in "/"
    QString user; // the user folder, ending in "/"
    UpdateSignature::KeyPair key;
    UpdateServer server;
};
