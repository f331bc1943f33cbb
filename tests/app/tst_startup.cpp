#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/SchemaVersion.h"
#include "platform/db/Connection.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#endif

namespace {
// Waits until the process has its handlers for close requests in place: the earliest moment a request can be
// served at all (before it, the system ends the process as it ends any other). How long the process takes to get
// there depends on the machine and its load, so moments of start-up are counted from here.
bool waitUntilCaught(qint64 pid) {
    constexpr quint64 closeRequests = 1ull << (SIGTERM - 1) | 1ull << (SIGINT - 1) | 1ull << (SIGHUP - 1);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kProgramStepLimitMs) {
        const QString status = ProgramRun::readAll(QStringLiteral("/proc/%1/status").arg(pid));
        if (status.isEmpty() || status.contains(QStringLiteral("(zombie)")))
            return false; // it has ended
        const int at = status.indexOf(QStringLiteral("SigCgt:"));
        if (at >= 0) {
            bool ok = false;
            const quint64 mask = status.mid(at + 7).section(QLatin1Char('\n'), 0, 0).trimmed().toULongLong(&ok, 16);
            if (ok && (mask & closeRequests) == closeRequests)
                return true;
        }
        QThread::usleep(200);
    }
    return false;
}

// The live-update address of a server that is slow to answer: start-up lets window events run while the check
// waits, until the check gives up. Once told, it answers at once that there is no update.
class SlowUpdateServer : public QTcpServer {
public:
    SlowUpdateServer() {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, &SlowUpdateServer::take);
    }
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/AutoUpdates/Quorvel2/Update_Quorvel3.txt").arg(serverPort());
    }
    void answerFromNowOn() {
        m_answer = true;
        for (QTcpSocket* s : std::as_const(m_waiting))
            answer(s);
        m_waiting.clear();
    }

private:
    void take() {
        while (QTcpSocket* s = nextPendingConnection()) {
            if (m_answer)
                connect(s, &QTcpSocket::readyRead, s, [s] { answer(s); });
            else
                m_waiting.append(s);
        }
    }
    // An update description that offers no newer version: the check ends and start-up goes on.
    static void answer(QTcpSocket* s) {
        s->write("HTTP/1.1 200 OK\r\nContent-Length: 15\r\nConnection: close\r\n\r\nQuorvel2|3.15||");
        s->disconnectFromHost();
    }
    bool m_answer = false;
    QList<QTcpSocket*> m_waiting;
};
} // namespace

class TestStartup : public QObject {
    Q_OBJECT

    // How long a first start with a slow update check takes here, from the moment it catches close requests until
    // the main window shows.
    qint64 m_startUpMs = 0;

    // A first start that checks for an update, timed from the moment it catches close requests.
    static WatchedProcess* firstStart(ProgramRun& run, const SlowUpdateServer& update, QElapsedTimer& clock) {
        run.presetSettings({{"settings", "LiveUpdateURL", update.url()}});
        WatchedProcess* p = run.start();
        if (p->waitForStarted() && waitUntilCaught(p->processId()))
            clock.start();
        return p;
    }

private slots:
    void initTestCase() {
        QTemporaryDir home;
        ProgramRun run(home.path());
        SlowUpdateServer update;
        QElapsedTimer clock;
        WatchedProcess* p = firstStart(run, update, clock);
        QVERIFY(clock.isValid());
        QTRY_VERIFY_WHILE_RUNNING(run.mainWindowShown(), kProgramStepLimitMs, p);
        m_startUpMs = clock.elapsed();
        ::kill(p->processId(), SIGTERM);
        QVERIFY_ENDS(p, kProgramStepLimitMs);
    }

