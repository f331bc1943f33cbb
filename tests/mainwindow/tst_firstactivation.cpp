#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/ConfigForms.h"
#include "controls/ZirbButton.h"
#include "core/Globals.h"
#include "framework/Forms.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#endif

namespace {

// A desktop without a window manager: nothing activates the main window when it shows; only a click on it does,
// its activation arriving between the button's press and its release. It also notes each window that shows from
// the click on.
class DesktopWithoutWindowManager : public QObject {
public:
    explicit DesktopWithoutWindowManager(QWidget* main) : m_main(main) { qApp->installEventFilter(this); }
    ~DesktopWithoutWindowManager() override { qApp->removeEventFilter(this); }

    // A click on the button: pressed, the window activated, the events of that run, released. Until then no
    // window of the program is active, as the desktop activated none (Qt's platform for tests activates each
    // window it shows: a window that stands for the desktop takes that over first).
    void click(QWidget* button) {
        QWidget desktop;
        desktop.setObjectName(QStringLiteral("bureaublad"));
        desktop.setGeometry(0, 0, 10, 10);
        desktop.show();
        desktop.activateWindow();
        QTRY_VERIFY(desktop.isActiveWindow());
        m_noting = true;
        QTest::mousePress(button, Qt::LeftButton);
        m_blocking = false;
        m_main->activateWindow();
        QTRY_VERIFY(m_main->isActiveWindow());
        QCoreApplication::processEvents();
        QTest::mouseRelease(button, Qt::LeftButton);
    }
    QStringList shownSinceClick() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (m_blocking && watched == m_main && (type == QEvent::ActivationChange || type == QEvent::WindowActivate))
            return true;
        if (m_noting && type == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            m_shown << watched->objectName();
        return false;
    }

private:
    QWidget* m_main;
    bool m_blocking = true;
    bool m_noting = false;
    QStringList m_shown;
};

ZirbButton* barButton(mdiMain* main, const QString& caption) {
    for (ZirbButton* button : main->findChildren<ZirbButton*>(QStringLiteral("cmdToolbar")))
        if (button->caption() == caption)
            return button;
    return nullptr;
}

} // namespace

// A fresh start: the main window's first activation (the program map and an address card) comes when the window
// first shows, whether or not the desktop activates it, so that the window a first click on the button bar opens
// is the only one that opens, and it is on top.
class TestFirstActivation : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;

private slots:
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        registerConfigForms();
    }
    void cleanup() { m_fixture.reset(); }

    void aFirstClickOpensOneWindow_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("window");
        QTest::newRow("Selecties exporteren") << "Selecties exporteren"
                                              << "frmSelectie";
        QTest::newRow("Instellingen") << "Instellingen"
                                      << "frmConfig";
    }
    void aFirstClickOpensOneWindow() {
        QFETCH(QString, caption);
        QFETCH(QString, window);
        g_bFirstActivate = true;
        // The windows really show, the modal one in its own loop.
        ShowSeam::setRecording(false);
        auto* main = qobject_cast<mdiMain*>(Forms::load(QStringLiteral("mdiMain")));
        QVERIFY(main);
        DesktopWithoutWindowManager desktop(main);
        m_fixture->open();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // Shown, the main window did its first activation's work without being activated.
        QTRY_VERIFY(!g_bFirstActivate);
        QTRY_VERIFY(Forms::find("frmSitemap") && Forms::find("frmSitemap")->isVisible());
        QTRY_VERIFY(Forms::find("frmAdres") && Forms::find("frmAdres")->isVisible());

        ZirbButton* button = barButton(main, caption);
        QVERIFY(button);
        QStringList shown;
        QString active;
        bool looked = false;
        QTimer driver;
        driver.setInterval(20);
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget* opened = Forms::find(window);
            if (!opened || QApplication::activeModalWidget() != opened)
                return;
            // What the click's activation of the main window would start has had a round of events to show.
            if (!looked) {
                looked = true;
                return;
            }
            shown = desktop.shownSinceClick();
            active = QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QString();
            driver.stop();
            Forms::unload(opened);
        });
        driver.start();
        desktop.click(button);
        QVERIFY(looked);
        QCOMPARE(shown, QStringList{window});
        QCOMPARE(active, window);
    }
};

QUORVEL_TEST_MAIN(TestFirstActivation)
#include "tst_firstactivation.moc"
