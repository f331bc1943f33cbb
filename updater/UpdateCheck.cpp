/*
 * Picks the key that update signatures are checked against: a non-empty UpdatePublicKey user
 * setting, otherwise the built-in release key, either one parsed by publicKeyFromText.
 */
#include "updater/UpdateCheck.h"

#include "platform/crypto/UpdateSignature.h"
#include "platform/db/SettingsSnapshot.h"
#include "platform/db/SettingsStore.h"

QByteArray UpdatePublicKey() {
    const QString stored = SettingsSnapshot::value(SettingsStore::userPath(), QStringLiteral("settings"),
                                                   QStringLiteral("UpdatePublicKey"));
    return UpdateSignature::publicKeyFromText(stored.isEmpty() ? QString::fromLatin1(UpdateSignature::kReleasePublicKey)
                                                               : stored);
}
