#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/WerkplekClaim.h"
#include "platform/db/Connection.h"
#include "platform/db/LockFile.h"
#include "shared/TestMain.h"
#include "support/ProgramRun.h"
#include "support/TestNetwork.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
struct Werkplek {
    qint64 number;
    QString ipAdres;
    QString hostName;
    QString markering;
};

// An account that exists only for this test run: no other process uses its id.
uint throwAwayAccount() {
    return 40000 + uint(QCoreApplication::applicationPid() % 20000);
}
} // namespace

// Several copies of the program on one address book in a shared folder, as an office runs them.
class TestSharedBook : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_book;
    int m_shares = 0;
    int m_homes = 0;
    std::vector<std::unique_ptr<ProgramRun>> m_runs;

    // A copy with a home of its own that works in the shared address book.
    ProgramRun& copy() {
        const QString home = m_root.filePath(QStringLiteral("home%1").arg(++m_homes));
        QDir().mkpath(home);
        m_runs.push_back(std::make_unique<ProgramRun>(home));
        m_runs.back()->presetSettings({{"settings", "DisableLiveUpdate", "True"}, {"settings", "Database", m_book}});
        return *m_runs.back();
    }

    QList<Werkplek> werkplekken() {
        Connection c;
        if (!c.open(m_book))
            return {};
        QList<Werkplek> rows;
        Statement s = c.prepare("SELECT WerkplekID, IpAdres, HostName, Markering FROM tblWerkplek ORDER BY WerkplekID");
        while (s.step() == Statement::Step::Row)
            rows.append({s.integer(0), s.text(1), s.text(2), s.text(3)});
        return rows;
    }

    bool hasMarkColumn(const QString& column) {
        Connection c;
        return c.open(m_book) &&
               c.scalar("SELECT count(*) FROM pragma_table_info('tblAdres') WHERE name=?", {column}).toLong() == 1;
    }

    static void stop(WatchedProcess* p) {
        ::kill(p->processId(), SIGTERM);
        QVERIFY_ENDS(p, kProgramStepLimitMs);
        QCOMPARE(p->exitCode(), 0);
    }

