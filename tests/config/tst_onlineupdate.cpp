#include "config/ConfigForms.h"
#include "config/ProgramStart.h"
#include "config/frmOnlineUpdate.h"
#include "config/support/LiveUpdateFixture.h"
#include "core/Forms.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/mdlMain.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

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

// Acts as the user at the live-update window while start-up waits: takes its pictures while it downloads and at
// "Finish", and clicks the control named once its condition holds.
class UserAtWindow : public QObject {
public:
    UserAtWindow(const char* control, std::function<bool(ZirbUpdate*)> ready, bool pictures = false)
        : m_control(control), m_ready(ready), m_pictures(pictures) {
        connect(&m_timer, &QTimer::timeout, this, &UserAtWindow::look);
        m_timer.start(20);
    }
    bool clicked = false;

private:
    void look() {
        auto* window = qobject_cast<frmOnlineUpdate*>(Forms::find(kWindow));
        if (!window || !window->isVisible() || clicked)
            return;
        ZirbUpdate* control = window->ZirbUpdate1;
        if (m_pictures && !m_downloadingShot && control->lblPROGRESSUPDATE->text().contains(" MB of ")) {
            m_downloadingShot = true;
            save(window, "frmOnlineUpdate_downloading.png");
        }
        if (!m_ready(control))
            return;
        if (m_pictures)
            save(window, "frmOnlineUpdate_finish.png");
        clicked = true;
        QTest::mouseClick(control->findChild<QWidget*>(m_control), Qt::LeftButton);
    }
    static void save(QWidget* window, const QString& name) {
        const QString folder = qEnvironmentVariable("QUORVEL_SHOTS_DIR", QDir::tempPath());
        QDir().mkpath(folder);
        window->grab().save(folder + "/" + name);
    }
    QTimer m_timer;
    QString m_control;
    std::function<bool(ZirbUpdate*)> m_ready;
    bool m_pictures = false;
    bool m_downloadingShot = false;
};

bool atFinish(ZirbUpdate* control) {
    return control->cmdCANCEL->text() == "Finish";
}

QString closedPortAddress() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QString("http://127.0.0.1:%1/AutoUpdates/Quorvel2/Update_Quorvel3.txt").arg(port);
}

void placeRecordingUpdater(const LiveUpdateFixture& f) {
    QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_RECORDING_PROGRAM"), f.app + UpdaterFileName()));
}

QString startsOf(const LiveUpdateFixture& f) {
    QFile log(f.app + "starts.log");
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

QString expectedStart(const LiveUpdateFixture& f) {
    return QString("start args=0 cwd=%1 parent=%2\n")
        .arg(QDir::cleanPath(f.app))
        .arg(QCoreApplication::applicationPid());
}
} // namespace

class TestOnlineUpdate : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        registerConfigForms();
        // The main window as the live-update window knows it: by name, with its quit timer.
        Forms::registerForm("mdiMain", [] {
            auto* main = new QWidget;
            auto* quit = new QTimer(main);
            quit->setObjectName("TimerQuit");
            quit->setInterval(250);
            return main;
        });
    }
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
            WriteSetting(SettingKeys::LiveUpdateURL(), closedPortAddress());
        else if (situation == "stalled")
            WriteSetting(SettingKeys::LiveUpdateURL(), f.server.url("stall/Update_Quorvel3.txt"));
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
        QCOMPARE(ReadSetting(SettingKeys::DisableLiveUpdate()), QString("False"));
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
            placeRecordingUpdater(f);
        f.publish("3.16", LiveUpdateFixture::updateOfSize(2500000), "slow/");
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        UserAtWindow user("cmdCANCEL", atFinish, updater);

        QCOMPARE(RunLiveUpdate(), !updater);
        QVERIFY(user.clicked);
        QCOMPARE(g_bAfsluiten, updater);
        QVERIFY(QFile::exists(f.app + "Update_" + ProgramFileName()));
        if (updater) {
            QTRY_COMPARE(startsOf(f), expectedStart(f));
            QCOMPARE(MessageBoxSeam::shown().size(), 1); // the question alone
        } else {
            QCOMPARE(MessageBoxSeam::shown().size(), 2);
            QCOMPARE(MessageBoxSeam::shown().last().prompt, "Error 53 (File not found: " + f.app + UpdaterFileName() +
                                                                ") in frmOnlineUpdate -> ZirbUpdate1_CloseRequest");
        }
    }

    void tickingLiveUpdateOffAtStartUpStoresTrue() {
        LiveUpdateFixture f;
        QVERIFY2(f.failure().isEmpty(), qPrintable(f.failure()));
        // No description on the server: the window shows the failure, and the user switches live update off there.
        UserAtWindow user("chkDisableLiveUpdate", [](ZirbUpdate* c) { return !c->cmdStartUpdate->isHidden(); });
        QVERIFY(RunLiveUpdate());
        QVERIFY(user.clicked);
        QVERIFY(!Forms::find(kWindow));
        QVERIFY(IsTrueSetting(ReadSetting(SettingKeys::DisableLiveUpdate())));
        QCOMPARE(ReadSetting(SettingKeys::DisableLiveUpdate()), QString("True"));
    }

    void fromTheMenu_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("up to date") << "3.15";
        QTest::newRow("unreachable") << "refused";
        QTest::newRow("hand-over") << "3.16";
    }
    void fromTheMenu() {
        QFETCH(QString, situation);
        LiveUpdateFixture f;
        QVERIFY2(f.failure().isEmpty(), qPrintable(f.failure()));
        placeRecordingUpdater(f);
        if (situation == "refused")
            WriteSetting(SettingKeys::LiveUpdateURL(), closedPortAddress());
        else
            f.publish(situation, LiveUpdateFixture::updateOfSize(20000));
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        QWidget* main = Forms::load("mdiMain");
        auto* quit = main->findChild<QTimer*>("TimerQuit");
        UserAtWindow user("cmdCANCEL", atFinish);

        QVERIFY(Forms::load(kWindow)); // as the main window's update timer loads it
        if (situation == "3.16") {
            QTRY_VERIFY(quit->isActive());
            QVERIFY(g_bAfsluiten);
            QVERIFY(Forms::find(kWindow)); // left loaded: the main window's quit unloads it
            QTRY_COMPARE(startsOf(f), expectedStart(f));
            return;
        }
        QTRY_VERIFY(!Forms::find(kWindow));
        QVERIFY(!quit->isActive());
        QVERIFY(!g_bAfsluiten);
        if (situation == "3.15") {
            QCOMPARE(MessageBoxSeam::shown().size(), 1);
            const MessageBoxSeam::Shown box = MessageBoxSeam::shown().first();
            QCOMPARE(box.prompt, QString("Het programma is up to date."));
            QCOMPARE(box.buttons, int(Vb::Information));
            QCOMPARE(box.title, QString("Melding"));
        } else {
            QVERIFY(MessageBoxSeam::shown().isEmpty());
        }
    }
};

QTEST_MAIN(TestOnlineUpdate)
#include "tst_onlineupdate.moc"
