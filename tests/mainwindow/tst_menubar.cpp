/*
 * Drives the main window's menu-bar form, frmToolbar, through a new MainWindowFixture for each
 * test function and checks what each menu entry and bar button does. menuBar() looks the loaded
 * form up by name and click() triggers one of its keyed actions, so both need a test that has
 * opened the main window first. The checks read the outcome back from panes, settings, the mouse
 * and update timers, and from seams that record opened documents, answered boxes and shown
 * windows. Data-driven tests map each row's key to the pane, setting or window that key should
 * reach.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/clsConnection.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowHandovers.h"
#include "mainwindow/frmToolbar.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbTimer.h"
#include "records/support/BoxAnswer.h"
#include "shared/CardParts.h"
#include "shared/TestMain.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#endif

namespace {
// The entries as the user sees them: each drop-down indented below its entry, check entries marked.
QStringList menuLines(const QList<QAction*>& actions, const QString& indent = QString()) {
    QStringList lines;
    for (const QAction* action : actions) {
        QString line = indent + action->text();
        // A check entry gets " [x]" or " [ ]" after its text, and an entry with any icon then gets
        // " (icon)", so a checked entry with an icon would read "text [x] (icon)".
        if (action->isCheckable())
            line += action->isChecked() ? " [x]" : " [ ]";
        if (!action->icon().isNull())
            line += " (icon)";
        lines << line;
        // A drop-down's entries follow right after their entry, four spaces deeper on each level,
        // so "    &Import (icon)" is followed by its two entries at eight spaces.
        if (action->menu())
            lines << menuLines(action->menu()->actions(), indent + "    ");
    }
    return lines;
}

} // namespace

namespace {
// The live-update window with live update left on.
class LiveUpdateDouble : public QWidget, public LiveUpdateWindow {
public:
    // Both answers are fixed at false, so the frmOnlineUpdate that onlineUpdate() registers with
    // this class reports live update on and no unload asked.
    bool liveUpdateDisabled() const override { return false; }
    bool unloadRequested() const override { return false; }
};
} // namespace

// Qt's test runner calls init before and cleanup after every test function and every data row, so
// each check starts from a new MainWindowFixture, and the old one is torn down before the next is
// built.
class TestMenuBar : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;

    // qobject_cast gives null when no frmToolbar is loaded, so menuBar() and click() only work
    // once the fixture has opened the main window; click() then triggers the action stored under
    // the key, as a menu choice would.
    static frmToolbar* menuBar() { return qobject_cast<frmToolbar*>(Forms::find("frmToolbar")); }
    static void click(const QString& key) { menuBar()->button(key)->trigger(); }

private slots:
    void init() { m_fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void menuAsTheUserSeesIt() {
        // Written before opening, so below the Statusbar entry reads [ ] while the other two check
        // entries read [x].
        ShowOutcome(WriteSetting(SettingKeys::StatusBar(), "False"));
        m_fixture->openLaidOut();
        QCOMPARE(menuLines(CardParts::part<QMenuBar>(menuBar(), "MenuBar")->actions()),
                 QStringList({
                     "&Bestand",
                     "    &Online-update... (icon)",
                     "    &Import (icon)",
                     "        &Excel... (icon)",
                     "        &Outlook... (icon)",
                     "    &Afsluiten... (icon)",
                     "&Beeld",
                     "    &Adreslijst [x]",
                     "    &Werkbalk [x]",
                     "    &Statusbar [ ]",
                     "&Extra",
                     "    &Instellingen (icon)",
                     "&Programmaoverzicht",
                     "&Help",
                     "    &Help-inhoud (icon)",
                     "    &Info... (icon)",
                 }));
        // The label names the address book by the global connection's sDB.
        QCOMPARE(CardParts::part<QLabel>(menuBar(), "lblDatabase")->text(), "Adresboek: " + g_clsConnection->sDB);
        QVERIFY(!menuBar()->menuIcons()->ListImage(33).isNull());
    }

    void noMenuIsBuiltWhileTheProgramQuits() {
        // Raised before the form loads: with the quit flag up the form builds no menu entries, and
        // button("EXIT") finds nothing.
        g_bAfsluiten = true;
        auto* bar = qobject_cast<frmToolbar*>(Forms::load("frmToolbar"));
        QVERIFY(CardParts::part<QMenuBar>(bar, "MenuBar")->actions().isEmpty());
        QVERIFY(!bar->button("EXIT"));
    }

    // Each row's key is the menu action's key, and the test also uses it to pick the pane and the
    // setting that entry toggles.
    void checkEntriesTogglePanesAndSettings_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Adreslijst") << "MENU";
        QTest::newRow("Werkbalk") << "TOOLBAR";
        QTest::newRow("Statusbar") << "STATUSBAR";
    }
    void checkEntriesTogglePanesAndSettings() {
        QFETCH(QString, key);
        mdiMain* main = m_fixture->openLaidOut();
        QWidget* pane = key == "MENU"      ? MainControls::picMenu(main)
                        : key == "TOOLBAR" ? MainControls::picToolbar(main)
                                           : MainControls::StatusBar(main);
        const SettingKey setting = key == "MENU"      ? SettingKeys::Menu()
                                   : key == "TOOLBAR" ? SettingKeys::ToolBar()
                                                      : SettingKeys::StatusBar();
        QVERIFY(pane->isVisible());

        // The first click unchecks the entry, hides the pane, writes "False" to the setting and
        // starts tTimerMouse; QTRY_VERIFY then waits until that timer has stopped on its own, so
        // the second click starts from a settled layout.
        click(key);
        QVERIFY(!menuBar()->button(key)->isChecked());
        QVERIFY(!pane->isVisible());
        QCOMPARE(ShowOutcome(ReadSetting(setting)), QString("False"));
        QVERIFY(MainControls::tTimerMouse(main)->isActive());
        QTRY_VERIFY(!MainControls::tTimerMouse(main)->isActive());

        // The second click reverses each effect of the first and writes "True".
        click(key);
        QVERIFY(pane->isVisible());
        QCOMPARE(ShowOutcome(ReadSetting(setting)), QString("True"));
        QVERIFY(MainControls::tTimerMouse(main)->isActive());
        // After the layout the pane fills the window again.
        QTRY_VERIFY(!MainControls::tTimerMouse(main)->isActive());
        QCOMPARE(MainWindowFixture::paneAndSplitterWidth(main), main->width());
    }

    void paneShownWithoutCheckMarkAfterAStartWithTheListOff() {
        // A stored "False" for the list does not hide the pane at start: the pane shows while its
        // entry stays unchecked.
        ShowOutcome(WriteSetting(SettingKeys::Menu(), "False"));
        mdiMain* main = m_fixture->openLaidOut();
        QVERIFY(MainControls::picMenu(main)->isVisible());
        QVERIFY(!menuBar()->button("MENU")->isChecked());
    }

    void closingAWindowOverThePaneShowsItAgain() {
        mdiMain* main = m_fixture->openLaidOut();
        click("MENU");
        QTRY_VERIFY(!MainControls::tTimerMouse(main)->isActive());
        // The list was hidden through the menu and the mouse timer has finished, so the shown
        // pane, the check mark and the running timer seen after this call come from the close
        // alone.
        menuBar()->closeMdiForm();
        QVERIFY(MainControls::picMenu(main)->isVisible());
        QVERIFY(menuBar()->button("MENU")->isChecked());
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::Menu())), QString("False")); // not written here
        QVERIFY(MainControls::tTimerMouse(main)->isActive());
    }

    void helpContents_data() {
        QTest::addColumn<bool>("present");
        QTest::newRow("no help document") << false;
        QTest::newRow("help document") << true;
    }
    void helpContents() {
        QFETCH(bool, present);
        // The document is looked for under this name in the fixture's application folder; for the
        // present row a file holding only a PDF header line is written so that it exists.
        const QString pdf = m_fixture->appFolder() + "QuorvelHelp.pdf";
        if (present) {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\n");
        }
        m_fixture->openLaidOut();
        // Without the document the user is told, in a box answered in its own loop.
        BoxAnswer answer(present ? QStringList() : QStringList{"OK"});
        click("HELPQUORVEL");
        // DesktopOpenerSeam records the paths handed to the desktop: the full pdf path when the
        // document exists, none otherwise; answered() then holds the prompt of each box answered,
        // here only the not-found message with that same path.
        QCOMPARE(DesktopOpenerSeam::opened(), present ? QStringList{pdf} : QStringList());
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.answered(), present ? QStringList() : QStringList{"Het helpbestand is niet gevonden: " + pdf});
    }

    void commandsOpenTheirWindows_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Instellingen") << "OPTIONS"
                                      << "frmConfig modal owner 'mdiMain'";
        QTest::newRow("Excel") << "IMPORTXLS"
                               << "frmImportXLS modal owner 'mdiMain'";
        QTest::newRow("Outlook") << "IMPORTOUTLOOK"
                                 << "frmImportOutlook modal owner 'mdiMain'";
        QTest::newRow("Info") << "ABOUT"
                              << "frmAbout modal owner 'mdiMain'";
        QTest::newRow("Programmaoverzicht") << "SITEMAP"
                                            << "frmSitemap modeless owner 'mdiMain'";
    }
    void commandsOpenTheirWindows() {
        QFETCH(QString, key);
        QFETCH(QString, shown);
        // The window name is the first word of the expected line, for example "frmSitemap" from
        // "frmSitemap modeless owner 'mdiMain'"; a plain QWidget factory is registered under it so
        // the command has a window to show.
        const QString name = shown.section(' ', 0, 0);
        Forms::registerForm(name, [] { return new QWidget; });
        m_fixture->openLaidOut();
        // Cleared after opening, so only what the click shows is compared: one line naming the
        // window, modal or modeless, and its owner.
        ShowSeam::clear();
        click(key);
        QCOMPARE(MainWindowFixture::shownWindows(), QStringList{shown});
    }

    void onlineUpdate_data() {
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("on") << "False" << true;
        // Switched off, the window is loaded all the same: it tells the user so.
        QTest::newRow("switched off") << "True" << true;
    }
    void onlineUpdate() {
        QFETCH(QString, disabled);
        QFETCH(bool, loaded);
        // Registered before opening, so the window that the update timer loads is a
        // LiveUpdateDouble.
        Forms::registerForm("frmOnlineUpdate", [] { return new LiveUpdateDouble; });
        ShowOutcome(WriteSetting(SettingKeys::DisableLiveUpdate(), disabled));
        mdiMain* main = m_fixture->openLaidOut();
        // The program map's node does what the menu entry does: it calls the click with the entry.
        QVERIFY(QMetaObject::invokeMethod(menuBar(), "MenuBar_ButtonClick", Q_ARG(int, 0),
                                          Q_ARG(QAction*, menuBar()->button("UPDATE"))));
        // The call only starts TimerUpdate; the window is looked up once the timer has fired and
        // stopped, which QTRY_VERIFY waits for.
        QVERIFY(MainControls::TimerUpdate(main)->isActive());
        QTRY_VERIFY(!MainControls::TimerUpdate(main)->isActive());
        QCOMPARE(Forms::find("frmOnlineUpdate") != nullptr, loaded);
    }

    void barButtonStaysDisabledWhileItsModalWindowIsOpen() {
        Forms::registerForm("frmConfig", [] { return new QDialog; });
        // With recording switched off the click really shows frmConfig, which the checks below
        // need to find visible and modal.
        ShowSeam::setRecording(false);
        mdiMain* main = m_fixture->openLaidOut();
        // Button 1 of the bar opens frmConfig, as the checks inside the lambda show.
        ZirbButton* button = MainControls::cmdToolbar(main).at(1);
        bool checked = false;
        // Queued before the click, the single shot fires inside the event loop the modal window
        // runs, while mouseClick has not yet returned. A failing QVERIFY in it only leaves the
        // lambda, so checked stays false and the QVERIFY after the click reports it. Closing the
        // dialog lets the click return.
        QTimer::singleShot(0, main, [&] {
            QWidget* config = Forms::find("frmConfig");
            QVERIFY(config && config->isVisible() && config->isModal());
            QVERIFY(config->isWindow());
            QCOMPARE(config->windowHandle()->transientParent(), main->windowHandle());
            QVERIFY(!button->isEnabled());
            checked = true;
            config->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(checked);
        // Enabled again only once the modal window has closed.
        QVERIFY(button->isEnabled());
    }

    void barButtonOfAWindowNotThereYetOpensNothing() {
        mdiMain* main = m_fixture->openLaidOut();
        ShowSeam::clear();
        // A library that gives no window of that name.
        Forms::registerForm("frmActielijst", []() -> QWidget* { return nullptr; });
        // Button 4 asks for frmActielijst; with the factory giving null nothing is shown and the
        // button is not left disabled.
        QTest::mouseClick(MainControls::cmdToolbar(main).at(4), Qt::LeftButton);
        QVERIFY(MainWindowFixture::shownWindows().isEmpty());
        QVERIFY(MainControls::cmdToolbar(main).at(4)->isEnabled());
    }
};

QUORVEL_TEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
