/*
 * Tests BepaalIndex, which hands out the next key value of a table column while workstations line
 * up in the shared tblWachtrij table by subject, each one alive in line only while it holds a lock
 * file. init gives every test function a fresh book with the two-table schema, computer name PC_1
 * and automatic message boxes, so failures show up as recorded boxes instead of waiting for a
 * click. A second workstation is either a thread with its own connection and lock, or this same
 * executable started again: runTestBepaalIndex sends --number and --hold to runChild before any
 * test runs. After each call the tests check the queue rows and the boxes shown.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "core/mdlQueue.h"
#include "framework/ShowOutcome.h"
#include "platform/db/Connection.h"
#include "platform/db/LockFile.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#endif

namespace {
// COLLATE NOCASE on the queue's columns makes names and subjects compare without regard to case.
const char* const kSchema = "CREATE TABLE tblTekst (ID_Taal INT PRIMARY KEY, NL NTEXT NULL);"
                            "CREATE TABLE tblWachtrij(Gebruiker nvarchar(50) NULL COLLATE NOCASE, "
                            "Onderwerp nvarchar(255) NULL COLLATE NOCASE)";

// Numbers the table as the translation does: the next value, then the insert on a connection of its own.
QList<qint64> numberRows(const QString& path, int count) {
    // The list stops at the first failure, so a list shorter than count tells the caller that
    // numbering failed.
    QList<qint64> values;
    Connection main;
    if (!main.open(path))
        return values;
    for (int i = 0; i < count; ++i) {
        const Variant value = ShowOutcome(BepaalIndex(main, "tblTekst", "ID_Taal"));
        // A value that is no number (a failure gives an empty text after its box) ends the run;
        // the insert then takes the value, as a real caller would.
        if (!value.isNumber() || !main.execute("INSERT INTO tblTekst (ID_Taal, NL) VALUES (?, 'x')", {value}))
            return values;
        values.append(value.toLong());
    }
    return values;
}

// The second workstation, run as a process of its own: "--number <database> <count> <computer name>" prints
// the values it got; "--hold <database>" keeps the database open until it is killed.
int runChild(const QStringList& args) {
    // The child answers boxes automatically just as init does for the test process, so it never
    // waits on a user.
    MessageBoxSeam::setAutomatic(true);
    if (args.at(1) == "--number" && args.size() == 5) {
        // The child queues under its own computer name, PC_2 in the test, so its queue rows and
        // lock are not the parent's PC_1 ones.
        g_sComputerNaam = args.at(4);
        // One value per line on stdout, which twoProcessesNeverGetTheSameValue splits and parses
        // back.
        for (qint64 v : numberRows(args.at(2), args.at(3).toInt()))
            std::printf("%lld\n", static_cast<long long>(v));
        return 0;
    }
    if (args.at(1) == "--hold" && args.size() == 3) {
        Connection c;
        if (!c.open(args.at(2)))
            return 1;
        std::printf("open\n");
        // Without the flush "open" could stay in the pipe's buffer while the child sleeps, and the
        // parent's waitForReadyRead would time out.
        std::fflush(stdout);
        // Ten minutes, far longer than the test needs, so only the parent's kill ends this
        // process.
        QThread::sleep(600);
        return 0;
    }
    // Any other argument shape exits with 2, which the parent's exit-code check would report.
    return 2;
}
} // namespace

class TestBepaalIndex : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    QStringList queueRows() {
        Connection c;
        c.open(m_path);
        QStringList rows;
        // A connection of its own sees only what is committed; null names show as "(null)" so they
        // differ from empty ones, and rowid order puts the head of the queue first.
        Statement s = c.prepare("SELECT COALESCE(Gebruiker, '(null)') FROM tblWachtrij ORDER BY rowid");
        while (s.step() == Statement::Step::Row)
            rows << s.text(0);
        return rows;
    }

    // Another workstation that stands in the subject's queue, alive, until the lock is released.
    std::unique_ptr<LockFile> otherWorkstationWaits(Connection& main, const QString& subject) {
        // Holding the lock at QueueLockPath is what makes PC_2 count as alive; the queue row alone
        // does not (see deadOrEmptyHeadsDoNotStall). Null comes back if either step fails, and the
        // lock is released when the returned pointer is destroyed.
        auto lock = std::make_unique<LockFile>(QueueLockPath(m_path, "PC_2", subject));
        if (!lock->acquire() ||
            !main.execute("INSERT INTO tblWachtrij (Gebruiker, Onderwerp) VALUES ('PC_2', ?)", {subject}))
            return nullptr;
        return lock;
    }

private slots:
    void init() {
        MessageBoxSeam::setAutomatic(true);
        MessageBoxSeam::clear();
        g_sComputerNaam = "PC_1";
        // One file per test function, removed first, so every test starts from an empty book
        // whatever an earlier run left.
        m_path = m_dir.filePath(QString("Adresboek%1.db3").arg(QTest::currentTestFunction()));
        QFile::remove(m_path);
        Connection c;
        QVERIFY(c.open(m_path, Connection::OpenMode::CreateIfMissing));
        QVERIFY(c.execute(kSchema));
    }

    void nextValue_data() {
        QTest::addColumn<QList<qint64>>("keys");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("empty table") << QList<qint64>{} << qint64(1);
        // The next value is the maximum plus one, whatever the insert order: 12, 10250, 300 give
        // 10251.
        QTest::newRow("maximum 10250") << QList<qint64>{12, 10250, 300} << qint64(10251);
    }

    void nextValue() {
        QFETCH(QList<qint64>, keys);
        QFETCH(qint64, expected);
        Connection main;
        QVERIFY(main.open(m_path));
        for (qint64 key : keys)
            QVERIFY(main.execute("INSERT INTO tblTekst (ID_Taal) VALUES (?)", {key}));
        QCOMPARE(ShowOutcome(BepaalIndex(main, "tblTekst", "ID_Taal")), Variant(expected));
        QVERIFY(queueRows().isEmpty()); // the workstation left the queue
        QVERIFY(main.isOpen());         // the caller's connection is left alone
    }

    void aValueHandedOutIsNotHandedOutAgain() {
        Connection main;
        QVERIFY(main.open(m_path));
        // Values 1 and 2 are reserved without any insert; inserting 2 afterwards does not make 2
        // come back, and the next call gives 3.
        QCOMPARE(ShowOutcome(BepaalIndex(main, "tblTekst", "ID_Taal")), Variant(qint64(1)));
        QCOMPARE(ShowOutcome(BepaalIndex(main, "tblTekst", "ID_Taal")), Variant(qint64(2)));
        QVERIFY(main.execute("INSERT INTO tblTekst (ID_Taal) VALUES (2)"));
        QCOMPARE(ShowOutcome(BepaalIndex(main, "tblTekst", "ID_Taal")), Variant(qint64(3)));
        // A floor of the caller's own is reserved like any other value.
        QCOMPARE(ShowOutcome(BepaalIndex(main, "tblTekst", "ID_Taal", 10000)), Variant(qint64(10000)));
        QCOMPARE(ShowOutcome(BepaalIndex(main, "tblTekst", "ID_Taal", 10000)), Variant(qint64(10001)));
    }

    void deadOrEmptyHeadsDoNotStall_data() {
        QTest::addColumn<QString>("head");
        // A name with no lock held, an empty name and a null name are all passed over as the head
        // of the queue.
        QTest::newRow("workstation that crashed") << "DOOD_PC";
        QTest::newRow("empty name") << "";
        QTest::newRow("null name") << QString();
    }

    void deadOrEmptyHeadsDoNotStall() {
        QFETCH(QString, head);
        Connection main;
        QVERIFY(main.open(m_path));
        QVERIFY(main.execute("INSERT INTO tblWachtrij (Gebruiker, Onderwerp) VALUES (?, 'tblTekst')",
                             {head.isNull() ? Variant::null() : Variant(head)}));
        QCOMPARE(ShowOutcome(BepaalIndex(main, "tblTekst", "ID_Taal")), Variant(qint64(1)));
        QCOMPARE(queueRows().size(), 1); // someone else's row is not removed
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void aLiveHeadIsWaitedFor() {
        Connection main;
        QVERIFY(main.open(m_path));
        const auto other = otherWorkstationWaits(main, "tblTekst");
        QVERIFY(other);
        // The other workstation finishes once this one waits behind it.
        std::atomic<bool> otherLeft = false;
        // The thread plays PC_2: it waits until PC_1's own row appears, proving BepaalIndex is
        // queued behind it, then leaves the queue and releases its lock; otherLeft is set first,
        // so the check below shows the wait really happened.
        std::thread otherWorkstation([&] {
            Connection c;
            c.open(m_path);
            while (c.scalar("SELECT count(*) FROM tblWachtrij WHERE Gebruiker = 'PC_1'").toLong() == 0)
                QThread::msleep(1);
            otherLeft = true;
            c.execute("DELETE FROM tblWachtrij WHERE Gebruiker = 'PC_2'");
            other->release();
        });
        const Variant value = ShowOutcome(BepaalIndex(main, "tblTekst", "ID_Taal"));
        otherWorkstation.join();
        QCOMPARE(value, Variant(qint64(1)));
        QVERIFY(otherLeft);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void aHeadThatNeverLeavesTimesOut() {
        Connection main;
        QVERIFY(main.open(m_path));
        const auto other = otherWorkstationWaits(main, "tblTekst");
        QVERIFY(other);
        // The timeout is set back right after the call, before any check can fail, so the 200 ms
        // value never carries over to later tests.
        setQueueTimeout(200);
        const Variant value = ShowOutcome(BepaalIndex(main, "tblTekst", "ID_Taal"));
        setQueueTimeout(0);
        // An empty text is what the failed call gives, after one box with the queue-busy message.
        QCOMPARE(value, Variant(QString()));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, g_sMsgWachtrijBezet);
        QCOMPARE(queueRows(), QStringList{"PC_2"}); // this workstation left the queue
        // Nothing was reserved: the next turn gets the first value.
        QVERIFY(main.execute("DELETE FROM tblWachtrij"));
        QCOMPARE(ShowOutcome(BepaalIndex(main, "tblTekst", "ID_Taal")), Variant(qint64(1)));
    }

    // A book that can no longer be opened tells why in the box, with SQLite's own number and words.
    void aBookThatWillNotOpenIsToldWithItsNumber() {
        const QString link = m_dir.filePath("koppeling.db3");
        const QString garbage = m_dir.filePath("geen-adresboek.db3");
        QFile::remove(link);
        // main is opened through a link that is then pointed at 4096 bytes of 'x'; main stays open
        // on the real book, so the failure comes from BepaalIndex opening the path again.
        QVERIFY(QFile::link(m_path, link));
        Connection main;
        QVERIFY(main.open(link));
        QFile bytes(garbage);
        QVERIFY(bytes.open(QIODevice::WriteOnly));
        bytes.write(QByteArray(4096, 'x'));
        bytes.close();
        QVERIFY(QFile::remove(link));
        QVERIFY(QFile::link(garbage, link));
        const Variant value = ShowOutcome(BepaalIndex(main, "tblTekst", "ID_Taal"));
        QCOMPARE(value, Variant(QString()));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const QString box = MessageBoxSeam::shown().first().prompt;
        // SQLite's number and text for a file that is no database.
        QVERIFY2(box.startsWith(QStringLiteral("Error 26 (file is not a database")), qPrintable(box));
        // The box ends with where the error arose, after SQLite's code and text.
        QVERIFY2(box.endsWith(" in mdlText -> BepaalIndex"), qPrintable(box));
    }

    void subjectsQueueApart() {
        Connection main;
        QVERIFY(main.open(m_path));
        // A live workstation queued on tblAdres does not hold up numbering of tblTekst.
        const auto other = otherWorkstationWaits(main, "tblAdres");
        QVERIFY(other);
        QCOMPARE(ShowOutcome(BepaalIndex(main, "tblTekst", "ID_Taal")), Variant(qint64(1)));
    }

    // Both processes number the same table at the same time, 120 values each; the union holding
    // 240 values proves that no value was handed out twice.
    void twoProcessesNeverGetTheSameValue() {
        const int count = 120;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    TestMain::childArguments({"--number", m_path, QString::number(count), "PC_2"}));
        QVERIFY(child.waitForStarted());
        const QList<qint64> mine = numberRows(m_path, count);
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitCode(), 0);
        QList<qint64> theirs;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                theirs.append(line.trimmed().toLongLong());
        QCOMPARE(mine.size(), count);
        QCOMPARE(theirs.size(), count);
        QSet<qint64> all(mine.cbegin(), mine.cend());
        all.unite(QSet<qint64>(theirs.cbegin(), theirs.cend()));
        QCOMPARE(all.size(), 2 * count);
        // Both workstations left the queue after every value.
        QVERIFY(queueRows().isEmpty());
    }

    // isHeld tells a lock of a running process from one left by a crash, and a leftover lock file
    // is removed when it is checked.
    void lockFileTellsAnotherProcessFromALeftOver() {
        const QString lock = LockFile::pathFor(m_path);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), TestMain::childArguments({"--hold", m_path}));
        QVERIFY(child.waitForReadyRead(30000));
        QCOMPARE(child.readLine().trimmed(), QByteArray("open"));
        QVERIFY(LockFile::isHeld(lock));
        child.kill(); // a crash: the file stays behind, held by nobody
        QVERIFY(child.waitForFinished());
        QVERIFY(QFile::exists(lock));
        QVERIFY(!LockFile::isHeld(lock));
        QVERIFY(!QFile::exists(lock));
    }
};

static int runTestBepaalIndex(int argc, char** argv) {
    // Child modes are checked before QApplication is built and run under QCoreApplication, which
    // needs no display; only the tests themselves use QApplication.
    if (argc > 1 && (QByteArray(argv[1]) == "--number" || QByteArray(argv[1]) == "--hold")) {
        QCoreApplication app(argc, argv);
        return runChild(app.arguments());
    }
    QApplication app(argc, argv);
    TestBepaalIndex test;
    return QTest::qExec(&test, argc, argv);
}
QUORVEL_TEST_ENTRY(runTestBepaalIndex)

#include "tst_bepaalindex.moc"
