/*
 * Builds a lock file path in the user's runtime folder, or the temporary folder when there is
 * none, and tries that lock once, without waiting, when acquire is called.
 */
#include "platform/os/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    m_lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + name + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
    // isLocked comes first, so calling acquire again after it has succeeded still answers true;
    // tryLock(0) makes one attempt and returns at once.
    return m_lock->isLocked() || m_lock->tryLock(0);
}
