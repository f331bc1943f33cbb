/*
 * Tests of the main window's layout: dragging the splitter beside the list pane, the timer-driven
 * layout that waits until the left button is up, and where the program map "frmSitemap" opens next
 * to the main window. Before each test, init builds a new fixture, registers a plain widget as the
 * map form and opens the laid-out main window. cleanup clears the window pointer before the
 * fixture goes. Widths are handled in twips so the data rows can give twips, and pixel widths of
 * picMenu are compared with the converted twips.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/SettingKeys.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "mainwindow/PaneSplitter.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbTimer.h"
#include "platform/ui/WindowPlacement.h"
#include "shared/TestMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#endif

using WindowPlacement::frameTwips;

class TestMainWindowLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Points at the window the fixture opened; it is only valid between init and cleanup.
    mdiMain* m_main = nullptr;

    // Both widths are in twips, the unit of the data rows and of the drag arithmetic in
    // splitterDrag.
    int windowWidth() const { return pixelsToTwipsX(m_main->width()); }
    int paneWidth() const { return pixelsToTwipsX(MainControls::picMenu(m_main)->width()); }

private slots:
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        // Registered before the window opens, so ShowSiteMap finds a form called "frmSitemap" to
        // load and place.
        Forms::registerForm("frmSitemap", [] { return new QWidget; });
        m_main = m_fixture->openLaidOut();
    }
    void cleanup() {
        m_main = nullptr;
        m_fixture.reset();
    }

    // The rows show the limits: "towards the left edge" asks for 300 and gets 500, so the pane is
    // never narrower than 500. "within 250 of the right edge" asks for the window width less 100
    // and springs back to the width less 500. At 405 from the right the drag is kept as it is.
    void splitterDrag_data() {
        QTest::addColumn<int>("toWidth");       // start width + the drag, as the window's width less this
        QTest::addColumn<bool>("fromTheRight"); // toWidth counts from the window's right edge
        QTest::addColumn<int>("expected");      // the pane width at the release, likewise
        QTest::newRow("in the middle") << 5010 << false << 5010;
        QTest::newRow("towards the left edge") << 300 << false << 500;
        QTest::newRow("past the left edge") << -600 << false << 500;
        QTest::newRow("within 250 of the right edge") << 100 << true << 500;
        QTest::newRow("between 500 and 250 from the right") << 405 << true << 405;
    }
    void splitterDrag() {
        QFETCH(int, toWidth);
        QFETCH(bool, fromTheRight);
        QFETCH(int, expected);
        const int width = windowWidth();
        // The drag runs from the splitter's left edge, so the move is the target less the starting
        // width. For example, a 3000 pane dragged to 5010 moves 2010 twips to the right.
        const int target = fromTheRight ? width - toWidth : toWidth;
        const int expectedWidth = fromTheRight ? width - expected : expected;
        const int start = paneWidth();
        PaneSplitter* splitter = MainControls::fraHorSplit(m_main);
        const int y = splitter->height() / 2;

        // While the button is down the splitter does not show as visible. It shows again only
        // after the release.
        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(0, y));
        QVERIFY(!splitter->isShownAsVisible());
        QTest::mouseMove(splitter, QPoint(twipsToPixelsX(target - start), y));
        // Checked before the release too: the pane follows the mouse during the move, not only
        // when the drag ends.
        QCOMPARE(MainControls::picMenu(m_main)->width(), twipsToPixelsX(expectedWidth));
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(twipsToPixelsX(target - start), y));
        QCOMPARE(MainControls::picMenu(m_main)->width(), twipsToPixelsX(expectedWidth));
        QVERIFY(splitter->isShownAsVisible());
        // The release stores the pane width under MainPicMenu and the window's place as
        // "Left|Top|Width|Height".
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::MainPicMenu())), QString::number(paneWidth()));
        QCOMPARE(
            ShowOutcome(ReadSetting(SettingKeys::MainWindow())),
            QString("%1|%2|%3|%4").arg(m_main->Left()).arg(m_main->Top()).arg(m_main->Width()).arg(m_main->Height()));

        // The release asks for a layout, which gives the pane the window's width less the splitter again.
        QVERIFY(MainControls::tTimerMouse(m_main)->isActive());
        // QTRY because the layout only happens when tTimerMouse fires. Afterwards the splitter's
        // right edge meets the pane's width again.
        QTRY_COMPARE(MainWindowFixture::paneAndSplitterWidth(m_main), m_main->width());
        QCOMPARE(MainControls::fraHorSplit(m_main)->x() + MainControls::fraHorSplit(m_main)->width(),
                 MainControls::picMenu(m_main)->width());
    }

    // A move with no press must not resize the pane, even to a point left of the splitter.
    void movingOverTheSplitterWithoutADragChangesNothing() {
        const int before = MainControls::picMenu(m_main)->width();
        QTest::mouseMove(MainControls::fraHorSplit(m_main), QPoint(-200, 5));
        QCOMPARE(MainControls::picMenu(m_main)->width(), before);
    }

    // MouseButtons::set pretends the left button is held. The resize starts the timer, and ticks
    // that run while the button is down leave the timer running and the pane unchanged. Once the
    // button is reported up, the timer stops and the pane and splitter fill the window.
    void layoutFollowerWaitsForTheLeftButton() {
        MouseButtons::set(Qt::LeftButton);
        m_main->resize(m_main->width() - 120, m_main->height());
        QVERIFY(MainControls::tTimerMouse(m_main)->isActive());
        const int before = MainControls::picMenu(m_main)->width();
        for (int tick = 0; tick < 3; ++tick)
            m_main->tTimerMouse_Timer();
        QVERIFY(MainControls::tTimerMouse(m_main)->isActive());
        QCOMPARE(MainControls::picMenu(m_main)->width(), before);

        MouseButtons::set(Qt::NoButton);
        QTRY_VERIFY(!MainControls::tTimerMouse(m_main)->isActive());
        QCOMPARE(MainWindowFixture::paneAndSplitterWidth(m_main), m_main->width());
    }

    // Traced on the 12000-twip screen. A window at 60 with width 9000 ends at 9060, so the map
    // takes 9060 to 11760. A window at 600 with width 11700 is narrowed to 9000 and ends at 9600,
    // so the map gets the last 2400 up to 12000. A stored "Left|Top|Width|Height" is used as it
    // stands.
    void programMapPlacement_data() {
        QTest::addColumn<QRect>("mainWindow");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("mainWidth");
        QTest::addColumn<QRect>("map");
        // The offscreen screen is 12000 twips wide; the main window is never narrower than its buttons need.
        QTest::newRow("beside the main window")
            << QRect(60, 450, 9000, 5010) << "" << 9000 << QRect(9060, 450, 2700, 5010);
        // A main window that passed the screen's edge: the map keeps to the screen.
        QTest::newRow("main window narrowed at the screen's edge")
            << QRect(600, 450, 11700, 5010) << "" << 9000 << QRect(9600, 450, 2400, 5010);
        QTest::newRow("stored") << QRect(60, 450, 9000, 5010) << "1200|900|3000|4500" << 9000
                                << QRect(1200, 900, 3000, 4500);
    }
    void programMapPlacement() {
        QFETCH(QRect, mainWindow);
        QFETCH(QString, stored);
        QFETCH(int, mainWidth);
        QFETCH(QRect, map);
        // The data rows depend on this screen width, so a different screen fails here rather than
        // in the placements.
        QCOMPARE(pixelsToTwipsX(QGuiApplication::primaryScreen()->geometry().width()), 12000);
        // Writes the row's stored placement, which is empty in the first two rows.
        ShowOutcome(WriteSetting(SettingKeys::Sitemap(), stored));
        m_main->setLeft(mainWindow.x());
        m_main->setTop(mainWindow.y());
        m_main->setWidth(mainWindow.width());
        m_main->setHeight(mainWindow.height());
        // The setters and getters work in twips and must round-trip the row's rectangle before the
        // map is shown.
        QCOMPARE(QRect(m_main->Left(), m_main->Top(), m_main->Width(), m_main->Height()), mainWindow);

        m_main->ShowSiteMap();
        QWidget* sitemap = Forms::find("frmSitemap");
        QVERIFY(sitemap && sitemap->isVisible());
        QCOMPARE(m_main->Width(), mainWidth);
        QCOMPARE(frameTwips(sitemap), map);
        // The map is a window of its own, transient for the main window rather than a child
        // widget.
        QCOMPARE(sitemap->windowHandle()->transientParent(), m_main->windowHandle());
        QVERIFY(sitemap->isWindow());

        // Hidden but loaded, it only shows again where it was.
        sitemap->hide();
        // The width is put back before the second showing, so the check below shows that reshowing
        // a loaded map narrows nothing.
        m_main->setWidth(mainWindow.width());
        m_main->ShowSiteMap();
        QVERIFY(sitemap->isVisible());
        QCOMPARE(frameTwips(sitemap), map);
        QCOMPARE(m_main->Width(), mainWindow.width());
    }

    // A place kept on a screen that is no longer there brings the map back onto this one, beside the main window
    // as at the first start: not over the main window, where bringing it within reach put it.
    void storedProgramMapOffEveryScreenComesBackOntoTheScreen_data() {
        // Both stored places lie off the offscreen screen: one far left of it, the other beyond
        // its 12000 twips.
        QTest::addColumn<QString>("stored");
        QTest::newRow("far to the left") << "-300000|900|3000|4500";
        QTest::newRow("right of a wider screen") << "24000|450|2850|7800";
    }
    void storedProgramMapOffEveryScreenComesBackOntoTheScreen() {
        QFETCH(QString, stored);
        ShowOutcome(WriteSetting(SettingKeys::Sitemap(), stored));
        // A window from 60 with width 11700 ends at 11760 and leaves no room on the right. The
        // checks below need the map on the available screen, clear of the main window and starting
        // right after its frame's right edge, so the main window has to give up width.
        m_main->setLeft(60);
        m_main->setWidth(11700);
        m_main->ShowSiteMap();
        const QWidget* sitemap = Forms::find("frmSitemap");
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(sitemap->frameGeometry()));
        QVERIFY(!sitemap->frameGeometry().intersects(m_main->frameGeometry()));
        QCOMPARE(m_main->frameGeometry().right() + 1, sitemap->frameGeometry().left());
    }
};

QUORVEL_TEST_MAIN(TestMainWindowLayout)
#include "tst_mainwindowlayout.moc"
