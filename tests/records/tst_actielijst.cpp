#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/mdlMeldingen.h"
#include "core/mdlSettings.h"
#include "framework/Forms.h"
#include "framework/ListHelpers.h"
#include "framework/ShowOutcome.h"
#include "framework/clsNavigation.h"
#include "mainwindow/FilterRules.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/support/SpreadsheetHandler.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/Clock.h"
#include "records/frmActie.h"
#include "records/frmActielijst.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "shared/BoxRoads.h"
#include "shared/ColumnDrag.h"
#include "shared/LoadedList.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#endif

using CardParts::part;

// The list of actions of every address on the real main window: the day's one-off actions and the yearly ones,
// the description of the current row, opening a row on its own address, and the export.
class TestActielijst : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    mdiMain* m_main = nullptr;

    Connection& db() { return m_fixture->db(); }

    void yearly(qint64 key) {
        QVERIFY(db().execute("UPDATE tblBijzondereDagen SET YearlyEvent=-1 WHERE BijzondereDagenID=?", {key}));
    }

    frmActielijst* openList() {
        m_main->cmdToolbar_Click(4);
        auto* list = qobject_cast<frmActielijst*>(Forms::find("frmActielijst"));
        return list && QTest::qWaitFor([list] { return list->isVisible(); }) && listsLoaded() ? list : nullptr;
    }

    // Clicks the list's row of that description.
    static bool select(frmActielijst* list, const QString& description) {
        const int index = int(CardRows::columnTexts(part<ZirbFlexPager>(list, "ActieZirbFlexPager"), "Omschrijving")
                                  .indexOf(description));
        if (index < 0)
            return false;
        FlexGrid* g = part<ZirbFlexPager>(list, "ActieZirbFlexPager")->grid();
        const QModelIndex cell = g->gridModel()->index(2 + index - g->fixedRows(), 1);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
        return g->row() == 2 + index;
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        Clock::set(QDateTime(QDate(2025, 5, 12), QTime(8, 0)));
        Connection& book = db();
        QVERIFY(CardRows::addAction(book, 6001, kBakkerij, "2025-05-12 09:00", "2025-05-12 10:00", "Brood kantine"));
        QVERIFY(CardRows::addAction(book, 6002, kJansen, "2025-05-12 08:30", "2025-05-12 08:45", "Petra terugbellen"));
        QVERIFY(CardRows::addAction(book, 6003, kBakkerij, "2025-05-12 13:00", "2025-05-14 17:00", "Beurs Utrecht"));
        QVERIFY(CardRows::addAction(book, 6004, kJansen, "2025-05-13 10:00", "2025-05-13 10:30", "Offerte nabellen"));
        QVERIFY(
            CardRows::addAction(book, 6005, kJansen, "1975-03-14 00:00", "1975-03-14 00:00", "Petra Jansen jarig."));
        QVERIFY(CardRows::addAction(book, 6006, kBakkerij, "2010-06-01 00:00", "2010-06-01 00:00", "Jubileum"));
        yearly(6005);
        yearly(6006);
        QVERIFY(book.execute("UPDATE tblBijzondereDagen SET YearlyEvent=0 WHERE BijzondereDagenID=6001"));
        m_main = m_fixture->open();
    }
    void cleanup() {
        Clock::reset();
        m_main = nullptr;
        m_fixture.reset();
    }

    void lists_data() {
        QTest::addColumn<QString>("pick"); // a day, "jaarlijks", or nothing for the list as it opens
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("calendarShown");
        QTest::newRow("opening: today's one-off actions")
            << "" << QStringList{"Petra terugbellen", "Brood kantine", "Beurs Utrecht"} << true;
        QTest::newRow("another day") << "13-05-2025" << QStringList{"Offerte nabellen"} << true;
        QTest::newRow("a day within a longer action") << "14-05-2025" << QStringList() << true;
        QTest::newRow("yearly actions") << "jaarlijks" << QStringList{"Jubileum", "Petra Jansen jarig."} << false;
    }
    void lists() {
        QFETCH(QString, pick);
        QFETCH(QStringList, listed);
        QFETCH(bool, calendarShown);
        frmActielijst* list = openList();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QString("Actielijst"));
        QVERIFY(!list->parentWidget());
        QCOMPARE(list->windowHandle()->transientParent(), m_main->windowHandle());
        QVERIFY(!m_main->isEnabled());
        QCOMPARE(part<QCalendarWidget>(list, "MonthView")->selectedDate(), QDate(2025, 5, 12));
        if (pick == "jaarlijks")
            part<QRadioButton>(list, "optYearly", 1)->click();
        else if (!pick.isEmpty())
            part<QCalendarWidget>(list, "MonthView")->setSelectedDate(QDate::fromString(pick, "dd-MM-yyyy"));
        QCOMPARE(CardRows::columnTexts(part<ZirbFlexPager>(list, "ActieZirbFlexPager"), "Omschrijving"), listed);
        QCOMPARE(part<QCalendarWidget>(list, "MonthView")->isVisible(), calendarShown);
        // The description of the current row, also when the new list's current row has the old one's number.
        QCOMPARE(part<QPlainTextEdit>(list, "Omschrijving")->toPlainText(), listed.value(0));
        if (!listed.isEmpty()) {
            QCOMPARE(CardRows::firstRowText(part<ZirbFlexPager>(list, "ActieZirbFlexPager"), "Startdatum"),
                     pick == "jaarlijks" ? QString("01-06-2010")
                     : pick.isEmpty()    ? QString("12-05-2025")
                                         : pick);
        }
        QVERIFY(Forms::unload(list));
        QVERIFY(m_main->isEnabled());
    }

    void aRowChangeShowsItsDescription() {
        frmActielijst* list = openList();
        QVERIFY(list);
        QVERIFY(select(list, "Beurs Utrecht"));
        QTRY_COMPARE(part<QPlainTextEdit>(list, "Omschrijving")->toPlainText(), QString("Beurs Utrecht"));
        QVERIFY(Forms::unload(list));
    }

    // The list keeps its widths in a section of its own: its columns are not those of the card's list of actions.
    void switchingKeepsTheListsWidths() {
        frmActielijst* list = openList();
        QVERIFY(list);
        part<ZirbFlexPager>(list, "ActieZirbFlexPager")->grid()->setColWidth(6, 2835);
        part<QRadioButton>(list, "optYearly", 1)->click();
        const QStringList stored = m_fixture->program().storedSettings();
        QVERIFY(stored.contains("MSHFlexGridZirbFlexPager_Actielijst/Col_6=2835"));
        QVERIFY(stored.filter("MSHFlexGridZirbFlexPager_ActieZirbFlexPager").isEmpty());
        QVERIFY(Forms::unload(list));
    }

    // A header click sorts the list and leaves its columns as they were: the dates as wide as their texts, the
    // description the rest (the start date once took half the list after a sort).
    void aHeaderSortKeepsTheColumns() {
        frmActielijst* list = openList();
        QVERIFY(list);
        FlexGrid* g = part<ZirbFlexPager>(list, "ActieZirbFlexPager")->grid();
        QList<int> widths;
        for (int c = 0; c < g->cols(); ++c)
            widths << g->colWidth(c);
        for (int click = 0; click < 2; ++click) {
            clickColumnHeader(g, 1);
            QVERIFY(listsLoaded());
            QCOMPARE(part<ZirbFlexPager>(list, "ActieZirbFlexPager")->sortByClick().text(),
                     QString(click == 0 ? "DatumAgendapunt ASC" : "DatumAgendapunt DESC"));
            QList<int> now;
            for (int c = 0; c < g->cols(); ++c)
                now << g->colWidth(c);
            QCOMPARE(now, widths);
        }
        QVERIFY2(CardRows::unreadable(*g).isEmpty(), qPrintable(CardRows::unreadable(*g)));
        QVERIFY(Forms::unload(list));
    }

    // The widths the address card stored for its own five columns stay with the card: the list shows its dates,
    // names and places whole.
    void theCardsWidthsStayWithTheCard() {
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        QVERIFY(card);
        // The list keeps its widths when it loses the focus.
        emit part<ZirbFlexPager>(card, "ActieZirbFlexPager")->GridLostFocus();
        const QStringList cards = m_fixture->program().storedSettings().filter("ActieZirbFlexPager");
        QVERIFY(!cards.isEmpty());
        frmActielijst* list = openList();
        QVERIFY(list);
        const FlexGrid* g = part<ZirbFlexPager>(list, "ActieZirbFlexPager")->grid();
        QCOMPARE(g->textMatrix(1, 7), QString("Omschrijving"));
        QTRY_VERIFY2(CardRows::unreadable(*g).isEmpty(), qPrintable(CardRows::unreadable(*g)));
        QVERIFY(Forms::unload(list));
        QCOMPARE(m_fixture->program().storedSettings().filter("ActieZirbFlexPager"), cards);
    }

    // An action the list shows that cannot be opened opens nothing and says why, in a box of its own as the user
    // meets it; the list stays.
    void anActionThatCannotBeOpenedSaysWhy_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("why");
        QTest::newRow("address deleted") << "deleted" << g_sMsgActieAdresVerwijderd.text();
        QTest::newRow("address filtered out") << "filtered" << g_sMsgActieAdresNietInLijst.text();
        QTest::newRow("no address") << "no address" << g_sMsgActieZonderAdres.text();
        QTest::newRow("action deleted elsewhere") << "action gone" << g_sMsgActieBestaatNiet.text();
        // The empty row of a day without actions: no action was deleted.
        QTest::newRow("a day without actions") << "no action" << g_sMsgGeenActieOpRegel.text();
    }
    void anActionThatCannotBeOpenedSaysWhy() {
        QFETCH(QString, how);
        QFETCH(QString, why);
        if (how == "deleted") {
            QVERIFY(db().execute("DELETE FROM tblAdres WHERE AdresID=?", {kJansen}));
            m_main->LoadGridResult();
        } else if (how == "filtered") {
            // Not Jansen, Petra.
            FilterRules::addRule(MainControls::lvFilter(m_main), "Adresnaam bevat: m",
                                 {AddressListQuery::FilterRule::Test::Contains, "Adresnaam", AdoType::VarWChar, "m"});
            m_main->LoadGridResult();
        } else if (how == "no address") {
            QVERIFY(db().execute("UPDATE tblBijzondereDagen SET AdresID=Null WHERE BijzondereDagenID=6002"));
        }
        frmActielijst* list = openList();
        QVERIFY(list);
        if (how == "no action") {
            part<QCalendarWidget>(list, "MonthView")->setSelectedDate(QDate(2025, 5, 14));
            QVERIFY(listsLoaded());
        } else
            QVERIFY(select(list, "Petra terugbellen"));
        if (how == "action gone")
            QVERIFY(db().execute("DELETE FROM tblBijzondereDagen WHERE BijzondereDagenID=6002"));
        MessageBoxSeam::clear();
        BoxAnswer ok({"OK"});
        CardFixture::click(part<ZirbButton>(list, "cmdOpenActie"));
        QVERIFY(ok.done());
        QCOMPARE(ok.answered(), QStringList{why});
        QVERIFY(!Forms::find("frmActie"));
        QCOMPARE(Forms::find("frmActielijst"), list);
        QVERIFY(!MainControls::TimerRowChange(m_main)->isActive());
        QVERIFY(Forms::unload(list));
    }

    // An action not opened because a search hides its address leaves the main list where it stood, on the card's
    // address (it stood on the list's first row after, and the list's commands then acted on that row), and the
    // list's status says that the search leaves out the card's address once the search no longer lists it.
    void aRefusedOpenLeavesTheListBesideTheCard() {
        addDutchAddresses(db(), 60, 100000011);
        m_main->LoadGridResult();
        frmAdres* card = m_fixture->openRow(kBakkerij);
        QVERIFY(card);
        // A search for the place: the card's address stays in the list, Jansen's (Eindhoven) does not.
        FilterRules::addRule(MainControls::lvFilter(m_main), "Plaats bevat: r",
                             {AddressListQuery::FilterRule::Test::Contains, "Plaats", AdoType::VarWChar, "r"});
        m_main->LoadGridResult();
        ZirbFlexPager* addresses = MainControls::AdresZirbFlexPager(m_main);
        FlexGrid* g = addresses->grid();
        QVERIFY(listsLoaded());
        QCOMPARE(addresses->recordIndex(), QString::number(kBakkerij));
        QVERIFY(g->row() > 3); // not the list's first address
        QCOMPARE(m_main->listStatus(), QString());

        frmActielijst* list = openList();
        QVERIFY(list);
        QVERIFY(select(list, "Petra terugbellen"));
        {
            BoxRoad user("Return");
            CardFixture::click(part<ZirbButton>(list, "cmdOpenActie"));
            QTRY_COMPARE(user.answered(), QStringList{g_sMsgActieAdresNietInLijst});
            QTRY_VERIFY(user.settled());
        }
        QVERIFY(listsLoaded());
        QCOMPARE(addresses->recordIndex(), QString::number(kBakkerij));
        QCOMPARE(g->textMatrix(g->row(), 0).trimmed(), QString::number(kBakkerij));
        QCOMPARE(MainControls::txtNaam(m_main)->text(), QString("Bakkerij Van der Meulen B.V."));
        QCOMPARE(card->currentKey().value, qint64(kBakkerij));
        QVERIFY(!Forms::find("frmActie"));
        QVERIFY(Forms::unload(list));

        // A search that leaves out the card's address while the card holds typing: the list says so, until a search
        // lists the card's address again.
        CardFixture::type(part<ZirbText>(card, "Titel"), "Dhr.");
        FilterRules::addRule(MainControls::lvFilter(m_main), "Plaats bevat: Arnhem",
                             {AddressListQuery::FilterRule::Test::Contains, "Plaats", AdoType::VarWChar, "Arnhem"});
        m_main->LoadGridResult();
        QVERIFY(listsLoaded());
        QVERIFY(addresses->recordCount() > 0);
        QCOMPARE(card->currentKey().value, qint64(kBakkerij));
        QCOMPARE(m_main->listStatus(), g_sMsgKaartNietInLijst);
        MainControls::lvFilter(m_main)->clear();
        m_main->LoadGridResult();
        QVERIFY(listsLoaded());
        QCOMPARE(addresses->recordIndex(), QString::number(kBakkerij));
        QCOMPARE(m_main->listStatus(), QString());
    }

    // Another address than the card shows comes into the card, on its actions, before the action card opens.
    void openingARowBringsItsAddressIntoTheCard() {
        frmAdres* card = m_fixture->openRow(kBakkerij);
        QVERIFY(card);
        frmActielijst* list = openList();
        QVERIFY(list);
        QVERIFY(select(list, "Petra terugbellen"));
        emit part<ZirbFlexPager>(list, "ActieZirbFlexPager")->DblClick();
        auto* actie = qobject_cast<frmActie*>(Forms::find("frmActie"));
        QVERIFY(CardFixture::loaded(actie));
        QVERIFY(CardFixture::loaded(card));
        QCOMPARE(card->navigator()->currentKey<qint64>(), qint64(kJansen));
        QCOMPARE(part<TabStrip>(card, "tabAdres")->selectedKey(), QString("Acties"));
        QVERIFY(!MainControls::TimerRowChange(m_main)->isActive());
        QCOMPARE(actie->navigator()->currentKey<qint64>(), qint64(6002));
        QVERIFY(actie->isVisible());
        QCOMPARE(actie->windowHandle()->transientParent(), m_main->windowHandle());

        // While the action card is open, the address card stays locked on its address and another row of the list
        // takes neither card elsewhere.
        QVERIFY(!card->isEnabled());
        QVERIFY(select(list, "Brood kantine"));
        MessageBoxSeam::clear();
        emit part<ZirbFlexPager>(list, "ActieZirbFlexPager")->DblClick();
        QCOMPARE(shownPrompts(), QStringList{g_sMsgActieEerstKaartSluiten + " Actie"});
        QCOMPARE(Forms::find("frmActie"), actie);
        QCOMPARE(actie->navigator()->currentKey<qint64>(), qint64(6002));
        QCOMPARE(card->navigator()->currentKey<qint64>(), qint64(kJansen));

        part<QCheckBox>(actie, "Herinneren")->setChecked(true);
        const QPointer<frmActie> guard(actie);
        CardFixture::click(part<ZirbButton>(actie, "cmdSave"));
        QTRY_VERIFY(!guard);
        QCOMPARE(db().scalar("SELECT AdresID FROM tblBijzondereDagen WHERE BijzondereDagenID=6002").toLong(), kJansen);
        QVERIFY(card->isEnabled());
        // The list stays open behind the card.
        QCOMPARE(Forms::find("frmActielijst"), list);
        QVERIFY(Forms::unload(list));
    }

    void exportLeavesTheKeyOut() {
        SpreadsheetHandler spreadsheet;
        frmActielijst* list = openList();
        QVERIFY(list);
        DesktopOpenerSeam::clear();
        CardFixture::click(part<ZirbButton>(list, "cmdExcel"));
        QCOMPARE(DesktopOpenerSeam::opened().size(), 1);
        QFile file(DesktopOpenerSeam::opened().first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.value(0), QByteArray("Startdatum;Starttijd;Einddatum;Eindtijd;Adresnaam;Plaats;Omschrijving\r"));
        QVERIFY(lines.value(1).endsWith(";\"Jansen, Petra\";\"Eindhoven\";\"Petra terugbellen\"\r"));
        QVERIFY(Forms::unload(list));
    }

    // An office's day on the main window at 1366x768: every date, name and place reads whole and the list never
    // scrolls sideways, also when a far too wide last column was stored.
    void pictures() {
        addDutchAddresses(db(), 60, 100000101);
        const char* const subjects[] = {
            "Offerte kerstpakketten bespreken met de inkoper", "Terugbellen over de levering van vrijdag",
            "Jaargesprek contract schoonmaak kantoorpand",     "Monteur langs voor onderhoud cv-ketel",
            "Nabellen openstaande factuur 2025-118",           "Proefbestelling croissants ophalen"};
        for (int i = 0; i < 14; ++i) {
            const QString start =
                QString("2025-05-12 %1:%2").arg(8 + i / 2, 2, 10, QChar('0')).arg(i % 2 ? "30" : "00");
            const QString end = QString("2025-05-12 %1:%2").arg(9 + i / 2, 2, 10, QChar('0')).arg(i % 2 ? "30" : "00");
            QVERIFY(CardRows::addAction(db(), 7001 + i, 100000101 + i * 4, start, end, subjects[i % 6]));
        }
        QVERIFY(ShowOutcome(WriteINI_DB("MSHFlexGridZirbFlexPager_Actielijst", "Col_7", "62430")));
        m_main->resize(1366, 768);
        frmActielijst* list = openList();
        QVERIFY(list);
        const FlexGrid* g = part<ZirbFlexPager>(list, "ActieZirbFlexPager")->grid();
        QVERIFY(listsLoaded());
        QCOMPARE(part<ZirbFlexPager>(list, "ActieZirbFlexPager")->recordCount(), 17);
        QTRY_VERIFY2(CardRows::unreadable(*g).isEmpty(), qPrintable(CardRows::unreadable(*g)));
        QTRY_VERIFY(!g->horizontalScrollBar()->isVisible());
        QTRY_VERIFY(!part<QPlainTextEdit>(list, "Omschrijving")->horizontalScrollBar()->isVisible());
        QVERIFY(saveScreenshot(list, "frmActielijst.png"));
        part<QRadioButton>(list, "optYearly", 1)->click();
        QTRY_VERIFY2(CardRows::unreadable(*g).isEmpty(), qPrintable(CardRows::unreadable(*g)));
        QTRY_VERIFY(!g->horizontalScrollBar()->isVisible());
        QVERIFY(saveScreenshot(list, "frmActielijst_jaarlijks.png"));
        QVERIFY(Forms::unload(list));
    }
};

QUORVEL_TEST_MAIN(TestActielijst)
#include "tst_actielijst.moc"
