#include "platform/db/Connection.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void firstStartRunsAndShutsDownCleanly() {
        QTemporaryDir home;
        ProgramRun run(home.path());
        run.presetSettings({{"settings", "DisableLiveUpdate", "True"}});
        QProcess* first = run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.shown().contains("mdiMain"), 30000);

        QVERIFY(QFile::exists(run.documents() + "Settings.db3"));
        QVERIFY(QDir(run.documents() + "Temp").exists());
        QVERIFY(QDir(run.documents() + "Sjablonen").exists());
        {
            Connection c;
            QVERIFY(c.open(run.documents() + "Adresboek.db3"));
            QCOMPARE(c.scalar("SELECT Waarde FROM tblSystem WHERE Item = 'VERSION'").toString(), QString("3,15"));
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
        QProcess* second = run.start();
        QVERIFY(second->waitForFinished(15000));
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(run.shown().count("mdiMain"), 1);
        QVERIFY(run.messageLog().isEmpty());
        QCOMPARE(first->state(), QProcess::Running);

        ::kill(first->processId(), SIGTERM);
        QVERIFY(first->waitForFinished(15000));
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
        QCOMPARE(run.workstationRows(), 0);
        QVERIFY(!QDir(run.documents() + "Temp").exists());
        QVERIFY(run.messageLog().isEmpty());
    }

    void unwritableUserFolderEndsBeforeAnyDatabase() {
        QTemporaryDir home;
        ProgramRun run(home.path());
        QDir().mkpath(home.path() + "/Documents");
        QFile blocker(home.path() + "/Documents/Quorvel"); // a file where the folder must go
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QProcess* p = run.start();
        QVERIFY(p->waitForFinished(30000));
        QCOMPARE(p->exitCode(), 0);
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
        QProcess* p = run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.shown().contains("mdiMain"), 30000);
        QCOMPARE(server.hasPendingConnections() || server.waitForNewConnection(0), asked);
        ::kill(p->processId(), SIGTERM);
        QVERIFY(p->waitForFinished(15000));
    }

    void businessUseWithLoginClosedEndsWithoutWorkstation() {
        QTemporaryDir home;
        ProgramRun run(home.path());
        run.presetSettings({{"settings", "DisableLiveUpdate", "True"}});
        run.presetAddressBook("BEDRIJF");
        QProcess* p = run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.shown().contains("frmLogin"), 30000);
        ::kill(p->processId(), SIGTERM); // the session closes the log-in window as a user would
        QVERIFY(p->waitForFinished(15000));
        QCOMPARE(p->exitCode(), 0);
        QVERIFY(!run.shown().contains("mdiMain"));
        QCOMPARE(run.workstationRows(), 0);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
