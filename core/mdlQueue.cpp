#include "core/mdlQueue.h"

#include "core/QueryRows.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "platform/db/Connection.h"
#include "platform/db/DateText.h"
#include "platform/db/LockFile.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <memory>

namespace {
// A workstation heads the queue for a few statements; one that keeps it longer than this has hung.
constexpr int kDefaultQueueTimeoutMs = 10000;
std::atomic<int> g_queueTimeoutMs = kDefaultQueueTimeoutMs;

enum class Turn { Ours, TimedOut, Failed };
// A reservation outlives the caller's insert by far; an abandoned one frees its value again after this.
constexpr int kReservationSeconds = 600;

// The queue locks this process holds, by lock-file path. Any thread may number: a lock file released twice would
// close a descriptor number that by then belongs to another file, perhaps the database's own.
class HeldQueueLocks {
public:
    void hold(const QString& path) {
        auto lock = std::make_shared<LockFile>(path);
        lock->acquire();
        const QMutexLocker guard(&m_mutex);
        m_locks.insert(path, std::move(lock));
    }
    void release(const QString& path) {
        std::shared_ptr<LockFile> released;
        const QMutexLocker guard(&m_mutex);
        released = m_locks.take(path);
    }

private:
    QMutex m_mutex;
    QHash<QString, std::shared_ptr<LockFile>> m_locks;
};

HeldQueueLocks& heldQueueLocks() {
    static HeldQueueLocks locks;
    return locks;
}

bool isInQueue(const QString& databasePath, const QString& workstation, const QString& subject) {
    return LockFile::isHeld(QueueLockPath(databasePath, workstation, subject));
}

bool reserveNext(Connection& connection, const QString& table, const QString& column, qint64 minimum, Variant& value) {
    if (!connection.beginTransaction())
        return false;
    const QDateTime now = QDateTime::currentDateTime();
    bool ok = connection.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS tblIndexReservering(Onderwerp "
                                                "nvarchar(255) NOT NULL, Waarde INTEGER NOT NULL, Tijdstip "
                                                "DATETIME NOT NULL)"));
    Variant maximum, reserved;
    if (ok) {
        maximum = connection.scalar(
            QStringLiteral("SELECT MAX(%1) AS Maximum FROM %2").arg(BracketName(column), BracketName(table)));
        ok = !maximum.isEmpty();
    }
    const qint64 highest = maximum.isNull() ? 0 : maximum.toLong();
    ok = ok && connection.execute(QStringLiteral("DELETE FROM tblIndexReservering WHERE Onderwerp=? COLLATE NOCASE "
                                                 "AND (Waarde<=? OR Tijdstip<?)"),
                                  {table, highest, canonicalDateText(now.addSecs(-kReservationSeconds))});
    if (ok) {
        reserved = connection.scalar(
            QStringLiteral("SELECT MAX(Waarde) FROM tblIndexReservering WHERE Onderwerp=? COLLATE NOCASE"), {table});
        ok = !reserved.isEmpty();
    }
    const qint64 next = qMax(minimum, qMax(highest, reserved.isNull() ? qint64(0) : reserved.toLong()) + 1);
    ok = ok && connection.execute(
                   QStringLiteral("INSERT INTO tblIndexReservering (Onderwerp,Waarde,Tijdstip) VALUES (?,?,?)"),
                   {table, next, canonicalDateText(now)});
    if (ok && connection.commit()) {
        value = next;
        return true;
    }
    const QString message = connection.lastError();
    connection.rollback();
    connection.setLastError(message);
    return false;
}
} // namespace

QString QueueLockPath(const QString& databasePath, const QString& workstation, const QString& subject) {
    const QFileInfo info(databasePath);
    const auto safe = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + safe(workstation) +
           QLatin1Char('.') + safe(subject) + QStringLiteral(".wachtrij");
}

