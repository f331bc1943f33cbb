#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/ConfigForms.h"
#include "config/ProgramStart.h"
#include "config/ZirbUpdate.h"
#include "config/frmOnlineUpdate.h"
#include "config/support/LiveUpdateFixture.h"
#include "config/support/LiveUpdateUser.h"
#include "config/support/RecordingProgram.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "framework/mdlMain.h"
#include "platform/ui/MessageBox.h"
#include "records/support/BoxAnswer.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#endif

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

bool startHidden(const ZirbUpdate* control) {
    return CardParts::part<QPushButton>(control, "cmdStartUpdate")->isHidden();
}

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
    // Without the updater the update is not left behind for a later restart to run: the user reads why, in a box
    // answered in its own loop, and start-up goes on.
    void finishAtStartUpHandsOverToTheUpdater() {
        QFETCH(bool, updater);
        LiveUpdateFixture f;
        QVERIFY2(f.failure().isEmpty(), qPrintable(f.failure()));
        if (updater)
            QVERIFY(RecordingProgram::placeAs(f.app + UpdaterFileName()));
        f.publish("3.16", LiveUpdateFixture::updateOfSize(2500000), "slow/");
        BoxAnswer answer(updater ? QStringList{"Ja"} : QStringList{"Ja", "OK"});
        LiveUpdateUser user("cmdCANCEL", LiveUpdateUser::atFinish, updater);

        QCOMPARE(RunLiveUpdate(), !updater);
        QVERIFY(user.clicked);
        QCOMPARE(g_bAfsluiten, updater);
        QVERIFY(answer.done());
        const QString update = f.app + UpdateFileName();
        QCOMPARE(QFile::exists(update), updater);
        QCOMPARE(QFile::exists(update + ".sig"), updater);
        if (updater) {
            QTRY_COMPARE(RecordingProgram::starts(f.app),
                         RecordingProgram::startLine(f.app, QCoreApplication::applicationPid()));
            QCOMPARE(answer.answered().size(), 1); // the question alone
        } else {
            QCOMPARE(answer.answered().last(),
                     "De update is niet uitgevoerd: het updateprogramma ontbreekt: " + f.app + UpdaterFileName());
        }
    }

    // An update downloaded but not handed over, because the user switched live update off in the window, is not
    // left for the next restart through the updater (a change of language) to run unasked.
    void anUpdateNotHandedOverGoes() {
        LiveUpdateFixture f;
        QVERIFY2(f.failure().isEmpty(), qPrintable(f.failure()));
        f.publish("3.16", LiveUpdateFixture::updateOfSize(5000));
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        LiveUpdateUser user("chkDisableLiveUpdate", LiveUpdateUser::atFinish);
        QVERIFY(RunLiveUpdate());
        QVERIFY(user.clicked);
        QVERIFY(!Forms::find(kWindow));
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::DisableLiveUpdate())), QString("True"));
        QCOMPARE(QDir(f.app).entryList({"Update_*"}, QDir::Files), QStringList());
        // Nor does a plain restart run one that a download left behind some other way.
        QFile left(f.app + UpdateFileName());
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.close();
        QVERIFY(RecordingProgram::placeAs(f.app + UpdaterFileName()));
        QVERIFY(RestartProgram());
        QVERIFY(!QFile::exists(f.app + UpdateFileName()));
    }

    // A check the user asks for from the menu (the main window runs) always ends in something the user sees.
    void aCheckAskedForIsNeverSilent_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("server unreachable") << "refused" << QStringList{"De updateserver is niet bereikbaar: {url}"};
        QTest::newRow("no newer version") << "3.15" << QStringList{"Het programma is up to date."};
        QTest::newRow("live update off, switched on in the window")
            << "off" << QStringList{"Het programma is up to date."};
    }
    void aCheckAskedForIsNeverSilent() {
        QFETCH(QString, situation);
        QFETCH(QStringList, boxes);
        LiveUpdateFixture f;
        QVERIFY2(f.failure().isEmpty(), qPrintable(f.failure()));
        f.publish("3.15", LiveUpdateFixture::updateOfSize(1000));
        const QString refused = UpdateServer::refusedUrl();
        if (situation == "refused")
            ShowOutcome(WriteSetting(SettingKeys::LiveUpdateURL(), refused));
        if (situation == "off")
            ShowOutcome(WriteSetting(SettingKeys::DisableLiveUpdate(), "True"));
        if (!Forms::isRegistered("mdiMain"))
            Forms::registerForm("mdiMain", [] { return new QWidget; });
        QVERIFY(Forms::load("mdiMain"));
        BoxAnswer answer(QStringList(boxes.size(), "OK"));
        // Live update off: the window says so, with the box ticked; unticking it offers Start.
        bool sawOff = false;
        LiveUpdateUser untick("chkDisableLiveUpdate", [&](ZirbUpdate* c) {
            sawOff = CardParts::part<QPlainTextEdit>(c, "txtUpdate")->toPlainText() == g_sMsgLiveUpdateUit &&
                     CardParts::part<QCheckBox>(c, "chkDisableLiveUpdate")->isChecked() && startHidden(c);
            if (sawOff)
                saveScreenshot(c->window(), "frmOnlineUpdate_uitgeschakeld.png");
            return sawOff;
        });
        LiveUpdateUser start("cmdStartUpdate", [](ZirbUpdate* c) { return !startHidden(c); });
        QVERIFY(Forms::load(kWindow));
        QTRY_VERIFY(!Forms::find(kWindow));
        QVERIFY(answer.done());
        QCOMPARE(answer.answered(), boxes.replaceInStrings("{url}", refused));
        QCOMPARE(sawOff, situation == "off");
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::DisableLiveUpdate())), QString("False"));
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
        LiveUpdateUser user("chkDisableLiveUpdate", [](ZirbUpdate* c) { return !startHidden(c); });
        QVERIFY(RunLiveUpdate());
        QVERIFY(user.clicked);
        QVERIFY(!Forms::find(kWindow));
        QVERIFY(IsTrueSetting(ShowOutcome(ReadSetting(SettingKeys::DisableLiveUpdate()))));
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::DisableLiveUpdate())), QString("True"));
    }
};

QUORVEL_TEST_MAIN(TestOnlineUpdate)
#include "tst_onlineupdate.moc"
