#pragma once

#include <QString>
#include <memory>

class SecretStoreFile;

// Keeps passwords for the program: in the desktop's keyring (the Secret Service, through libsecret) when one
// answers on the session bus, otherwise in a file of mode 0600 in the user's configuration folder. A secret is
// found by its scope (what it is for, such as a settings section) and the host and user it belongs to.
// Safe to use from any thread.
class SecretStore {
public:
    enum class Kind { Keyring, File };

    // The store of the user running the program. Which kind it is is decided on first use, by asking the keyring;
    // that may take a moment, so the first use belongs off the window's thread.
    static SecretStore& forUser();
    // The file in the user's configuration folder that holds the secrets when no keyring answers.
    static QString userFilePath();

    // A store of one kind; the file is used by the File kind only.
    SecretStore(Kind kind, const QString& filePath);
    ~SecretStore();
    SecretStore(const SecretStore&) = delete;
    SecretStore& operator=(const SecretStore&) = delete;

    Kind kind() const { return m_kind; }

    // Keeps the secret, replacing one kept under the same scope, host and user. False when it could not be kept.
    bool store(const QString& scope, const QString& host, const QString& user, const QString& secret);
    // The secret kept under the scope, host and user; empty when there is none.
    QString lookup(const QString& scope, const QString& host, const QString& user) const;

private:
    Kind m_kind;
    std::unique_ptr<SecretStoreFile> m_file;
};
