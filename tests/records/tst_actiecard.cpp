/*
 * Drives the real action card (frmActie) from the address card on the main window, then checks
 * what a save stores in tblBijzondereDagen, what it sends to a recording calendar, and how the
 * windows' enabled state and focus behave. Each test function gets a fresh fixture, main window,
 * recording calendar and fixed clock from init, and one stored action under kStored. The helpers
 * newAction and openStored reach the card only through the bakery's address card, on its Acties
 * tab. saveAndWait and stored are how the tests finish: the first waits for the card to close, the
 * second reads the outcome back from the database.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/Clock.h"
#include "records/frmActie.h"
#include "records/frmAdres.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "records/support/RecordingCalendar.h"
#include "shared/BoxRoads.h"
#include "shared/LoadedList.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <utility>
#endif

using CardParts::part;

namespace {
// init adds this row in every test, and openStored finds it by this key. savedColumns requires a
// newly saved action to get a larger key, so that a new row cannot pass for an update of this one.
constexpr qint64 kStored = 4001; // an action of the bakery on 02-06-2025 from 10:00 to 11:00

// A text in any other format parses to an invalid QDateTime, so a wrong literal makes the
// comparison fail instead of matching by accident.
QDateTime dateTimeAt(const QString& text) {
    return QDateTime::fromString(text, "yyyy-MM-dd hh:mm");
}
} // namespace

// The action card on the real main window and address card: what a save derives and stores, the defaults of a new
// action, when it binds, its closing, and its appointment in the calendar while the calendar is mirrored.
class TestActieCard : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    // Collects the calls, appointments and removals that the card sends to the calendar. Tests
    // compare these lists exactly, so each test must start with an empty recorder; init makes a
    // new one every time.
    std::unique_ptr<RecordingCalendar> m_calendar;
    // Set by init from the fixture and cleared in cleanup before the fixture is reset.
    mdiMain* m_main = nullptr;

    Connection& db() { return m_fixture->db(); }

    // A column of the action as it is stored, as text; "Null" for none.
    QString stored(qint64 key, const QString& column) {
        // The CAST turns dates, times and integers into the text the tests compare, for example a
        // ticked flag stored as -1 reads back as "-1". Only the key is bound as a parameter; the
        // column name is joined into the SQL, so it must be a plain column of tblBijzondereDagen.
        Statement query = db().prepareNative("SELECT IFNULL(CAST(" + column +
                                                 " AS TEXT),'Null') FROM tblBijzondereDagen WHERE BijzondereDagenID=?",
                                             {key});
        // A missing row gives "no row", not "Null", so a deleted action can be told apart from a
        // Null column; deleteRemovesTheAppointment relies on this.
        if (query.step() != Statement::Step::Row)
            return "no row";
        return query.text(0);
    }

    // Opens a blank action card the way a user would: open the bakery's address card on its Acties
    // tab, then click its new-action button. Returns null on any failed step, so the caller's
    // QVERIFY stops the test.
    frmActie* newAction() {
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        if (!card)
            return nullptr;
        CardFixture::click(part<ZirbButton>(card, "cmdNewActie"));
        // The card is looked up by form name after the click, because the click itself returns
        // nothing. Null is returned unless CardFixture::loaded accepts it.
        auto* child = qobject_cast<frmActie*>(Forms::find("frmActie"));
        return CardFixture::loaded(child) ? child : nullptr;
    }

    frmActie* openStored() {
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        // The stored action must be the current row of the card's list before the open button is
        // clicked, because that button opens the row that is current. If FindRecord does not find
        // kStored, the helper returns null.
        if (!card || !part<ZirbFlexPager>(card, "ActieZirbFlexPager")->FindRecord(QString::number(kStored)))
            return nullptr;
        CardFixture::click(part<ZirbButton>(card, "cmdOpenActie"));
        auto* child = qobject_cast<frmActie*>(Forms::find("frmActie"));
        return CardFixture::loaded(child) ? child : nullptr;
    }

    // Both configuration flags are always switched together. Tests that never call this run with
    // the values the fixture starts with, and savedColumns expects no calendar calls under those
    // values.
    void mirror(bool on) {
        g_clsConfig->g_bSyncOutlook = on;
        g_clsConfig->g_bOutlookInstalled = on;
    }

    // The QPointer goes null once the card is destroyed, so QTRY_VERIFY waits until the save has
    // both passed and closed the card. A refused save leaves the card open, and the test fails
    // after the timeout.
    static void saveAndWait(frmActie* child) {
        const QPointer<frmActie> guard(child);
        CardFixture::click(part<ZirbButton>(child, "cmdSave"));
        QTRY_VERIFY(!guard);
    }

private slots:
    // The recording calendar is installed before the main window opens. The clock is fixed
    // afterwards, and the stored action is added last, once the window and database exist.
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        m_calendar = std::make_unique<RecordingCalendar>();
        m_calendar->install(true);
        m_main = m_fixture->open();
        // Fixes "today", so the default dates of a new action are known; newActionDefaults checks
        // them.
        Clock::set(QDateTime(QDate(2025, 3, 10), QTime(14, 5, 30)));
        QVERIFY(CardRows::addAction(db(), kStored, kBakkerij, "2025-06-02 10:00", "2025-06-02 11:00",
                                    "Offerte kerstpakketten bespreken", "cal-old"));
    }
    // The clock is reset first, and m_main is cleared before the fixture it came from goes.
    void cleanup() {
        Clock::reset();
        m_main = nullptr;
        m_fixture.reset();
        m_calendar.reset();
    }

    void savedColumns_data() {
        // Only the columns named in a row are checked. A row leaves out a column whose value the
        // case does not bear on.
        QTest::addColumn<QString>("inputs"); // Datum;Starttijd;Einddatum;Eindtijd;ticked
        QTest::addColumn<QString>("columns");
        // The typed end date lies before the start date, and the stored end date becomes the start
        // date. With no times typed, both time columns stay Null. Ticking the reminder stores -1
        // and a reminder date equal to the start.
        QTest::newRow("14-03-2027 ticked")
            << "14-03-2027;;10-03-2027;;1"
            << "Einddatum=2027-03-14 00:00:00;Starttijd=Null;Eindtijd=Null;Week=10;Jaar=2027;Dag=14;MaandNummer=3;"
               "Herinnerdatum=2027-03-14 00:00:00;Herinneren=-1;YearlyEvent=Null";
        // An unticked reminder is stored as Null, not 0.
        QTest::newRow("14-03-2027 not ticked")
            << "14-03-2027;;10-03-2027;;0"
            << "Einddatum=2027-03-14 00:00:00;Herinnerdatum=2027-03-14 00:00:00;Herinneren=Null;YearlyEvent=Null";
        // Week follows ISO 8601: this Monday counts as week 1 of the next year, while Jaar keeps
        // the calendar year of the date. The empty end time takes the start time, and the reminder
        // date carries the start time.
        QTest::newRow("30-12-2024 is in week 1") << "30-12-2024;09:15;30-12-2024;;1"
                                                 << "Starttijd=1899-12-30 09:15:00;Eindtijd=1899-12-30 09:15:00;"
                                                    "Week=1;Jaar=2024;Dag=30;MaandNummer=12;"
                                                    "Herinnerdatum=2024-12-30 09:15:00";
        // The reverse case: a January date that ISO 8601 places in week 53 of the year before.
        // Week reads 53, and Jaar still reads the date's own year.
        QTest::newRow("03-01-2021 is in week 53") << "03-01-2021;;05-01-2021;;1"
                                                  << "Einddatum=2021-01-05 00:00:00;Week=53;Jaar=2021;Dag=3;"
                                                     "MaandNummer=1";
        // An end time before the start time is refused (the table of typed values shows it); on a later day it is
        // the end it was typed as.
        QTest::newRow("end time of a later day") << "12-05-2025;10:30;13-05-2025;09:00;0"
                                                 << "Starttijd=1899-12-30 10:30:00;"
                                                    "Eindtijd=1899-12-30 09:00:00;"
                                                    "Herinnerdatum=2025-05-12 10:30:00";
    }
    void savedColumns() {
        QFETCH(QString, inputs);
        QFETCH(QString, columns);
        const QStringList in = inputs.split(';');
        frmActie* child = newAction();
        QVERIFY(child);
        // An empty time field is not typed at all, so its box keeps the blank mask of a new
        // action.
        CardFixture::type(part<ZirbText>(child, "Datum"), in[0]);
        if (!in[1].isEmpty())
            CardFixture::type(part<ZirbText>(child, "Starttijd"), in[1]);
        CardFixture::type(part<ZirbText>(child, "Einddatum"), in[2]);
        if (!in[3].isEmpty())
            CardFixture::type(part<ZirbText>(child, "Eindtijd"), in[3]);
        CardFixture::focusTo(part<QPlainTextEdit>(child, "Omschrijving"));
        part<QPlainTextEdit>(child, "Omschrijving")->setPlainText("Jaargesprek levering kantine");
        part<QCheckBox>(child, "Herinneren")->setChecked(in[4] == "1");
        saveAndWait(child);
        // An empty list of prompts shows the save passed every check without asking anything.
        QCOMPARE(shownPrompts(), QStringList());

        // The row is found by its description, which no other row in the table shares.
        const qint64 key =
            db().scalar("SELECT BijzondereDagenID FROM tblBijzondereDagen WHERE Omschrijving=?", {"Jaargesprek "
                                                                                                  "levering kantine"})
                .toLong();
        QVERIFY(key > kStored);
        QCOMPARE(stored(key, "AdresID"), QString::number(kBakkerij));
        // Each check compares "column=value" on both sides, so a failure names the column that
        // differs.
        for (const auto& [column, value] : CardFixture::fieldsOf(columns))
            QCOMPARE(column + "=" + stored(key, column), column + "=" + value);
        // Nothing mirrored without the calendar setting.
        QCOMPARE(m_calendar->calls, QStringList());
        // With mirroring off, no calendar entry id is written at all.
        QCOMPARE(stored(key, "EntryID"), QString("Null"));
    }

    // A click into an empty time box, wherever it lands, puts the figures typed at its start.
    void timesTypedAfterAClick() {
        frmActie* child = newAction();
        QVERIFY(child);
        CardFixture::type(part<ZirbText>(child, "Datum"), "12-05-2025");
        CardFixture::type(part<ZirbText>(child, "Einddatum"), "12-05-2025");
        for (const auto& [box, typed] : {std::pair{part<ZirbText>(child, "Starttijd"), "1030"},
                                         std::pair{part<ZirbText>(child, "Eindtijd"), "1115"}}) {
            QLineEdit* input = box->txtInput();
            // The click lands three pixels from the right edge of the empty input, far past where
            // any digit goes. The typed figures must still fill the box from its start.
            QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(input->width() - 3, input->height() / 2));
            QTest::keyClicks(input, typed);
        }
        // The colon comes from the box's mask: the typed "1030" reads "10:30".
        QCOMPARE(part<ZirbText>(child, "Starttijd")->text(), QString("10:30"));
        QCOMPARE(part<ZirbText>(child, "Eindtijd")->text(), QString("11:15"));
        CardFixture::focusTo(part<QPlainTextEdit>(child, "Omschrijving"));
        part<QPlainTextEdit>(child, "Omschrijving")->setPlainText("Levering kantine");
        saveAndWait(child);
        const qint64 key =
            db().scalar("SELECT BijzondereDagenID FROM tblBijzondereDagen WHERE Omschrijving=?", {"Levering kantine"})
                .toLong();
        QCOMPARE(stored(key, "Starttijd"), QString("1899-12-30 10:30:00"));
        QCOMPARE(stored(key, "Eindtijd"), QString("1899-12-30 11:15:00"));
    }

    // Unticked on a stored action, both flags go back to Null, as a new action leaves them.
    void untickedFlagsOfAStoredActionAreNull() {
        // Both flags are set first so the card opens with both boxes ticked; unticking them is
        // then a real change.
        QVERIFY(db().execute("UPDATE tblBijzondereDagen SET Herinneren=-1, YearlyEvent=-1 WHERE BijzondereDagenID=?",
                             {kStored}));
        frmActie* child = openStored();
        QVERIFY(child);
        QVERIFY(part<QCheckBox>(child, "Herinneren")->isChecked());
        QVERIFY(part<QCheckBox>(child, "YearlyEvent")->isChecked());
        part<QCheckBox>(child, "Herinneren")->setChecked(false);
        part<QCheckBox>(child, "YearlyEvent")->setChecked(false);
        saveAndWait(child);
        QCOMPARE(stored(kStored, "Herinneren"), QString("Null"));
        QCOMPARE(stored(kStored, "YearlyEvent"), QString("Null"));
    }

    void newActionDefaults() {
        frmActie* child = newAction();
        QVERIFY(child);
        QCOMPARE(child->windowTitle(), QString("Actie"));
        // Both default dates are the clock's day, fixed in init.
        QCOMPARE(part<ZirbText>(child, "Datum")->text(), QString("10-03-2025"));
        QCOMPARE(part<ZirbText>(child, "Einddatum")->text(), QString("10-03-2025"));
        // QTRY_COMPARE is used because the focus reaches the start-time box only after the card's
        // queued events run.
        QTRY_COMPARE(QApplication::focusWidget(), part<ZirbText>(child, "Starttijd")->txtInput());
        // "__:__" is the mask of a time box holding no figures.
        QCOMPARE(part<ZirbText>(child, "Starttijd")->text(), QString("__:__"));
        QVERIFY(!part<QCheckBox>(child, "Herinneren")->isChecked());
        QVERIFY(!part<QCheckBox>(child, "YearlyEvent")->isChecked());
        // While the card is open, the main window is disabled. The card has no parent widget, so
        // it is a window of its own.
        QVERIFY(!m_main->isEnabled());
        QVERIFY(!child->parentWidget());
    }

    // The card binds only while the main list's current row holds an address key.
    void bindsOnlyWithAnAddressInTheMainList_data() {
        QTest::addColumn<bool>("onAddress");
        QTest::newRow("row of an address") << true;
        QTest::newRow("header row") << false;
    }
    void bindsOnlyWithAnAddressInTheMainList() {
        QFETCH(bool, onAddress);
        // Puts the main list on the bakery. Row 0, chosen next, is the header row, which holds no
        // address key.
        QVERIFY(MainControls::AdresZirbFlexPager(m_main)->FindRecord(QString::number(kBakkerij)));
        if (!onAddress)
            MainControls::AdresZirbFlexPager(m_main)->grid()->setRow(0);
        // The card is loaded directly and asked for the stored row, without going through the
        // address card. Only the main list's current row decides whether it binds.
        auto* child = qobject_cast<frmActie*>(Forms::load("frmActie"));
        QVERIFY(child);
        child->showRow(ActionKey{kStored});
        if (onAddress) {
            QVERIFY(CardFixture::loaded(child));
            QCOMPARE(part<QPlainTextEdit>(child, "Omschrijving")->toPlainText(),
                     QString("Offerte kerstpakketten bespreken"));
            QCOMPARE(part<ZirbText>(child, "Starttijd")->text(), QString("10:00"));
        } else {
            // Gives any deferred load a moment to happen before the test asserts that nothing was
            // bound.
            QTest::qWait(50);
            QVERIFY(!child->navigator()->records());
            QCOMPARE(part<QPlainTextEdit>(child, "Omschrijving")->toPlainText(), QString());
        }
        // No save or close closes this card, so it is unloaded here.
        Forms::unload(child);
    }

    void closingUnsavedReloadsTheCardsListAndSelectsTheAction() {
        frmActie* child = openStored();
        QVERIFY(child);
        frmAdres* card = CardFixture::card();
        // The address card is disabled for as long as the action card is open.
        QVERIFY(!card->isEnabled());
        // Changed meanwhile by another workstation: the list shows it once the card closes.
        QVERIFY(db().execute("UPDATE tblBijzondereDagen SET Omschrijving='Offerte definitief' WHERE "
                             "BijzondereDagenID=?",
                             {kStored}));
        // Moves the card's list off the action, so the check after closing shows that the list
        // selected the action again, not that it stayed there.
        part<ZirbFlexPager>(card, "ActieZirbFlexPager")->grid()->setRow(0);
        const QPointer<frmActie> guard(child);
        CardFixture::click(part<ZirbButton>(child, "cmdClose"));
        QTRY_VERIFY(!guard);
        QVERIFY(card->isEnabled());
        QVERIFY(m_main->isEnabled());
        QVERIFY(listsLoaded());
        // After closing, the list has been reloaded: it selects the action again and shows the
        // description changed in the database above.
        QCOMPARE(part<ZirbFlexPager>(card, "ActieZirbFlexPager")->recordIndex(), QString::number(kStored));
        QCOMPARE(CardRows::firstRowText(part<ZirbFlexPager>(card, "ActieZirbFlexPager"), "Omschrijving"),
                 QString("Offerte definitief"));
        QCOMPARE(m_calendar->calls, QStringList());
    }

    // A card that holds no stored address (a new one) gives the action none: it keeps its own.
    void anActionKeepsItsAddressWhenTheCardHoldsNone() {
        frmActie* child = openStored();
        QVERIFY(child);
        // An empty AddressKey puts the address card on an address that is not stored.
        CardFixture::card()->showAddress(AddressKey{});
        CardFixture::focusTo(part<QPlainTextEdit>(child, "Omschrijving"));
        part<QPlainTextEdit>(child, "Omschrijving")->setPlainText("Offerte definitief");
        saveAndWait(child);
        QCOMPARE(stored(kStored, "Omschrijving"), QString("Offerte definitief"));
        QCOMPARE(stored(kStored, "AdresID"), QString::number(kBakkerij));
    }

    void mirroredSave_data() {
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<bool>("storedAction");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("entryId");
        // The stored action already has calendar entry "cal-old". The save hands that id to
        // create, and the recorder answers with "cal-1", which is stored as the new EntryID. A new
        // action calls create with an empty id. Without mirroring, nothing is called and the old
        // id stays.
        QTest::newRow("stored action moved") << true << true << QStringList{"create cal-old"} << "cal-1";
        QTest::newRow("new action") << true << false << QStringList{"create "} << "cal-1";
        QTest::newRow("not mirrored") << false << true << QStringList() << "cal-old";
    }
    void mirroredSave() {
        QFETCH(bool, mirrored);
        QFETCH(bool, storedAction);
        QFETCH(QStringList, calls);
        QFETCH(QString, entryId);
        mirror(mirrored);
        // The stored action already holds these times and this description from init, and a new
        // action gets the same ones. So the appointment checks below are the same for both rows.
        frmActie* child = storedAction ? openStored() : newAction();
        QVERIFY(child);
        // Only the start date is typed. The appointment's end still lands on that same day, as the
        // check on made.end shows.
        CardFixture::type(part<ZirbText>(child, "Datum"), "09-06-2025");
        if (!storedAction) {
            CardFixture::type(part<ZirbText>(child, "Starttijd"), "10:00");
            CardFixture::type(part<ZirbText>(child, "Eindtijd"), "11:00");
            CardFixture::focusTo(part<QPlainTextEdit>(child, "Omschrijving"));
            part<QPlainTextEdit>(child, "Omschrijving")->setPlainText("Offerte kerstpakketten bespreken");
        }
        part<QCheckBox>(child, "Herinneren")->setChecked(true);
        saveAndWait(child);
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_calendar->calls, calls);
        const qint64 key =
            storedAction ? kStored : db().scalar("SELECT Max(BijzondereDagenID) FROM tblBijzondereDagen").toLong();
        QCOMPARE(stored(key, "EntryID"), entryId);
        QCOMPARE(stored(key, "DatumAgendapunt"), QString("2025-06-09 00:00:00"));
        // The appointment the action has is changed in place: nothing is removed first.
        QVERIFY(m_calendar->removals.isEmpty());
        if (mirrored) {
            // Exactly one appointment is expected, and the first is the one this save made.
            const CalendarLink::Appointment& made = m_calendar->appointments.at(0);
            QCOMPARE(made.start, dateTimeAt("2025-06-09 10:00"));
            QCOMPARE(made.end, dateTimeAt("2025-06-09 11:00"));
            QVERIFY(made.reminder);
            QVERIFY(!made.yearly);
            QCOMPARE(made.description, QString("Offerte kerstpakketten bespreken"));
        }
    }

    // A save refused for an empty description leaves the appointment where it is, whatever follows.
    void aRefusedSaveTouchesNoCalendar_data() {
        QTest::addColumn<bool>("thenSaved");
        QTest::newRow("then Sluiten") << false;
        QTest::newRow("then Annuleren and Opslaan") << true;
    }
    void aRefusedSaveTouchesNoCalendar() {
        QFETCH(bool, thenSaved);
        mirror(true);
        frmActie* child = openStored();
        QVERIFY(child);
        CardFixture::focusTo(part<QPlainTextEdit>(child, "Omschrijving"));
        part<QPlainTextEdit>(child, "Omschrijving")->setPlainText(QString());
        // An empty description is refused with g_sMsgVerplichtVeld. The card stays open and the
        // calendar is not touched.
        CardFixture::click(part<ZirbButton>(child, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList{g_sMsgVerplichtVeld});
        QCOMPARE(Forms::find("frmActie"), child);
        QCOMPARE(m_calendar->calls, QStringList());
        const QPointer<frmActie> guard(child);
        if (thenSaved) {
            // The question that cmdEdit asks is answered Yes. The description then reads the
            // stored text again, so the save that follows passes.
            MessageBoxSeam::scriptAnswer(Vb::Yes);
            CardFixture::click(part<ZirbButton>(child, "cmdEdit"));
            QCOMPARE(part<QPlainTextEdit>(child, "Omschrijving")->toPlainText(),
                     QString("Offerte kerstpakketten bespreken"));
            CardFixture::click(part<ZirbButton>(child, "cmdSave"));
        } else {
            // The emptied description is asked about, and let go.
            MessageBoxSeam::scriptAnswer(Vb::No);
            CardFixture::click(part<ZirbButton>(child, "cmdClose"));
            QCOMPARE(shownPrompts().last(), g_sMsgWijzigingenOpslaan);
        }
        QTRY_VERIFY(!guard);
        const QStringList replaced{"create cal-old"};
        // Only the path that saves again mirrors, replacing "cal-old" by "cal-1". Closing without
        // saving calls nothing.
        QCOMPARE(m_calendar->calls, thenSaved ? replaced : QStringList());
        QCOMPARE(stored(kStored, "EntryID"), QString(thenSaved ? "cal-1" : "cal-old"));
        // In both paths the stored description never became empty.
        QCOMPARE(stored(kStored, "Omschrijving"), QString("Offerte kerstpakketten bespreken"));
    }

    // A time refused at "Opslaan" keeps the keyboard in its box, however the box that says so is answered: the keys
    // typed next put the time right. (The release of a Return that answered it moved the focus on, and the keys
    // went to the reminder's check box.)
    void aRefusedTimeKeepsTheKeys_data() { BoxRoad::addRows(); }
    void aRefusedTimeKeepsTheKeys() {
        QFETCH(QString, road);
        frmActie* child = openStored();
        QVERIFY(child);
        ZirbText* start = part<ZirbText>(child, "Starttijd");
        // The mask accepts "9999" as "99:99"; only the save refuses it, with g_sMsgGeenTijd.
        CardFixture::typeKeys(start, "9999");
        QCOMPARE(start->text(), QString("99:99"));
        {
            // Only the road answered with Return also saves a picture of the box.
            BoxRoad user(road, road == "Return" ? "frmActie_geen_tijd.png" : QString());
            CardFixture::click(part<ZirbButton>(child, "cmdSave"));
            QTRY_COMPARE(user.answered(), QStringList{g_sMsgGeenTijd});
            QTRY_VERIFY(user.settled());
        }
        QVERIFY(child->isVisible());
        // The keyboard is back in the card once the window system has activated it again.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(start->txtInput()));
        // The keys go to the card's window, not to the input, so they land wherever the focus
        // really is after the box closed.
        for (const Qt::Key key : {Qt::Key_1, Qt::Key_0, Qt::Key_3, Qt::Key_0})
            QTest::keyClick(child->windowHandle(), key);
        QCOMPARE(start->text(), QString("10:30"));
        // The active control is the ZirbText itself, not its inner line edit.
        QCOMPARE(activeControl(child), static_cast<QWidget*>(start));
        saveAndWait(child);
        QCOMPARE(stored(kStored, "Starttijd"), QString("1899-12-30 10:30:00"));
    }

    void deleteRemovesTheAppointment_data() {
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("mirrored") << true;
        QTest::newRow("not mirrored") << false;
    }
    void deleteRemovesTheAppointment() {
        QFETCH(bool, mirrored);
        mirror(mirrored);
        // A yearly row still goes without widening the search.
        QVERIFY(db().execute("UPDATE tblBijzondereDagen SET YearlyEvent=-1 WHERE BijzondereDagenID=?", {kStored}));
        frmActie* child = openStored();
        QVERIFY(child);
        // Scripted before the click, so the confirmation box that cmdDelete shows is answered Yes.
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        const QPointer<frmActie> guard(child);
        CardFixture::click(part<ZirbButton>(child, "cmdDelete"));
        QTRY_VERIFY(!guard);
        QCOMPARE(shownPrompts(),
                 QStringList{"Actie verwijderen?\n\n02-06-2025  10:00\nOfferte kerstpakketten bespreken"});
        QCOMPARE(stored(kStored, "Omschrijving"), QString("no row"));
        const QStringList deleted{"delete cal-old"};
        QCOMPARE(m_calendar->calls, mirrored ? deleted : QStringList());
        if (mirrored) {
            QVERIFY(!m_calendar->removals.at(0).yearly);
            QVERIFY(!m_calendar->removals.at(0).reminderOnly);
            // The removal carries the deleted action's own end time from init.
            QCOMPARE(m_calendar->removals.at(0).end, dateTimeAt("2025-06-02 11:00"));
        }
        // After a delete, both the main window and the address card are enabled again.
        QVERIFY(m_main->isEnabled());
        QVERIFY(CardFixture::card()->isEnabled());
    }

    void picture() {
        // A two-line description, joined with CR LF, and a ticked reminder, so the picture shows
        // both.
        QVERIFY(db().execute("UPDATE tblBijzondereDagen SET Herinneren=-1, Omschrijving=? WHERE BijzondereDagenID=?",
                             {"Offerte kerstpakketten bespreken met Henk van der Meulen.\r\nPrijslijst 2025 en "
                              "proefpakket meenemen; levering in week 50 afstemmen.",
                              kStored}));
        frmActie* child = openStored();
        QVERIFY(child);
        // The focus is put in the start-time box before the picture is taken.
        CardFixture::focusTo(part<ZirbText>(child, "Starttijd"));
        QVERIFY(saveScreenshot(child, "frmActie.png"));
    }
};

// The .moc include that follows supplies the Q_OBJECT code for this class, which is declared in
// this .cpp file and not in a header.
QUORVEL_TEST_MAIN(TestActieCard)
#include "tst_actiecard.moc"