    void firstStartRunsAndShutsDownCleanly() {
        QTemporaryDir home;
        ProgramRun run(home.path());
        run.presetSettings({{"settings", "DisableLiveUpdate", "True"}});
        WatchedProcess* first = run.start();
        QTRY_VERIFY_WHILE_RUNNING(run.shown().contains("mdiMain"), kProgramStepLimitMs, first);

        QVERIFY(QFile::exists(run.documents() + "Settings.db3"));
        QVERIFY(QDir(run.documents() + "Temp").exists());
        QVERIFY(QDir(run.documents() + "Sjablonen").exists());
        {
            Connection c;
            QVERIFY(c.open(run.documents() + "Adresboek.db3"));
            QCOMPARE(c.scalar("SELECT Waarde FROM tblSystem WHERE Item = 'VERSION'").toString(),
                     SchemaVersion::currentStoredText());
            QCOMPARE(c.scalar("SELECT count(*) FROM tblWerkplek").toLong(), 1);
            Connection s;
            QVERIFY(s.open(run.documents() + "Settings.db3"));
            QCOMPARE(
                s.scalar("SELECT [Values] FROM IniSettings WHERE SectionName = 'settings' AND KeyValue = 'Gebruiker'")
                    .toString(),
                QString("Admin"));
            // Every control library in the program folder registered itself.
            for (const char* library : {"libZirbControls.so", "libZirbTextbox.so"})
                QVERIFY2(
                    s.scalar("SELECT count(*) FROM RegSettings WHERE ValueName = 'Library' AND ValueSetting LIKE ?",
                             {Variant(QStringLiteral("%/") + QString::fromLatin1(library))})
                            .toLong() > 0,
                    library);
            QCOMPARE(
                s.scalar("SELECT count(*) FROM RegSettings WHERE KeyName = 'Software\\Classes\\ZirbTextbox.ZirbText'")
                    .toLong(),
                2);
        }

        // A second copy ends at once and silently; the first runs on untouched.
        WatchedProcess* second = run.start();
        QVERIFY_ENDS(second, kProgramStepLimitMs);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(run.shown().count("mdiMain"), 1);
        QVERIFY(run.messageLog().isEmpty());
        QCOMPARE(first->state(), QProcess::Running);

        ::kill(first->processId(), SIGTERM);
        QVERIFY_ENDS(first, kProgramStepLimitMs);
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
        QCOMPARE(run.workstationRows(), 0);
        QVERIFY(!QDir(run.documents() + "Temp").exists());
        QVERIFY(run.messageLog().isEmpty());
    }

    // On a book of 100,000 addresses the start takes a while: the start-up window paints, with its picture and
    // "Laden...", before that work and before the main window.
    void theStartupWindowPaintsBeforeTheWork() {
        QTemporaryDir home, pictures;
        ProgramRun run(home.path());
        run.presetSettings({{"settings", "DisableLiveUpdate", "True"}});
        const QString book = run.documents() + "Adresboek.db3";
        QVERIFY(QDir().mkpath(run.documents()));
        QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3", book));
        QVERIFY(QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner));
        {
            Connection db;
            QVERIFY(db.open(book));
            QVERIFY2(
                db.executeNative("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                                 "INSERT INTO tblAdres(AdresID, Adresnaam, Postadres, Postcode, Plaats, Land) "
                                 "SELECT 100000000 + i, printf('Relatie %06d', i), printf('Kerkstraat %d', "
                                 "1 + i % 180), printf('%04d AB', 1000 + i % 8999), 'Zwolle', 'Nederland' FROM n"),
                qPrintable(db.lastError()));
        }
        run.setEnvironment("QUORVEL_SHOWN_PICTURES", pictures.path());
        WatchedProcess* p = run.start();
        QTRY_VERIFY_WHILE_RUNNING(run.mainWindowShown(), kProgramStepLimitMs, p);
        const QStringList shown = run.shown().split('\n', Qt::SkipEmptyParts);
        QVERIFY2(shown.indexOf("frmIntro") == 0 && shown.contains("mdiMain"), qPrintable(shown.join(',')));

        const QImage intro(pictures.filePath("frmIntro.png"));
        QVERIFY(!intro.isNull());
        int red = 0; // "Laden..." in its red, below the picture
        for (int y = intro.height() * 9 / 10; y < intro.height(); ++y)
            for (int x = 0; x < intro.width(); ++x)
                red += intro.pixelColor(x, y) == QColor(230, 33, 42);
        QVERIFY2(red > 20, qPrintable(QString::number(red)));
        const QColor picture = intro.pixelColor(intro.width() / 2, intro.height() * 85 / 100);
        QVERIFY2(picture.blue() > picture.red() && picture != Qt::white, qPrintable(picture.name()));
        QVERIFY(intro.save(screenshotPath("frmIntro_opstart.png")));

