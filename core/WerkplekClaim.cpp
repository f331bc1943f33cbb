#include "core/WerkplekClaim.h"

#include "platform/db/Connection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {
constexpr long kFirstNumber = 10; // record numbers carry the workstation number in two figures

std::unique_ptr<QLockFile> lockFileAt(const QString& path) {
    auto file = std::make_unique<QLockFile>(path);
    file->setStaleLockTime(0); // stale only when its process has ended, however long a copy runs
    return file;
}
} // namespace

WerkplekClaim::WerkplekClaim(const QString& databasePath) : m_databasePath(databasePath) {}

WerkplekClaim::~WerkplekClaim() = default;

QString WerkplekClaim::lockPath(const QString& databasePath, long number) {
    const QString canonical = QFileInfo(databasePath).absoluteFilePath();
    const QByteArray digest = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir::tempPath() +
           QStringLiteral("/quorvel-werkplek-%1-%2.lock").arg(QString::fromLatin1(digest.left(16))).arg(number);
}

bool WerkplekClaim::isHeldHere(const QString& databasePath, long number) {
    auto probe = lockFileAt(lockPath(databasePath, number));
    if (probe->tryLock(0)) {
        probe->unlock();
        return false;
    }
    return probe->error() == QLockFile::LockFailedError;
}

bool WerkplekClaim::lock(long number) {
    auto file = lockFileAt(lockPath(m_databasePath, number));
    if (file->tryLock(0)) {
        m_lock = std::move(file);
        return true;
    }
    // Without a usable temporary folder only the database keeps copies apart, which it does between computers.
    return file->error() != QLockFile::LockFailedError;
}

long WerkplekClaim::claim(Connection& connection, const QString& ipAdres, const QString& hostName) {
    release();
    if (!connection.beginTransaction()) // BEGIN IMMEDIATE: one claimer at a time
        return 0;
    long number = 0;
    const Variant own =
        connection.scalar(QStringLiteral("SELECT Min(WerkplekID) FROM tblWerkplek WHERE IpAdres=? AND HostName=?"),
                          {Variant(ipAdres), Variant(hostName)});
    if (own.isNumber() && lock(long(own.toLong()))) {
        number = long(own.toLong()); // this computer's row from a run that ended without removing it
    } else {
        const Variant highest = connection.scalar(QStringLiteral("SELECT Max(WerkplekID) FROM tblWerkplek"));
        if (highest.isEmpty()) { // the table cannot be read
            connection.rollback();
            return 0;
        }
        long candidate = std::max(long(highest.toLong()) + 1, kFirstNumber);
        // A copy on this computer may still hold a number whose row another workstation removed.
        while (!lock(candidate))
            ++candidate;
        if (!connection.execute(QStringLiteral("INSERT INTO tblWerkplek (WerkplekID,IpAdres,HostName)VALUES(?,?,?)"),
                                {Variant(qint64(candidate)), Variant(ipAdres), Variant(hostName)})) {
            connection.rollback();
            m_lock.reset();
            return 0;
        }
        number = candidate;
    }
    if (!connection.commit()) {
        connection.rollback();
        m_lock.reset();
        return 0;
    }
    m_number = number;
    return m_number;
}

void WerkplekClaim::release() {
    m_lock.reset();
    m_number = 0;
}
