/*
 * Exercises the main window through a fresh MainWindowFixture per test, created in init and
 * dropped in cleanup: settings are written before the window loads or opens, and after a close
 * they are read back from the fixture's stored settings. The tests cover placement and sort order
 * applied on load, the bars following their settings, the status bar panels and job progress, and
 * the close paths with their one shut-down. They also cover the row-follower timer, saving the
 * normal placement and bringing off-screen windows back. init also registers a form that counts
 * its closes, so a test can see the shut-down close the program's other windows.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbFlexPager.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/clsConnection.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "mainwindow/frmToolbar.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/ui/CloseReason.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/Clock.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#endif

namespace {
// Another window of the program; the shut-down closes it, once.
class OtherWindow : public QWidget {
public:
    // Reset to zero in init, so each test counts only its own closes; the close test expects
    // exactly one after a shut-down and none after a refused close.
    static inline int closes = 0;

protected:
    // Counts the close, then lets the base class handle the event, so the window still closes as
    // any other would.
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        QWidget::closeEvent(event);
    }
};

// The frame as other windows read it, by the main window's properties.
QRect frameTwips(const mdiMain* main) {
    // Built from Left, Top, Width and Height rather than from Qt's geometry, so it is in twips and
    // compares directly with stored placements such as 1500|1200|9000|6000.
    return QRect(main->Left(), main->Top(), main->Width(), main->Height());
}

// Returns the text after "section/key=" on the first matching line. For
// "mdiMain/window=1500|1200|9000|6000" and the 14-character key "mdiMain/window", mid(15) gives
// "1500|1200|9000|6000". A missing key gives "(none)", which differs from an empty stored value.
QString stored(const QStringList& settings, const QString& sectionAndKey) {
    for (const QString& line : settings)
        if (line.startsWith(sectionAndKey + QLatin1Char('=')))
            return line.mid(sectionAndKey.size() + 1);
    return QStringLiteral("(none)");
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;

private slots:
    // The form is registered before each test so that Forms::load("frmOtherWindow") can build one
    // for the close test.
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        Forms::registerForm(QStringLiteral("frmOtherWindow"), [] { return new OtherWindow; });
        OtherWindow::closes = 0;
    }
    void cleanup() { m_fixture.reset(); }

    // Four numeric parts give the frame in twips. A decimal comma ("1500,0") and a trailing bar
    // still parse. An empty value, three parts or a non-number leave the design placement.
    void loadAppliesPlacementAndSortOrderBeforeShowing_data() {
        QTest::addColumn<QString>("placement");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QRect>("expected");
        // The design placement, no wider than the desktop (the offscreen one is narrower).
        const int desktop = pixelsToTwipsX(QGuiApplication::primaryScreen()->virtualSize().width());
        // The design width is capped at the desktop's width in twips; a desktop of 10000 twips
        // gives a width of 10000 instead of 12450.
        const QRect design(60, 450, qMin(12450, desktop), 8190);
        QTest::newRow("stored") << "1500|1200|9000|6000"
                                << "Plaats DESC" << QRect(1500, 1200, 9000, 6000);
        QTest::newRow("decimal comma") << "1500,0|1200|9000|6000|"
                                       << "" << QRect(1500, 1200, 9000, 6000);
        QTest::newRow("empty keeps the design") << ""
                                                << "" << design;
        QTest::newRow("three parts") << "1500|1200|9000"
                                     << "" << design;
        QTest::newRow("no number") << "abc|1200|9000|6000"
                                   << "" << design;
    }
    // Loads without showing, so everything checked here was applied before the first show; the
    // sort text must equal the stored value, an empty one included.
    void loadAppliesPlacementAndSortOrderBeforeShowing() {
        QFETCH(QString, placement);
        QFETCH(QString, orderBy);
        QFETCH(QRect, expected);
        ShowOutcome(WriteSetting(SettingKeys::MainWindow(), placement));
        ShowOutcome(WriteSetting(SettingKeys::MainOrderBy(), orderBy));
        auto* main = qobject_cast<mdiMain*>(Forms::load("mdiMain"));
        QVERIFY(main);
        QVERIFY(!main->isVisible());
        QCOMPARE(frameTwips(main), expected);
        QCOMPARE(MainControls::AdresZirbFlexPager(main)->sortByClick().text(), orderBy);
        QCOMPARE(main->subject(), QString("Adressen"));
        QCOMPARE(main->windowTitle(), QString("Quorvel 3.0 Pro"));
        // The pane fills the window but for the splitter's strip (the splitter itself takes its width at the first
        // layout).
        QCOMPARE(MainControls::picMenu(main)->width(), twipsToPixelsX(pixelsToTwipsX(main->width()) - 60));
    }

    // An empty setting shows the bar and "False" hides it; the toolbar's TOOLBAR and STATUSBAR
    // buttons must be checked to match.
    void barsFollowTheirSettings_data() {
        QTest::addColumn<QString>("toolbar");
        QTest::addColumn<QString>("statusbar");
        QTest::addColumn<bool>("toolbarShown");
        QTest::addColumn<bool>("statusbarShown");
        QTest::newRow("defaults") << ""
                                  << "" << true << true;
        QTest::newRow("no button bar") << "False"
                                       << "True" << false << true;
        QTest::newRow("no status bar") << "True"
                                       << "False" << true << false;
    }
    void barsFollowTheirSettings() {
        QFETCH(QString, toolbar);
        QFETCH(QString, statusbar);
        QFETCH(bool, toolbarShown);
        QFETCH(bool, statusbarShown);
        ShowOutcome(WriteSetting(SettingKeys::ToolBar(), toolbar));
        ShowOutcome(WriteSetting(SettingKeys::StatusBar(), statusbar));
        mdiMain* main = m_fixture->open();
        QCOMPARE(MainControls::picToolbar(main)->isVisible(), toolbarShown);
        QCOMPARE(MainControls::StatusBar(main)->isVisible(), statusbarShown);
        const auto* bar = qobject_cast<frmToolbar*>(Forms::find("frmToolbar"));
        QCOMPARE(bar->button("TOOLBAR")->isChecked(), toolbarShown);
        QCOMPARE(bar->button("STATUSBAR")->isChecked(), statusbarShown);
        // The list pane reaches down to the button bar, or to the status bar without it.
        const int paneBottom =
            MainControls::picMenu(main)->mapTo(main, QPoint(0, MainControls::picMenu(main)->height())).y();
        // Without the button bar the pane must end at the pixel just below the central widget,
        // hence bottom() + 1.
        const int below = toolbarShown ? MainControls::picToolbar(main)->mapTo(main, QPoint(0, 0)).y()
                                       : main->centralWidget()->geometry().bottom() + 1;
        QCOMPARE(paneBottom, below);
    }

    // The clock is fixed so the date panel is known: 5 January 2027 shows as "05-01-2027", day
    // first. The second panel is a single space with no tip.
    void statusBarPanels() {
        Clock::set(QDateTime(QDate(2027, 1, 5), QTime(9, 5, 37)));
        mdiMain* main = m_fixture->open();
        QStringList texts;
        QStringList tips;
        for (auto* panel : MainControls::StatusBar(main)->findChildren<QLabel*>("Panels")) {
            texts << panel->text();
            tips << panel->toolTip();
        }
        QCOMPARE(texts, QStringList({"Versie: 3.15  17-03-2008 (1)", " ", "Admin", "05-01-2027"}));
        QCOMPARE(tips, QStringList({"Versie programma", "", "Gebruiker", "Datum van vandaag"}));
    }

    // Waits for tTimerMouse to stop, the layout after showing, before comparing the bar's geometry
    // with the second panel's. hideBar keeps the value, since 40 is back after showBar; clearBar
    // both hides it and resets it to 0.
    void aJobsProgressStandsOverTheListPanel() {
        mdiMain* main = m_fixture->open();
        m_fixture->showAddresses(main);
        QTRY_VERIFY(!MainControls::tTimerMouse(main)->isActive());
        const QList<QLabel*> panels = MainControls::StatusBar(main)->findChildren<QLabel*>("Panels");
        QProgressBar* bar = MainControls::Progress(main);
        const std::unique_ptr<JobProgress> progress = main->jobProgress();
        QCOMPARE(bar->parentWidget(), MainControls::StatusBar(main));
        QCOMPARE(bar->geometry(), panels.at(1)->geometry());
        QVERIFY(bar->isVisible());
        progress->showPercent(40);
        QCOMPARE(bar->value(), 40);
        QVERIFY(saveScreenshot(main, "mdiMain-jobProgress.png"));
        progress->hideBar();
        QVERIFY(bar->isHidden());
        progress->showBar();
        QCOMPARE(bar->value(), 40);
        progress->clearBar();
        QVERIFY(bar->isHidden());
        QCOMPARE(bar->value(), 0);
    }

    // Only the close box asks; answer is used only by the "user" rows, and EXIT and end of session
    // close without a question.
    void close_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("asks");
        QTest::newRow("close box, No") << "user" << int(Vb::No) << false << true;
        QTest::newRow("close box, Yes") << "user" << int(Vb::Yes) << true << true;
        QTest::newRow("menu Afsluiten") << "EXIT" << 0 << true << false;
        QTest::newRow("end of the session") << "session" << 0 << true << false;
    }
    // Sets up state the shut-down must save: a sort on Plaats descending, a pane width, an open
    // other window and a grid column whose width is keyed by its header text.
    void close() {
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, asks);
        mdiMain* main = m_fixture->open();
        // The layout that runs after showing must be done first, or it could change the pane width
        // set below.
        QTRY_VERIFY(!MainControls::tTimerMouse(main)->isActive()); // the layout after showing has run
        m_fixture->showAddresses(main);
        MainControls::AdresZirbFlexPager(main)->setSortByClick({"Plaats", false});
        main->setPaneWidth(5010);
        Forms::load("frmOtherWindow")->show();
        const QStringList before = m_fixture->storedSettings();
        const FlexGrid* grid = MainControls::AdresZirbFlexPager(main)->grid();
        const QString field = grid->textMatrix(0, 3);
        const int width = grid->colWidth(3);
        // The expected placement is in the same Left|Top|Width|Height twips form the close writes.
        const QString placement =
            QString("%1|%2|%3|%4").arg(main->Left()).arg(main->Top()).arg(main->Width()).arg(main->Height());
        // The close may delete the window, so the guard turns null instead of leaving a dangling
        // pointer; checks accept either a null or a hidden window.
        QPointer<mdiMain> guard(main);

        if (how == "user") {
            MessageBoxSeam::scriptAnswer(answer);
            main->close();
        } else if (how == "EXIT") {
            auto* bar = qobject_cast<frmToolbar*>(Forms::find("frmToolbar"));
            // EXIT only starts the quit timer; the window goes away on its tick, which QTRY waits
            // for.
            bar->MenuBar_ButtonClick(0, bar->button("EXIT"));
            QVERIFY(MainControls::TimerQuit(main)->isActive());
            QTRY_VERIFY(!guard || !guard->isVisible());
        } else {
            // Stands for the end of the session: a close with the application-windows unload mode,
            // which must not ask.
            closeWindow(main, UnloadMode::AppWindows);
        }

        const QList<MessageBoxSeam::Shown> boxes = MessageBoxSeam::shown();
        QCOMPARE(boxes.size(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(boxes[0].prompt, QString("Wilt u afsluiten?"));
            QCOMPARE(boxes[0].buttons, Vb::YesNo | Vb::Question | Vb::DefaultButton2);
            QCOMPARE(boxes[0].title, QString("Melding"));
        }
        // After No nothing may change: no settings written, no shut-down flag, the other window
        // still open and the connection kept.
        if (!closes) {
            QVERIFY(guard && guard->isVisible());
            QCOMPARE(m_fixture->storedSettings(), before);
            QVERIFY(!g_bAfsluiten);
            QCOMPARE(OtherWindow::closes, 0);
            QVERIFY(g_clsConnection);
            return;
        }
        QVERIFY(!guard || !guard->isVisible());
        const QStringList after = m_fixture->storedSettings();
        QCOMPARE(stored(after, "mdiMain/AdresZirbFlexPagerOrderBy"), QString("Plaats DESC"));
        QCOMPARE(stored(after, "mdiMain/window"), placement);
        // The pane keeps pixels, so 5010 twips is stored after a round trip through pixels and may
        // not come back as exactly 5010.
        QCOMPARE(stored(after, "mdiMain/picMenu"), QString::number(pixelsToTwipsX(twipsToPixelsX(5010))));
        QCOMPARE(stored(after, "MSHFlexGridZirbFlexPager_AdresZirbFlexPager/Col_" + field), QString::number(width));
        // The shut-down ran, once: the other windows are closed and the shared objects are gone.
        QVERIFY(g_bAfsluiten);
        QCOMPARE(OtherWindow::closes, 1);
        QVERIFY(!g_clsConnection);
        QVERIFY(!Forms::find("frmToolbar"));
    }

    // A tick copies the pager's record index into currentRowKey and stops the timer. While the
    // program quits, the tick leaves the earlier key, 100000003, in place.
    void rowFollowerTakesTheCurrentKeyUnlessTheProgramQuits() {
        mdiMain* main = m_fixture->open();
        MainControls::AdresZirbFlexPager(main)->setRecordIndex("100000003");
        MainControls::TimerRowChange(main)->setEnabled(true);
        main->TimerRowChange_Timer();
        QCOMPARE(main->currentRowKey(), AddressKey{100000003});
        QVERIFY(!MainControls::TimerRowChange(main)->isActive());

        g_bAfsluiten = true;
        MainControls::AdresZirbFlexPager(main)->setRecordIndex("100000005");
        MainControls::TimerRowChange(main)->setEnabled(true);
        main->TimerRowChange_Timer();
        QCOMPARE(main->currentRowKey(), AddressKey{100000003});
        // Cleared again so the quitting flag does not carry into later tests.
        g_bAfsluiten = false;
    }

    // The frame is set in twips and then maximised, waiting until the geometry really changed. The
    // close must still store the normal placement, not the maximised frame.
    void placementIsSavedAsTheNormalOneWhenClosedMaximised() {
        mdiMain* main = m_fixture->open();
        main->setLeft(1500);
        main->setTop(1200);
        main->setWidth(9000);
        main->setHeight(6000);
        QCOMPARE(frameTwips(main), QRect(1500, 1200, 9000, 6000));
        const QRect normal = main->geometry();
        main->showMaximized();
        QTRY_VERIFY(main->windowState() & Qt::WindowMaximized);
        QTRY_VERIFY(main->geometry() != normal);
        closeWindow(main, UnloadMode::AppWindows);
        QCOMPARE(stored(m_fixture->storedSettings(), "mdiMain/window"), QString("1500|1200|9000|6000"));
    }

    // A placement of -480000 twips lies off every screen; opening moves the frame into the
    // available area but keeps its 9000 by 6000 twips size.
    void storedPlacementOffEveryScreenComesBackOntoTheScreen() {
        ShowOutcome(WriteSetting(SettingKeys::MainWindow(), "-480000|-480000|9000|6000"));
        mdiMain* main = m_fixture->open();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(available.contains(main->frameGeometry()));
        QCOMPARE(main->frameGeometry().size(), QSize(twipsToPixelsX(9000), twipsToPixelsY(6000)));
    }

    // The first activation enables the menu, so the enabled toolbar shows it has run. The phone
    // data is written and VulAdresgegevens refills the fields. The contact line must fit its box,
    // and on failure the message gives the font's point size.
    void screenshotAt1366x768() {
        Clock::set(QDateTime(QDate(2027, 1, 5), QTime(9, 5)));
        g_bFirstActivate = true;
        mdiMain* main = m_fixture->open();
        main->activateWindow();
        QTRY_VERIFY(Forms::find("frmToolbar")->isEnabled()); // the first activation enables the menu
        main->resize(1366, 768);
        m_fixture->showAddresses(main);
        QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET Telefoon1='0341-452310', Telefoon2='0341-452311', "
                                        "GSM='06-52318844', Email='info@bakkerij-vandermeulen.nl'"));
        main->VulAdresgegevens();
        QTRY_VERIFY(!MainControls::tTimerMouse(main)->isActive());
        QCOMPARE(MainWindowFixture::paneAndSplitterWidth(main), 1366);
        // The phone line shows whole in its box: both numbers and the mobile one.
        const QString phones = MainControls::txtContact(main)->text();
        QCOMPARE(phones, QString("T1:0341-452310 T2:0341-452311 M:06-52318844"));
        QVERIFY2(MainControls::txtContact(main)->fontMetrics().horizontalAdvance(phones) <=
                     MainControls::txtContact(main)->contentsRect().width(),
                 qPrintable(QString::number(MainControls::txtContact(main)->font().pointSizeF())));
        QVERIFY(saveScreenshot(main, "mdiMain.png"));
    }
};

QUORVEL_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
