/*
 * Drives the program map's functions through Qt tests: each row of everyFunction's table names a
 * map tag, a setup to run first and the lines observed() must then return. init builds a fresh
 * fixture with the main window laid out and the map shown, and registers RecordingWindow under
 * three form names so their calls land in g_calls; cleanup drops it all again. run selects the
 * tree item carrying the tag and emits the tree's double-click signal, and observed folds shown
 * and loaded windows, card state, chosen sources and tabs, recorded calls, desktop opens and the
 * update timer into one list. Further tests cover adding without the right, the search focus,
 * printing on a mark, a failing step and the real mouse double click.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "framework/Forms.h"
#include "framework/WindowHandovers.h"
#include "framework/clsNavigation.h"
#include "mainwindow/ListSupport.h"
#include "mainwindow/frmSitemap.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/OfficeForms.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/VbError.h"
#include "printing/PrintingForms.h"
#include "records/frmAdres.h"
#include "shared/BoxRoads.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#endif

using CardParts::part;

namespace {
// The calls the recording windows received, and the one that fails.
QStringList g_calls;
// Cleared in init; record throws when a recorded call equals it, so while it is empty no call
// fails.
QString g_failAt;

// Stands in, by name, for a window that has not landed yet, or whose members the map calls are not there yet:
// it records those calls, and has a source chooser and a settings' tab control.
class RecordingWindow : public QDialog, public AddressSourceWindow, public LabelSheetWindow, public SettingsWindow {
    Q_OBJECT

public:
    // observed() finds these controls by object name: the source box as "cmbBron", the tab control
    // as "tabConfig", and each page under its key.
    RecordingWindow() {
        (source = new QLineEdit(this))->setObjectName("cmbBron");
        tabs = new QTabWidget(this);
        tabs->setObjectName("tabConfig");
        // These keys are the page names the settings rows expect, e.g. Instellingen_Schermindeling
        // lands on "Veldindeling" and Instellingen_Adresboek on "Database".
        for (const char* key :
             {"Algemeen", "Documenten", "ExtraVelden", "Gebruikers", "Vertaling", "Veldindeling", "Database"}) {
            auto* page = new QWidget;
            page->setObjectName(key);
            tabs->addTab(page, key);
        }
    }
    // The text is set before the two calls are recorded, so a failure at "cmbBron_Changed" still
    // leaves the source text showing and "cmbEtiketformaat_Changed" unrecorded.
    void chooseSource(const QString& text) override {
        source->setText(text);
        record("cmbBron_Changed");
        record("cmbEtiketformaat_Changed");
    }
    // The key is recorded before the source is chosen, which is why printed() lists
    // chooseCurrentAddress ahead of the two change calls.
    void chooseCurrentAddress(qint64 key) override {
        record("chooseCurrentAddress " + QString::number(key));
        chooseSource("Huidig adres");
    }
    // A key no page has leaves the current tab as it was.
    void selectPage(const QString& key) override {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->objectName() == key)
                tabs->setCurrentIndex(i);
    }

private:
    QLineEdit* source;
    QTabWidget* tabs;

    // Lines take the window's object name as prefix, e.g. "frmPrintEtiket.cmbBron_Changed"; the
    // failing call is recorded before the throw, so it still shows in g_calls.
    void record(const QString& call) {
        g_calls << objectName() + "." + call;
        if (call == g_failAt)
            throw VbError(5, "Ongeldige procedure-aanroep");
    }
};

} // namespace

// A double click on each function of the program map: the window it opens, on which tab, with which source, modal or
// modeless, with or without the main window as owner; real windows where they have landed.
class TestSitemapActions : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Set in init and cleared in cleanup before the fixture is reset, so neither outlives it.
    mdiMain* m_main = nullptr;
    frmSitemap* m_map = nullptr;

    // Searches the whole tree, nested items included, by the tag role; the QCOMPARE makes sure an
    // item with the tag became current before the double click is sent.
    void run(const QString& tag) {
        QTreeWidget* tree = part<QTreeWidget>(m_map, "SitemapTreeView");
        for (QTreeWidgetItem* item : tree->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
            if (item->data(0, frmSitemap::TagRole).toString() == tag)
                tree->setCurrentItem(item);
        QCOMPARE(tree->currentItem()->data(0, frmSitemap::TagRole).toString(), tag);
        // The tree's own double-click signal: the mouse road has a test of its own below.
        emit tree->itemDoubleClicked(tree->currentItem(), 0);
    }

    // Opens the card modeless under the main window on the list's second address and its Memo tab,
    // so a row that expects 100000001 afterwards shows the function moved the card to the list's
    // current address.
    void openCardOnMemo() {
        auto* card = qobject_cast<frmAdres*>(Forms::load("frmAdres"));
        Forms::show(card, Forms::Modality::Modeless, m_main);
        card->showAddress(AddressKey{100000002});
        // Polls until the navigator has settled on the address before the tab is chosen.
        QTRY_COMPARE(card->navigator()->currentKey<qint64>(), qint64(100000002));
        part<TabStrip>(card, "tabAdres")->selectKey("Memo");
    }

    // What the run left: the windows shown, the windows loaded besides the main window's own, the card's address
    // and tab, the source and tab chosen on the windows, the recorded calls and what went to the desktop.
    QStringList observed() const {
        // The "loaded:" line is always added, so with nothing loaded besides the main window's own
        // it reads "loaded: ".
        QStringList lines = MainWindowFixture::shownWindows();
        QStringList loaded;
        for (QWidget* window : Forms::loaded())
            if (!QStringList{"mdiMain", "frmToolbar", "frmSitemap"}.contains(window->objectName()))
                loaded << window->objectName();
        // Sorted so the order in which windows were loaded does not matter.
        loaded.sort();
        lines << "loaded: " + loaded.join(", ");
        // E.g. a new card without an address reads "card 0 on Adres, new".
        if (auto* card = qobject_cast<frmAdres*>(Forms::find("frmAdres")))
            lines << QString("card %1 on %2%3")
                         .arg(card->currentKey().value)
                         .arg(part<TabStrip>(card, "tabAdres")->selectedKey(),
                              card->navigator()->isNewRecord() ? ", new" : "");
        if (m_main->newRecord())
            lines << "main: new address";
        for (QWidget* window : Forms::loaded()) {
            // The card's own cmbBron is left out; an empty text adds no line, so a recording
            // window whose source was never chosen says nothing.
            if (auto* source = window->findChild<QWidget*>("cmbBron"); source && window->objectName() != "frmAdres")
                if (const QString text = ControlText::read(source).value_or(QString()); !text.isEmpty())
                    lines << window->objectName() + " cmbBron '" + text + "'";
            // Only frmConfig reports its tab, even though every recording window has one.
            if (auto* tabs = window->findChild<QTabWidget*>("tabConfig"); tabs && window->objectName() == "frmConfig")
                lines << "frmConfig on " + tabs->currentWidget()->objectName();
        }
        lines << g_calls;
        // Only the file name, so the test folder's path does not enter the comparison.
        for (const QString& opened : DesktopOpenerSeam::opened())
            lines << "opened " + QFileInfo(opened).fileName();
        if (MainControls::TimerUpdate(m_main)->isActive())
            lines << "update timer on";
        return lines;
    }

    // The list's own query, with this workstation's mark column, over addresses of the book.
    void loadList() {
        // The list's current key after this is 100000001, the first of the two.
        ListDriver::addAddress(m_fixture->db(), 100000001, "Bakkerij Van der Meulen", "Doorn");
        ListDriver::addAddress(m_fixture->db(), 100000002, "Jansen, Petra", "Utrecht");
        m_main->LoadGridResult();
    }

private slots:
    // The three recording forms are registered after the printing and office forms, and the calls
    // and fail mark are cleared before the main window opens.
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        registerPrintingForms();
        registerOfficeForms();
        for (const char* name : {"frmConfig", "frmActielijst", "frmPrintEtiket"})
            Forms::registerForm(name, [] { return new RecordingWindow; });
        g_calls.clear();
        g_failAt.clear();
        g_clsConfig->ZakelijkGebruik = true;
        m_main = m_fixture->openLaidOut();
        // The map has to be shown before it can be found among the loaded forms.
        m_main->ShowSiteMap();
        m_map = qobject_cast<frmSitemap*>(Forms::find("frmSitemap"));
    }
    void cleanup() {
        m_map = nullptr;
        m_main = nullptr;
        m_fixture.reset();
    }

    // "before" names the setup everyFunction runs: "", "settings", "card", "selection", "empty
    // list", "no action list" or "help file".
    void everyFunction_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("expected");

        // The line a row expects whenever the function itself shows the card; with a card already
        // open setup's show is cleared and no such line appears.
        const QString shownCard = "frmAdres modeless owner 'mdiMain'";
        // Each card tab row starts with no card and expects it on the list's current address,
        // 100000001, on that tab.
        const auto cardTab = [&](const char* tag, const char* key) {
            QTest::addRow("%s", tag) << tag << ""
                                     << QStringList{shownCard, "loaded: frmAdres",
                                                    QString("card 100000001 on %1").arg(key)};
        };
        // frmConfig, loaded by the setup, no longer shows under "loaded:" afterwards, and nothing
        // is shown.
        QTest::newRow("Zoeken") << "Adres_Zoeken"
                                << "settings" << QStringList{"loaded: "};
        // With the card closed a new card shows with key 0, and the main window marks a new
        // address.
        QTest::newRow("Toevoegen, card closed")
            << "Adres_Toevoegen"
            << "settings" << QStringList{shownCard, "loaded: frmAdres", "card 0 on Adres, new", "main: new address"};
        // The open card keeps its key 100000002 but turns to a new record, and nothing is shown
        // anew.
        QTest::newRow("Toevoegen, card open")
            << "Adres_Toevoegen"
            << "card" << QStringList{"loaded: frmAdres", "card 100000002 on Adres, new"};
        cardTab("Adres_AdresTab", "Adres");
        cardTab("Adres_MemoTab", "Memo");
        cardTab("Adres_SelectiesTab", "Selecties");
        cardTab("Adres_ContactpersonenTab", "Contactpersonen");
        cardTab("Adres_ContactenTab", "Contacten");
        cardTab("Adres_ActiesTab", "Acties");
        cardTab("Adres_DocumentenTab", "Documenten");
        cardTab("Adres_ExtraVeldenTab", "ExtraVelden");
        // The open card on 100000002 moves to the list's current 100000001.
        QTest::newRow("card tab, card open on another address")
            << "Adres_ContactenTab"
            << "card" << QStringList{"loaded: frmAdres", "card 100000001 on Contacten"};
        QTest::newRow("card tab, settings open")
            << "Adres_DocumentenTab"
            << "settings" << QStringList{shownCard, "loaded: frmAdres", "card 100000001 on Documenten"};
        // Without a current address nothing opens.
        QTest::newRow("card tab, no address in the list") << "Adres_MemoTab"
                                                          << "empty list" << QStringList{"loaded: "};
        QTest::newRow("Wordkoppeling") << "Adres_Wordkoppeling"
                                       << ""
                                       << QStringList{shownCard, "frmWord modal owner 'mdiMain'",
                                                      "loaded: frmAdres, frmWord", "card 100000001 on Adres",
                                                      "frmWord cmbBron 'Huidig adres'"};
        // Each settings function shows frmConfig modal under the main window on the page its key
        // names.
        const auto settings = [](const char* tag, const char* key) {
            QTest::addRow("%s", tag) << tag << ""
                                     << QStringList{"frmConfig modal owner 'mdiMain'", "loaded: frmConfig",
                                                    QString("frmConfig on %1").arg(key)};
        };
        settings("Instellingen_Algemeen", "Algemeen");
        settings("Instellingen_Documenten", "Documenten");
        settings("Instellingen_ExtraVelden", "ExtraVelden");
        settings("Instellingen_Gebruikers", "Gebruikers");
        settings("Instellingen_Vertaling", "Vertaling");
        settings("Instellingen_Schermindeling", "Veldindeling");
        settings("Instellingen_Adresboek", "Database");
        // The dialog is handed the key of the card's address.
        const auto printed = [](qint64 key) {
            return QStringList{"frmPrintEtiket cmbBron 'Huidig adres'",
                               "frmPrintEtiket.chooseCurrentAddress " + QString::number(key),
                               "frmPrintEtiket.cmbBron_Changed", "frmPrintEtiket.cmbEtiketformaat_Changed"};
        };
        // The card opens on the list's address first; frmSelectie, loaded by the setup, is gone
        // afterwards.
        QTest::newRow("Afdrukken, card closed")
            << "Etiketten_Afdrukken"
            << "selection"
            << QStringList{shownCard, "frmPrintEtiket modal owner 'mdiMain'", "loaded: frmAdres, frmPrintEtiket",
                           "card 100000001 on Adres"} +
                   printed(100000001);
        // With the card open the dialog gets the card's address 100000002, not the list's
        // 100000001.
        QTest::newRow("Afdrukken, card open")
            << "Etiketten_Afdrukken"
            << "card"
            << QStringList{"frmPrintEtiket modal owner 'mdiMain'", "loaded: frmAdres, frmPrintEtiket",
                           "card 100000002 on Adres"} +
                   printed(100000002);
        // With an empty list a new card opens and the dialog is handed key 0.
        QTest::newRow("Afdrukken, no address in the list")
            << "Etiketten_Afdrukken"
            << "empty list"
            << QStringList{shownCard, "frmPrintEtiket modal owner 'mdiMain'", "loaded: frmAdres, frmPrintEtiket",
                           "card 0 on Adres, new"} +
                   printed(0);
        QTest::newRow("Formaten, card closed")
            << "Etiketten_Etiketformaten"
            << "settings" << QStringList{"frmEtiketFormaat modal owner 'mdiMain'", "loaded: frmEtiketFormaat"};
        // An open card stays loaded and keeps its address.
        QTest::newRow("Formaten, card open")
            << "Etiketten_Etiketformaten"
            << "card"
            << QStringList{"frmEtiketFormaat modal owner 'mdiMain'", "loaded: frmAdres, frmEtiketFormaat",
                           "card 100000002 on Adres"};
        QTest::newRow("Indeling") << "Etiketten_Etiketindeling"
                                  << "selection"
                                  << QStringList{"frmEtiketindeling modal owner 'mdiMain'",
                                                 "loaded: frmEtiketindeling"};
        QTest::newRow("Exporteren") << "Selecties_Exporteren"
                                    << "" << QStringList{"frmSelectie modal owner 'mdiMain'", "loaded: frmSelectie"};
        QTest::newRow("Excel") << "Importeren_Excel"
                               << "" << QStringList{"frmImportXLS modal owner 'mdiMain'", "loaded: frmImportXLS"};
        QTest::newRow("Outlook") << "Importeren_Outlook"
                                 << ""
                                 << QStringList{"frmImportOutlook modal owner 'mdiMain'", "loaded: frmImportOutlook"};
        QTest::newRow("Actielijst") << "Agenda_Acties"
                                    << ""
                                    << QStringList{"frmActielijst modeless owner 'mdiMain'", "loaded: frmActielijst"};
        // A factory giving nullptr lets nothing load: no window, and everyFunction checks that no
        // prompt appears.
        QTest::newRow("Actielijst not there yet") << "Agenda_Acties"
                                                  << "no action list" << QStringList{"loaded: "};
        // The reminder is shown modal with no owner, the only row where the owner is empty.
        QTest::newRow("Herinneringen") << "Agenda_Herinneringen"
                                       << "" << QStringList{"frmReminder modal owner ''", "loaded: frmReminder"};
        QTest::newRow("Info") << "Help_Info"
                              << "" << QStringList{"frmAbout modal owner 'mdiMain'", "loaded: frmAbout"};
        QTest::newRow("Helpbestand") << "Help_Helpbestand"
                                     << "help file" << QStringList{"loaded: ", "opened QuorvelHelp.pdf"};
        // Without the file nothing opens; everyFunction expects the missing-file prompt instead.
        QTest::newRow("Helpbestand missing") << "Help_Helpbestand"
                                             << "" << QStringList{"loaded: "};
        QTest::newRow("Online-update") << "Bestand_Online-update"
                                       << "" << QStringList{"loaded: ", "update timer on"};
    }
    // Setup, then preconditions, then the map's run, then the observed lines and the prompts.
    void everyFunction() {
        QFETCH(QString, tag);
        QFETCH(QString, before);
        QFETCH(QStringList, expected);
        // Every setup but "empty list" fills the list, so its current key is 100000001.
        if (before != "empty list")
            m_fixture->showAddresses(m_main);
        if (before == "card") {
            openCardOnMemo();
        } else if (before == "settings") {
            Forms::load("frmConfig");
        } else if (before == "selection") {
            Forms::load("frmSelectie");
        } else if (before == "no action list") {
            // Replaces the factory from init for this row only, since init registers it again for
            // the next.
            Forms::registerForm("frmActielijst", []() -> QWidget* { return nullptr; });
        } else if (before == "help file") {
            // The QFile closes at the end of this block, so the bytes are on disk before the map
            // looks for the file.
            QFile help(m_fixture->appFolder() + "QuorvelHelp.pdf");
            QVERIFY(help.open(QIODevice::WriteOnly));
            help.write("%PDF-1.4\n");
        }
        // Checks the list's current key before the run: "" for the empty list, else the first
        // address.
        QCOMPARE(ListSupport::currentKey(MainControls::AdresZirbFlexPager(m_main)),
                 before == "empty list" ? "" : "100000001");
        // Clears the shows the setup made, such as openCardOnMemo's card, so only the run's shows
        // are compared.
        ShowSeam::clear();
        m_main->setNewRecord(false); // the empty list at the start asked for a new address
        run(tag);
        QCOMPARE(observed(), expected);
        // Without the help document the user is told.
        const bool helpMissing = tag == "Help_Helpbestand" && before != "help file";
        QCOMPARE(shownPrompts(),
                 helpMissing
                     ? QStringList{"Het helpbestand is niet gevonden: " + m_fixture->appFolder() + "QuorvelHelp.pdf"}
                     : QStringList());
    }

    // "Toevoegen..." for a user without "Toevoegen" is refused as the list's Insert key is, in a box the user answers:
    // no empty card shows, a card that is open keeps its address, and the settings stay as they were.
    void addingWithoutTheRightIsRefused_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QStringList>("expected");
        // Every road the box can be answered by, once with the settings open and once with the
        // card open; either way the state before must stay.
        for (const QString& road : BoxRoad::roads()) {
            QTest::addRow("card closed, %s", qPrintable(road))
                << "settings" << road << QStringList{"loaded: frmConfig", "frmConfig on Algemeen"};
            QTest::addRow("card open, %s", qPrintable(road))
                << "card" << road << QStringList{"loaded: frmAdres", "card 100000002 on Memo"};
        }
    }
    void addingWithoutTheRightIsRefused() {
        QFETCH(QString, before);
        QFETCH(QString, road);
        QFETCH(QStringList, expected);
        m_fixture->showAddresses(m_main);
        if (before == "card")
            openCardOnMemo();
        else
            Forms::load("frmConfig");
        // As the users page takes it away: the rights are read from the book again before every road that adds.
        QVERIFY(m_fixture->db().execute("UPDATE tblGebruiker SET Admin=0, Toevoegen=0 WHERE Gebruikersnaam=?",
                                        {Variant(g_clsUser->Gebruikersnaam)}));
        g_clsUser->bNew = false;
        ShowSeam::clear();
        m_main->setNewRecord(false);
        QStringList said;
        {
            // The run happens while this answer is in scope; the answered prompts are kept in said
            // before it ends.
            BoxRoad answer(road, road == "Return" && before == "card" ? "frmSitemap_toevoegen_geweigerd.png" : "");
            run("Adres_Toevoegen");
            // Polls until the box has been answered.
            QTRY_VERIFY(answer.settled());
            said = answer.answered();
        }
        QCOMPARE(observed(), expected);
        // The words of the list's own Insert key.
        MessageBoxSeam::clear();
        QTest::keyClick(ListDriver::grid(m_main), Qt::Key_Insert);
        QCOMPARE(said, shownPrompts());
        // The map's refusal is exactly one prompt, in the same words as the Insert key's.
        QCOMPARE(said.size(), 1);
        QVERIFY(said.first().startsWith("Er is geen adres toegevoegd.\r\nU heeft niet het recht om gegevens toe te "
                                        "voegen (recht \"Toevoegen\")."));
        // The Insert key leaves the same state as the map did.
        QCOMPARE(observed(), expected);
    }

    void searchTakesTheFocusUnlessAMarkIsCurrent_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("focused");
        QTest::newRow("name column") << "Adresnaam" << true;
        QTest::newRow("mark column") << "Markering" << false;
    }
    void searchTakesTheFocusUnlessAMarkIsCurrent() {
        QFETCH(QString, column);
        QFETCH(bool, focused);
        loadList();
        m_main->activateWindow();
        QTRY_VERIFY(m_main->isActiveWindow());
        // The mark column's name is the workstation's own, taken from ListSupport.
        const QString field = column == "Markering" ? ListSupport::markColumn() : column;
        ListDriver::clickCell(m_main, ListDriver::rowOf(m_main, 100000002), ListDriver::columnOf(m_main, field));
        // A current mark cell leaves the filter hidden before the search runs; a name cell leaves
        // it showing.
        QCOMPARE(MainControls::txtFilter(m_main)->isHidden(), !focused);
        run("Adres_Zoeken");
        // The focus widget is mapped to its control before it is compared with the filter.
        QCOMPARE(controlOf(QApplication::focusWidget()) == MainControls::txtFilter(m_main), focused);
    }

    // Clicking the mark cell toggles that row's mark; the print then marks only 100000002, shows
    // only the dialog and loads no card.
    void printingOnAMarkTogglesItAndOpensNoCard() {
        loadList();
        ListDriver::clickCell(m_main, ListDriver::rowOf(m_main, 100000002),
                              ListDriver::columnOf(m_main, ListSupport::markColumn()));
        ShowSeam::clear();
        run("Etiketten_Afdrukken");
        QCOMPARE(ListDriver::marked(m_fixture->db(), ListSupport::markColumn()), QList<qint64>{100000002});
        QCOMPARE(MainWindowFixture::shownWindows(), QStringList{"frmPrintEtiket modal owner 'mdiMain'"});
        QVERIFY(!Forms::find("frmAdres"));
    }

    // Fails the dialog's first change call: the error goes to the user as a prompt naming the
    // map's double click.
    void aFailingStepEndsItsRow() {
        m_fixture->showAddresses(m_main);
        g_failAt = "cmbBron_Changed";
        ShowSeam::clear();
        m_main->setNewRecord(false);
        run("Etiketten_Afdrukken");
        QCOMPARE(shownPrompts(), QStringList{"Error 5 (Ongeldige procedure-aanroep) in frmSitemap -> "
                                             "SitemapTreeView_DblClick"});
        // What the earlier steps opened stays open; the dialog is not shown.
        QCOMPARE(observed(),
                 (QStringList{"frmAdres modeless owner 'mdiMain'", "loaded: frmAdres, frmPrintEtiket",
                              "card 100000001 on Adres", "frmPrintEtiket cmbBron 'Huidig adres'",
                              "frmPrintEtiket.chooseCurrentAddress 100000001", "frmPrintEtiket.cmbBron_Changed"}));
    }

    void theMouseDoubleClickRunsTheFunctionUnderIt() {
        m_fixture->showAddresses(m_main);
        QTreeWidget* tree = part<QTreeWidget>(m_map, "SitemapTreeView");
        // Matches both tag and key, so an area item with an empty tag can be picked by its key
        // alone.
        const auto doubleClick = [tree](const QString& tag, const QString& key) {
            for (QTreeWidgetItem* item : tree->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
                if (item->data(0, frmSitemap::TagRole).toString() == tag &&
                    item->data(0, frmSitemap::KeyRole).toString() == key) {
                    // Scrolled into view first so the item's rectangle lies inside the viewport
                    // the clicks go to.
                    tree->scrollToItem(item);
                    const QPoint at = tree->visualItemRect(item).center();
                    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
                    ListDriver::doubleClick(tree->viewport(), at);
                }
        };
        ShowSeam::clear();
        // An area item with an empty tag shows no window.
        doubleClick(QString(), "Selecties"); // an area runs nothing
        QCOMPARE(MainWindowFixture::shownWindows(), QStringList());
        doubleClick("Help_Info", QString());
        QCOMPARE(MainWindowFixture::shownWindows(), QStringList{"frmAbout modal owner 'mdiMain'"});
    }
};

QUORVEL_TEST_MAIN(TestSitemapActions)
#include "tst_sitemapactions.moc"
