#include "core/WerkplekClaim.h"

#include "core/QueryRows.h"
#include "core/clsConfig.h"
#include "platform/db/Connection.h"
#include "platform/db/LockFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

namespace {
const QString kMarkPrefix = QStringLiteral("Markering_");

struct Workstation {
    long number = 0;
    QString ipAdres;
    QString hostName;
    QString computerNaam; // the name its mark column carries
};

QString text(const Variant& value) {
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// Inside the caller's transaction: the rows of tblWerkplek, split into those whose copy runs and those whose
// copy stopped (nobody holds the number's lock). The row of keep counts as running.
bool readWorkstations(Connection& connection, const QString& databasePath, long keep, QList<Workstation>& running,
                      QList<Workstation>& stopped) {
    const QueryRows rows = readRows(&connection, QStringLiteral("SELECT WerkplekID, IpAdres, HostName, Markering "
                                                                "FROM tblWerkplek WHERE NOT WerkplekID Is Null "
                                                                "ORDER BY WerkplekID"));
    if (!rows.ok) {
        connection.setLastError(rows.error);
        return false;
    }
    for (const QList<Variant>& row : rows.rows) {
        Workstation w{long(row.at(0).toLong()), text(row.at(1)), text(row.at(2)), text(row.at(3))};
        // A row written before the name was kept with it marks in the column its host name gives.
        w.computerNaam = w.computerNaam.startsWith(kMarkPrefix) ? w.computerNaam.mid(kMarkPrefix.size())
                                                                : CleanComputerNaam(w.hostName);
        if (w.number == keep || WerkplekClaim::isHeld(databasePath, w.number))
            running.append(w);
        else
            stopped.append(w);
    }
    return true;
}

bool removeRow(Connection& connection, long number) {
    return connection.execute(QStringLiteral("DELETE FROM tblWerkplek WHERE WerkplekID=?"), {Variant(qint64(number))});
}

// Process tests hold a starting copy between its test of the locks and its delete, to show that no other copy
// claims meanwhile: with QUORVEL_CLAIM_GATE=<file> the claim makes "<file>.waiting" before its transaction and
// "<file>.inside" after the test, and goes on once <file> is gone.
void markGate(const char* suffix) {
    const QString gate = qEnvironmentVariable("QUORVEL_CLAIM_GATE");
    if (!gate.isEmpty())
        QFile(gate + QLatin1String(suffix)).open(QIODevice::WriteOnly);
}

void waitAtGate() {
    const QString gate = qEnvironmentVariable("QUORVEL_CLAIM_GATE");
    if (gate.isEmpty())
        return;
    markGate(".inside");
    QDeadlineTimer deadline(60000);
    while (QFileInfo::exists(gate) && !deadline.hasExpired())
        QThread::msleep(10);
}

bool hasMarkeringColumn(Connection& connection) {
    return connection
               .scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('tblWerkplek') WHERE name='Markering'"))
               .toLong() > 0;
}
} // namespace

QString UniqueComputerNaam(const QString& hostName, const QStringList& namesInUse) {
    QString base = CleanComputerNaam(hostName);
    if (base.isEmpty())
        base = CleanComputerNaam(hostName.normalized(QString::NormalizationForm_KD));
    if (base.isEmpty())
        base = QStringLiteral("Werkplek");
    QString name = base;
    for (int suffix = 2; namesInUse.contains(name, Qt::CaseInsensitive); ++suffix)
        name = base + QLatin1Char('_') + QString::number(suffix);
    return name;
}

WerkplekClaim::WerkplekClaim(const QString& databasePath) : m_databasePath(databasePath) {}

WerkplekClaim::~WerkplekClaim() = default;

QString WerkplekClaim::lockPath(const QString& databasePath, long number) {
    const QFileInfo info(databasePath);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + QString::number(number) +
           QStringLiteral(".werkplek");
}

bool WerkplekClaim::isHeld(const QString& databasePath, long number) {
    return LockFile::isHeld(lockPath(databasePath, number));
}

bool WerkplekClaim::removeStopped(Connection& connection, const QString& databasePath, long ownNumber) {
    if (!connection.beginTransaction())
        return false;
    QList<Workstation> running, stopped;
    bool ok = readWorkstations(connection, databasePath, ownNumber, running, stopped);
    for (const Workstation& w : std::as_const(stopped))
        ok = ok && removeRow(connection, w.number);
    if (ok && connection.commit())
        return true;
    connection.rollback();
    return false;
}

WerkplekClaim::Result WerkplekClaim::claim(Connection& connection, const QString& ipAdres, const QString& hostName) {
    release();
    markGate(".waiting");
    if (!connection.beginTransaction()) // BEGIN IMMEDIATE: one claimer, or remover, at a time
        return Result::Failed;
    const auto fail = [this, &connection](Result result) {
        m_lock.reset();
        const QString message = connection.lastError();
        connection.rollback();
        connection.setLastError(message);
        return result;
    };
    if (!hasMarkeringColumn(connection) &&
        !connection.execute(QStringLiteral("ALTER TABLE tblWerkplek ADD Markering nvarchar(255) NULL")))
        return fail(Result::Failed);
    QList<Workstation> running, stopped;
    if (!readWorkstations(connection, m_databasePath, 0, running, stopped))
        return fail(Result::Failed);
    waitAtGate();

    // This computer's own row of a run that stopped keeps its number.
    long number = 0;
    for (const Workstation& w : std::as_const(stopped)) {
        if (w.ipAdres != ipAdres || w.hostName != hostName || w.number < kFirstNumber || w.number > kLastNumber)
            continue;
        auto lock = std::make_unique<LockFile>(lockPath(m_databasePath, w.number));
        if (lock->tryAcquireExclusive()) {
            m_lock = std::move(lock);
            number = w.number;
            break;
        }
    }
    for (const Workstation& w : std::as_const(stopped))
        if (w.number != number && !removeRow(connection, w.number))
            return fail(Result::Failed);

    QSet<long> taken;
    QStringList namesInUse;
    for (const Workstation& w : std::as_const(running)) {
        taken.insert(w.number);
        namesInUse.append(w.computerNaam);
    }
    // The lowest free number; a copy whose row was removed by someone else still holds its number's lock.
    for (long candidate = kFirstNumber; number == 0 && candidate <= kLastNumber; ++candidate) {
        if (taken.contains(candidate))
            continue;
        const QString path = lockPath(m_databasePath, candidate);
        auto lock = std::make_unique<LockFile>(path);
        if (lock->tryAcquireExclusive()) {
            m_lock = std::move(lock);
            number = candidate;
        } else if (!LockFile::isHeld(path)) {
            connection.setLastError(QStringLiteral("Cannot make the lock file %1").arg(path));
            return fail(Result::NoLockFile);
        }
    }
    if (number == 0)
        return fail(Result::NoFreeNumber);

    const QString computerNaam = UniqueComputerNaam(hostName, namesInUse);
    // The row of this computer's stopped run is written anew with the name.
    const bool written =
        removeRow(connection, number) &&
        connection.execute(
            QStringLiteral("INSERT INTO tblWerkplek (WerkplekID,IpAdres,HostName,Markering)VALUES(?,?,?,?)"),
            {Variant(qint64(number)), Variant(ipAdres), Variant(hostName), Variant(kMarkPrefix + computerNaam)});
    if (!written || !connection.commit())
        return fail(Result::Failed);
    m_number = number;
    m_computerNaam = computerNaam;
    return Result::Claimed;
}

void WerkplekClaim::release() {
    m_lock.reset();
    m_number = 0;
    m_computerNaam.clear();
}
