#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/CalendarLink.h"
#include "core/clsConfig.h"
#include "core/mdlText.h"
#include "framework/ShowOutcome.h"
#include "mainwindow/mdiMain.h"
#include "platform/db/Connection.h"
#include "platform/db/LockWait.h"
#include "platform/ui/MessageBox.h"
#include "records/frmAdres.h"
#include "records/support/CardFixture.h"
#include "records/support/RecordingCalendar.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QTest>
#endif

using CardParts::part;

namespace {

int birthdayRows(Connection& db, qint64 key) {
    return int(db.scalar("SELECT Count(*) FROM tblBijzondereDagen WHERE AdresID=?", {key}).toLong());
}
} // namespace

// The birthday of an address: its yearly action rewritten at every save through the identifier kept with the
// address, and its calendar appointment removed before a save or a delete while the calendar is mirrored.
class TestAdresBirthday : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    std::unique_ptr<RecordingCalendar> m_calendar;

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        m_calendar = std::make_unique<RecordingCalendar>();
        m_fixture->open();
    }
    void cleanup() {
        setLockWaitMs(-1);
        g_bVertalen = false;
        ClearVertaling();
        m_calendar.reset();
        m_fixture.reset();
    }

    void everySaveRewritesTheOneBirthdayAndAnEmptyDateRemovesIt() {
        frmAdres* card = m_fixture->openRow(kJansen);
        QVERIFY(card);
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        const QString entryId = m_fixture->stored(kJansen, "GeboortedatumEntryID").toString();
        QVERIFY(!entryId.isEmpty());
        QCOMPARE(birthdayRows(m_fixture->db(), kJansen), 1);

        CardFixture::type(part<ZirbText>(card, "Geboortedatum"), "15-03-1975");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(birthdayRows(m_fixture->db(), kJansen), 1);
        QCOMPARE(m_fixture->stored(kJansen, "GeboortedatumEntryID").toString(), entryId);
        const QString when = "SELECT DatumAgendapunt FROM tblBijzondereDagen WHERE EntryID=?";
        QCOMPARE(m_fixture->db().scalar(when, {entryId}).toDateTime().date(), QDate(1975, 3, 15));

        // A cleared date takes its birthday along.
        CardFixture::type(part<ZirbText>(card, "Geboortedatum"), "");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QVERIFY(m_fixture->stored(kJansen, "Geboortedatum").isNull());
        QVERIFY(m_fixture->stored(kJansen, "GeboortedatumEntryID").isNull());
        QCOMPARE(birthdayRows(m_fixture->db(), kJansen), 0);
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
    }

    void appointmentRemovedOnlyWhileTheCalendarIsMirrored_data() {
        QTest::addColumn<bool>("sync");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("mirrored") << true << true;
        QTest::newRow("synchronisation off") << false << true;
        QTest::newRow("no calendar") << true << false;
    }
    void appointmentRemovedOnlyWhileTheCalendarIsMirrored() {
        QFETCH(bool, sync);
        QFETCH(bool, reachable);
        m_calendar->install(reachable);
        g_clsConfig->g_bSyncOutlook = sync;
        g_clsConfig->g_bOutlookInstalled = reachable;
        g_clsConfig->g_sRecipientOutlook = "agenda\\Relaties";
        QVERIFY(
            m_fixture->db().execute("UPDATE tblAdres SET GeboortedatumEntryID='cal-77' WHERE AdresID=?", {kJansen}));
        frmAdres* card = m_fixture->openRow(kJansen);
        QVERIFY(card);
        CardFixture::type(part<ZirbText>(card, "Geboortedatum"), "20-04-1976");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        CardFixture::click(part<ZirbButton>(card, "cmdDelete"));
        QVERIFY(m_fixture->stored(kJansen, "AdresID").isEmpty());
        if (!(sync && reachable)) {
            QCOMPARE(m_calendar->removals.size(), 0);
            QCOMPARE(m_calendar->created, QStringList());
            return;
        }
        // The save changes the appointment it has in place, removing nothing; the delete removes the one the save
        // wrote.
        QCOMPARE(m_calendar->created, QStringList{"Jansen, Petra jarig."});
        QCOMPARE(m_calendar->calls, QStringList({"create cal-77", "delete cal-1"}));
        const CalendarLink::Removal removal = m_calendar->removals.at(0);
        QCOMPARE(removal.start, QDateTime(QDate(1976, 4, 19), QTime(0, 0)));
        QCOMPARE(removal.end, QDateTime(QDate(1976, 4, 21), QTime(0, 0)));
        QVERIFY(!removal.reminderOnly);
        QVERIFY(!removal.yearly);
        QCOMPARE(removal.recipient, QString("agenda\\Relaties"));
    }

    // The first birth date saved in a session translates "jarig", which the book's text table lacks: the word is
    // stored after the save, never inside it, so the save neither waits for its own transaction nor says so, and
    // another workstation that has the book open writes right after it.
    void theFirstBirthdayOfASessionWaitsForNothing() {
        QVERIFY(ShowOutcome(LoadVertalingTable(m_fixture->db(), "NL")));
        g_bVertalen = true;
        setLockWaitMs(300);
        Connection other;
        QVERIFY(other.open(m_fixture->db().path()));
        const QString jarig = "SELECT count(*) FROM tblTekst WHERE Standaard='jarig'";
        QCOMPARE(other.scalar(jarig).toLong(), 0);
        frmAdres* card = m_fixture->openRow(kSmit);
        QVERIFY(card);
        CardFixture::type(part<ZirbText>(card, "Geboortedatum"), "21-09-1988");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(birthdayRows(m_fixture->db(), kSmit), 1);
        QCOMPARE(m_fixture->db().scalar("SELECT Omschrijving FROM tblBijzondereDagen WHERE AdresID=?", {kSmit}),
                 Variant(m_fixture->stored(kSmit, "Adresnaam").toString() + " jarig."));
        QVERIFY(other.execute("UPDATE tblAdres SET Fax='040-2111111' WHERE AdresID=?", {kJansen}));
        QVERIFY(QTest::qWaitFor([&] { return other.scalar(jarig).toLong() == 1; }));
        QCOMPARE(shownPrompts(), QStringList());
        QVERIFY(card->isEnabled());
    }

    // "Nieuw" on a card that shows an address with a birthday, then "Opslaan" of the new address without one: the
    // appointment of the address shown before stays, as do its date, action and link.
    void aNewAddressLeavesTheAppointmentOfTheAddressShownBefore() {
        m_calendar->install(true);
        g_clsConfig->g_bSyncOutlook = true;
        g_clsConfig->g_bOutlookInstalled = true;
        frmAdres* card = m_fixture->openRow(kJansen);
        QVERIFY(card);
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(m_fixture->stored(kJansen, "GeboortedatumEntryID").toString(), QString("cal-1"));
        CardFixture::click(part<ZirbButton>(card, "cmdNew"));
        QVERIFY(card->navigator()->isNewRecord());
        CardFixture::type(CardFixture::textInput(card, AddressInput::Voornaam), "Karin");
        CardFixture::type(CardFixture::textInput(card, AddressInput::Achternaam), "Mulder");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QVERIFY(!card->navigator()->isNewRecord());
        QCOMPARE(m_calendar->removals.size(), 0);
        QCOMPARE(m_calendar->calls, QStringList{"create "});
        QCOMPARE(m_fixture->stored(kJansen, "GeboortedatumEntryID").toString(), QString("cal-1"));
        QVERIFY(m_fixture->stored(kJansen, "Geboortedatum").isDate());
        QCOMPARE(birthdayRows(m_fixture->db(), kJansen), 1);
        QCOMPARE(shownPrompts(), QStringList());
    }

    // A birthday that cannot be written is reported, nothing of the address is stored, and the card is usable again
    // with what was typed.
    void failedBirthdayStoresNothingAndEnablesTheCard() {
        QVERIFY(m_fixture->db().executeNative("CREATE TRIGGER geenActies BEFORE INSERT ON tblBijzondereDagen BEGIN "
                                              "SELECT RAISE(ABORT, 'acties zijn vergrendeld'); END"));
        frmAdres* card = m_fixture->openRow(kJansen);
        QVERIFY(card);
        const Variant before = m_fixture->stored(kJansen, "Telefoon2");
        CardFixture::type(part<ZirbText>(card, "Telefoon2"), "040-2999999");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(m_fixture->stored(kJansen, "Telefoon2"), before);
        QVERIFY(m_fixture->stored(kJansen, "GeboortedatumEntryID").isNull());
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const QString prompt = shownPrompts().first();
        QVERIFY2(prompt.startsWith("Error -2147467259 (") && prompt.endsWith(") in clsNavigation -> cmdSave_Click"),
                 qPrintable(prompt));
        QVERIFY(prompt.contains("acties zijn vergrendeld"));
        QVERIFY(card->isEnabled());
        QCOMPARE(part<ZirbText>(card, "Telefoon2")->text(), QString("040-2999999"));
    }
};

QUORVEL_TEST_MAIN(TestAdresBirthday)
#include "tst_adresbirthday.moc"
