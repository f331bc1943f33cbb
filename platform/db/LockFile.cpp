#include "platform/db/LockFile.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QString LockFile::pathFor(const QString& databasePath) {
    const QFileInfo info(databasePath);
    QString name = info.fileName();
    if (name.size() > 4)
        name = name.left(name.size() - 4) + QStringLiteral(".ldb");
    return info.path() + QLatin1Char('/') + name;
}

bool LockFile::isHeld(const QString& lockPath) {
    const QByteArray native = QFile::encodeName(lockPath);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (free)
        ::unlink(native.constData()); // left behind by a program that ended without closing
    ::close(fd);
    return !free;
}

LockFile::LockFile(const QString& lockPath) : m_path(lockPath) {}

LockFile::~LockFile() { release(); }

bool LockFile::acquire() {
    if (m_fd >= 0)
        return true;
    const QByteArray native = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        if (::flock(fd, LOCK_SH) != 0) {
            ::close(fd);
            return false;
        }
        // Another program may have removed the file while we waited for the lock: then lock the new one.
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::stat(native.constData(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev) {
            m_fd = fd;
            return true;
        }
        ::close(fd);
    }
    return false;
}

void LockFile::release() {
    if (m_fd < 0)
        return;
    // The last one out removes the file, as the database engine does with its lock file.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}