private slots:
    void initTestCase() {
        QVERIFY2(::geteuid() == 0, "these tests start copies under a second account, which needs root");
    }

    // An address book in a folder every account of the office may write, as a share gives it.
    void init() {
        m_runs.clear();
        QVERIFY(QFile::setPermissions(m_root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
        const QString shared = m_root.filePath(QStringLiteral("share%1").arg(++m_shares));
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 0777) == 0);
        m_book = shared + QStringLiteral("/Adresboek.db3");
        QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3", m_book));
        QVERIFY(::chmod(QFile::encodeName(m_book).constData(), 0666) == 0);
    }

    void cleanup() { m_runs.clear(); }

    // Whoever runs the second copy, and wherever: both get a number, a row and a mark column of their own, and
    // neither start removes the row of the copy that already runs.
    void twoCopiesKeepApart_data() {
        QTest::addColumn<bool>("otherAccount");
        QTest::addColumn<int>("network"); // -1: one computer; else a TestNetwork::Kind
        QTest::addColumn<QStringList>("hostNames");
        QTest::newRow("two accounts on one computer") << true << -1 << QStringList{};
        QTest::newRow("two computers, two accounts") << true << int(TestNetwork::Linked) << QStringList{"PC-1", "PC_1"};
        QTest::newRow("pings dropped") << false << int(TestNetwork::Apart) << QStringList{"kantoor-1", "kantoor-2"};
    }
    void twoCopiesKeepApart() {
        QFETCH(bool, otherAccount);
        QFETCH(int, network);
        QFETCH(QStringList, hostNames);
        std::unique_ptr<TestNetwork> computers;
        if (network >= 0) {
            computers = std::make_unique<TestNetwork>(TestNetwork::Kind(network));
            QVERIFY2(computers->isReady(), qPrintable(computers->error()));
        }
        ProgramRun& first = copy();
        ProgramRun& second = copy();
        if (otherAccount)
            second.setAccount(throwAwayAccount());
        if (computers) {
            first.setComputer(computers->computer(0), hostNames[0]);
            second.setComputer(computers->computer(1), hostNames[1]);
        }
        WatchedProcess* a = first.start();
        QTRY_VERIFY_WHILE_RUNNING(first.mainWindowShown(), kProgramStepLimitMs, a);
        // The lock files beside the book open for every account that may write the folder.
        for (const QString& lock : {LockFile::pathFor(m_book), WerkplekClaim::lockPath(m_book, 10)})
            QCOMPARE(QFileInfo(lock).permissions() & (QFile::ReadOther | QFile::WriteOther),
                     QFile::ReadOther | QFile::WriteOther);
        WatchedProcess* b = second.start();
        QTRY_VERIFY_WHILE_RUNNING(second.mainWindowShown(), kProgramStepLimitMs, b);

        const QList<Werkplek> rows = werkplekken();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].number, qint64(10));
        QCOMPARE(rows[1].number, qint64(11));
        QVERIFY(rows[0].markering.compare(rows[1].markering, Qt::CaseInsensitive) != 0);
        for (const Werkplek& w : rows)
            QVERIFY2(hasMarkColumn(w.markering), qPrintable(w.markering));
        if (computers) {
            for (int i : {0, 1}) {
                QCOMPARE(rows[i].hostName, hostNames[i]);
                QCOMPARE(rows[i].ipAdres, computers->address(i));
            }
        }
        QVERIFY(first.messageLog().isEmpty());
        QVERIFY(second.messageLog().isEmpty());
        QCOMPARE(a->state(), QProcess::Running);

        stop(b);
        stop(a);
        QVERIFY(werkplekken().isEmpty());
    }

    // A copy that starts while another is between its test of the locks and its delete cannot claim until the
    // other has finished, so its fresh row is never deleted.
    void copyStartingBetweenTestAndDeleteKeepsItsRow() {
        {
            Connection c;
            QVERIFY(c.open(m_book));
            QVERIFY(c.execute("CREATE TABLE tblWerkplek(WerkplekID INT PRIMARY KEY, IpAdres nvarchar(50) NULL, "
                              "HostName nvarchar(255) NULL)"));
            // A copy that stopped without removing its row.
            QVERIFY(c.execute("INSERT INTO tblWerkplek VALUES(10, '10.9.9.9', 'oude-pc')"));
        }
        const QString gateA = m_root.filePath("gateA");
        const QString gateB = m_root.filePath("gateB");
        QVERIFY(QFile(gateA).open(QIODevice::WriteOnly));
        ProgramRun& first = copy();
        first.setEnvironment("QUORVEL_CLAIM_GATE", gateA);
        ProgramRun& second = copy();
        second.setEnvironment("QUORVEL_CLAIM_GATE", gateB); // no gate file: it does not stop
        second.setEnvironment("QT_LOGGING_RULES", "quorvel.db.lockwait.debug=true");
        WatchedProcess* a = first.start();
        QTRY_VERIFY_WHILE_RUNNING(QFile::exists(gateA + ".inside"), kProgramStepLimitMs, a);
        WatchedProcess* b = second.start();
        QTRY_VERIFY_WHILE_RUNNING(QFile::exists(gateB + ".waiting"), kProgramStepLimitMs, b);
        // The second copy waits for the first one's transaction, or slips in beside it.
        QTRY_VERIFY_WHILE_RUNNING(b->errorOutput().contains("waits for a lock") || QFile::exists(gateB + ".inside"),
                                  kProgramStepLimitMs, b);
        QVERIFY(!QFile::exists(gateB + ".inside"));
        QVERIFY(QFile::remove(gateA));
        QTRY_VERIFY_WHILE_RUNNING(first.mainWindowShown() && second.mainWindowShown(), kProgramStepLimitMs, a, b);

        const QList<Werkplek> rows = werkplekken();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].number, qint64(10)); // the stopped copy's number, taken again
        QCOMPARE(rows[1].number, qint64(11));
        QVERIFY(rows[0].hostName != "oude-pc");
        QVERIFY(rows[0].markering.compare(rows[1].markering, Qt::CaseInsensitive) != 0);
        stop(b);
        stop(a);
    }

    void killedCopysNumberIsTakenAgain() {
        ProgramRun& first = copy();
        ProgramRun& second = copy();
        WatchedProcess* a = first.start();
        QTRY_VERIFY_WHILE_RUNNING(first.mainWindowShown(), kProgramStepLimitMs, a);
        WatchedProcess* b = second.start();
        QTRY_VERIFY_WHILE_RUNNING(second.mainWindowShown(), kProgramStepLimitMs, b);
        a->kill(); // its row stays behind, held by nobody
        QVERIFY_ENDS(a, kProgramStepLimitMs);
        ProgramRun& third = copy();
        WatchedProcess* c = third.start();
        QTRY_VERIFY_WHILE_RUNNING(third.mainWindowShown(), kProgramStepLimitMs, c);
        const QList<Werkplek> rows = werkplekken();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].number, qint64(10));
        QCOMPARE(rows[1].number, qint64(11)); // the running copy keeps its row
        stop(c);
        stop(b);
    }

    void startWithEveryNumberTakenIsRefused() {
        std::vector<std::unique_ptr<LockFile>> running;
        {
            Connection c;
            QVERIFY(c.open(m_book));
            QVERIFY(c.execute("CREATE TABLE tblWerkplek(WerkplekID INT PRIMARY KEY, IpAdres nvarchar(50) NULL, "
                              "HostName nvarchar(255) NULL)"));
            for (long n = WerkplekClaim::kFirstNumber; n <= WerkplekClaim::kLastNumber; ++n) {
                QVERIFY(c.execute("INSERT INTO tblWerkplek VALUES(?, '10.9.9.9', 'elders')", {qint64(n)}));
                running.push_back(std::make_unique<LockFile>(WerkplekClaim::lockPath(m_book, n)));
                QVERIFY(running.back()->tryAcquireExclusive());
            }
        }
        ProgramRun& refused = copy();
        WatchedProcess* p = refused.start();
        QVERIFY_ENDS(p, kProgramStepLimitMs);
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 1);
        QVERIFY2(refused.messageLog().contains("Alle werkplekken van dit adresboek (nummer 10 tot en met 99) zijn in "
                                               "gebruik."),
                 qPrintable(refused.messageLog()));
        QVERIFY(refused.messageLog().contains(m_book));
        QVERIFY(!refused.mainWindowShown());
        Connection c;
        QVERIFY(c.open(m_book));
        QCOMPARE(c.scalar("SELECT count(*) FROM tblWerkplek").toLong(), 90);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestSharedBook)
#include "tst_sharedbook.moc"
