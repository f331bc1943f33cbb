/*
 * Drives the settings dialog frmConfig end to end over the real main window, through ConfigFixture
 * and the program's own buttons, menus and program-map functions. Each test function, and each
 * data row of a data-driven one, gets a new fixture from init and loses it in cleanup. The
 * tabState helper takes one snapshot of the tab strip and of which page frame shows, so tests
 * compare expected and actual layouts in a few checks. MessageBoxSeam and BoxRoads script the
 * answers to message boxes and record which boxes came up. Some tests set program-wide globals and
 * g_clsConfig members and set them back at their end.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/QueryRows.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "core/mdlText.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/RightsWatch.h"
#include "framework/ShowOutcome.h"
#include "mainwindow/SitemapActions.h"
#include "mainwindow/frmToolbar.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "records/frmAdres.h"
#include "records/support/CardFixture.h"
#include "shared/BoxRoads.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#endif

namespace {
// One snapshot of the dialog's pages: tab keys in tab order, captions at the same positions, the
// keys of disabled tabs, the selected key, and the names of the shown page frames run together.
struct TabState {
    QStringList keys;
    QStringList captions;
    QStringList disabled;
    QString selected;
    QString shownFrame;
};

// Reads the open dialog's tab strip and frames, so it needs a dialog open. shownFrame holds each
// frame that is not hidden, with no separator: with only fraDocument shown it is "fraDocument",
// and two shown frames give a joined string that matches no single name.
TabState tabState() {
    TabState state;
    TabStrip* tabs = ConfigFixture::tabs();
    for (int i = 0; i < tabs->count(); ++i) {
        const QString key = tabs->keyAt(i);
        state.keys << key;
        state.captions << tabs->tabText(i);
        // Disabled tabs are listed by key in tab order, so a test compares them as one list.
        if (!tabs->isKeyEnabled(key))
            state.disabled << key;
    }
    state.selected = tabs->selectedKey();
    // Seven frames for eight keys; a tab whose frame is not listed here adds nothing to
    // shownFrame.
    for (const char* name : {"fraAlgemeen", "fraDocument", "fraExtraVelden", "fraGebruiker", "fraVertaling",
                             "fraVeldindeling", "fraDatabase"}) {
        if (!ConfigFixture::control<QFrame>(name)->isHidden())
            state.shownFrame += QLatin1String(name);
    }
    return state;
}

// The administrator's full tab order, used both as expected keys and as the wait condition in the
// rights-watch test.
const QStringList kAllKeys = {"Algemeen",   "Documenten", "Agenda",       "ExtraVelden",
                              "Gebruikers", "Vertaling",  "Veldindeling", "Database"};
} // namespace

// The settings dialog as a whole over the real main window: which tabs which user gets, which page each caller
// opens, the main window kept from input while it is open, and what the dialog hands back when it closes.
class TestFrmConfig : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigFixture> m_fixture;

    // The user adds a number field on the page "Extra velden" of the shown dialog.
    static void addExtraField(const QString& name) {
        // A failed QVERIFY or QCOMPARE in this static helper returns only from the helper; the
        // calling test goes on after it.
        QVERIFY(ConfigFixture::showDialog());
        ConfigFixture::clickTab("ExtraVelden");
        ConfigFixture::control<ZirbText>("txtVeldnaam")->setText(name);
        auto* type = ConfigFixture::control<ZirbDrop>("cmbVeldtype");
        // Both the shown text and the record index are set directly, without opening the drop's
        // list.
        type->setText("Numeriek");
        type->setRecordIndex("4");
        ConfigFixture::click(ConfigFixture::control<ZirbButton>("cmdNewExtraVeld"));
        // No message box means the new field was taken without a complaint.
        QCOMPARE(ConfigFixture::boxes(), QStringList());
    }
    // The user deletes the row of the text on the page "Vertaling" of the shown dialog, answering Ja.
    static void deleteTextRow(const QString& text) {
        QVERIFY(ConfigFixture::showDialog());
        ConfigFixture::clickTab("Vertaling");
        auto* grid = ConfigFixture::control<FlexGrid>("Grid_Vertaling");
        // Searches from the first non-fixed row and stops at the first match in column 1; row
        // stays -1 when the text is absent, and the text itself becomes the failure message.
        int row = -1;
        for (int r = grid->fixedRows(); r < grid->rows() && row < 0; ++r)
            if (grid->textMatrix(r, 1) == text)
                row = r;
        QVERIFY2(row >= 0, qPrintable(text));
        // Current row, column 1 and top row are set the way a user's click would leave them before
        // the delete button is pressed.
        grid->setRow(row);
        grid->setCol(1);
        grid->setTopRow(row);
        // The answer is scripted before the click so the confirmation box gets Ja; exactly one box
        // must come up. Clearing afterwards keeps this step's box out of the caller's later check
        // of boxes().
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        ConfigFixture::click(ConfigFixture::control<ZirbButton>("cmdDeleteRow"));
        QCOMPARE(ConfigFixture::boxes().size(), 1);
        MessageBoxSeam::clear();
    }

private slots:
    // A fresh fixture per test function and data row, so no dialog, user or database change
    // carries over.
    void init() { m_fixture = std::make_unique<ConfigFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // Administrators get all eight tabs, and in private use "Gebruikers" is shown but disabled;
    // users who are no administrator get three tabs and start on "Documenten" whatever the
    // business flag is.
    void tabsFollowTheUsersRights_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("business");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QString>("selected");
        QTest::newRow("administrator, business use") << true << true << kAllKeys << QStringList() << "Algemeen";
        QTest::newRow("administrator, private use")
            << true << false << kAllKeys << QStringList{"Gebruikers"} << "Algemeen";
        QTest::newRow("user, business use")
            << false << true << QStringList{"Documenten", "Agenda", "Database"} << QStringList() << "Documenten";
        QTest::newRow("user, private use")
            << false << false << QStringList{"Documenten", "Agenda", "Database"} << QStringList() << "Documenten";
    }
    // Checks, in order: the dialog opens modally owned by mdiMain with its title and the main
    // window disabled, the tab layout, captions and icons, and finally that closing re-enables the
    // main window without any message box.
    void tabsFollowTheUsersRights() {
        QFETCH(bool, admin);
        QFETCH(bool, business);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, disabled);
        QFETCH(QString, selected);
        m_fixture->setUser(admin, business);
        frmConfig* config = m_fixture->openFromButton();
        QVERIFY(config);
        QCOMPARE(MainWindowFixture::shownWindows(), QStringList{"frmConfig modal owner 'mdiMain'"});
        QCOMPARE(config->windowTitle(), QString("Instellingen"));
        QVERIFY(!m_fixture->main()->isEnabled());

        const TabState state = tabState();
        QCOMPARE(state.keys, keys);
        QCOMPARE(state.disabled, disabled);
        QCOMPARE(state.selected, selected);
        // Holds because the data rows select only "Algemeen" or "Documenten".
        QCOMPARE(state.shownFrame, selected == "Algemeen" ? QString("fraAlgemeen") : QString("fraDocument"));
        const QHash<QString, QString> captions = {{"Algemeen", "Algemeen"},
                                                  {"Documenten", "Documenten (Word)"},
                                                  {"Agenda", "Agenda"},
                                                  {"ExtraVelden", "Extra velden"},
                                                  {"Gebruikers", "Gebruikers"},
                                                  {"Vertaling", "Vertaling"},
                                                  {"Veldindeling", "Adressenlijst"},
                                                  {"Database", "Adresboek"}};
        // Captions are looked up by key, e.g. key "Veldindeling" must read "Adressenlijst" and
        // "Database" must read "Adresboek"; every tab must carry an icon.
        for (int i = 0; i < keys.size(); ++i) {
            QCOMPARE(state.captions.at(i), captions.value(keys.at(i)));
            QVERIFY2(!ConfigFixture::tabs()->tabIcon(i).isNull(), qPrintable(keys.at(i)));
        }
        // The page selected at loading was loaded: a user's first page shows the salutations.
        if (!admin)
            QCOMPARE(ConfigFixture::control<QTreeWidget>("lvAanhef")->topLevelItemCount(), 6);

        QVERIFY(ConfigFixture::close());
        QVERIFY(m_fixture->main()->isEnabled());
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
    }

    // An administrator made or unmade on another workstation while the dialog is open gets or loses the
    // administrator's pages within a few seconds; the page shown stays where it stays, and a page gone makes way for
    // the first one left.
    void anAdministratorMadeOrUnmadeElsewhereGetsOrLosesThePages() {
        // A user who is no administrator, in business use, so "Gebruikers" will be enabled once
        // the pages arrive.
        m_fixture->setUser(false, true);
        QVERIFY(m_fixture->openFromButton());
        QVERIFY(ConfigFixture::showDialog());
        const QStringList usersKeys{"Documenten", "Agenda", "Database"};
        QCOMPARE(tabState().keys, usersKeys);
        // A second connection to the same database file changes the rights as another workstation
        // would, outside the dialog's own connection.
        Connection other; // an administrator's workstation
        QVERIFY(other.open(m_fixture->db().path()));
        // Five read-again intervals of the rights watch give the change time to be seen.
        constexpr int kFewSeconds = 5 * RightsWatch::kReadAgainMs;

        // qWaitFor keeps polling tabState() until the keys equal all eight or the time runs out;
        // the lambda captures nothing since kAllKeys lives at namespace level.
        QVERIFY(other.execute("UPDATE tblGebruiker SET Admin=-1 WHERE Gebruikersnaam='Admin'"));
        QVERIFY(QTest::qWaitFor([] { return tabState().keys == kAllKeys; }, kFewSeconds));
        TabState state = tabState();
        // The selection stays on "Documenten" even though new tabs were put before it, and nothing
        // is disabled in business use.
        QCOMPARE(state.selected, QString("Documenten"));
        QCOMPARE(state.shownFrame, QString("fraDocument"));
        QCOMPARE(state.disabled, QStringList());
        saveScreenshot(ConfigFixture::dialog(), "frmConfig_made_administrator.png");

        // "Gebruikers" is selected first so that the page taken away is the one showing;
        // afterwards "Documenten", the first page left, must be selected with its frame shown.
        ConfigFixture::clickTab("Gebruikers");
        QVERIFY(other.execute("UPDATE tblGebruiker SET Admin=0 WHERE Gebruikersnaam='Admin'"));
        QVERIFY(QTest::qWaitFor([&] { return tabState().keys == usersKeys; }, kFewSeconds));
        state = tabState();
        QCOMPARE(state.selected, QString("Documenten"));
        QCOMPARE(state.shownFrame, QString("fraDocument"));
        QVERIFY(ConfigFixture::close());
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
    }

    // Each row names who opens the dialog, the caller, and the page it must select; an empty page
    // means no dialog may open.
    void callersOpenTheirPage_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("page");
        QTest::newRow("button bar") << true << "button 1"
                                    << "Algemeen";
        QTest::newRow("menu OPTIONS") << true << "OPTIONS"
                                      << "Algemeen";
        QTest::newRow("list popup") << true << "Veldindeling"
                                    << "Veldindeling";
        // Not offered to a user who is no administrator; reached all the same, it says who can and opens nothing.
        QTest::newRow("list popup, user") << false << "Veldindeling"
                                          << "";
        // The program map's functions.
        const QList<QPair<QString, QString>> map = {
            {"Instellingen_Algemeen", "Algemeen"},       {"Instellingen_Documenten", "Documenten"},
            {"Instellingen_ExtraVelden", "ExtraVelden"}, {"Instellingen_Gebruikers", "Gebruikers"},
            {"Instellingen_Vertaling", "Vertaling"},     {"Instellingen_Schermindeling", "Veldindeling"},
            {"Instellingen_Adresboek", "Database"}};
        // One row per program-map function, tagged with the function's name.
        for (const auto& [tag, key] : map)
            QTest::newRow(qPrintable(tag)) << true << tag << key;
        // For a user who is no administrator, "Instellingen_Adresboek" still reaches "Database",
        // while "Instellingen_Vertaling" falls back to "Documenten".
        QTest::newRow("Instellingen_Adresboek, user") << false << "Instellingen_Adresboek"
                                                      << "Database";
        QTest::newRow("Instellingen_Vertaling, user") << false << "Instellingen_Vertaling"
                                                      << "Documenten";
    }
    void callersOpenTheirPage() {
        QFETCH(bool, admin);
        QFETCH(QString, caller);
        QFETCH(QString, page);
        m_fixture->setUser(admin, true);
        mdiMain* main = m_fixture->main();
        // Four ways in: the toolbar button, the OPTIONS menu button, the list's "Veldindeling"
        // action, and any other caller run as a program-map function.
        if (caller == "button 1") {
            main->cmdToolbar_Click(1);
        } else if (caller == "OPTIONS") {
            auto* toolbar = qobject_cast<frmToolbar*>(Forms::find("frmToolbar"));
            toolbar->MenuBar_ButtonClick(0, toolbar->button("OPTIONS"));
        } else if (caller == "Veldindeling") {
            MainControls::mnuVeldindeling(main)->trigger();
        } else {
            SitemapActions::run(caller);
        }
        frmConfig* config = ConfigFixture::dialog();
        // No page expected: no dialog, no shown window and the main window still enabled.
        if (page.isEmpty()) {
            QVERIFY(!config);
            QCOMPARE(MainWindowFixture::shownWindows(), QStringList());
            QVERIFY(main->isEnabled());
            return;
        }
        QVERIFY(config);
        QCOMPARE(MainWindowFixture::shownWindows(), QStringList{"frmConfig modal owner 'mdiMain'"});
        const TabState state = tabState();
        QCOMPARE(state.selected, page);
        // The expected frame is derived from the key: "Documenten" gives fraDocument, "Gebruikers"
        // fraGebruiker, "Database" fraDatabase, and any other key "fra" plus the key, e.g.
        // "Veldindeling" gives fraVeldindeling.
        QCOMPARE(state.shownFrame, config
                                       ->findChild<QFrame*>(page == "Documenten"   ? "fraDocument"
                                                            : page == "Gebruikers" ? "fraGebruiker"
                                                            : page == "Database"   ? "fraDatabase"
                                                                                   : "fra" + page)
                                       ->objectName());
        QVERIFY(!main->isEnabled());
        QVERIFY(ConfigFixture::close());
        QVERIFY(main->isEnabled());
    }

    // The checks run from a zero-time timer because cmdToolbar_Click does not return while the
    // dialog is open: the timer fires inside the dialog's event loop, and the Esc sent there ends
    // it so the click returns. A failed QVERIFY inside the lambda returns only from the lambda,
    // which leaves checked false for the check after the click.
    void shownModallyOverTheMainWindow() {
        ShowSeam::setRecording(false);
        mdiMain* main = m_fixture->main();
        bool checked = false;
        QTimer::singleShot(0, main, [&] {
            frmConfig* config = ConfigFixture::dialog();
            QVERIFY(config && config->isVisible() && config->isModal());
            // The dialog has no parent widget, yet its native window is transient for the main
            // window's.
            QVERIFY(!config->parentWidget());
            QCOMPARE(config->windowHandle()->transientParent(), main->windowHandle());
            QVERIFY(!main->isEnabled());
            checked = true;
            // Esc closes it, through the window framework's keys.
            QTest::keyClick(config, Qt::Key_Escape);
        });
        main->cmdToolbar_Click(1);
        QVERIFY(checked);
        QVERIFY(!ConfigFixture::dialog());
        QVERIFY(main->isEnabled());
    }

    // Double-clicking a cell in the list opens an address card; QTRY waits until the form exists
    // and has loaded.
    void openAddressCardIsClosed() {
        mdiMain* main = m_fixture->main();
        ListDriver::doubleClickCell(main, 2, 3);
        QTRY_VERIFY(Forms::find("frmAdres"));
        // The card has read its address, as the user sees it: untouched, it closes without a question.
        QTRY_VERIFY(CardFixture::loaded(qobject_cast<frmAdres*>(Forms::find("frmAdres"))));
        // Opening the settings must close the untouched card without any message box.
        QVERIFY(m_fixture->openFromButton());
        QCOMPARE(ConfigFixture::boxes(), QStringList());
        QVERIFY(!Forms::find("frmAdres"));
    }

    // "Instellingen" on the button bar closes the card only after the question about its typing, as the list's
    // "Nieuw" and "Open adres" ask: "Ja" saves it, "Nee" lets it go, "Annuleren" (and Esc) keeps it and the settings
    // stay closed.
    void settingsButtonAsksAboutTheCardsTyping_data() {
        // "stored" is the Titel read back from the database, "opened" whether the settings dialog
        // came up.
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("stored"); // Titel afterwards
        QTest::addColumn<bool>("opened");
        // Return and Space both take Ja and save "Dr."; Nee saves nothing and still opens;
        // Annuleren and Esc keep the card and open nothing.
        QTest::newRow("Return: Ja") << "Return"
                                    << "Dr." << true;
        QTest::newRow("Space: Ja") << "Space"
                                   << "Dr." << true;
        QTest::newRow("Nee") << "Nee"
                             << "" << true;
        QTest::newRow("Annuleren") << "Annuleren"
                                   << "" << false;
        QTest::newRow("Esc") << "Esc"
                             << "" << false;
    }
    void settingsButtonAsksAboutTheCardsTyping() {
        QFETCH(QString, road);
        QFETCH(QString, stored);
        QFETCH(bool, opened);
        mdiMain* main = m_fixture->main();
        ListDriver::doubleClickCell(main, 4, 3);
        QTRY_VERIFY(Forms::find("frmAdres"));
        auto* card = qobject_cast<frmAdres*>(Forms::find("frmAdres"));
        QTRY_VERIFY(CardFixture::loaded(card));
        // The card's key is taken before anything else so the row can be read back after the card
        // is gone.
        const qint64 key = card->currentKey().value;
        QVERIFY(key > 0);
        // Titel is cleared first, so an empty string read back afterwards shows nothing was saved.
        QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET Titel=NULL WHERE AdresID=?", {Variant(key)}));
        CardFixture::typeKeys(CardParts::part<ZirbText>(card, "Titel"), "Dr.");
        // value(1) gives a null pointer when there is no button 1, hence the check.
        ZirbButton* settings = MainControls::cmdToolbar(main).value(1);
        QVERIFY(settings);
        {
            // A screenshot is kept only for the Annuleren row. The block ends the BoxRoads before
            // the checks below; exactly one box, the question about saving changes, must have been
            // answered.
            BoxRoads answer({road}, road == "Annuleren" ? "mdiMain_instellingen_wijzigingen.png" : QString());
            QTest::mouseClick(settings, Qt::LeftButton, {}, settings->rect().center());
            QTRY_VERIFY(answer.done());
            QCOMPARE(answer.answered(), QStringList{g_sMsgWijzigingenOpslaan});
        }
        // Opening the dialog and closing the card go together: either both happened or neither.
        QCOMPARE(ConfigFixture::dialog() != nullptr, opened);
        QCOMPARE(Forms::find("frmAdres") == nullptr, opened);
        QCOMPARE(readRows(&m_fixture->db(), "SELECT Titel FROM tblAdres WHERE AdresID=?", {Variant(key)})
                     .rows.first()
                     .first()
                     .toString(),
                 stored);
        // When the settings stayed closed, the card still holds the typed text.
        if (!opened)
            QCOMPARE(CardParts::part<ZirbText>(card, "Titel")->text(), QString("Dr."));
    }

    // Esc, "Sluiten" and the close box ask about what was typed on the page "Algemeen", as its "Annuleren" does:
    // "Ja" saves and closes, "Nee" closes without it, "Annuleren" keeps the dialog with the typing.
    void closingAsksAboutTypedSettings_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("stored"); // the days ahead afterwards
        QTest::addColumn<bool>("closed");
        // Each way of closing is tried with Return (saves 12), Nee (keeps 6) and Esc (keeps the
        // dialog); the Sluiten button also gets Annuleren and Space.
        for (const QString way : {"Esc", "Sluiten", "close box"}) {
            QTest::addRow("%s, Return", qPrintable(way)) << way << "Return"
                                                         << "12" << true;
            QTest::addRow("%s, Nee", qPrintable(way)) << way << "Nee"
                                                      << "6" << true;
            QTest::addRow("%s, Esc", qPrintable(way)) << way << "Esc"
                                                      << "6" << false;
        }
        QTest::addRow("Sluiten, Annuleren") << "Sluiten"
                                            << "Annuleren"
                                            << "6" << false;
        QTest::addRow("Sluiten, Space") << "Sluiten"
                                        << "Space"
                                        << "12" << true;
    }
    void closingAsksAboutTypedSettings() {
        QFETCH(QString, way);
        QFETCH(QString, road);
        QFETCH(QString, stored);
        QFETCH(bool, closed);
        m_fixture->setUser(true, true);
        // The stored value is set to 6 so the typed 12 is a change and the value read back tells
        // which answer won.
        QVERIFY(m_fixture->db().execute("UPDATE tblSystem SET Waarde='6' WHERE Item='OUTLOOKMELDINGVOORAF'"));
        QVERIFY(m_fixture->openPage("Algemeen"));
        frmConfig* config = ConfigFixture::dialog();
        auto* days = ConfigFixture::control<ZirbText>("MeldingDagenVooraf");
        QCOMPARE(days->text(), QString("6"));
        // Esc goes to the text field's own input, "Sluiten" is the cmdClose button, and the close
        // box is QWidget::close, which sends the window's close event.
        const auto close = [&] {
            if (way == "Esc")
                QTest::keyClick(days->txtInput(), Qt::Key_Escape);
            else if (way == "Sluiten")
                ConfigFixture::click(ConfigFixture::control<ZirbButton>("cmdClose"));
            else
                config->close();
        };
        // Focus and select-all make the typed "12" replace "6" instead of adding to it.
        days->txtInput()->setFocus();
        days->txtInput()->selectAll();
        QTest::keyClicks(days->txtInput(), "12");
        {
            BoxRoads answer({road},
                            way == "Sluiten" && road == "Annuleren" ? "frmConfig_sluiten_wijzigingen.png" : QString());
            close();
            QTRY_VERIFY(answer.done());
            QCOMPARE(answer.answered(), QStringList{g_sMsgWijzigingenOpslaan});
        }
        // QTRY because the dialog may go away only after the box has been answered.
        QTRY_COMPARE(ConfigFixture::dialog() == nullptr, closed);
        QCOMPARE(readRows(&m_fixture->db(), "SELECT Waarde FROM tblSystem WHERE Item='OUTLOOKMELDINGVOORAF'")
                     .rows.first()
                     .first()
                     .toString(),
                 stored);
        // Only the rows that keep the dialog go on: the typing is still there, and once saved a
        // close must ask nothing.
        if (closed)
            return;
        QCOMPARE(days->text(), QString("12"));
        // Saved, the dialog closes without a question.
        MessageBoxSeam::clear();
        ConfigFixture::click(ConfigFixture::control<ZirbButton>("cmdSave"));
        close();
        QTRY_VERIFY(!ConfigFixture::dialog());
        QCOMPARE(ConfigFixture::boxes(), QStringList());
    }

    // Each row names the change made while the dialog is open and what the main window must show
    // after it closes: enabled or not, salutations and selection columns reloaded, list reloaded,
    // card kept, the translation of "Adressen", and any message box.
    void handBack_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("mainEnabled");
        QTest::addColumn<bool>("salutationsReloaded");
        QTest::addColumn<bool>("listReloaded");
        QTest::addColumn<bool>("cardStays");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("no change") << "" << true << true << true << true << "Adressen" << QStringList();
        QTest::newRow("extra fields") << "extra fields" << true << true << true << false << "Adressen" << QStringList();
        QTest::newRow("translation") << "translation" << true << true << true << true << "Adresses" << QStringList();
        // When quitting, nothing is reloaded and the main window stays disabled.
        QTest::newRow("quitting") << "quitting" << false << false << false << true << "Adressen" << QStringList();
        // The user's language was removed meanwhile: Dutch, told once in the program's words.
        QTest::newRow("language removed")
            << "failing step" << true << true << true << true << "Adresses"
            << QStringList{ConfigFixture::boxText("Melding", g_sMsgTaalVervallen + " XX", Vb::Exclamation)};
    }
    void handBack() {
        QFETCH(QString, change);
        QFETCH(bool, mainEnabled);
        QFETCH(bool, salutationsReloaded);
        QFETCH(bool, listReloaded);
        QFETCH(bool, cardStays);
        QFETCH(QString, translation);
        QFETCH(QStringList, boxes);
        mdiMain* main = m_fixture->main();
        Connection& db = m_fixture->db();
        // Emptied and hidden beforehand so that a reload shows itself by filling them and showing
        // the menu again.
        g_aAanhef.clear();
        g_aSelectieVelden.clear();
        MainControls::picMenu(main)->hide();
        // The list stands on a later row; given back, it starts from the top.
        ListDriver::clickCell(main, 6, 3);
        QCOMPARE(ListDriver::grid(main)->row(), 6);
        frmConfig* config = m_fixture->openFromButton();
        QVERIFY(config);
        // Eight addresses now; the address added below makes nine, which only a reload of the list
        // shows.
        QCOMPARE(MainControls::AdresZirbFlexPager(main)->recordCount(), 8);
        // Translation on once the dialog stands, so that its own texts need not go into the table.
        g_bVertalen = true;
        QVERIFY(ShowOutcome(g_clsConfig->LoadVertaling()));

        // Meanwhile, elsewhere: a salutation, a selection column, an address, a translation; and a card loaded.
        QVERIFY(db.execute("INSERT INTO tblAanhef(Aanhef,Waarde,Aanheftekst)VALUES('D','Dokter','Geachte dokter')"));
        QVERIFY(db.execute("ALTER TABLE tblAdres ADD Nieuwsbrief nvarchar(5) NULL"));
        ListDriver::addAddress(db, 100000099, "Zuivelhandel Van Dijk", "Gouda");
        // Before the table changes, the word translates to itself; afterwards only a reload of the
        // translations gives "Adresses".
        QCOMPARE(TranslateWord("Adressen"), QString("Adressen"));
        QVERIFY(db.execute("UPDATE tblTekst SET NL='Adresses' WHERE Standaard='Adressen'"));
        // A card is loaded so the extra-fields row can show it closed by the hand-back.
        QVERIFY(Forms::load("frmAdres"));

        if (change == "extra fields")
            addExtraField("Klantnummer");
        // Deleting the row of "Plaats" counts as a change on the page "Vertaling".
        if (change == "translation" || change == "failing step")
            deleteTextRow("Plaats");
        if (change == "quitting")
            g_bAfsluiten = true;
        // An unknown language makes the hand-back's language step fail; the expected box ends with
        // " XX", yet the translation still reloads.
        if (change == "failing step")
            g_clsConfig->sLanguage = "XX";
        QVERIFY(ConfigFixture::close());

        QCOMPARE(main->isEnabled(), mainEnabled);
        // Eight salutations and the new column "Nieuwsbrief" are there only after a reload, since
        // both lists were emptied at the start.
        QCOMPARE(g_aAanhef.size() == 8, salutationsReloaded);
        QCOMPARE(g_aSelectieVelden.contains(Variant("Nieuwsbrief")), salutationsReloaded);
        QCOMPARE(MainControls::AdresZirbFlexPager(main)->recordCount() == 9, listReloaded);
        QCOMPARE(ListDriver::grid(main)->row(), listReloaded ? 2 : 6);
        QCOMPARE(!MainControls::picMenu(main)->isHidden(), salutationsReloaded);
        QCOMPARE(Forms::find("frmAdres") != nullptr, cardStays);
        QCOMPARE(TranslateWord("Adressen"), translation);
        QCOMPARE(ConfigFixture::boxes(), boxes);
        // Program-wide flags and the language are set back so later tests start from the usual
        // values.
        g_bAfsluiten = false;
        g_bVertalen = false;
        g_clsConfig->sLanguage = "NL";
    }

    // "talen" is the language list the dialog is given, "texts" the expected row count of
    // tblTekst, and "columns" the grid's header cells.
    void translationPageShowsTheTable_data() {
        QTest::addColumn<QString>("talen");
        QTest::addColumn<int>("texts"); // -1: every text of the table as made
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("as made") << "NL,DLD,ENG" << -1 << QStringList{"ID_Taal", "Standaard", "NL", "DLD", "ENG"};
        // A code with no column ("FRA"), one joined to other text ("ENG;DROP TABLE tblAdres") and
        // an empty one are left out; only codes that are columns show, so DLD still appears and
        // ENG does not.
        QTest::newRow("a code that is no column, and one that is no code")
            << "NL,FRA,ENG;DROP TABLE tblAdres,,DLD" << -1 << QStringList{"ID_Taal", "Standaard", "NL", "DLD"};
        QTest::newRow("no texts") << "NL" << 0 << QStringList{"ID_Taal", "Standaard", "NL"};
    }
    void translationPageShowsTheTable() {
        QFETCH(QString, talen);
        QFETCH(int, texts);
        QFETCH(QStringList, columns);
        Connection& db = m_fixture->db();
        if (texts == 0)
            QVERIFY(db.execute("DELETE FROM tblTekst"));
        // -1 is replaced by the real count of the table as made.
        if (texts < 0)
            texts = int(db.scalar("SELECT COUNT(*) FROM tblTekst").toLong());
        // A table as made holds more than ten texts, so a count of 1 or so would point at the
        // wrong table.
        QVERIFY(texts > 10 || texts == 0);
        // Set before the dialog opens, and set back to the usual list at the end.
        g_clsConfig->Talen = talen;
        m_fixture->setUser(true, true);
        QVERIFY(m_fixture->openFromButton());
        ConfigFixture::tabs()->selectKey("Vertaling");
        FlexGrid* grid = ConfigFixture::control<FlexGrid>("Grid_Vertaling");
        QStringList shownColumns;
        for (int c = 0; c < grid->cols(); ++c)
            shownColumns << grid->textMatrix(0, c);
        QCOMPARE(shownColumns, columns);
        // Two rows more than texts, with at least one text row even when the table is empty: 0
        // texts give 3 rows, 40 texts give 42.
        QCOMPARE(grid->rows(), qMax(texts, 1) + 2);
        QCOMPARE(ConfigFixture::control<QLabel>("lblRecords")->text(), QString::number(texts));
        // tblAdres still has rows after the page read the list with "DROP TABLE" in it.
        QVERIFY(db.scalar("SELECT COUNT(*) FROM tblAdres").toLong() > 0);
        // The grid's column widths are kept when the dialog closes.
        grid->setColWidth(1, 4515);
        QVERIFY(ConfigFixture::close());
        QVERIFY(m_fixture->program().storedSettings().contains("Grid_Vertaling_/Col_1=4515"));
        g_clsConfig->Talen = "NL,DLD,ENG";
    }

    void picturesOfThePages_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("business");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("file");
        QTest::newRow("Algemeen") << true << true << "Algemeen"
                                  << "frmConfig_Algemeen.png";
        QTest::newRow("Documenten") << true << true << "Documenten"
                                    << "frmConfig_Documenten.png";
        QTest::newRow("Gebruikers") << true << true << "Gebruikers"
                                    << "frmConfig_Gebruikers.png";
        QTest::newRow("user") << false << true << "Documenten"
                              << "frmConfig_gebruiker.png";
        // Private use: the tab "Gebruikers" cannot be chosen, and still reads.
        QTest::newRow("private use") << true << false << "Algemeen"
                                     << "frmConfig_prive.png";
    }
    void picturesOfThePages() {
        QFETCH(bool, admin);
        QFETCH(bool, business);
        QFETCH(QString, page);
        QFETCH(QString, file);
        Connection& db = m_fixture->db();
        // Three users who are no administrator give the "Gebruikers" page a list to show.
        for (const char* name : {"Jan de Vries", "Petra Jansen", "Receptie"})
            QVERIFY(db.execute("INSERT INTO tblGebruiker(Gebruikersnaam,Wachtwoord,Admin,Toevoegen,Bewerken,"
                               "Verwijderen)VALUES(?,'',0,-1,-1,0)",
                               {Variant(name)}));
        // Empty template files in the template folder give the "Documenten" page files to show.
        for (const char* name :
             {"Offerte.dotx", "Brief relatie.dotx", "Herinnering betaling.dotx", "Uitnodiging.dotx"}) {
            QFile template_(g_clsConfig->TemplatePad + name);
            QVERIFY(template_.open(QIODevice::WriteOnly));
        }
        m_fixture->setUser(admin, business);
        frmConfig* config = m_fixture->openFromButton();
        QVERIFY(config);
        ConfigFixture::tabs()->selectKey(page);
        if (page == "Gebruikers") {
            // Row 0 of the user list is "Jan de Vries", whose name then shows in the details.
            ConfigFixture::control<QListWidget>("lstUser")->setCurrentRow(0);
            QCOMPARE(ConfigFixture::control<ZirbText>("Gebruikersnaam")->text(), QString("Jan de Vries"));
        }
        // The dialog is shown before the picture is taken so it has its real size and paint.
        QVERIFY(ConfigFixture::showDialog());
        QVERIFY(saveScreenshot(config, file));
        // The rights' check boxes are whole, not cut at the right.
        for (QCheckBox* box : config->findChildren<QCheckBox*>())
            if (box->isVisible())
                QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->objectName()));
        if (!business) {
            // The caption of the tab that cannot be chosen is dark enough to read on its tab.
            TabStrip* tabs = ConfigFixture::tabs();
            const int tab = tabs->indexOfKey("Gebruikers");
            QVERIFY(!tabs->isTabEnabled(tab));
            const QImage strip = tabs->grab().toImage();
            // The caption's area is the tab's rectangle less the icon width and 8 pixels on the
            // left, and 4 pixels on the other sides. qGray gives 0 for black and 255 for white,
            // and the darkest pixel there must be below 130.
            const QRect caption = tabs->tabRect(tab).adjusted(tabs->iconSize().width() + 8, 4, -4, -4);
            int darkest = 255;
            for (int y = caption.top(); y <= caption.bottom(); ++y)
                for (int x = caption.left(); x <= caption.right(); ++x)
                    darkest = qMin(darkest, qGray(strip.pixel(x, y)));
            QVERIFY2(darkest < 130, qPrintable(QString::number(darkest)));
        }
    }
};

QUORVEL_TEST_MAIN(TestFrmConfig)
#include "tst_frmconfig.moc"
