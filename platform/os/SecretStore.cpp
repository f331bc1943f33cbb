#include "platform/os/SecretStore.h"

#include "platform/os/SecretStoreFile.h"
#include "platform/os/SecretStoreKeyring.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Host names compare without regard to case; the user as typed.
QString hostKey(const QString& host) {
    return host.trimmed().toLower();
}

// A keyring can only answer on a session bus; without one the bus library would try to start one of its own.
bool sessionBusPresent() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

} // namespace

SecretStore& SecretStore::forUser() {
    static SecretStore store(sessionBusPresent() && SecretStoreKeyring::answers() ? Kind::Keyring : Kind::File,
                             userFilePath());
    return store;
}

QString SecretStore::userFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quorvel/secrets");
}

SecretStore::SecretStore(Kind kind, const QString& filePath)
    : m_kind(kind), m_file(std::make_unique<SecretStoreFile>(filePath)) {}

SecretStore::~SecretStore() = default;

bool SecretStore::store(const QString& scope, const QString& host, const QString& user, const QString& secret) {
    if (m_kind == Kind::Keyring)
        return SecretStoreKeyring::store(scope, hostKey(host), user, secret);
    return m_file->store(scope, hostKey(host), user, secret);
}

QString SecretStore::lookup(const QString& scope, const QString& host, const QString& user) const {
    if (m_kind == Kind::Keyring)
        return SecretStoreKeyring::lookup(scope, hostKey(host), user);
    return m_file->lookup(scope, hostKey(host), user);
}
