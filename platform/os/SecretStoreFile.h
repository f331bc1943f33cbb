#pragma once

#include <QMutex>
#include <QString>

// Secrets in a file only its owner can read (mode 0600, in a folder of mode 0700): one line per secret with its
// scope, host, user and the secret, each percent-encoded. The file is replaced as a whole, never written in place,
// so that a crash leaves the old file or the new one.
class SecretStoreFile {
public:
    explicit SecretStoreFile(const QString& path);

    bool store(const QString& scope, const QString& host, const QString& user, const QString& secret);
    QString lookup(const QString& scope, const QString& host, const QString& user) const;

private:
    QString m_path;
    mutable QMutex m_mutex;
};