        ::kill(p->processId(), SIGTERM);
        QVERIFY_ENDS(p, kProgramStepLimitMs);
        QCOMPARE(p->exitCode(), 0);
    }

    void unwritableUserFolderEndsBeforeAnyDatabase() {
        QTemporaryDir home;
        ProgramRun run(home.path());
        QDir().mkpath(home.path() + "/Documents");
        QFile blocker(home.path() + "/Documents/Quorvel"); // a file where the folder must go
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        WatchedProcess* p = run.start();
        QVERIFY_ENDS(p, kProgramStepLimitMs);
        QCOMPARE(p->exitCode(), 1); // the user must act
        QVERIFY(run.messageLog().contains("U heeft geen schrijfrechten in map: "));
        QVERIFY(run.messageLog().contains(home.path() + "/Documents/Quorvel/Temp/"));
        QVERIFY(run.shown().isEmpty());
        QDirIterator it(home.path(), {"*.db3"}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(!it.hasNext());
    }

    void liveUpdateRunsOnlyWhenSwitchedOn_data() {
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<bool>("asked");
        QTest::newRow("on") << "False" << true;
        QTest::newRow("off") << "True" << false;
    }
    void liveUpdateRunsOnlyWhenSwitchedOn() {
        QFETCH(QString, disabled);
        QFETCH(bool, asked);
        QTcpServer server; // the update address, which never answers a request
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QTemporaryDir home;
        ProgramRun run(home.path());
        run.presetSettings(
            {{"settings", "DisableLiveUpdate", disabled},
             {"settings", "LiveUpdateURL",
              QString("http://127.0.0.1:%1/AutoUpdates/Quorvel2/Update_Quorvel3.txt").arg(server.serverPort())}});
        WatchedProcess* p = run.start();
        QTRY_VERIFY_WHILE_RUNNING(run.shown().contains("mdiMain"), kProgramStepLimitMs, p);
        QCOMPARE(server.hasPendingConnections() || server.waitForNewConnection(0), asked);
        ::kill(p->processId(), SIGTERM);
        QVERIFY_ENDS(p, kProgramStepLimitMs);
    }

    void businessUseWithLoginClosedEndsWithoutWorkstation() {
        QTemporaryDir home;
        ProgramRun run(home.path());
        run.presetSettings({{"settings", "DisableLiveUpdate", "True"}});
        run.presetAddressBook("BEDRIJF");
        WatchedProcess* p = run.start();
        QTRY_VERIFY_WHILE_RUNNING(run.shown().contains("frmLogin"), kProgramStepLimitMs, p);
        ::kill(p->processId(), SIGTERM); // the session closes the log-in window as a user would
        QVERIFY_ENDS(p, kProgramStepLimitMs);
        QCOMPARE(p->exitCode(), 0);
        QVERIFY(!run.shown().contains("mdiMain"));
        QCOMPARE(run.workstationRows(), 0);
    }

    // The language set for the user was removed from the address book: the program starts in Dutch and says so
    // once the user is known, pointing the administrator of private use to the page he has.
    void aRemovedLanguageIsToldAfterTheLogIn() {
        QTemporaryDir home;
        ProgramRun run(home.path());
        run.presetSettings({{"settings", "DisableLiveUpdate", "True"}, {"settings", "Language", "XX"}});
        run.presetAddressBook("PRIVE");
        WatchedProcess* p = run.start();
        QTRY_VERIFY_WHILE_RUNNING(run.mainWindowShown(), kProgramStepLimitMs, p);
        const QString log = run.messageLog();
        QCOMPARE(log.count("De taal die voor u is ingesteld"), 1);
        QVERIFY2(
            log.contains("kies zo nodig een andere taal in Instellingen, tabblad Vertaling. De verwijderde taal: XX"),
            qPrintable(log));
        ::kill(p->processId(), SIGTERM);
        QVERIFY_ENDS(p, kProgramStepLimitMs);
    }

    // A close request from the session, at any moment of start-up, ends the program as the user's close would.
    void closeRequestAtAnyMomentEndsCleanly_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<double>("moment"); // a share of a start-up's length after requests are caught; 0: as soon
                                            // as they are; above 1: once the main window shows
        QTest::newRow("as soon as caught") << SIGTERM << 0.0;
        QTest::newRow("a tenth in") << SIGINT << 0.1;
        QTest::newRow("a quarter in") << SIGHUP << 0.25;
        QTest::newRow("half-way") << SIGTERM << 0.5;
        QTest::newRow("three quarters in") << SIGINT << 0.75;
        QTest::newRow("as the main window comes") << SIGHUP << 0.95;
        QTest::newRow("once the main window shows") << SIGTERM << 2.0;
    }
    void closeRequestAtAnyMomentEndsCleanly() {
        QFETCH(int, signalNumber);
        QFETCH(double, moment);
        QTemporaryDir home;
        ProgramRun run(home.path());
        SlowUpdateServer update;
        QElapsedTimer clock;
        WatchedProcess* p = firstStart(run, update, clock);
        QVERIFY(clock.isValid());
        if (moment > 1)
            QTRY_VERIFY_WHILE_RUNNING(run.mainWindowShown(), kProgramStepLimitMs, p);
        else
            while (clock.elapsed() < qint64(moment * double(m_startUpMs)))
                QThread::usleep(100);
        ::kill(p->processId(), signalNumber);
        QVERIFY_ENDS(p, kProgramStepLimitMs);
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        QVERIFY(run.workstationRows() <= 0); // -1: the address book was not made yet
        QVERIFY(run.messageLog().isEmpty());

        // Nothing is left that blocks the next start.
        update.answerFromNowOn();
        const int shownBefore = run.shown().count("mdiMain");
        WatchedProcess* next = run.start();
        QTRY_VERIFY_WHILE_RUNNING(run.shown().count("mdiMain") == shownBefore + 1, kProgramStepLimitMs, next);
        QCOMPARE(run.workstationRows(), 1);
        ::kill(next->processId(), SIGTERM);
        QVERIFY_ENDS(next, kProgramStepLimitMs);
        QCOMPARE(next->exitCode(), 0);
        QCOMPARE(run.workstationRows(), 0);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
