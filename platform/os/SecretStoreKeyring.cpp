#include "platform/os/SecretStoreKeyring.h"

// GLib's headers use "signals" as a name, which Qt's keyword would turn into something else.
#undef signals
#include <libsecret/secret.h>
// Files compiled after this one in the same batch expect the keyword back.
#define signals Q_SIGNALS

namespace {

const SecretSchema* schema() {
    static const SecretSchema value = [] {
        SecretSchema s{};
        s.name = "nl.quorvel.Secret";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"scope", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"host", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[2] = {"user", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[3] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &value;
}

// Looks up one item; false when the service gave an error rather than an answer.
bool lookupInto(const QString& scope, const QString& host, const QString& user, QString* secret) {
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "scope", scope.toUtf8().constData(), "host",
                                               host.toUtf8().constData(), "user", user.toUtf8().constData(), nullptr);
    if (error) {
        g_error_free(error);
        return false;
    }
    if (found) {
        *secret = QString::fromUtf8(found);
        secret_password_free(found);
    }
    return true;
}

} // namespace

namespace SecretStoreKeyring {

bool answers() {
    QString unused;
    return lookupInto(QStringLiteral("probe"), QString(), QString(), &unused);
}

bool store(const QString& scope, const QString& host, const QString& user, const QString& secret) {
    GError* error = nullptr;
    const QByteArray label = QStringLiteral("Quorvel %1: %2@%3").arg(scope, user, host).toUtf8();
    const gboolean ok = secret_password_store_sync(
        schema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.toUtf8().constData(), nullptr, &error, "scope",
        scope.toUtf8().constData(), "host", host.toUtf8().constData(), "user", user.toUtf8().constData(), nullptr);
    if (error)
        g_error_free(error);
    return ok;
}

QString lookup(const QString& scope, const QString& host, const QString& user) {
    QString secret;
    lookupInto(scope, host, user, &secret);
    return secret;
}

} // namespace SecretStoreKeyring
