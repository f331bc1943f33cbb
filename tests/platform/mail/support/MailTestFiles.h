#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The files of a mail test in a folder of its own: a self-signed certificate for 127.0.0.1, a 50 KB binary
// attachment, and the user's configuration folder (where the secret store's file lands; the test has no keyring).
class MailTestFiles {
public:
    // Points the configuration folder (and, when asked, the home folder) into the folder, leaves the session bus
    // out and makes the files; false with the reason in *error.
    bool prepare(const QString& binaryName, bool ownHome, QString* error);

    QString path() const { return m_dir.path(); }
    QString certificate() const { return m_certificate; }
    QString key() const { return m_key; }
    QString binary() const { return m_binary; }
    QByteArray binaryData() const { return m_binaryData; }
    // The files below the folders that hold the text, as canonical paths, each once: where a secret landed.
    static QStringList filesHolding(const QStringList& folders, const QString& text);
    // A file's permission bits; 0 when there is no such file.
    static unsigned modeOf(const QString& path);
    // Writes a file into the folder; its path, or the empty text when it could not be written.
    QString write(const QString& name, const QByteArray& data) const;

private:
    QTemporaryDir m_dir;
    QString m_certificate;
    QString m_key;
    QString m_binary;
    QByteArray m_binaryData;
};
