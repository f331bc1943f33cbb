#include "platform/db/Connection.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

// Starts the real program as its own process, offscreen, with a home folder of its own.
class ProgramRun {
public:
    explicit ProgramRun(const QString& home) : m_home(home) {}

    QString documents() const { return m_home + QStringLiteral("/Documents/Quorvel/"); }
    QString messages() const { return m_home + QStringLiteral("/messages.log"); }
    QString trace() const { return m_home + QStringLiteral("/shown.log"); }

    QProcess* start() {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home + QStringLiteral("/run"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUORVEL_MESSAGE_LOG"), messages());
        env.insert(QStringLiteral("QUORVEL_SHOWN_LOG"), trace());
        QDir().mkpath(m_home + QStringLiteral("/run"));
        QFile::setPermissions(m_home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(qEnvironmentVariable("QUORVEL_BIN_DIR") + QStringLiteral("/Quorvel2"), {});
        m_processes.append(p);
        return p;
    }

    ~ProgramRun() {
        for (QProcess* p : m_processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
    }

    QString shown() const { return readAll(trace()); }
    QString messageLog() const { return readAll(messages()); }

    // Settings the program finds on its first start, written into a copy of the empty store.
    void presetSettings(const QList<QStringList>& rows) {
        QDir().mkpath(documents());
        const QString path = documents() + QStringLiteral("Settings.db3");
        QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + QStringLiteral("/Settings.db3"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        Connection c;
        QVERIFY(c.open(path));
        for (const QStringList& row : rows)
            QVERIFY(
                c.execute(QStringLiteral("INSERT INTO IniSettings (SectionName, KeyValue, [Values]) VALUES (?, ?, ?)"),
                          {row[0], row[1], row[2]}));
    }

    void presetAddressBook(const QString& gebruik) {
        QDir().mkpath(documents());
        const QString path = documents() + QStringLiteral("Adresboek.db3");
        QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + QStringLiteral("/AdresboekTemplate.db3"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        Connection c;
        QVERIFY(c.open(path));
        QVERIFY(c.execute(QStringLiteral("UPDATE tblSystem SET Waarde = ? WHERE Item = 'GEBRUIK'"), {gebruik}));
    }

    qint64 workstationRows() const {
        Connection c;
        if (!c.open(documents() + QStringLiteral("Adresboek.db3")))
            return -1;
        return c.scalar(QStringLiteral("SELECT count(*) FROM tblWerkplek")).toLong();
    }

private:
    static QString readAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString m_home;
    QList<QProcess*> m_processes;
};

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
