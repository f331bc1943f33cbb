/*
 * Mounts file systems with the mount system call and records each mount point. The destructor
 * takes them down in reverse order with a lazy detach. Every failure goes through fail(), which
 * stores the errno text in m_error.
 */
#include "TestMounts.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

TestMounts::~TestMounts() {
    // Reverse order unmounts a mount made inside an earlier one before the outer one.
    for (auto it = m_mounted.crbegin(); it != m_mounted.crend(); ++it)
        ::umount2(QFile::encodeName(*it).constData(), MNT_DETACH);
}

bool TestMounts::fail(const QString& what) {
    m_error = QStringLiteral("%1: %2 (these tests mount file systems and must run as root)")
                  .arg(what, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool TestMounts::tmpfs(const QString& folder, int kilobytes) {
    const QByteArray options = QStringLiteral("size=%1k").arg(kilobytes).toLatin1();
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0)
        return fail(QStringLiteral("mount tmpfs on ") + folder);
    m_mounted.append(folder);
    return true;
}

bool TestMounts::readOnly(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) != 0)
        return fail(QStringLiteral("bind mount ") + path);
    m_mounted.append(path);
    // A bind mount ignores MS_RDONLY when it is first made, so it is remounted read-only in a
    // second call. The path is already recorded, so the destructor unmounts it even if the remount
    // fails.
    if (::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return fail(QStringLiteral("remount read-only ") + path);
    return true;
}

bool TestMounts::fillUp(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/filler")).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'x');
    // Writes whole 4096-byte blocks until a write fails. Only ENOSPC counts as full; any other
    // error makes the result false.
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    const bool full = errno == ENOSPC;
    // A last partial block may still fit.
    while (full && ::write(fd, block.constData(), 1) > 0) {
    }
    ::close(fd);
    return full;
}
