#pragma once

#include <QString>

// The desktop's keyring through libsecret: one item per scope, host and user in the default collection.
namespace SecretStoreKeyring {
// True when the Secret Service answers a lookup.
bool answers();
bool store(const QString& scope, const QString& host, const QString& user, const QString& secret);
QString lookup(const QString& scope, const QString& host, const QString& user);
} // namespace SecretStoreKeyring
