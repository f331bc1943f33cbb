/*
 * Keeps secrets as text lines in one file: a key of percent-encoded scope, host and user, each
 * followed by a tab, then the percent-encoded secret. lookup returns the first line that starts
 * with the key. store rewrites the whole file without the old line and with the new one at the
 * end, through a temporary file renamed over the old one. Both hold the object's mutex.
 */
#include "platform/os/SecretStoreFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutexLocker>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The trailing tab ends the user field, so the key for user "ann" is not a prefix of the key for
// "anna". Percent-encoding turns any tab or newline inside a field into %09 or %0A.
QByteArray keyOf(const QString& scope, const QString& host, const QString& user) {
    return QUrl::toPercentEncoding(scope) + '\t' + QUrl::toPercentEncoding(host) + '\t' +
           QUrl::toPercentEncoding(user) + '\t';
}

// A missing or unreadable file reads as no lines, so lookup finds nothing and store starts a new
// file.
QList<QByteArray> readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

bool writeAll(int fd, const QByteArray& data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes ends the loop as a failure rather than being retried.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

SecretStoreFile::SecretStoreFile(const QString& path) : m_path(path) {}

QString SecretStoreFile::lookup(const QString& scope, const QString& host, const QString& user) const {
    QMutexLocker lock(&m_mutex);
    const QByteArray key = keyOf(scope, host, user);
    for (const QByteArray& line : readLines(m_path)) {
        if (line.startsWith(key))
            return QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(key.size())));
    }
    return QString();
}

bool SecretStoreFile::store(const QString& scope, const QString& host, const QString& user, const QString& secret) {
    QMutexLocker lock(&m_mutex);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder) || ::chmod(QFile::encodeName(folder).constData(), 0700) != 0)
        return false;
    const QByteArray key = keyOf(scope, host, user);
    QByteArray content;
    for (const QByteArray& line : readLines(m_path)) {
        if (!line.startsWith(key))
            content += line + '\n';
    }
    content += key + QUrl::toPercentEncoding(secret) + '\n';

    // mkstemp makes the file with mode 0600 before a byte is in it.
    QByteArray temp = QFile::encodeName(m_path) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.constData(), QFile::encodeName(m_path).constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    return true;
}
