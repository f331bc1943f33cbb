/*
 * Builds the scratch files a mail test needs inside one temporary folder, and points the
 * configuration folder (and, if asked, the home folder) there, so whatever the code under test
 * writes lands where the test can search it. prepare must succeed before the getters are read,
 * since it fills the certificate, key and attachment paths. filesHolding and modeOf are static
 * probes for where a text ended up and with which permission bits.
 */
#include "MailTestFiles.h"

#include "MailPeer.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <sys/stat.h>

bool MailTestFiles::prepare(const QString& binaryName, bool ownHome, QString* error) {
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    if (ownHome)
        qputenv("HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!MailPeer::makeCertificate(m_dir.path(), &m_certificate, &m_key, error))
        return false;
    m_binaryData.resize(50 * 1024);
    // A fixed seed gives the same attachment bytes on every run, so a failed comparison can be
    // repeated.
    QRandomGenerator generator(33);
    for (char& c : m_binaryData)
        c = char(generator.bounded(256));
    m_binary = write(binaryName, m_binaryData);
    if (m_binary.isEmpty())
        *error = QStringLiteral("the attachment could not be written");
    return !m_binary.isEmpty();
}

QString MailTestFiles::write(const QString& name, const QByteArray& data) const {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return path;
}

QStringList MailTestFiles::filesHolding(const QStringList& folders, const QString& text) {
    QStringList holders;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
                holders << QFileInfo(file).canonicalFilePath();
        }
    }
    holders.removeDuplicates();
    return holders;
}

unsigned MailTestFiles::modeOf(const QString& path) {
    struct stat info = {};
    // Masking with 0777 keeps only the rwx bits, so a regular file's 0100600 becomes 0600; a
    // failed stat gives 0, which is never a mode the tests expect.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}