CoreOutcome<bool> SetWachtrij(Connection& connection, int mode, const QString& subject, bool closeConnection) {
    const auto failed = [&connection] {
        return ErrorNotice(connection.errorNumber(), connection.lastError(), QStringLiteral("mdlFunctions"),
                           QStringLiteral("SetWachtrij"));
    };
    if (!connection.isOpen() && !connection.open(connection.path()))
        return {false, {failed()}};
    const QString lockPath = QueueLockPath(connection.path(), g_sComputerNaam, subject);
    bool ok = connection.execute(
        QStringLiteral("DELETE FROM tblWachtrij WHERE Gebruiker=? COLLATE NOCASE AND Onderwerp=? COLLATE NOCASE"),
        {g_sComputerNaam, subject});
    if (mode == 0) {
        // The lock says "this workstation is alive and waiting" to the others, before its row can be seen.
        heldQueueLocks().hold(lockPath);
        ok = ok && connection.execute(QStringLiteral("INSERT INTO tblWachtrij (Gebruiker,Onderwerp)VALUES(?,?)"),
                                      {g_sComputerNaam, subject});
    } else {
        heldQueueLocks().release(lockPath);
    }
    CoreOutcome<bool> set{ok};
    if (!ok)
        set.notices.append(failed());
    if (closeConnection)
        connection.close();
    return set;
}

namespace {
// Waits, without running window events, until this workstation heads the subject's queue. The head keeps it only
// for a few statements, so a short plain wait between reads serves; the wait is bounded in time. A failure comes
// with its error box. SQLite's reads see what the others committed: the connection needs no new opening.
CoreOutcome<Turn> waitForTurn(Connection& connection, const QString& subject) {
    const QString path = connection.path();
    if (!connection.isOpen() && !connection.open(path))
        return {Turn::Failed,
                {ErrorNotice(connection.errorNumber(), connection.lastError(), QStringLiteral("mdlFunctions"),
                             QStringLiteral("WachtOpWachtrij"))}};
    const QDeadlineTimer deadline(g_queueTimeoutMs.load());
    for (;;) {
        const QueryRows queue = readRows(
            &connection,
            QStringLiteral("SELECT Gebruiker FROM tblWachtrij WHERE Onderwerp=? COLLATE NOCASE ORDER BY rowid"),
            {subject});
        if (!queue.ok)
            return {Turn::Failed,
                    {ErrorNotice(queue.errorNumber, queue.error, QStringLiteral("mdlFunctions"),
                                 QStringLiteral("WachtOpWachtrij"))}};
        bool waiting = false;
        for (const QList<Variant>& row : queue.rows) {
            const QString workstation = row.first().toString();
            if (workstation.isEmpty() || workstation == g_sComputerNaam)
                return {Turn::Ours};
            if (isInQueue(path, workstation, subject)) {
                waiting = true;
                break;
            }
            // A row left behind by a workstation that stopped: it heads nothing.
        }
        if (!waiting)
            return {Turn::Ours};
        if (deadline.hasExpired())
            break;
        QThread::msleep(2);
    }
    return {Turn::TimedOut};
}
} // namespace

void setQueueTimeout(int milliseconds) {
    g_queueTimeoutMs = milliseconds > 0 ? milliseconds : kDefaultQueueTimeoutMs;
}

CoreOutcome<bool> WachtOpWachtrij(Connection& connection, const QString& subject) {
    const CoreOutcome<Turn> turn = waitForTurn(connection, subject);
    if (turn.value == Turn::TimedOut)
        connection.close();
    return {turn.value == Turn::Ours, turn.notices};
}

namespace {
Notice bepaalIndexFailed(const Connection& own) {
    return ErrorNotice(own.errorNumber(), own.lastError(), QStringLiteral("mdlText"), QStringLiteral("BepaalIndex"));
}
} // namespace

CoreOutcome<Variant> BepaalIndex(const Connection& connection, const QString& table, const QString& column,
                                 qint64 minimum) {
    Connection own;
    if (!own.open(connection.path()))
        return {QString(), {bepaalIndexFailed(own)}};
    CoreOutcome<Variant> result = BepaalIndexOn(own, table, column, minimum);
    own.close();
    return result;
}

CoreOutcome<Variant> BepaalIndexOn(Connection& own, const QString& table, const QString& column, qint64 minimum) {
    CoreOutcome<Variant> result{QString()};
    result.take(SetWachtrij(own, 0, table, false));
    switch (result.take(waitForTurn(own, table))) {
    case Turn::Ours: {
        Variant next;
        if (reserveNext(own, table, column, minimum, next))
            result.value = next;
        else
            result.notices.append(bepaalIndexFailed(own));
        break;
    }
    case Turn::TimedOut:
        result.notices.append(MeldingNotice(g_sMsgWachtrijBezet, Vb::Exclamation));
        break;
    case Turn::Failed:
        break; // it came with its error box
    }
    result.take(SetWachtrij(own, 1, table, false));
    return result;
}
