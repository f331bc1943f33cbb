/*
 * Tests the field-layout page of the settings dialog against a real database. Each test gets a
 * fresh ConfigFixture from init(), may store rows in tblVeldindeling with storeRow(), and then
 * calls open(). open() opens the page and only then builds Page, which looks up the page's
 * controls by name. The tests drive the page's buttons, double-clicks and tab switches, then
 * compare the two lists' tags and the stored rows, read back by rowsOf(). cleanup() drops the
 * control pointers before the fixture that owns the dialog goes away.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/FieldLayoutPage.h"
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "core/QueryRows.h"
#include "core/clsConfig.h"
#include "framework/ListHelpers.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QTest>
#include <QTreeWidget>
#include <optional>
#endif

namespace {
// A second workstation's name. The tests store a row under it and check that loading never shows
// it and that saving leaves it unchanged.
const QString kOther = QStringLiteral("PC-BALIE");
} // namespace

// The page "Adressenlijst" of the settings dialog on a real address book: this workstation's address-list columns
// loaded from its own row of tblVeldindeling (or the default when it has none), moved with the page's buttons and
// double-clicks, and stored by the raw computer name, never touching another workstation's row.
class TestConfigFieldLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigFixture> m_fixture;
    // The page's controls, found by their names once the dialog is open.
    struct Page {
        // Each member is looked up when a Page is constructed, so a Page may only be built once
        // the dialog is open; that is why m_page is an optional that open() fills.
        QTreeWidget* listVeldenAdresboek = ConfigFixture::control<QTreeWidget>("listVeldenAdresboek");
        QTreeWidget* ListHoofdvenster = ConfigFixture::control<QTreeWidget>("ListHoofdvenster");
        ZirbButton* cmdAdd = ConfigFixture::control<ZirbButton>("cmdAdd");
        ZirbButton* cmdAddAll = ConfigFixture::control<ZirbButton>("cmdAddAll");
        ZirbButton* cmdDel = ConfigFixture::control<ZirbButton>("cmdDel");
        ZirbButton* cmdClear = ConfigFixture::control<ZirbButton>("cmdClear");
        ZirbButton* Up = ConfigFixture::control<ZirbButton>("Up");
        ZirbButton* Down = ConfigFixture::control<ZirbButton>("Down");
        ZirbButton* cmdSaveVeldindeling = ConfigFixture::control<ZirbButton>("cmdSaveVeldindeling");
    };

    // The open dialog as openPage returned it, kept for the screenshot.
    frmConfig* m_config = nullptr;
    std::optional<Page> m_page;

    Connection& db() { return m_fixture->db(); }
    // The tags of the offered list in its row order, as FieldLayoutPage::tags reads them;
    // visible() does the same for the list that is shown.
    QStringList available() const { return FieldLayoutPage::tags(m_page->listVeldenAdresboek); }
    QStringList visible() const { return FieldLayoutPage::tags(m_page->ListHoofdvenster); }

    // The texts are Variants so that a row can store NULL as well as an empty string. A failing
    // QVERIFY here returns only from this helper.
    void storeRow(const QString& computer, const Variant& availableText, const Variant& visibleText) {
        QVERIFY(db().execute("INSERT INTO tblVeldindeling(Computernaam,VeldindelingAdresboek,VeldindelingHoofdvenster)"
                             "VALUES(?,?,?)",
                             {Variant(computer), availableText, visibleText}));
    }
    // The stored texts of a computer's rows, "available|visible" each.
    QStringList rowsOf(const QString& computer) {
        QStringList out;
        // Ordered by VeldindelingID, so a save that added a second row instead of updating the
        // first would show up as an extra entry; the tests compare against one-entry lists to
        // catch that.
        const QueryRows rows = readRows(&db(),
                                        "SELECT VeldindelingAdresboek, VeldindelingHoofdvenster FROM tblVeldindeling "
                                        "WHERE Computernaam=? ORDER BY VeldindelingID",
                                        {Variant(computer)});
        for (const QList<Variant>& row : rows.rows)
            out << row.at(0).toString() + '|' + row.at(1).toString();
        return out;
    }
    // Matches on the tag kept under ListItemTagRole, not on the shown text. When no row has the
    // tag, the test fails here with the missing tag in the message.
    void select(QTreeWidget* list, const QString& tag) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->data(0, ListItemTagRole).toString() == tag) {
                list->setCurrentItem(list->topLevelItem(i));
                return;
            }
        }
        QFAIL(qPrintable("no row " + tag));
    }
    // A user's double-click on the list's current row.
    static void doubleClick(QTreeWidget* list) {
        // The centre of the current item, so a current item must be set first, for example with
        // select().
        const QPoint at = list->visualItemRect(list->currentItem()).center();
        // A click, the double-click and a release, all at one point, give the list the events of a
        // user's double-click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }
    void open() {
        m_config = m_fixture->openPage("Veldindeling");
        QVERIFY(m_config);
        m_page.emplace();
    }

private slots:
    // Each test starts on a fresh fixture and database, so rows stored by one test never reach the
    // next.
    void init() {
        m_fixture = std::make_unique<ConfigFixture>();
        m_fixture->setUser(true, true);
        // A selection column besides the workstation's mark column.
        QVERIFY(db().execute("ALTER TABLE tblAdres ADD Nieuwsbrief nvarchar(5) NULL"));
        // Forgets boxes from earlier steps, so that the checks for "no box shown" at the end of a
        // test count only that test's boxes.
        MessageBoxSeam::clear();
    }
    void cleanup() {
        // The control pointers go first, before the fixture that owns the dialog is destroyed.
        m_page.reset();
        m_config = nullptr;
        m_fixture.reset();
    }

    void loadsThisWorkstationsRow_data() {
        QTest::addColumn<bool>("row");
        QTest::addColumn<Variant>("availableText");
        QTest::addColumn<Variant>("visibleText");
        QTest::addColumn<QStringList>("availableTags"); // sorted by their texts
        QTest::addColumn<QStringList>("visibleTags");   // {"default"}: the text columns of the address table
        // Only the other workstation has a row, so this workstation gets the default layout and an
        // empty offered list.
        QTest::newRow("no row") << false << Variant() << Variant() << QStringList() << QStringList{"default"};
        // An empty string and NULL both count as no stored visible layout, so the default appears
        // here too.
        QTest::newRow("both empty") << true << Variant("") << Variant::null() << QStringList()
                                    << QStringList{"default"};
        // The offered list is sorted by text, so "[Postcode],[Fax],[Adresnaam]" loads as
        // Adresnaam, Fax, Postcode. The visible list keeps its stored order.
        QTest::newRow("stored") << true << Variant("[Postcode],[Fax],[Adresnaam]") << Variant("[Plaats],[Email]")
                                << QStringList{"Adresnaam", "Fax", "Postcode"} << QStringList{"Plaats", "Email"};
        // Every field made visible: the own order stays, the next save keeps it.
        QTest::newRow("nothing offered") << true << Variant::null() << Variant("[Plaats],[Adresnaam]") << QStringList()
                                         << QStringList{"Plaats", "Adresnaam"};
        // An empty visible text next to a stored offered text gives an empty visible list, not the
        // default; the default applies only when both texts are empty.
        QTest::newRow("nothing visible") << true << Variant("[Plaats]") << Variant("") << QStringList{"Plaats"}
                                         << QStringList();
    }
    void loadsThisWorkstationsRow() {
        QFETCH(bool, row);
        QFETCH(Variant, availableText);
        QFETCH(Variant, visibleText);
        QFETCH(QStringList, availableTags);
        QFETCH(QStringList, visibleTags);
        // The other workstation's row is stored first, so a load that took any row other than this
        // workstation's own would show Memo and Land.
        storeRow(kOther, Variant("[Memo]"), Variant("[Land]"));
        if (row)
            storeRow(GetComputerNaam(), availableText, visibleText);
        open();
        QCOMPARE(available(), availableTags);
        // "default" is a marker in the data table rather than a tag. The default list is only
        // partly fixed, so it is checked by its first four columns plus rules for the rest.
        if (visibleTags == QStringList{"default"}) {
            const QStringList shown = visible();
            QCOMPARE(shown.mid(0, 4), (QStringList{"Adresnaam", "Voornaam", "Tussenvoegsel", "Achternaam"}));
            // Text columns of every width, selection columns included; no mark column, long text, date or number.
            for (const char* column : {"Bedrijf", "Nieuwsbrief", "Postcode", "GeboortedatumEntryID"})
                QVERIFY2(shown.contains(column), column);
            for (const QString& column : shown)
                QVERIFY2(!column.contains("arkering") && column != "Memo" && column != "Invoerdatum" &&
                             column != "AdresID",
                         qPrintable(column));
        } else {
            QCOMPARE(visible(), visibleTags);
        }
        // The first visible row's shown text equals its tag. When the list is empty, both sides
        // are an empty QString, because value(0) of an empty list returns one.
        QCOMPARE(m_page->ListHoofdvenster->topLevelItem(0) ? m_page->ListHoofdvenster->topLevelItem(0)->text(0)
                                                           : QString(),
                 visible().value(0));
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void movesAndSaves() {
        storeRow(GetComputerNaam(), Variant("[Postcode],[Adresnaam]"), Variant("[Plaats],[Email],[Land]"));
        storeRow(kOther, Variant("[Memo]"), Variant("[Land]"));
        open();
        // The stored "[Postcode],[Adresnaam]" comes back sorted.
        QCOMPARE(available(), (QStringList{"Adresnaam", "Postcode"}));

        // Nothing moves at the edges or without a selection.
        m_page->ListHoofdvenster->setCurrentItem(nullptr);
        // With no current row, Up, Add and Del do nothing. Then Up on the first row and Down on
        // the last row also leave both lists as they were.
        ConfigFixture::click(m_page->Up);
        ConfigFixture::click(m_page->cmdAdd);
        ConfigFixture::click(m_page->cmdDel);
        select(m_page->ListHoofdvenster, "Plaats");
        ConfigFixture::click(m_page->Up);
        select(m_page->ListHoofdvenster, "Land");
        ConfigFixture::click(m_page->Down);
        QCOMPARE(visible(), (QStringList{"Plaats", "Email", "Land"}));
        QCOMPARE(available(), (QStringList{"Adresnaam", "Postcode"}));

        select(m_page->ListHoofdvenster, "Email");
        // Email moves from index 1 to index 0 and stays the current row, so the two Downs after it
        // move it 0→1→2, giving Plaats, Land, Email.
        ConfigFixture::click(m_page->Up);
        QCOMPARE(visible(), (QStringList{"Email", "Plaats", "Land"}));
        QCOMPARE(m_page->ListHoofdvenster->currentItem()->data(0, ListItemTagRole).toString(), QString("Email"));
        ConfigFixture::click(m_page->Down);
        ConfigFixture::click(m_page->Down);
        QCOMPARE(visible(), (QStringList{"Plaats", "Land", "Email"}));

        // Double-clicks move a row to the other list; the offered list stays sorted.
        QTreeWidget* a = m_page->listVeldenAdresboek;
        QTreeWidget* b = m_page->ListHoofdvenster;
        select(b, "Land");
        // Land leaves the visible list and is put into the offered list at its sorted place,
        // between Adresnaam and Postcode.
        doubleClick(b);
        QCOMPARE(available(), (QStringList{"Adresnaam", "Land", "Postcode"}));
        select(a, "Postcode");
        // Postcode moves the other way and is appended at the end of the visible list.
        doubleClick(a);
        QCOMPARE(visible(), (QStringList{"Plaats", "Email", "Postcode"}));
        QCOMPARE(available(), (QStringList{"Adresnaam", "Land"}));

        ConfigFixture::click(m_page->cmdSaveVeldindeling);
        // One row, bracketed and comma-separated: the offered texts, then the visible texts.
        QCOMPARE(rowsOf(GetComputerNaam()), QStringList{"[Adresnaam],[Land]|[Plaats],[Email],[Postcode]"});

        // Add all puts the offered rows on top, in their order.
        ConfigFixture::click(m_page->cmdAddAll);
        // The offered Adresnaam and Land go in front of the three already visible, which leaves
        // the offered list empty; the save therefore stores an empty first part.
        QCOMPARE(visible(), (QStringList{"Adresnaam", "Land", "Plaats", "Email", "Postcode"}));
        ConfigFixture::click(m_page->cmdSaveVeldindeling);
        QCOMPARE(rowsOf(GetComputerNaam()), QStringList{"|[Adresnaam],[Land],[Plaats],[Email],[Postcode]"});
        // ... and that layout comes back as saved.
        ConfigFixture::clickTab("Algemeen");
        ConfigFixture::clickTab("Veldindeling");
        QCOMPARE(visible(), (QStringList{"Adresnaam", "Land", "Plaats", "Email", "Postcode"}));

        // Clear moves every visible row back to the offered list, where they are sorted, so the
        // save stores an empty visible part.
        ConfigFixture::click(m_page->cmdClear);
        ConfigFixture::click(m_page->cmdSaveVeldindeling);
        QCOMPARE(rowsOf(GetComputerNaam()), QStringList{"[Adresnaam],[Email],[Land],[Plaats],[Postcode]|"});

        // After three saves, the other workstation's row is still the one it stored.
        QCOMPARE(rowsOf(kOther), QStringList{"[Memo]|[Land]"});
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    // With no row of its own, the page opens on the default layout. Clear offers all of the
    // default columns, and two Adds pick Plaats and then Adresnaam, in that order.
    void firstSaveAddsTheRow() {
        storeRow(kOther, Variant("[Memo]"), Variant("[Land]"));
        open();
        ConfigFixture::click(m_page->cmdClear);
        select(m_page->listVeldenAdresboek, "Plaats");
        ConfigFixture::click(m_page->cmdAdd);
        select(m_page->listVeldenAdresboek, "Adresnaam");
        ConfigFixture::click(m_page->cmdAdd);
        ConfigFixture::click(m_page->cmdSaveVeldindeling);
        const QStringList rows = rowsOf(GetComputerNaam());
        // The first save inserts exactly one row for this workstation.
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows.first().endsWith("|[Plaats],[Adresnaam]"));
        // The cleared default columns are stored sorted, so the offered part begins with Aanhef
        // and Achternaam.
        QVERIFY(rows.first().startsWith("[Aanhef],[Achternaam],"));
        QCOMPARE(rowsOf(kOther), QStringList{"[Memo]|[Land]"});

        // The address list shows the stored columns once the dialog has closed.
        QVERIFY(ConfigFixture::close());
        FlexGrid* list = MainControls::AdresZirbFlexPager(m_fixture->main())->grid();
        // Polled with QTRY_COMPARE until its timeout. The address grid has five columns, and the
        // two stored columns fill its last two in the saved order.
        QTRY_COMPARE(list->cols(), 5);
        QCOMPARE(list->textMatrix(0, 3), QString("Plaats"));
        QCOMPARE(list->textMatrix(0, 4), QString("Adresnaam"));
    }

    // A stored layout with Plaats selected, pictured for the screenshot set.
    void picture() {
        storeRow(GetComputerNaam(), Variant("[Fax],[GSM],[Webadres],[Email],[Bezoekadres],[BezoekPlaats]"),
                 Variant("[Adresnaam],[Postadres],[Postcode],[Plaats],[Telefoon1]"));
        open();
        select(m_page->ListHoofdvenster, "Plaats");
        QVERIFY(saveScreenshot(m_config, "frmConfig_Adressenlijst.png"));
    }
};

QUORVEL_TEST_MAIN(TestConfigFieldLayout)
#include "tst_configfieldlayout.moc"
