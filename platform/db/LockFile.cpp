#include "platform/db/LockFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Open-file-description locks: owned by the open file, like flock(), so that two holders in one process still
// exclude each other; record locks, so that NFS and SMB pass them to the server; and testable with F_OFD_GETLK
// on a file opened for reading only.
bool lockRange(int fd, short type, bool wait) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

bool anyoneHolds(int fd) {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &range) != 0)
        return true;
    return range.l_type != F_UNLCK;
}

bool isNamedBy(int fd, const QByteArray& path) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_ino == named.st_ino &&
           held.st_dev == named.st_dev;
}

bool noAccess(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// Opens a lock file that is there for reading and writing, or for reading only where this account may not write it.
int openExisting(const QByteArray& path, bool& writable) {
    int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    writable = fd >= 0;
    if (fd < 0 && noAccess(errno))
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

// Opens the lock file, creating it when missing with the read and write rights its folder grants, so that the
// first account to come never locks out the others.
int openLockFile(const QByteArray& path, bool& writable) {
    struct stat folder {};
    const QByteArray folderPath = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    if (::stat(folderPath.constData(), &folder) == 0) {
        const mode_t mode = (folder.st_mode & 0666) | S_IRUSR | S_IWUSR;
        const int created = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (created >= 0) {
            ::fchmod(created, mode); // the creator's umask does not count
            if (folder.st_gid != ::getegid()) {
                const int changed = ::fchown(created, uid_t(-1), folder.st_gid); // where this account may
                Q_UNUSED(changed);
            }
            writable = true;
            return created;
        }
    }
    return openExisting(path, writable);
}
} // namespace

QString LockFile::pathFor(const QString& databasePath) {
    const QFileInfo info(databasePath);
    QString name = info.fileName();
    if (name.size() > 4)
        name = name.left(name.size() - 4) + QStringLiteral(".ldb");
    return info.path() + QLatin1Char('/') + name;
}

bool LockFile::isHeld(const QString& lockPath) {
    const QByteArray native = QFile::encodeName(lockPath);
    bool writable = false;
    const int fd = openExisting(native, writable);
    if (fd < 0)
        return errno != ENOENT;
    bool held;
    if (writable) {
        // Taking the file alone proves that nobody holds it; a holder that opened it meanwhile sees the file
        // gone once it has its lock, and makes a new one.
        held = !lockRange(fd, F_WRLCK, false);
        if (!held)
            ::unlink(native.constData()); // left behind by a program that ended without closing
    } else {
        held = anyoneHolds(fd);
    }
    ::close(fd);
    return held;
}

LockFile::LockFile(const QString& lockPath) : m_path(lockPath) {}

LockFile::~LockFile() {
    release();
}

bool LockFile::acquire() {
    return take(false);
}

bool LockFile::tryAcquireExclusive() {
    return take(true);
}

bool LockFile::take(bool exclusive) {
    if (m_fd >= 0)
        return true;
    const QByteArray native = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        bool writable = false;
        const int fd = openLockFile(native, writable);
        if (fd < 0)
            return false;
        bool locked;
        if (!exclusive)
            locked = lockRange(fd, F_RDLCK, true); // waits only while another program removes the file
        else if (writable)
            locked = lockRange(fd, F_WRLCK, false);
        else // an account that may only read the file holds it shared, once it has seen nobody else does
            locked = !anyoneHolds(fd) && lockRange(fd, F_RDLCK, false);
        if (!locked) {
            ::close(fd);
            return false;
        }
        // Another program may have removed the file while we took the lock: then lock the new one.
        if (isNamedBy(fd, native)) {
            m_fd = fd;
            m_writable = writable;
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
    if (m_writable && lockRange(m_fd, F_WRLCK, false))
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}
