#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/Globals.h"
#include "core/mdlRegisterSystemFiles.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#endif

class TestRegistration : public QObject {
    Q_OBJECT

    static QString settingsStore() {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
               QStringLiteral("/Quorvel/Settings.db3");
    }

    static qint64 registeredControls() {
        Connection c;
        if (!c.open(settingsStore()))
            return 0;
        return c
            .scalar(QStringLiteral("SELECT count(DISTINCT KeyName) FROM RegSettings WHERE KeyName LIKE "
                                   "'Software\\Classes\\ZirbControls.Zirb%'"))
            .toLong();
    }

    // A library whose registration does not return in time; the build names it.
    static QString slowLibrary() { return qEnvironmentVariable("QUORVEL_SLOW_LIBRARY"); }

private slots:
    void initTestCase() {
        QVERIFY2(QFile::exists(slowLibrary()), "QUORVEL_SLOW_LIBRARY does not name the slow test library");
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).removeRecursively();
        g_sAppPad = qEnvironmentVariable("QUORVEL_BIN_DIR") + QLatin1Char('/');
    }

    void programFolderLibrariesAreRegistered() {
        RegisterCustomOCX();
        QCOMPARE(registeredControls(), 4);
        QVERIFY(CallRegisterServer(g_sAppPad + "libZirbControls.so", true));
        QCOMPARE(registeredControls(), 0);
    }

    void missingFilesAndEntryPointsReportFalse() {
        QVERIFY(!RegisterFile(g_sAppPad + "libNothing.so"));
        QVERIFY(!RegisterFile(g_sAppPad + "Settings.db3")); // not a library
        QVERIFY(!CallRegisterServer(slowLibrary(), true));  // it has no removal entry point
    }

    void registrationThatHangsGivesUpAtItsLimit() {
        QCOMPARE(kRegistrationLimit, std::chrono::seconds(10)); // what start-up waits
        QTemporaryDir folder;
        const QString release = folder.filePath("release");
        qputenv("QUORVEL_SLOW_RELEASE", QFile::encodeName(release));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!RegisterFile(slowLibrary(), std::chrono::milliseconds(300)));
        const qint64 waited = clock.elapsed();
        QVERIFY2(waited >= 290, qPrintable(QString::number(waited)));
        // It gave up while the registration still hung, however slow the machine.
        QVERIFY(!QFile::exists(release + ".returned"));
        QVERIFY(QFile(release).open(QIODevice::WriteOnly));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(release + ".returned"), 60000);
        // Start-up goes on: another library still registers.
        QVERIFY(RegisterFile(g_sAppPad + "libZirbControls.so"));
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestRegistration)
#include "tst_registration.moc"
