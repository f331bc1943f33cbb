#include "config/ConfigForms.h"
#include "config/ProgramStart.h"
#include "config/frmOnlineUpdate.h"
#include "config/support/LiveUpdateFixture.h"
#include "config/support/LiveUpdateUser.h"
#include "config/support/RecordingProgram.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "framework/mdlMain.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

namespace {
const QString kWindow = "frmOnlineUpdate";

// Remembers whether the live-update window ever showed itself.
class ShowWatch : public QObject {
public:
    ShowWatch() { qApp->installEventFilter(this); }
    bool shown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == kWindow)
            shown = true;
        return false;
    }
};

} // namespace

class TestOnlineUpdate : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerConfigForms(); }
    void cleanup() { Forms::unloadAll(); }

    void startUpGoesOnWithoutAWord_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("questions");
        QTest::newRow("address refused") << "refused" << 0;
        QTest::newRow("server stalled") << "stalled" << 0;
        QTest::newRow("no newer version") << "3.15" << 0;
        QTest::newRow("newer version declined") << "3.16" << 1;
    }
    void startUpGoesOnWithoutAWord() {
        QFETCH(QString, situation);
        LiveUpdateFixture f;
        QVERIFY2(f.failure().isEmpty(), qPrintable(f.failure()));
        if (situation == "refused")
            ShowOutcome(WriteSetting(SettingKeys::LiveUpdateURL(), UpdateServer::refusedUrl()));
        else if (situation == "stalled")
            ShowOutcome(WriteSetting(SettingKeys::LiveUpdateURL(), f.server.url("stall/Update_Quorvel3.txt")));
        else
            f.publish(situation, LiveUpdateFixture::updateOfSize(1000));
        ShowWatch watch;
        QVERIFY(RunLiveUpdate());
        QVERIFY(!g_bAfsluiten);
        QVERIFY(!watch.shown);
        QVERIFY(!Forms::find(kWindow));
        QTEST(int(MessageBoxSeam::shown().size()), "questions");
        for (const MessageBoxSeam::Shown& box : MessageBoxSeam::shown())
            QCOMPARE(box.prompt, QString("Er is online-update beschikbaar. Wilt u Quorvel nu updaten?"));
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::DisableLiveUpdate())), QString("False"));
    }

    void finishAtStartUpHandsOverToTheUpdater_data() {
        QTest::addColumn<bool>("updater");
        QTest::newRow("updater present: the program ends") << true;
        QTest::newRow("updater missing: start-up goes on") << false;
    }
    void finishAtStartUpHandsOverToTheUpdater() {
        QFETCH(bool, updater);
        LiveUpdateFixture f;
        QVERIFY2(f.failure().isEmpty(), qPrintable(f.failure()));
        if (updater)
            QVERIFY(RecordingProgram::placeAs(f.app + UpdaterFileName()));
        f.publish("3.16", LiveUpdateFixture::updateOfSize(2500000), "slow/");
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        LiveUpdateUser user("cmdCANCEL", LiveUpdateUser::atFinish, updater);

        QCOMPARE(RunLiveUpdate(), !updater);
        QVERIFY(user.clicked);
        QCOMPARE(g_bAfsluiten, updater);
        QVERIFY(QFile::exists(f.app + "Update_" + ProgramFileName()));
        if (updater) {
            QTRY_COMPARE(RecordingProgram::starts(f.app),
                         RecordingProgram::startLine(f.app, QCoreApplication::applicationPid()));
            QCOMPARE(MessageBoxSeam::shown().size(), 1); // the question alone
        } else {
            QCOMPARE(MessageBoxSeam::shown().size(), 2);
            QCOMPARE(MessageBoxSeam::shown().last().prompt, "Error 53 (File not found: " + f.app + UpdaterFileName() +
                                                                ") in frmOnlineUpdate -> ZirbUpdate1_CloseRequest");
        }
    }

    // The whole road with the real updater: a signed release served on loopback is downloaded at start-up, handed
    // over and run once the program has gone. What became of it is told before the program starts again.
    void theReleaseRunsThroughTheUpdater_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("told");
        QTest::newRow("the update succeeds") << 0 << "";
        QTest::newRow("the update fails") << 3 << "De update is mislukt: Update_%1 is geëindigd met afsluitcode 3.";
    }
    void theReleaseRunsThroughTheUpdater() {
        QFETCH(int, exitCode);
        QFETCH(QString, told);
        const QString updater = qEnvironmentVariable("QUORVEL_UPDATER");
        QVERIFY2(QFileInfo(updater).isExecutable(), "QUORVEL_UPDATER names no updater");
        LiveUpdateFixture f;
        QVERIFY2(f.failure().isEmpty(), qPrintable(f.failure()));
        QVERIFY(QFile::copy(updater, f.app + UpdaterFileName()));
        QVERIFY(RecordingProgram::placeAs(f.app + ProgramFileName()));
        f.publish("3.16", QString("#!/bin/sh\necho update >> starts.log\nexit %1\n").arg(exitCode).toUtf8());
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        LiveUpdateUser user("cmdCANCEL", LiveUpdateUser::atFinish);
        // The updater finds the key in this user's settings and notes its boxes among the starts.
        const QByteArray home = qgetenv("HOME");
        const QByteArray messageLog = qgetenv("QUORVEL_MESSAGE_LOG");
        qputenv("HOME", QFile::encodeName(f.root.path()));
        qputenv("QUORVEL_MESSAGE_LOG", QFile::encodeName(f.app + "starts.log"));
        const bool goesOn = RunLiveUpdate();
        qputenv("HOME", home);
        qputenv("QUORVEL_MESSAGE_LOG", messageLog);
        QVERIFY(!goesOn);

        QStringList expected{"update"};
        if (!told.isEmpty())
            expected << UpdaterFileName() + "\t" + told.arg(ProgramFileName()) + "\t0";
        expected << "start args=0 cwd=" + QDir::cleanPath(f.app) + " parent=-";
        QTRY_COMPARE_WITH_TIMEOUT(RecordingProgram::starts(f.app).split('\n', Qt::SkipEmptyParts), expected, 30000);
        QTRY_COMPARE(QDir(f.app).entryList({"Update_*"}, QDir::Files),
                     exitCode ? QStringList{"Update_" + ProgramFileName() + ".failed"} : QStringList());
    }

    void tickingLiveUpdateOffAtStartUpStoresTrue() {
        LiveUpdateFixture f;
        QVERIFY2(f.failure().isEmpty(), qPrintable(f.failure()));
        // No description on the server: the window shows the failure, and the user switches live update off there.
        LiveUpdateUser user("chkDisableLiveUpdate", [](ZirbUpdate* c) { return !c->cmdStartUpdate->isHidden(); });
        QVERIFY(RunLiveUpdate());
        QVERIFY(user.clicked);
        QVERIFY(!Forms::find(kWindow));
        QVERIFY(IsTrueSetting(ShowOutcome(ReadSetting(SettingKeys::DisableLiveUpdate()))));
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::DisableLiveUpdate())), QString("True"));
    }
};

QUORVEL_TEST_MAIN(TestOnlineUpdate)
#include "tst_onlineupdate.moc"
