#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/ConfigForms.h"
#include "config/ProgramStart.h"
#include "config/support/LiveUpdateUser.h"
#include "config/support/RecordingProgram.h"
#include "config/support/UpdateServer.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "mainwindow/frmToolbar.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/crypto/UpdateSignature.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbTimer.h"
#include "shared/TestMain.h"

#include <QPointer>
#include <QTest>
#endif

// The live update asked for from the menu, with the real main window: the window tells the user what it found,
// or hands over to the updater and has the main window end the program.
class TestLiveUpdateMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerConfigForms(); }

    void updateFromTheMenu_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("up to date") << "3.15";
        QTest::newRow("address refused") << "refused";
        QTest::newRow("newer version, Finish") << "3.16";
    }
    void updateFromTheMenu() {
        QFETCH(QString, situation);
        MainWindowFixture fixture;
        UpdateServer server;
        QVERIFY2(server.failure().isEmpty(), qPrintable(server.failure()));
        const UpdateSignature::KeyPair key = UpdateSignature::newKeyPair();
        ShowOutcome(WriteSetting(SettingKeys::UpdatePublicKey(), UpdateSignature::keyText(key.publicKey)));
        const QString address =
            situation == "refused" ? UpdateServer::refusedUrl() : server.url(UpdateServer::kDescription);
        ShowOutcome(WriteSetting(SettingKeys::LiveUpdateURL(), address));
        server.publish(situation, QByteArray("#!/bin/sh\nexit 0\n"), key.secretKey);
        QVERIFY(RecordingProgram::placeAs(fixture.appFolder() + UpdaterFileName()));
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        LiveUpdateUser user("cmdCANCEL", LiveUpdateUser::atFinish);

        QPointer<mdiMain> main = fixture.open();
        auto* bar = qobject_cast<frmToolbar*>(Forms::find("frmToolbar"));
        bar->MenuBar_ButtonClick(0, bar->button("UPDATE"));

        if (situation == "3.16") {
            // The updater runs, and the main window's quit timer ends the program.
            QTRY_VERIFY(!main);
            QCOMPARE(RecordingProgram::starts(fixture.appFolder()),
                     RecordingProgram::startLine(fixture.appFolder(), QCoreApplication::applicationPid()));
            QVERIFY(QFile::exists(fixture.appFolder() + "Update_" + ProgramFileName()));
            return;
        }
        QTRY_VERIFY(!MainControls::TimerUpdate(main)->isActive()); // its tick has loaded the live-update window
        QTRY_VERIFY(!Forms::find("frmOnlineUpdate"));
        QVERIFY(main && main->isVisible() && !MainControls::TimerQuit(main)->isActive());
        QVERIFY(!g_bAfsluiten);
        // Asked for by the user, the check is never silent: it says what it found, or that the server is not there.
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const MessageBoxSeam::Shown box = MessageBoxSeam::shown().first();
        QCOMPARE(box.prompt, situation == "3.15" ? QString("Het programma is up to date.")
                                                 : "De updateserver is niet bereikbaar: " + address);
        QCOMPARE(box.buttons, situation == "3.15" ? int(Vb::Information) : int(Vb::Exclamation));
        QCOMPARE(box.title, QString("Melding"));
    }
};

QUORVEL_TEST_MAIN(TestLiveUpdateMenu)
#include "tst_liveupdatemenu.moc"
