#pragma once

#include <QByteArray>
#include <QString>

// The key the update's signature must check against: the user's setting UpdatePublicKey, read from the
// settings store without changing it, else the release key.
QByteArray UpdatePublicKey();

// True when the signature file beside the update checks for the update's bytes against the key.
bool UpdateIsSigned(const QString& updatePath, const QString& signaturePath, const QByteArray& publicKey);
