#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "shared/TestMain.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#endif

// A test that waits for what a started program makes learns at once when the program cannot get there, and why.
class TestProgramWatch : public QObject {
    Q_OBJECT

private slots:
    void aWaitEndsWithTheProgram_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("closedHome");
        QTest::addColumn<QString>("told");
        QTest::newRow("dies at start") << "geen-scherm" << false << "geen-scherm";
        QTest::newRow("another account kept out of its home") << "offscreen" << true << "may not enter";
    }
    void aWaitEndsWithTheProgram() {
        QFETCH(QString, platform);
        QFETCH(bool, closedHome);
        QFETCH(QString, told);
        QTemporaryDir root;
        QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString home = root.filePath("home");
        QVERIFY(QDir().mkpath(home));
        ProgramRun run(home);
        run.presetSettings({{"settings", "DisableLiveUpdate", "True"}});
        run.setEnvironment("QT_QPA_PLATFORM", platform);
        if (closedHome)
            run.setAccount(40000 + uint(QCoreApplication::applicationPid() % 20000));
        WatchedProcess* p = run.start();
        const QString why = WatchedProcess::waitFor(
            {p}, [&] { return run.mainWindowShown(); }, "the main window");
        // It gave up because the program was gone, not because the time was up.
        QVERIFY2(why.startsWith("Not reached: the main window, because Quorvel2 "), qPrintable(why));
        QCOMPARE(p->state(), QProcess::NotRunning);
        QVERIFY2(why.contains(told), qPrintable(why));
        if (!closedHome)
            QVERIFY2(why.contains("was ended by a signal") || why.contains("ended with exit status"), qPrintable(why));
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestProgramWatch)
#include "tst_programwatch.moc"
