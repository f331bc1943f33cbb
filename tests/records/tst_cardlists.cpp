/*
 * Qt Test suite that drives the address card's three lists (contact persons, contact log and
 * actions) on a real main window, with a fresh fixture for every test and data row. init builds
 * the fixture and a recording calendar and opens the main window; cleanup drops them again. Each
 * test seeds rows into the fixture's database through CardRows, opens the card on an address key
 * and tab, and takes that tab's list (grid, buttons, table and key column) from CardRows::listOf.
 * It then checks grid order and texts, table counts, shown prompts, recorded calendar removals,
 * stored column widths, exported files or opened report windows. Message-box answers are scripted
 * through MessageBoxSeam, and files handed to the desktop are recorded through DesktopOpenerSeam.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "core/mdlSettings.h"
#include "framework/Forms.h"
#include "framework/RightRefusal.h"
#include "framework/ShowOutcome.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "office/support/SpreadsheetHandler.h"
#include "platform/db/Connection.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/VbText.h"
#include "printing/PrintingForms.h"
#include "printing/StamkaartReport.h"
#include "printing/support/StamkaartFixture.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "records/support/RecordingCalendar.h"
#include "shared/LoadedList.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#endif

using CardParts::part;

namespace {

// Raises the window and waits until it reports itself active; the QPointer guard makes the wait
// end false, not touch freed memory, if the window is deleted meanwhile, and a timeout also
// returns false.
bool activate(QWidget* window) {
    const QPointer<QWidget> guard(window);
    window->activateWindow();
    return QTest::qWaitFor([&guard] { return guard && guard->isActiveWindow(); });
}
} // namespace

// The address card's lists of actions, contact-log entries and contact persons on the real main window and card:
// their order and formats, what their buttons do on rows and on no row, the deletes with their calendar steps, the
// user's rights, the address they are taken from, the export and the record cards.
class TestCardLists : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    // Records each calendar removal the card asks for in its removals list; tests that check
    // removals call install(true) first.
    std::unique_ptr<RecordingCalendar> m_calendar;
    // Main window the fixture opened; not owned here and cleared in cleanup before the fixture
    // goes.
    mdiMain* m_main = nullptr;

    // Database of the current fixture, usable only between init and cleanup.
    Connection& db() { return m_fixture->db(); }

    // Shows the card on the address key with the given tab selected; tests QVERIFY the result, so
    // a null return fails the test.
    frmAdres* openOn(qint64 key, const QString& tab) { return m_fixture->openOn(key, tab); }

private slots:
    // Runs before each test function and each data row, so no row sees another row's records,
    // calendar removals or windows.
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        m_calendar = std::make_unique<RecordingCalendar>();
        m_main = m_fixture->open();
    }
    // Calendar first, then the main-window pointer, then the fixture that owns the window and
    // database.
    void cleanup() {
        m_calendar.reset();
        m_main = nullptr;
        m_fixture.reset();
    }

    void listOrderAndFormats_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("rows"); // key|moment ("yyyy-mm-dd hh:mm")
        QTest::addColumn<QList<qint64>>("order");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown"); // that field in the first row
        // Moments are given out of order: 1002 on 11 March is newest, then 1003 on the 10th, then
        // 1001 on the 9th, and the first row's date shows as dd-mm-yyyy.
        QTest::newRow("contact log, newest first")
            << "Contacten" << QStringList{"1001|2024-03-09 16:00", "1002|2024-03-11 08:15", "1003|2024-03-10 09:00"}
            << QList<qint64>{1002, 1003, 1001} << "Datum"
            << "11-03-2024";
        // All three moments are equal, so only the key decides: 1003, 1002, 1001, and the first
        // row's text is that of 1003.
        QTest::newRow("contact log, one date: higher key first")
            << "Contacten" << QStringList{"1001|2024-03-10 09:00", "1003|2024-03-10 09:00", "1002|2024-03-10 09:00"}
            << QList<qint64>{1003, 1002, 1001} << "Contact"
            << "Gesprek 1003";
        // Start dates 2025-03-10 (2002), 2025-02-01 (2001) and 2024-12-31 (2003) give the order
        // 2002, 2001, 2003 across a year boundary.
        QTest::newRow("actions, newest start date first")
            << "Acties" << QStringList{"2001|2025-02-01 10:00", "2002|2025-03-10 14:30", "2003|2024-12-31 09:00"}
            << QList<qint64>{2002, 2001, 2003} << "Startdatum"
            << "10-03-2025";
        // One start date, so start times rise: 08:45 (2002), 10:00 (2001), 13:15 (2003), and the
        // first row shows 08:45.
        QTest::newRow("actions, one date: earlier start first")
            << "Acties" << QStringList{"2001|2025-03-10 10:00", "2002|2025-03-10 08:45", "2003|2025-03-10 13:15"}
            << QList<qint64>{2002, 2001, 2003} << "Starttijd"
            << "08:45";
    }
    void listOrderAndFormats() {
        QFETCH(QString, tab);
        QFETCH(QStringList, rows);
        QFETCH(QList<qint64>, order);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        for (const QString& row : rows) {
            // Each row is "key|moment"; parts[0] is the key and parts[1] the moment.
            const QStringList parts = row.split('|');
            const qint64 key = parts[0].toLongLong();
            const QString until = parts[1].left(11) + "23:59";
            // Contacts get ":00" seconds appended and the text "Gesprek <key>", actions the end
            // time and "Afspraak <key>".
            QVERIFY(tab == "Contacten"
                        ? CardRows::addContact(db(), key, kJansen, parts[1] + ":00", "Gesprek " + parts[0])
                        : CardRows::addAction(db(), key, kJansen, parts[1], until, "Afspraak " + parts[0]));
        }
        // Rows of another address never show.
        QVERIFY(CardRows::addSome(db(), kSmit, 3001));
        frmAdres* card = openOn(kJansen, tab);
        QVERIFY(card);
        const CardRows::List list = CardRows::listOf(card, tab);
        // The grid's key order must match the expected order exactly, so no kSmit key may appear.
        QCOMPARE(CardRows::keys(list.grid), order);
        QCOMPARE(CardRows::firstRowText(list.grid, field), shown);
        if (tab == "Acties")
            QCOMPARE(CardRows::firstRowText(list.grid, "Eindtijd"), QString("23:59"));
    }

    // The card's lists take the keys as lists of rows do: End and Home go to the last and the first row (End did
    // nothing), and a letter typed, or a few typed quickly, moves to the row whose text in the current column starts
    // with them (a typed letter did not move the list).
    void endHomeAndTypedLettersMoveTheLists() {
        // Rows are seeded for kBakkerij, so each list has several rows to move through.
        QVERIFY(CardRows::addSome(db(), kBakkerij, 3001));
        frmAdres* card = openOn(kBakkerij, "Acties");
        QVERIFY(card);
        // recordIndex returns the current row's key as text, hence the QString::number
        // comparisons.
        const auto keyOf = [](const CardRows::List& list) { return list.grid->recordIndex(); };
        CardRows::List actions = CardRows::listOf(card, "Acties");
        FlexGrid* g = actions.grid->grid();
        CardFixture::focusTo(g);
        const QList<qint64> order = CardRows::keys(actions.grid);
        QCOMPARE(keyOf(actions), QString::number(order.first()));
        QTest::keyClick(g, Qt::Key_End);
        QCOMPARE(keyOf(actions), QString::number(order.last()));
        // After End the current row must also be scrolled into view, not only selected.
        QVERIFY(g->rowIsVisible(g->row()));
        QTest::keyClick(g, Qt::Key_Home);
        QCOMPARE(keyOf(actions), QString::number(order.first()));

        // The lists are then read from the card already held; only a non-null result of the second
        // openOn is checked.
        QVERIFY(openOn(kBakkerij, "Contactpersonen"));
        CardRows::List persons = CardRows::listOf(card, "Contactpersonen");
        g = persons.grid->grid();
        CardFixture::focusTo(g);
        // Reads column 1 of the current row, the name shown.
        const auto name = [g] { return g->textMatrix(g->row(), 1); };
        // The first row starts current; typing "s" must move to the first row whose name starts
        // with s.
        QCOMPARE(name(), QString("Henk van der Meulen"));
        QTest::keyClicks(g, "s");
        QCOMPARE(name(), QString("Sanne Bakker"));
        // Waiting 50 ms past the application's keyboard input interval makes the next keys start a
        // fresh search rather than extend the prefix.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        // Two letters typed in one burst match on the prefix "ma", not on "a" alone.
        QTest::keyClicks(g, "ma");
        QCOMPARE(name(), QString("Marieke de Boer"));
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        // A letter that matches no name leaves the current row where it is.
        QTest::keyClicks(g, "q");
        QCOMPARE(name(), QString("Marieke de Boer"));
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(g, "h"); // round from the rows after it to the first
        QCOMPARE(name(), QString("Henk van der Meulen"));
    }

    void noRowMeansNothingHappens_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("where");
        // Three tabs times three positions give nine rows, named like "Acties, spacer row".
        for (const char* tab : {"Contactpersonen", "Contacten", "Acties"})
            for (const char* where : {"empty list", "header row", "spacer row"})
                QTest::addRow("%s, %s", tab, where) << tab << where;
    }
    void noRowMeansNothingHappens() {
        QFETCH(QString, tab);
        QFETCH(QString, where);
        // An empty list gets no seeded rows; the other cases need rows so header and spacer rows
        // exist beside records.
        const bool empty = where == "empty list";
        if (!empty)
            QVERIFY(CardRows::addSome(db(), kJansen, 3001));
        frmAdres* card = openOn(kJansen, tab);
        QVERIFY(card);
        const CardRows::List list = CardRows::listOf(card, tab);
        FlexGrid* g = list.grid->grid();
        if (where == "header row")
            g->setRow(1);
        else if (where == "spacer row")
            g->setRow(g->rows() - 1);
        // Precondition for every case: column 0 of the current row holds no number, so no record
        // key stands on it.
        QVERIFY(!Vb::IsNumeric(g->textMatrix(g->row(), 0).trimmed()));
        // "1=1" counts the whole table, so any delete of any row would show in the later
        // comparison.
        const int before = CardRows::count(db(), list.table, "1=1");
        // Open, double click and delete are all tried; none may show a prompt, open the child
        // form, remove a row or leave a window disabled.
        CardFixture::click(list.openButton);
        // As the grid reports a double click; one on the header row itself sorts the list.
        emit list.grid->DblClick();
        CardFixture::click(list.deleteButton);
        QCOMPARE(shownPrompts(), QStringList());
        QVERIFY(!Forms::find(list.child));
        QCOMPARE(CardRows::count(db(), list.table, "1=1"), before);
        QVERIFY(card->isEnabled());
        QVERIFY(m_main->isEnabled());
    }

    void deletesAskAndFollowTheCalendar_data() {
        QTest::addColumn<QString>("tab");
        // mirrored switches calendar syncing, answer is the scripted box reply, removals the
        // expected calendar removals and birthdayStays whether the birthday row must survive.
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("removals");
        QTest::addColumn<bool>("birthdayStays");
        QTest::addColumn<QString>("named"); // the row as the list shows it
        // Answering No deletes nothing and reaches no calendar.
        QTest::newRow("action, No") << "Acties" << true << int(Vb::No) << 0 << true
                                    << "10-03-2025  09:00  10-03-2025  10:00  Voorjaarsbestelling";
        QTest::newRow("action, mirrored") << "Acties" << true << int(Vb::Yes) << 1 << true
                                          << "10-03-2025  09:00  10-03-2025  10:00  Voorjaarsbestelling";
        QTest::newRow("action, not mirrored") << "Acties" << false << int(Vb::Yes) << 0 << true
                                              << "10-03-2025  09:00  10-03-2025  10:00  Voorjaarsbestelling";
        QTest::newRow("contact, No") << "Contacten" << true << int(Vb::No) << 0 << true
                                     << "10-03-2025  Bestelling doorgebeld";
        // A contact-log entry has no calendar entry, so even Yes with syncing on records no
        // removal.
        QTest::newRow("contact") << "Contacten" << true << int(Vb::Yes) << 0 << true
                                 << "10-03-2025  Bestelling doorgebeld";
        QTest::newRow("person, No") << "Contactpersonen" << true << int(Vb::No) << 0 << true
                                    << "Marieke de Boer  Boer  Marieke";
        // Deleting the person also removes its birthday and, when mirrored, asks the calendar to
        // remove it once.
        QTest::newRow("person with a birthday, mirrored")
            << "Contactpersonen" << true << int(Vb::Yes) << 1 << false << "Marieke de Boer  Boer  Marieke";
        // The birthday goes with the person, mirrored or not.
        QTest::newRow("person with a birthday, not mirrored")
            << "Contactpersonen" << false << int(Vb::Yes) << 0 << false << "Marieke de Boer  Boer  Marieke";
    }
    void deletesAskAndFollowTheCalendar() {
        QFETCH(QString, tab);
        QFETCH(bool, mirrored);
        QFETCH(int, answer);
        QFETCH(int, removals);
        QFETCH(bool, birthdayStays);
        QFETCH(QString, named);
        // Syncing and an installed calendar are set per row; the recipient set here is checked on
        // the removal.
        m_calendar->install(true);
        g_clsConfig->g_bSyncOutlook = mirrored;
        g_clsConfig->g_bOutlookInstalled = true;
        g_clsConfig->g_sRecipientOutlook = "Agenda Verkoop";
        // One row in each list for kBakkerij: an action linked to "cal-action", a contact entry,
        // and a person with a birth date linked to "cal-birthday".
        QVERIFY(CardRows::addAction(db(), 4001, kBakkerij, "2025-03-10 09:00", "2025-03-10 10:00",
                                    "Voorjaarsbestelling", "cal-action"));
        QVERIFY(CardRows::addContact(db(), 4002, kBakkerij, "2025-03-10 09:00:00", "Bestelling doorgebeld"));
        QVERIFY(CardRows::addPerson(db(), 4003, kBakkerij, "Marieke de Boer", "V", "1970-05-12", "cal-birthday"));
        frmAdres* card = openOn(kBakkerij, tab);
        QVERIFY(card);
        const CardRows::List list = CardRows::listOf(card, tab);
        // The current row is the first: the newest action, not the birthday.
        const qint64 first = CardRows::keys(list.grid).first();
        const int rows = list.grid->recordCount();
        // The next message box gets this answer without waiting for a user.
        MessageBoxSeam::scriptAnswer(answer);
        CardFixture::click(list.deleteButton);

        const QList<MessageBoxSeam::Shown> boxes = MessageBoxSeam::shown();
        QCOMPARE(boxes.size(), 1);
        // The prompt is the delete button's tag, a blank line, then the row's cells joined by two
        // spaces, as in named.
        QCOMPARE(boxes[0].prompt, list.deleteButton->tag() + "\n\n" + named);
        // Yes/No with a question icon and No as default button.
        QCOMPARE(boxes[0].buttons, int(Vb::YesNo | Vb::Question | Vb::DefaultButton2));
        QCOMPARE(boxes[0].title, g_sMelding);
        const bool deleted = answer == Vb::Yes;
        // Counts rows with the list's key column equal to the first key: 0 after Yes, 1 after No.
        QCOMPARE(CardRows::count(db(), list.table, QString(list.key) + "=?", {first}), deleted ? 0 : 1);
        QVERIFY(listsLoaded());
        // After a Yes the reloaded list is one row shorter; after No it keeps its length.
        QCOMPARE(list.grid->recordCount(), deleted ? rows - 1 : rows);
        // The birthday row stays unless the person itself was deleted, whether mirrored or not.
        QCOMPARE(CardRows::count(db(), "tblBijzondereDagen", "EntryID='cal-birthday'"), birthdayStays ? 1 : 0);
        QCOMPARE(m_calendar->removals.size(), removals);
        // Rows expecting no removal end here.
        if (!removals)
            return;
        // Both kinds of removal go to the recipient set above and remove the whole entry, not only
        // its reminder.
        const CalendarLink::Removal removal = m_calendar->removals.first();
        QCOMPARE(removal.recipient, QString("Agenda Verkoop"));
        QVERIFY(!removal.reminderOnly);
        if (tab == "Acties") {
            // The list's delete widens the search by a day on both sides.
            QCOMPARE(removal.entryId, QString("cal-action"));
            QCOMPARE(removal.start, QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
            QCOMPARE(removal.end, QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
            QVERIFY(removal.yearly);
        } else {
            // The birthday removal carries the birth date at midnight as both start and end.
            QCOMPARE(removal.entryId, QString("cal-birthday"));
            QCOMPARE(removal.start, QDateTime(QDate(1970, 5, 12), QTime(0, 0)));
            QCOMPARE(removal.end, QDateTime(QDate(1970, 5, 12), QTime(0, 0)));
            QVERIFY(!removal.yearly);
        }
    }

    // With syncing on, deleting a person without a birth date removes the person row and asks the
    // calendar for nothing.
    void personWithoutBirthdayMakesNoCalendarCall() {
        m_calendar->install(true);
        g_clsConfig->g_bSyncOutlook = true;
        g_clsConfig->g_bOutlookInstalled = true;
        QVERIFY(CardRows::addPerson(db(), 4003, kBakkerij, "Sanne Bakker", "V"));
        frmAdres* card = openOn(kBakkerij, "Contactpersonen");
        QVERIFY(card);
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        CardFixture::click(part<ZirbButton>(card, "cmdDeleteContactpersoon"));
        QCOMPARE(CardRows::count(db(), "tblPersoon", "PersoonID=4003"), 0);
        QCOMPARE(m_calendar->removals.size(), 0);
    }

    // Nieuw and Verwijderen follow the user's rights, as the cards' own buttons do.
    void buttonsFollowTheRights() {
        // Both rights are off before the card opens, so its buttons are set up without them.
        g_clsUser->bNew = false;
        g_clsUser->bDelete = false;
        QVERIFY(CardRows::addSome(db(), kBakkerij, 3001));
        frmAdres* card = openOn(kBakkerij, "Contacten");
        QVERIFY(card);
        // In each list New and Delete are disabled while Open stays enabled.
        for (const char* tab : {"Contactpersonen", "Contacten", "Acties"}) {
            const CardRows::List list = CardRows::listOf(card, tab);
            QVERIFY2(!list.newButton->readEnabled(), tab);
            QVERIFY2(!list.deleteButton->readEnabled(), tab);
            QVERIFY2(list.openButton->readEnabled(), tab);
        }
        const int persons = CardRows::count(db(), "tblPersoon", "1=1");
        // The handlers ask again, also when reached past the disabled buttons.
        emit part<ZirbButton>(card, "cmdNewContactpersoon")->Click();
        emit part<ZirbButton>(card, "cmdDeleteContactpersoon")->Click();
        QCOMPARE(shownPrompts(),
                 QStringList({RightRefusal::text({&clsUser::bNew}, "Er is geen contactpersoon toegevoegd."),
                              RightRefusal::text({&clsUser::bDelete}, "De contactpersoon is niet verwijderd.")}));
        // The delete refusal names the right by its caption, in quotes.
        QVERIFY(shownPrompts().at(1).contains("(recht \"Verwijderen\")"));
        // The refusals open no person form, remove no person row and leave the card enabled.
        QVERIFY(!Forms::find("frmContactpersoon"));
        QCOMPARE(CardRows::count(db(), "tblPersoon", "1=1"), persons);
        QVERIFY(card->isEnabled());
    }

    // The lists show the address the card shows, whatever row the main list stands on; without a stored address
    // they are empty.
    void listsFollowTheCardNotTheMainList() {
        // Both addresses get rows, with different first keys so their keys cannot collide.
        QVERIFY(CardRows::addSome(db(), kJansen, 3001));
        QVERIFY(CardRows::addSome(db(), kSmit, 3101));
        frmAdres* card = openOn(kJansen, "Contacten");
        QVERIFY(card);
        const QList<qint64> jansens = CardRows::keys(part<ZirbFlexPager>(card, "ContactZirbFlexPager"));
        // Five contact-log entries belong to kJansen.
        QCOMPARE(jansens.size(), 5);
        // The list moves on without the card following it (as a window that finds a row does).
        QVERIFY(MainControls::AdresZirbFlexPager(m_main)->FindRecord(QString::number(kSmit)));
        MainControls::TimerRowChange(m_main)->stop();
        card->LoadHuidigAdresgegevens();
        // After the reload the contact list still shows kJansen's keys, filtered on one value,
        // kJansen's key.
        QCOMPARE(CardRows::keys(part<ZirbFlexPager>(card, "ContactZirbFlexPager")), jansens);
        QCOMPARE(part<ZirbFlexPager>(card, "ContactZirbFlexPager")->values().size(), 1);
        QCOMPARE(part<ZirbFlexPager>(card, "ContactZirbFlexPager")->values().constFirst().toLong(), kJansen);
        // Deleting takes the card's row.
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        // The delete takes the card's current row: kJansen drops from 5 to 4 entries, kSmit keeps
        // its 5.
        CardFixture::click(part<ZirbButton>(card, "cmdDeleteContact"));
        QCOMPARE(CardRows::count(db(), "tblContact", "AdresID=?", {kJansen}), 4);
        QCOMPARE(CardRows::count(db(), "tblContact", "AdresID=?", {kSmit}), 5);

        // A new address: nothing hangs off it yet.
        QTest::mouseClick(MainControls::cmdNew(m_main), Qt::LeftButton);
        QTRY_VERIFY(card->navigator()->isNewRecord());
        card->LoadHuidigAdresgegevens();
        QVERIFY(listsLoaded());
        for (const char* tab : {"Contactpersonen", "Contacten", "Acties"})
            QCOMPARE(CardRows::listOf(card, tab).grid->recordCount(), 0);
    }

    void exportOfTheContactLog() {
        SpreadsheetHandler spreadsheet;
        // The text holds double quotes and a semicolon, so the export must quote it.
        QVERIFY(CardRows::addContact(db(), 5001, kBakkerij, "2024-11-05 10:12:00", "Offerte \"kerst\"; volgt"));
        QVERIFY(CardRows::addContact(db(), 5002, kBakkerij, "2024-10-21 14:40:00", "Levering vrijdag"));
        frmAdres* card = openOn(kBakkerij, "Contacten");
        QVERIFY(card);
        // Earlier opens are cleared so exactly one exported file is expected.
        DesktopOpenerSeam::clear();
        CardFixture::click(part<ZirbButton>(card, "cmdExcelContact"));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(DesktopOpenerSeam::opened().size(), 1);
        QFile file(DesktopOpenerSeam::opened().first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Splitting on '\n' leaves '\r' at each line end, so every line must end in CRLF.
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Header "Datum;Contact" separated by semicolons.
        QCOMPARE(lines.value(0), QByteArray("Datum;Contact\r"));
        // Newest first; date dd-mm-yyyy with seconds, text in double quotes with inner quotes
        // doubled: Offerte "kerst"; volgt becomes "Offerte ""kerst""; volgt".
        QCOMPARE(lines.value(1), QByteArray("05-11-2024 10:12:00;\"Offerte \"\"kerst\"\"; volgt\"\r"));
        QCOMPARE(lines.value(2), QByteArray("21-10-2024 14:40:00;\"Levering vrijdag\"\r"));
    }

    // Read again after a delete, a list keeps the widths the user has: on the main window at 1366x768, every date,
    // name and description reads whole, nothing scrolls sideways, and what the list stores when it loses the focus
    // are those widths.
    void aDeleteKeepsTheListReadable_data() {
        QTest::addColumn<QString>("tab");
        QTest::newRow("contact log") << "Contacten";
        QTest::newRow("actions") << "Acties";
        QTest::newRow("contact persons") << "Contactpersonen";
    }
    void aDeleteKeepsTheListReadable() {
        QFETCH(QString, tab);
        // A fixed 1366x768 main window makes the width checks reproducible.
        m_main->resize(1366, 768);
        QVERIFY(CardRows::addSome(db(), kBakkerij, 3001));
        frmAdres* card = openOn(kBakkerij, tab);
        QVERIFY(card);
        const CardRows::List list = CardRows::listOf(card, tab);
        FlexGrid* g = list.grid->grid();
        // unreadable returns an empty string when every cell reads whole, else a description used
        // as the failure message; QTRY lets the widths settle first.
        QTRY_VERIFY2(CardRows::unreadable(*g).isEmpty(), qPrintable(CardRows::unreadable(*g)));
        const int rows = list.grid->recordCount();
        // A row further down goes.
        CardFixture::focusTo(g);
        // Down moves the highlight to the second row, whose key, read from column 0, is the one to
        // be deleted.
        QTest::keyClick(g, Qt::Key_Down);
        const qint64 gone = CardRows::keys(list.grid).at(1);
        QCOMPARE(g->textMatrix(g->row(), 0).trimmed().toLongLong(), gone);
        // The question names the row the highlight is on, as the list shows it.
        QStringList cells;
        // The expected row text is each visible, non-empty cell from column 1 on, trimmed, as the
        // prompt quotes it.
        for (int c = 1; c < g->cols(); ++c)
            if (g->colWidth(c) > 0 && !g->textMatrix(g->row(), c).trimmed().isEmpty())
                cells << g->textMatrix(g->row(), c).trimmed();
        // The delete click runs while the shown box is answered "Ja"; the returned prompt is
        // compared with the expected text.
        const QString asked = answerShownBox("Ja", "frmAdres_" + tab + "_verwijderen_vraag.png",
                                             [&] { CardFixture::click(list.deleteButton); });
        QCOMPARE(asked, list.deleteButton->tag() + "\n\n" + cells.join("  "));
        QCOMPARE(CardRows::count(db(), list.table, QString(list.key) + "=?", {gone}), 0);
        QVERIFY(listsLoaded());
        QCOMPARE(list.grid->recordCount(), rows - 1);
        QTRY_VERIFY2(CardRows::unreadable(*g).isEmpty(), qPrintable(CardRows::unreadable(*g)));
        // After the reload no column may push the grid into a horizontal scroll bar.
        QTRY_VERIFY(!g->horizontalScrollBar()->isVisible());
        QVERIFY(saveScreenshot(card, "frmAdres_" + tab + "_na_verwijderen.png"));

        // Focus enters the grid and then leaves it for the New button, which is when widths get
        // stored.
        CardFixture::focusTo(g);
        CardFixture::focusTo(list.newButton);
        const QString section = "MSHFlexGridZirbFlexPager_" + list.grid->objectName() + "/Col_";
        // Each column from 1 on must be stored under "<section><c>=<width>" with the width the
        // grid has now.
        for (int c = 1; c < g->cols(); ++c)
            QTRY_VERIFY2(
                m_fixture->program().storedSettings().contains(section + QString("%1=%2").arg(c).arg(g->colWidth(c))),
                qPrintable(QString("column %1").arg(c)));
    }

    // Whatever widths a list finds stored (fitted to the captions of a list without rows, left by a list read
    // again, a last column far too wide), it shows every date and name whole and never scrolls sideways.
    void storedWidthsLeaveTheListReadable_data() {
        QTest::addColumn<QString>("tab");
        // One stored width per column index; column 0 is stored as 0.
        QTest::addColumn<QList<int>>("stored");
        QTest::newRow("dates fitted to their caption") << "Contacten" << QList<int>{0, 750, 7575};
        QTest::newRow("first column at half the width") << "Acties" << QList<int>{0, 4335, 1155, 1395, 1140, 2325};
        QTest::newRow("last column far too wide") << "Contactpersonen" << QList<int>{0, 1830, 1155, 1020, 62430};
    }
    void storedWidthsLeaveTheListReadable() {
        QFETCH(QString, tab);
        QFETCH(QList<int>, stored);
        QVERIFY(CardRows::addSome(db(), kBakkerij, 3001));
        const QString section = QString("MSHFlexGridZirbFlexPager_%1ZirbFlexPager")
                                    .arg(tab == "Acties"      ? "Actie"
                                         : tab == "Contacten" ? "Contact"
                                                              : "Contactpersoon");
        // Widths are written as Col_<c> before the card opens, so the list reads them when it
        // loads.
        for (int c = 0; c < stored.size(); ++c)
            QVERIFY(ShowOutcome(WriteINI_DB(section, QString("Col_%1").arg(c), QString::number(stored.at(c)))));
        frmAdres* card = openOn(kBakkerij, tab);
        QVERIFY(card);
        const FlexGrid* g = CardRows::listOf(card, tab).grid->grid();
        QTRY_VERIFY2(CardRows::unreadable(*g).isEmpty(), qPrintable(CardRows::unreadable(*g)));
    }

    // The first card a fresh home shows may have no contact-log entries: the widths its empty list fitted to the
    // captions are not stored, so the next address's dates read whole.
    void anEmptyListStoresNoWidths() {
        // Only kBakkerij gets rows, so the card first opened on kSmit has an empty contact log.
        QVERIFY(CardRows::addSome(db(), kBakkerij, 3001));
        frmAdres* card = openOn(kSmit, "Contacten");
        QVERIFY(card);
        // The mouse timer must be idle before the lost-focus signal is emitted.
        QTRY_VERIFY(!part<VbTimer>(card, "tTimerMouse")->isActive());
        emit part<ZirbFlexPager>(card, "ContactZirbFlexPager")->GridLostFocus();
        // The empty list's caption-fitted widths must not reach any stored setting.
        QVERIFY(m_fixture->program().storedSettings().filter("ContactZirbFlexPager").isEmpty());
        // The same card is then moved to kBakkerij, whose dates must read whole.
        QVERIFY(openOn(kBakkerij, "Contacten"));
        const FlexGrid* g = part<ZirbFlexPager>(card, "ContactZirbFlexPager")->grid();
        QTRY_VERIFY2(CardRows::unreadable(*g).isEmpty(), qPrintable(CardRows::unreadable(*g)));
    }

    void widthsAreKeptWhenTheListLosesTheFocus() {
        QVERIFY(CardRows::addSome(db(), kBakkerij, 3001));
        frmAdres* card = openOn(kBakkerij, "Contacten");
        QVERIFY(card);
        FlexGrid* g = part<ZirbFlexPager>(card, "ContactZirbFlexPager")->grid();
        CardFixture::focusTo(g);
        // Column 2 widens to 4320, a width not stored before.
        g->setColWidth(2, 4320);
        const QString stored = "MSHFlexGridZirbFlexPager_ContactZirbFlexPager/Col_2=4320";
        QVERIFY(!m_fixture->program().storedSettings().contains(stored));
        CardFixture::focusTo(part<ZirbButton>(card, "cmdNewContact"));
        // Only after focus moves to the New button does the width appear in the stored settings.
        QTRY_VERIFY(m_fixture->program().storedSettings().contains(stored));
    }

    // The contact log and action record cards come from their list's button, one window each, replacing the one
    // before, and go when the card is used again.
    void recordCardsFromTheLists() {
        // Registers the printing forms so the record-card buttons can open them.
        registerPrintingForms();
        QVERIFY(CardRows::addSome(db(), kBakkerij, 3001));
        frmAdres* card = openOn(kBakkerij, "Contacten");
        QVERIFY(card);
        // The general record card opens first and must become active.
        CardFixture::click(part<ZirbButton>(card, "cmdStamkaart"));
        auto* persons = qobject_cast<StamkaartReport*>(Forms::find("rptAdres"));
        QVERIFY(persons);
        QVERIFY(QTest::qWaitForWindowActive(persons));
        CardFixture::click(part<ZirbButton>(card, "cmdStamkaartContacten"));
        auto* log = qobject_cast<StamkaartReport*>(Forms::find("rptAdresContacten"));
        QVERIFY(log);
        QVERIFY(QTest::qWaitForWindowActive(log));
        // Opening the contact-log card closes the general one.
        QTRY_VERIFY(!Forms::find("rptAdres"));
        // The contact-log card prints contact entries, not contact persons.
        QVERIFY(StamkaartFixture::printed(log).contains("Contract verlengd tot 31-12-2025."));
        QVERIFY(!StamkaartFixture::printed(log).contains("Marieke de Boer"));
        CardFixture::click(part<ZirbButton>(card, "cmdStamkaartContacten"));
        // A second click must leave exactly one contact-log card among loaded forms.
        int open = 0;
        for (QWidget* w : Forms::loaded())
            open += w->objectName() == "rptAdresContacten";
        QCOMPARE(open, 1);
        // Activating the address card again closes the record card.
        QVERIFY(activate(card));
        QTRY_VERIFY(!Forms::find("rptAdresContacten"));

        // The Acties tab is selected before its record-card button is used; the card prints the
        // action description and no prompt appears throughout.
        part<TabStrip>(card, "tabAdres")->selectKey("Acties");
        CardFixture::click(part<ZirbButton>(card, "cmdStamkaartActies"));
        auto* actions = qobject_cast<StamkaartReport*>(Forms::find("rptAdresActies"));
        QVERIFY(actions);
        QVERIFY(StamkaartFixture::printed(actions).contains("Kerstpakketten ophalen"));
        QCOMPARE(shownPrompts(), QStringList());
    }
};

QUORVEL_TEST_MAIN(TestCardLists)
#include "tst_cardlists.moc"
