/*
 * Tests of marking addresses in the list: this workstation's column "Markering_" plus the computer
 * name, another workstation's column Markering_PC2 that must stay as it was, and the shared
 * Nieuwsbrief column, together with the items of the mnuSelectie popup. init fills a fresh fixture
 * with four addresses, the extra columns and a stored field layout. Each test opens the list
 * itself, so rights, marks or triggers can be set up first. Message boxes are answered and
 * recorded through BoxRoads, BoxRoad and MessageBoxSeam, and shown windows are read back through
 * MainWindowFixture::shownWindows.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/QueryRows.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "framework/Forms.h"
#include "framework/ListHelpers.h"
#include "framework/WindowHandovers.h"
#include "mainwindow/AddressMarks.h"
#include "mainwindow/FilterRules.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "shared/BoxRoads.h"
#include "shared/LoadedList.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#endif

using namespace ListDriver;

namespace {
// Stands in for the settings dialog: its keyed tab strip.
class ConfigDouble : public QWidget, public SettingsWindow {
public:
    // Builds a keyed tab strip under the object name "tabConfig", so a test can find it in the
    // opened window and read the selected key.
    ConfigDouble() {
        tabs = new TabStrip(this);
        tabs->setObjectName("tabConfig");
        for (const char* key : {"Algemeen", "Gebruikers", "Veldindeling", "Vertaling"})
            tabs->addKeyedTab(key, key, 0);
    }
    // Selecting by key is how opening the field layout lands on its page; laterWindowsOpenByName
    // checks it lands on "Veldindeling".
    void selectPage(const QString& key) override { tabs->selectKey(key); }

private:
    TabStrip* tabs;
};
} // namespace

// Marks of the address list: this workstation's own column, another workstation's, and a shared selection column;
// the popup menu mnuSelectie.
class TestMarks : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Stays null until a test calls openList, so init can change the database before the window
    // reads it.
    mdiMain* m_main = nullptr;
    // The name of this workstation's mark column, built in init from the computer name.
    QString m_mark;

    Connection& db() { return m_fixture->db(); }
    void openList() { m_main = m_fixture->openLaidOut(); }
    // Of the four addresses only the two in Utrecht contain "utr" in Plaats; Doorn and Sneek do
    // not, hence a count of 2.
    void onlyUtrecht() {
        FilterRules::addRule(MainControls::lvFilter(m_main), "Plaats bevat: utr",
                             {AddressListQuery::FilterRule::Test::Contains, "Plaats", AdoType::VarWChar, "utr"});
        m_main->LoadGridResult();
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), 2);
    }

private slots:
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        // Uses the same name the main window uses for this workstation, so the checks read the
        // column that the toggles write.
        m_mark = "Markering_" + g_sComputerNaam;
        // Both columns allow NULL. An unmarked address holds NULL there, which is what
        // field(...).isNull() checks.
        addColumn(db(), "Markering_PC2", "nvarchar(5) NULL");
        addColumn(db(), "Nieuwsbrief", "nvarchar(5) NULL");
        addAddress(db(), 100000001, "Bakkerij Van der Meulen", "Doorn");
        addAddress(db(), 100000002, "Jansen, Petra", "Utrecht");
        addAddress(db(), 100000003, "Van den Berg Advies", "Utrecht");
        addAddress(db(), 100000004, "Garage De Vries", "Sneek");
        // The other workstation has marked two addresses.
        db().execute("UPDATE tblAdres SET Markering_PC2='X' WHERE AdresID IN (100000002,100000004)");
        // With this layout the tests read column 0 as the address id, column 2 as this
        // workstation's mark, and look up Nieuwsbrief's column by name.
        storeLayout(db(), "[Adresnaam],[Plaats],[Nieuwsbrief]");
    }
    void cleanup() { m_fixture.reset(); }

    // A double click on column 2 writes only this workstation's column. A second double click puts
    // NULL back, empties the cell and shows no box.
    void toggleWritesOnlyThisWorkstationsColumn() {
        openList();
        const int row = rowOf(m_main, 100000002);
        doubleClickCell(m_main, row, 2);
        QCOMPARE(marked(db(), m_mark), QList<qint64>({100000002}));
        QCOMPARE(marked(db(), "Markering_PC2"), QList<qint64>({100000002, 100000004}));
        QCOMPARE(marked(db(), "Nieuwsbrief"), QList<qint64>({}));
        QVERIFY(!grid(m_main)->textMatrix(row, 2).isEmpty());
        doubleClickCell(m_main, row, 2);
        QVERIFY(field(db(), m_mark, 100000002).isNull());
        QCOMPARE(marked(db(), "Markering_PC2"), QList<qint64>({100000002, 100000004}));
        QCOMPARE(grid(m_main)->textMatrix(row, 2), QString());
        QCOMPARE(boxes(), QStringList());
    }

    // Double-clicking the Nieuwsbrief column marks that column, not this workstation's own.
    void aSelectionColumnTogglesInItsOwnSharedColumn() {
        openList();
        const int col = columnOf(m_main, "Nieuwsbrief");
        doubleClickCell(m_main, rowOf(m_main, 100000003), col);
        QCOMPARE(marked(db(), "Nieuwsbrief"), QList<qint64>({100000003}));
        QCOMPARE(marked(db(), m_mark), QList<qint64>({}));
        // It shows for every workstation: the other one's list reads the same column.
        QVERIFY(!grid(m_main)->textMatrix(rowOf(m_main, 100000003), col).isEmpty());
    }

    // A mark cleared under a rule that lists the marked addresses takes the address out of the list, and out of its
    // count: the next address becomes the current one.
    void aToggleUnderAMarkRuleTakesTheAddressOutOfTheListAndItsCount() {
        // Under a Marked rule on this workstation's column, with 1 and 3 marked, clearing 1
        // reloads the list: the count and lblAantalRegels fall to 1, row 1 is gone, 100000003
        // becomes current and the cursor stays in column 2.
        openList();
        FilterRules::addRule(MainControls::lvFilter(m_main), QString(),
                             {AddressListQuery::FilterRule::Test::Marked, m_mark, AdoType::VarWChar, {}});
        db().execute("UPDATE tblAdres SET " + m_mark + "='X' WHERE AdresID IN (100000001,100000003)");
        m_main->LoadGridResult();
        doubleClickCell(m_main, rowOf(m_main, 100000001), 2);
        QVERIFY(field(db(), m_mark, 100000001).isNull());
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), 1);
        QCOMPARE(MainControls::lblAantalRegels(m_main)->text(), QString("1"));
        QCOMPARE(rowOf(m_main, 100000001), -1);
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordIndex(), QString("100000003"));
        QCOMPARE(grid(m_main)->col(), 2);
    }

    // With no rules, select all marks all four. After a deselect and the Utrecht rule, it marks
    // only 2 and 3.
    void selectAllFollowsTheRules() {
        openList();
        MainControls::mnuSelectieSelectAll(m_main)->trigger();
        QCOMPARE(marked(db(), m_mark), QList<qint64>({100000001, 100000002, 100000003, 100000004}));
        MainControls::mnuSelectieDeselect(m_main)->trigger();
        onlyUtrecht();
        MainControls::mnuSelectieSelectAll(m_main)->trigger();
        QCOMPARE(marked(db(), m_mark), QList<qint64>({100000002, 100000003}));
        QCOMPARE(marked(db(), "Markering_PC2"), QList<qint64>({100000002, 100000004}));
        // The list was loaded again: it shows the marks.
        QVERIFY(!grid(m_main)->textMatrix(rowOf(m_main, 100000003), 2).isEmpty());
    }

    // A rule typed with a quote: select all ticks the addresses the list finds, and no other.
    void selectAllUnderATypedRuleTicksTheListedAddresses() {
        // Only the Plaats values 's-Hertogenbosch and 's-Gravenzande start with "'s-". The third
        // address has it in its name, so the typed rule should list 2.
        addAddress(db(), 100000005, "Notariskantoor Van Dam", "'s-Hertogenbosch");
        addAddress(db(), 100000006, "Kwekerij Westland", "'s-Gravenzande");
        addAddress(db(), 100000007, "Bouwbedrijf 's-Heerenberg", "Zevenaar");
        openList();
        // Clicks a Plaats cell before typing into txtFilter; Return applies the typed text as a
        // rule.
        clickCell(m_main, 3, columnOf(m_main, "Plaats"));
        QTest::keyClicks(MainControls::txtFilter(m_main)->txtInput(), "'s-");
        QTest::keyClick(MainControls::txtFilter(m_main)->txtInput(), Qt::Key_Return);
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), 2);
        MainControls::mnuSelectieSelectAll(m_main)->trigger();
        QCOMPARE(marked(db(), m_mark), QList<qint64>({100000005, 100000006}));
        QCOMPARE(marked(db(), "Markering_PC2"), QList<qint64>({100000002, 100000004}));
        QCOMPARE(boxes(), QStringList());
    }

    // On a list of many pages under a typed rule, select all ticks exactly the addresses the list shows, those of its
    // later pages too, and no address the rule leaves out.
    void selectAllTicksWhatTheListShowsOnEveryPage() {
        // Adds 400 addresses from id 100000101 so that "er" leaves more than two pages.
        addDutchAddresses(db(), 400, 100000101);
        openList();
        clickCell(m_main, 3, columnOf(m_main, "Plaats"));
        QTest::keyClicks(MainControls::txtFilter(m_main)->txtInput(), "er");
        QTest::keyClick(MainControls::txtFilter(m_main)->txtInput(), Qt::Key_Return);
        ZirbFlexPager* pager = MainControls::AdresZirbFlexPager(m_main);
        QVERIFY(pager->keySet()->pageCount() > 2);
        QList<qint64> listed;
        // Walks the pager's key set from its first record to eof to collect every listed id, not
        // just the ids on the visible page.
        for (pager->keySet()->moveFirst(); !pager->keySet()->eof(); pager->keySet()->moveNext())
            listed << pager->keySet()->value(0).toLong();
        // Sorted so it compares as equal to the ids from marked.
        std::sort(listed.begin(), listed.end());
        const qint64 all = db().scalar("SELECT Count(*) FROM tblAdres").toLong();
        // Fewer listed than stored: the rule excludes some addresses, and select all must leave
        // those unmarked.
        QVERIFY(listed.size() < all);

        MainControls::mnuSelectieSelectAll(m_main)->trigger();
        QCOMPARE(marked(db(), m_mark), listed);
        QCOMPARE(marked(db(), "Markering_PC2"), QList<qint64>({100000002, 100000004}));
        // The third page shows its marks.
        FlexGrid* g = grid(m_main);
        // Two PageDowns from the first page reach page 3. Every row there with an id above 0 in
        // column 0 must show a mark in column 2.
        clickCell(m_main, 3, 3);
        QTest::keyClick(g, Qt::Key_PageDown);
        QTest::keyClick(g, Qt::Key_PageDown);
        QCOMPARE(pager->keySet()->absolutePage(), 3);
        int rows = 0;
        for (int row = 0; row < g->rows(); ++row) {
            if (g->textMatrix(row, 0).toLongLong() > 0) {
                ++rows;
                QVERIFY(!g->textMatrix(row, 2).isEmpty());
            }
        }
        QVERIFY(rows > 0);
        QCOMPARE(boxes(), QStringList());
    }

    // Every address is marked, yet with the Utrecht rule in place deselect still clears all four.
    void deselectAllIgnoresTheRules() {
        db().execute("UPDATE tblAdres SET " + m_mark + "='X'");
        openList();
        onlyUtrecht();
        MainControls::mnuSelectieDeselect(m_main)->trigger();
        QCOMPARE(marked(db(), m_mark), QList<qint64>({}));
        QCOMPARE(marked(db(), "Markering_PC2"), QList<qint64>({100000002, 100000004}));
        QCOMPARE(grid(m_main)->textMatrix(rowOf(m_main, 100000002), 2), QString());
    }

    // Ids 1 and 3 are marked, and the Utrecht rule hides 1 (Doorn), hence "2 adressen" and hidden
    // 1. Return, Space, Esc and Nee keep all four, since No is the default button. Ja deletes 1
    // and 3, leaving 2 and 4, and the list keeps only 2. Without the right a refusal is shown,
    // nothing goes, and the list still holds 2 and 3.
    void deleteMarked_data() {
        QTest::addColumn<bool>("mayDelete");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QList<qint64>>("left");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("listed");
        // Both marked addresses go, the one the filter hides too: the question counts them and says so.
        const QString question = "Weet u zeker dat u de gemarkeerde adressen wilt verwijderen?\n\n2 adressen\n"
                                 "Daarvan verborgen door het filter (ook die worden verwijderd): 1";
        const QList<qint64> all{100000001, 100000002, 100000003, 100000004};
        for (const QString road : {"Return", "Space", "Esc", "Nee"})
            QTest::newRow(qPrintable(road)) << true << road << all << question << 2;
        QTest::newRow("Ja") << true << "Ja" << QList<qint64>({100000002, 100000004}) << question << 1;
        QTest::newRow("without the delete right")
            << false << "Return" << all
            << "De gemarkeerde adressen zijn niet verwijderd.\r\nU heeft niet het recht om gegevens te verwijderen "
               "(recht \"Verwijderen\").\r\nEen beheerder van het adresboek kan u rechten geven onder Instellingen, "
               "op de pagina Gebruikers."
            << 2;
    }
    void deleteMarked() {
        QFETCH(bool, mayDelete);
        QFETCH(QString, road);
        QFETCH(QList<qint64>, left);
        QFETCH(QString, asked);
        QFETCH(int, listed);
        g_clsUser->bDelete = mayDelete;
        // Marked here: one inside the filter and one outside it; the other workstation's marks stay its own.
        db().execute("UPDATE tblAdres SET " + m_mark + "='X' WHERE AdresID IN (100000001,100000003)");
        openList();
        QCOMPARE(MainControls::mnuSelectieVerwijderen(m_main)->isEnabled(), mayDelete);
        onlyUtrecht();
        {
            // Answers each box with the row's road and takes a screenshot only for Return with the
            // right. The scope ends the answering before the database is read.
            BoxRoads answer({road}, road == "Return" && mayDelete ? "mdiMain_selectie_verwijderen.png" : QString());
            // Called as the menu item calls it; without the right the item is disabled and the handler refuses.
            m_main->marks()->mnuSelectieVerwijderen_Click();
            QTRY_VERIFY(answer.done());
            QCOMPARE(answer.answered(), QStringList{asked});
        }
        if (mayDelete)
            QCOMPARE(MessageBoxSeam::shown().at(0).buttons, Vb::YesNo | Vb::Question | Vb::DefaultButton2);
        QVERIFY(listsLoaded());
        QList<qint64> present;
        // Reads the ids straight from tblAdres, so deletes that the filter hid are counted too.
        for (const QList<Variant>& row : readRows(&db(), "SELECT AdresID FROM tblAdres ORDER BY AdresID").rows)
            present << row[0].toLong();
        QCOMPARE(present, left);
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), listed);
    }

    // The items the user may use: "Selectie verwijderen" greyed without the delete right, "Veldindeling" offered to
    // administrators only, as only they have the settings page it opens.
    void rightClickOpensTheSelectionMenu_data() {
        // Only rights vary; the menu's items and their order are expected to stay the same in
        // every row.
        QTest::addColumn<bool>("mayDelete");
        QTest::addColumn<bool>("admin");
        QTest::newRow("with the delete right") << true << true;
        QTest::newRow("without") << false << true;
        QTest::newRow("no administrator") << true << false;
    }
    void rightClickOpensTheSelectionMenu() {
        QFETCH(bool, mayDelete);
        QFETCH(bool, admin);
        g_clsUser->bDelete = mayDelete;
        g_clsUser->bAdmin = admin;
        openList();
        FlexGrid* g = grid(m_main);
        // A right press and release inside the grid's viewport opens the menu. QTRY waits for it
        // to show.
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, QPoint(40, 40));
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, QPoint(40, 40));
        QTRY_VERIFY(MainControls::mnuSelectie(m_main)->isVisible());
        QStringList items;
        for (const QAction* action : MainControls::mnuSelectie(m_main)->actions())
            items << action->objectName() + ": " + action->text();
        QCOMPARE(items, (QStringList{"mnuSelectieSelectAll: Alle selecteren", "mnuSelectieDeselect: Alle deselecteren",
                                     "mnuSelectieVerwijderen: Selectie verwijderen",
                                     "mnuCopySelectie: Selectie kopiëren", "mnuVeldindeling: Veldindeling"}));
        QCOMPARE(MainControls::mnuSelectie(m_main)->title(), QString("Selectie"));
        QCOMPARE(MainControls::mnuSelectieVerwijderen(m_main)->isEnabled(), mayDelete);
        // Veldindeling is hidden, not disabled, for a non-administrator; Selectie verwijderen is
        // disabled instead.
        QCOMPARE(MainControls::mnuVeldindeling(m_main)->isVisible(), admin);
        if (!admin)
            QVERIFY(saveScreenshot(MainControls::mnuSelectie(m_main), "mdiMain_selectie_menu_gebruiker.png"));
        // Hidden so the popup does not stay up into the next test.
        MainControls::mnuSelectie(m_main)->hide();
    }

    // Reached all the same (the rights changed while the menu was up), "Veldindeling" says who can open it, in a box
    // the user answers, and opens nothing.
    void fieldLayoutSaysWhoCanOpenIt_data() { BoxRoad::addRows(); }
    // Triggering the hidden item directly reaches the handler as a non-administrator. It shows the
    // refusal, opens no window and leaves the main window enabled.
    void fieldLayoutSaysWhoCanOpenIt() {
        QFETCH(QString, road);
        g_clsUser->bAdmin = false;
        openList();
        {
            BoxRoad answer(road, road == "Return" ? "mdiMain_veldindeling_beheerder.png" : QString());
            MainControls::mnuVeldindeling(m_main)->trigger();
            QTRY_VERIFY(answer.settled());
            QCOMPARE(answer.answered(),
                     QStringList{"De veldindeling van de adressenlijst is niet geopend.\r\nDit kan alleen een "
                                 "beheerder van het adresboek (recht \"Beheerder\").\r\nEen beheerder van het "
                                 "adresboek kan u rechten geven onder Instellingen, op de pagina Gebruikers."});
        }
        QCOMPARE(MainWindowFixture::shownWindows(), QStringList());
        QVERIFY(m_main->isEnabled());
    }

    // Before frmConfig is registered, Veldindeling only logs a warning. Once it is registered,
    // copy selection opens modeless with no owner, and Veldindeling opens frmConfig modal over
    // mdiMain on its Veldindeling tab.
    void laterWindowsOpenByName() {
        openList();
        // Not there yet: nothing opens, and the log says so.
        QTest::ignoreMessage(QtWarningMsg, "No window is registered as frmConfig");
        MainControls::mnuVeldindeling(m_main)->trigger();
        QCOMPARE(MainWindowFixture::shownWindows(), QStringList());

        Forms::registerForm("frmConfig", [] { return new ConfigDouble; });
        MainControls::mnuCopySelectie(m_main)->trigger();
        QVERIFY(Forms::find("frmCopySelectie")->isVisible());
        MainControls::mnuVeldindeling(m_main)->trigger();
        QCOMPARE(MainWindowFixture::shownWindows(),
                 (QStringList{"frmCopySelectie modeless owner ''", "frmConfig modal owner 'mdiMain'"}));
        auto* tabs = Forms::find("frmConfig")->findChild<TabStrip*>("tabConfig");
        QCOMPARE(tabs->selectedKey(), QString("Veldindeling"));
        // Other windows reach the copy window's opening by name too.
        Forms::unload("frmCopySelectie");
        ShowSeam::clear();
        // After the copy window is unloaded and the seam cleared, calling the slot by name must
        // open it again the same way.
        QVERIFY(QMetaObject::invokeMethod(m_main, "mnuCopySelectie_Click"));
        QCOMPARE(MainWindowFixture::shownWindows(), QStringList{"frmCopySelectie modeless owner ''"});
    }

    // Each row pairs a menu item's object name with the handler name the error message must end
    // with.
    void refusedMarkCommandsShowTheDatabasesMessage_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("select all") << "mnuSelectieSelectAll"
                                    << "mnuSelectieSelectAll_Click";
        QTest::newRow("deselect all") << "mnuSelectieDeselect"
                                      << "mnuSelectieDeselect_Click";
        QTest::newRow("delete marked") << "mnuSelectieVerwijderen"
                                       << "mnuSelectieVerwijderen_Click";
    }
    void refusedMarkCommandsShowTheDatabasesMessage() {
        QFETCH(QString, item);
        QFETCH(QString, procedure);
        g_clsUser->bDelete = true;
        db().execute("UPDATE tblAdres SET " + m_mark + "='X' WHERE AdresID=100000001");
        // SQLite triggers that abort every update and delete of tblAdres with "alleen lezen", so
        // each command fails in the database.
        QVERIFY(db().executeNative("CREATE TRIGGER weigeren BEFORE UPDATE ON tblAdres BEGIN "
                                   "SELECT RAISE(ABORT, 'alleen lezen'); END; CREATE TRIGGER weigeren2 BEFORE DELETE "
                                   "ON tblAdres BEGIN SELECT RAISE(ABORT, 'alleen lezen'); END"));
        openList();
        // A scripted Yes gets the delete past its question to the failing statement. The last box
        // shown is the error.
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        m_main->findChild<QAction*>(item)->trigger();
        QVERIFY(listsLoaded());
        const QString error = MessageBoxSeam::shown().last().prompt;
        QVERIFY2(error.startsWith("Error -2147467259 (alleen lezen"), qPrintable(error));
        QVERIFY2(error.endsWith(") in mdiMain -> " + procedure), qPrintable(error));
        // After the refusal the mark on 1 is still there and the list still counts all four.
        QCOMPARE(marked(db(), m_mark), QList<qint64>({100000001}));
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), 4);
    }
};

QUORVEL_TEST_MAIN(TestMarks)
#include "tst_marks.moc"
