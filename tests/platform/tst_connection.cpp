#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "platform/db/EngineCode.h"
#include "platform/db/LockFile.h"
#include "platform/db/LockWait.h"
#include "platform/ui/DesktopOpener.h"
#include "shared/TestMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <thread>
#endif

namespace {
// Notes what a waiting connection tells, and lets the test act at a moment of the wait.
struct NotedWait : LockWaitObserver {
    QList<qint64> waited;
    qint64 limit = 0;
    int over = 0;
    std::function<void(qint64)> meanwhile;
    void stillWaiting(qint64 waitedMs, qint64 limitMs) override {
        waited << waitedMs;
        limit = limitMs;
        if (meanwhile)
            meanwhile(waitedMs);
    }
    void waitOver() override { ++over; }
};
} // namespace

class TestConnection : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        setLockWaitObserver(nullptr);
        setLockWaitMs(-1);
    }

    // A write that meets another connection's hold on the file tells how long it has waited, and once that the
    // wait is over: when the other lets go, the write goes through; when it holds on past the limit, the write
    // fails and changes nothing.
    void aWaitForAnotherHolderIsToldUntilItEnds_data() {
        QTest::addColumn<bool>("letsGo");
        QTest::newRow("let go during the wait") << true;
        QTest::newRow("held past the limit") << false;
    }
    void aWaitForAnotherHolderIsToldUntilItEnds() {
        QFETCH(bool, letsGo);
        QTemporaryDir dir;
        Connection writer, holder;
        QVERIFY(writer.open(dir.filePath("Adresboek.db3"), Connection::OpenMode::CreateIfMissing));
        QVERIFY(writer.execute("CREATE TABLE t (n INT)"));
        QVERIFY(holder.open(dir.filePath("Adresboek.db3")));
        QVERIFY(holder.beginTransaction());
        setLockWaitMs(400);
        NotedWait noted;
        noted.meanwhile = [&](qint64 waitedMs) {
            if (letsGo && waitedMs >= 100 && holder.inTransaction())
                QVERIFY(holder.rollback());
        };
        setLockWaitObserver(&noted);
        QCOMPARE(writer.execute("INSERT INTO t VALUES (1)"), letsGo);
        QCOMPARE(noted.over, 1);
        QCOMPARE(noted.limit, 400);
        QVERIFY(!noted.waited.isEmpty());
        QCOMPARE(noted.waited.first(), 0);
        QVERIFY(std::is_sorted(noted.waited.cbegin(), noted.waited.cend()));
        QVERIFY(noted.waited.last() >= (letsGo ? 100 : 300));
        QVERIFY(noted.waited.last() < 400);
        if (holder.inTransaction())
            QVERIFY(holder.rollback());
        QCOMPARE(writer.scalar("SELECT count(*) FROM t").toLong(), letsGo ? 1 : 0);
        QCOMPARE(noted.over, 1); // a write that waits for nobody tells nothing
    }

    void opensWithPragmas() {
        QTemporaryDir dir;
        Connection c;
        const QString path = dir.filePath("a.db3");
        QVERIFY(!c.open(path)); // an address book is never made by opening it
        QVERIFY(c.open(path, Connection::OpenMode::CreateIfMissing));
        QCOMPARE(c.scalar("PRAGMA foreign_keys"), Variant(qint64(1)));
        QCOMPARE(c.journalMode(), QString("WAL"));
    }

    void failedCommandChangesNothing() {
        QTemporaryDir dir;
        Connection c;
        QVERIFY(c.open(dir.filePath("a.db3"), Connection::OpenMode::CreateIfMissing));
        QVERIFY(c.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, n TEXT)"));
        QVERIFY(!c.execute("INSERT INTO t (id, n) VALUES (1, 'a'); INSERT INTO t (id, n) VALUES (1, 'b')"));
        QCOMPARE(c.scalar("SELECT count(*) FROM t").toLong(), 0);
        QVERIFY(!c.execute("SELEKT nonsense"));
        QVERIFY(!c.lastError().isEmpty());
    }

    void commandsInsideATransactionUseSavepoints() {
        QTemporaryDir dir;
        Connection c;
        QVERIFY(c.open(dir.filePath("a.db3"), Connection::OpenMode::CreateIfMissing));
        QVERIFY(c.execute("CREATE TABLE t (id INTEGER PRIMARY KEY)"));
        QVERIFY(c.beginTransaction());
        QVERIFY(c.execute("INSERT INTO t (id) VALUES (1)"));
        QVERIFY(!c.execute("INSERT INTO t (id) VALUES (1)")); // fails alone; the first insert stays
        QVERIFY(c.execute("INSERT INTO t (id) VALUES (2)"));
        QVERIFY(c.commit());
        QCOMPARE(c.scalar("SELECT count(*) FROM t").toLong(), 2);
    }

    void parametersAreBound() {
        QTemporaryDir dir;
        Connection c;
        QVERIFY(c.open(dir.filePath("a.db3"), Connection::OpenMode::CreateIfMissing));
        QVERIFY(c.execute("CREATE TABLE t (n TEXT, d DATETIME)"));
        QVERIFY(c.execute("INSERT INTO t (n, d) VALUES (?, ?)",
                          {Variant("O'Brien"), Variant(QDateTime(QDate(2026, 5, 1), QTime(9, 30)))}));
        QCOMPARE(c.scalar("SELECT n FROM t"), Variant("O'Brien"));
        QCOMPARE(c.scalar("SELECT d FROM t"), Variant(QDateTime(QDate(2026, 5, 1), QTime(9, 30))));
        QCOMPARE(c.scalar("SELECT typeof(d) || length(d) FROM t"), Variant("text19"));
    }

    void garbageFileFailsToOpen() {
        QTemporaryDir dir;
        QFile f(dir.filePath("bad.db3"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        Connection c;
        QVERIFY(!c.open(f.fileName()));
        QVERIFY(!c.isOpen());
        // The box that tells of it shows SQLite's own code and words, though the connection is closed by then.
        QCOMPARE(c.errorNumber(), EngineCode::kNotADatabase);
        QVERIFY(c.openFoundNoDatabase());
        QVERIFY2(c.lastError().contains("file is not a database"), qPrintable(c.lastError()));
    }

    // What failed keeps its number for the box that tells of it: after the rollback of the failed command, after
    // a later close, and for failures that come before SQLite (a file that is not there).
    void aFailureKeepsItsNumber_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<long>("code");
        QTest::newRow("a key taken twice")
            << "INSERT INTO t (id) VALUES (1); INSERT INTO t (id) VALUES (1)" << EngineCode::kPrimaryKeyTaken;
        QTest::newRow("no such table") << "INSERT INTO nergens VALUES (1)" << EngineCode::kError;
        QTest::newRow("no file") << "" << EngineCode::kCannotOpen;
    }
    void aFailureKeepsItsNumber() {
        QFETCH(QString, command);
        QFETCH(long, code);
        QTemporaryDir dir;
        Connection c;
        if (command.isEmpty()) {
            QVERIFY(!c.open(dir.filePath("weg.db3")));
        } else {
            QVERIFY(c.open(dir.filePath("a.db3"), Connection::OpenMode::CreateIfMissing));
            QVERIFY(c.execute("CREATE TABLE t (id INTEGER PRIMARY KEY)"));
            QVERIFY(!c.execute(command));
            QCOMPARE(c.errorNumber(), long(code));
            QVERIFY(c.execute("INSERT INTO t (id) VALUES (2)")); // a success since does not hide it
            QVERIFY(!c.execute(command));
            c.close();
        }
        QCOMPARE(c.errorNumber(), long(code));
        QVERIFY(!c.lastError().isEmpty());
    }

    // A connection belongs to the thread that opened it: on another thread every call is refused and said so, and
    // nothing reaches the file; its own thread goes on using it.
    void aConnectionServesTheThreadThatOpenedIt() {
        QTemporaryDir dir;
        Connection c;
        QVERIFY(c.open(dir.filePath("a.db3"), Connection::OpenMode::CreateIfMissing));
        QVERIFY(c.execute("CREATE TABLE t (n INT)"));
        Statement prepared = c.prepare("INSERT INTO t (n) VALUES (?)");
        QVERIFY(prepared);
        const QRegularExpression refused("used on another thread");
        for (int i = 0; i < 5; ++i)
            QTest::ignoreMessage(QtCriticalMsg, refused);
        bool executed = true, ran = true, begun = true;
        bool handed = true;
        long number = 0;
        std::thread other([&] {
            executed = c.execute("INSERT INTO t (n) VALUES (1)");
            ran = prepared.run({Variant(qint64(2))});
            begun = c.beginTransaction();
            handed = c.handle() != nullptr;
            number = c.errorNumber();
        });
        other.join();
        QVERIFY(!executed);
        QVERIFY(!ran);
        QVERIFY(!begun);
        QVERIFY(!handed);
        QCOMPARE(number, EngineCode::kMisuse);
        QVERIFY(!c.inTransaction());
        QVERIFY(prepared.run({Variant(qint64(3))}));
        QCOMPARE(c.scalar("SELECT group_concat(n) FROM t").toString(), QString("3"));
    }

    void lockFileFollowsOpenConnections() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Adresboek.db3");
        const QString lock = LockFile::pathFor(path);
        QCOMPARE(lock, dir.filePath("Adresboek.ldb"));
        {
            Connection c;
            QVERIFY(c.open(path, Connection::OpenMode::CreateIfMissing));
            QVERIFY(LockFile::isHeld(lock));
        }
        QVERIFY(!QFile::exists(lock));
        QFile stale(lock); // left behind by a crash, held by nobody
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        QVERIFY(!LockFile::isHeld(lock));
        QVERIFY(!QFile::exists(lock));
    }

    // A file name of four characters or fewer is its own lock-file name: the database is never locked, nor
    // removed, as if it were one.
    void shortNamedDatabaseIsNoLockFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.db");
        QCOMPARE(LockFile::pathFor(path), path);
        {
            Connection first, second;
            QVERIFY(first.open(path, Connection::OpenMode::CreateIfMissing));
            QVERIFY(first.execute("CREATE TABLE t (n INT)"));
            QVERIFY(second.open(path));
            QVERIFY(second.execute("INSERT INTO t VALUES (1)"));
            QVERIFY(first.execute("INSERT INTO t VALUES (2)"));
        }
        Connection again;
        QVERIFY(again.open(path));
        QCOMPARE(again.scalar("SELECT count(*) FROM t").toLong(), 2);
    }

    // An open database, its journal and its shared memory are known as in use until the last connection closes, so
    // that no other code of the program reads them past SQLite; the desktop is not asked to open them.
    void openDatabaseFilesAreInUse() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Adresboek.db3");
        {
            Connection first, second;
            QVERIFY(first.open(path, Connection::OpenMode::CreateIfMissing));
            QVERIFY(first.execute("CREATE TABLE t (n INT)"));
            QVERIFY(second.open(dir.path() + "/./Adresboek.db3"));
            for (const char* file : {"Adresboek.db3", "Adresboek.db3-wal", "Adresboek.db3-shm"})
                QVERIFY2(Connection::isInUse(dir.filePath(file)), file);
            QVERIFY(!OpenDocumentWithDesktop(path));
            first.close();
            QVERIFY(Connection::isInUse(path));
        }
        QVERIFY(!Connection::isInUse(path));
        QVERIFY(!Connection::isInUse(dir.filePath("Adresboek.ldb")));
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
