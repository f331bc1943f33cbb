#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/QueryRows.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "office/CalendarSync.h"
#include "office/mdlOutlook.h"
#include "office/support/PimSettings.h"
#include "office/support/RadicalePeer.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "records/frmAdres.h"
#include "records/frmContactpersoon.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "records/support/OtherWorkstation.h"
#include "records/support/RecordingCalendar.h"
#include "shared/CardParts.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#endif

using CardParts::part;

namespace {
constexpr qint64 kJoop = 3010; // a contact person of the bakery with a birthday
const QString kAgenda = QStringLiteral("jan/agenda");
const QString kJoopsBirthday = QStringLiteral("Joop Smeets jarig.");
} // namespace

// A contact person and its birthday are one record to the user: the person's row, its yearly action and the link
// between them are written and deleted in one transaction, whichever road the user takes, so that a failure halfway
// leaves neither without the other; a person deleted or a birth date cleared takes the action along, and its
// appointment while the calendar is mirrored. The address's own birthday is kept the same way.
class TestPersonBirthday : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    std::unique_ptr<RecordingCalendar> m_calendar;
    frmAdres* m_card = nullptr;

    Connection& db() { return m_fixture->db(); }
    int actionsNamed(const QString& omschrijving) {
        return CardRows::count(db(), "tblBijzondereDagen", "Omschrijving=?", {omschrijving});
    }
    QStringList listedActions() {
        return CardRows::columnTexts(part<ZirbFlexPager>(m_card, "ActieZirbFlexPager"), "Omschrijving");
    }

    // The person card over the bakery's card: a new person, or the person of that key.
    frmContactpersoon* personCard(qint64 key = 0) { return m_fixture->openPerson(m_card, kBakkerij, key); }
    static bool closedBy(frmContactpersoon* person, const char* button) {
        const QPointer<frmContactpersoon> guard(person);
        CardFixture::click(part<ZirbButton>(person, button));
        return QTest::qWaitFor([&guard] { return !guard; });
    }
    void mirrored() {
        m_calendar->install(true);
        g_clsConfig->g_bSyncOutlook = true;
        g_clsConfig->g_bOutlookInstalled = true;
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        m_calendar = std::make_unique<RecordingCalendar>();
        m_fixture->open();
        QVERIFY(CardRows::addSome(db(), kBakkerij, 3001));
        QVERIFY(CardRows::addPerson(db(), kJoop, kBakkerij, "Joop Smeets", "H", "1970-05-12", "cal-joop"));
    }
    void cleanup() {
        m_card = nullptr;
        m_calendar.reset();
        m_fixture.reset();
    }

    // A failure between the person's row and its birthday: neither is stored, the error box says why and the card
    // stays open with what was typed.
    void aPersonAndItsBirthdayAreStoredTogether_data() {
        QTest::addColumn<qint64>("person"); // 0 for a new one
        QTest::addColumn<QString>("failure");
        QTest::newRow("new person, its action refused")
            << qint64(0)
            << "CREATE TRIGGER geweigerd BEFORE INSERT ON tblBijzondereDagen BEGIN SELECT "
               "RAISE(ABORT, 'acties zijn vergrendeld'); END";
        QTest::newRow("new person refused after its action")
            << qint64(0)
            << "CREATE TRIGGER geweigerd BEFORE INSERT ON tblPersoon BEGIN SELECT RAISE(ABORT, "
               "'personen zijn vergrendeld'); END";
        QTest::newRow("stored person, its action refused")
            << kJoop
            << "CREATE TRIGGER geweigerd BEFORE UPDATE ON tblBijzondereDagen BEGIN SELECT RAISE(ABORT, "
               "'acties zijn vergrendeld'); END";
    }
    void aPersonAndItsBirthdayAreStoredTogether() {
        QFETCH(qint64, person);
        QFETCH(QString, failure);
        QVERIFY(db().executeNative(failure));
        frmContactpersoon* card = personCard(person);
        QVERIFY(card);
        if (!person)
            CardFixture::type(part<ZirbText>(card, "Adresnaam"), "Karin Smeets");
        CardFixture::type(part<ZirbText>(card, "Geboortedatum"), "03-07-1981");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const QString box = shownPrompts().first();
        QVERIFY2(box.startsWith("Error ") && box.endsWith("in clsNavigation -> cmdSave_Click"), qPrintable(box));
        QCOMPARE(Forms::find("frmContactpersoon"), card);
        QCOMPARE(part<ZirbText>(card, "Geboortedatum")->text(), QString("03-07-1981"));
        QCOMPARE(CardRows::count(db(), "tblPersoon", "Adresnaam='Karin Smeets'"), 0);
        QCOMPARE(actionsNamed("Karin Smeets jarig."), 0);
        QCOMPARE(CardRows::count(db(), "tblPersoon", "PersoonID=? AND Geboortedatum=?",
                                 {kJoop, QDateTime(QDate(1970, 5, 12), QTime(0, 0))}),
                 1);
        QCOMPARE(CardRows::count(db(), "tblBijzondereDagen", "EntryID='cal-joop' AND Jaar=1970"), 1);
    }

    // A person deleted takes its birthday action along, on the card and from the address card's list, and the
    // address card's list of actions no longer shows it; the appointment goes while the calendar is mirrored.
    void deletingAPersonTakesItsBirthday_data() {
        QTest::addColumn<bool>("fromTheList");
        QTest::addColumn<bool>("calendar");
        QTest::newRow("on the person card") << false << false;
        QTest::newRow("on the person card, mirrored") << false << true;
        QTest::newRow("from the list") << true << false;
    }
    void deletingAPersonTakesItsBirthday() {
        QFETCH(bool, fromTheList);
        QFETCH(bool, calendar);
        if (calendar)
            mirrored();
        m_card = m_fixture->openRow(kBakkerij);
        QVERIFY(m_card);
        part<TabStrip>(m_card, "tabAdres")->selectKey("Acties");
        QVERIFY(listedActions().contains(kJoopsBirthday));
        BoxAnswer yes({"Ja"});
        if (fromTheList) {
            part<TabStrip>(m_card, "tabAdres")->selectKey("Contactpersonen");
            QVERIFY(part<ZirbFlexPager>(m_card, "ContactpersoonZirbFlexPager")->FindRecord(QString::number(kJoop)));
            CardFixture::click(part<ZirbButton>(m_card, "cmdDeleteContactpersoon"));
        } else {
            frmContactpersoon* person = personCard(kJoop);
            QVERIFY(person);
            QVERIFY(closedBy(person, "cmdDelete"));
        }
        QTRY_VERIFY(yes.done());
        QCOMPARE(CardRows::count(db(), "tblPersoon", "PersoonID=?", {kJoop}), 0);
        QCOMPARE(actionsNamed(kJoopsBirthday), 0);
        part<TabStrip>(m_card, "tabAdres")->selectKey("Acties");
        QVERIFY(!listedActions().contains(kJoopsBirthday));
        QVERIFY(listedActions().contains("Jaargesprek levering kantine"));
        QCOMPARE(m_calendar->calls, calendar ? QStringList{"delete cal-joop"} : QStringList());
    }

    // A birth date cleared and saved takes the birthday action along, and its appointment while the calendar is
    // mirrored: on the person card and on the address card.
    void clearingABirthDateRemovesItsBirthday_data() {
        QTest::addColumn<bool>("address");
        QTest::newRow("person card") << false;
        QTest::newRow("address card") << true;
    }
    void clearingABirthDateRemovesItsBirthday() {
        QFETCH(bool, address);
        mirrored();
        if (address) {
            QVERIFY(CardRows::addAction(db(), 3099, kJansen, "1975-03-14 00:00", "1975-03-14 00:00",
                                        "Jansen, Petra jarig.", "cal-petra"));
            QVERIFY(db().execute("UPDATE tblAdres SET Geboortedatum='1975-03-14 00:00:00', "
                                 "GeboortedatumEntryID='cal-petra' WHERE AdresID=?",
                                 {kJansen}));
            frmAdres* card = m_fixture->openRow(kJansen);
            QVERIFY(card);
            CardFixture::type(part<ZirbText>(card, "Geboortedatum"), "");
            CardFixture::click(part<ZirbButton>(card, "cmdSave"));
            QCOMPARE(shownPrompts(), QStringList());
            QVERIFY(m_fixture->stored(kJansen, "Geboortedatum").isNull());
            QVERIFY(m_fixture->stored(kJansen, "GeboortedatumEntryID").isNull());
        } else {
            frmContactpersoon* person = personCard(kJoop);
            QVERIFY(person);
            CardFixture::type(part<ZirbText>(person, "Geboortedatum"), "");
            QVERIFY(closedBy(person, "cmdSave"));
            QCOMPARE(shownPrompts(), QStringList());
            QCOMPARE(CardRows::count(db(), "tblPersoon",
                                     "PersoonID=? AND Geboortedatum IS NULL AND "
                                     "GeboortedatumEntryID IS NULL",
                                     {kJoop}),
                     1);
        }
        const QString entryId = address ? "cal-petra" : "cal-joop";
        QCOMPARE(CardRows::count(db(), "tblBijzondereDagen", "EntryID=?", {entryId}), 0);
        QCOMPARE(m_calendar->calls, QStringList{"delete " + entryId});
        QCOMPARE(m_calendar->created, QStringList());
    }

    // With the calendar server down, a person deleted takes its birthday action along at once, and the removal of
    // its appointment waits in the book until the server answers again; then the calendar no longer holds it.
    void aPersonDeletedWhileTheCalendarIsDownLeavesItsRemovalWaiting() {
        RadicalePeer radicale;
        QVERIFY2(radicale.start(), qPrintable(radicale.error()));
        radicale.setUsers({{"jan", "geheim"}});
        radicale.setRights(RadicalePeer::rights());
        radicale.addCollection("jan", QString());
        radicale.addCollection(kAgenda, "VCALENDAR", "Agenda");
        PimSettings{radicale.root(), "jan", "geheim", kAgenda, QString(), QString()}.apply();
        // As start-up does.
        InstallOutlookLink();
        g_clsConfig->g_bOutlookInstalled = IsOutlookAvailable();
        g_clsConfig->g_bSyncOutlook = true;
        const auto cleanUp = qScopeGuard([] {
            CalendarSync::instance().setRetryInterval(60000);
            CalendarSync::instance().stopRetry();
            PimSettings::clear();
        });

        frmContactpersoon* person = personCard();
        QVERIFY(person);
        CardFixture::type(part<ZirbText>(person, "Adresnaam"), "Karin Smeets");
        CardFixture::type(part<ZirbText>(person, "Geboortedatum"), "03-07-1981");
        QVERIFY(closedBy(person, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        const qint64 key = db().scalar("SELECT PersoonID FROM tblPersoon WHERE Adresnaam='Karin Smeets'").toLong();
        const QString uid =
            db().scalar("SELECT GeboortedatumEntryID FROM tblPersoon WHERE PersoonID=?", {Variant(key)}).toString();
        QCOMPARE(CardRows::count(db(), "tblBijzondereDagen", "EntryID=? AND Omschrijving='Karin Smeets jarig.'", {uid}),
                 1);
        QCOMPARE(radicale.items(kAgenda), QStringList{uid + ".ics"});

        radicale.stop();
        person = personCard(key);
        QVERIFY(person);
        {
            BoxAnswer answer({"Ja", "OK"});
            QVERIFY(closedBy(person, "cmdDelete"));
            QTRY_VERIFY(answer.done());
            QVERIFY(answer.answered().at(1).startsWith("De agenda is niet bijgewerkt"));
        }
        QCOMPARE(CardRows::count(db(), "tblPersoon", "Adresnaam='Karin Smeets'"), 0);
        QCOMPARE(actionsNamed("Karin Smeets jarig."), 0);
        const QueryRows waiting = readRows(&db(), "SELECT Bewerking || ' ' || EntryID FROM tblAgendaWachtrij");
        QCOMPARE(waiting.rows.size(), 1);
        QCOMPARE(waiting.rows.first().first().toString(), "Verwijderen " + uid);

        QVERIFY2(radicale.start(), qPrintable(radicale.error()));
        CalendarSync::instance().setRetryInterval(200);
        QTRY_COMPARE_WITH_TIMEOUT(db().scalar("SELECT Count(*) FROM tblAgendaWachtrij").toLong(), qint64(0), 60000);
        QCOMPARE(radicale.items(kAgenda), QStringList());
    }

    // Another workstation renamed the person while the card was open; the birth date saved here gives the birthday
    // action the name as stored, not the one the card showed.
    void theBirthdayTakesTheNameAsStored() {
        frmContactpersoon* person = personCard(kJoop);
        QVERIFY(person);
        QVERIFY(OtherWorkstation::save(db().path(), "tblPersoon", "PersoonID", kJoop, {"Adresnaam=Joop Smeets-Wit"}));
        CardFixture::type(part<ZirbText>(person, "Geboortedatum"), "13-05-1970");
        QVERIFY(closedBy(person, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(CardRows::count(db(), "tblBijzondereDagen", "EntryID='cal-joop' AND Omschrijving=? AND Dag=13",
                                 {"Joop Smeets-Wit jarig."}),
                 1);
        part<TabStrip>(m_card, "tabAdres")->selectKey("Acties");
        QVERIFY(listedActions().contains("Joop Smeets-Wit jarig."));
    }

    // The appointment is written together with the birthday as stored before the save, read again for it: what the
    // calendar was last given, here by the workstation that renamed the person, tells what the calendar's users
    // changed since.
    void theAppointmentKnowsTheBirthdayAsStoredBefore() {
        mirrored();
        frmContactpersoon* person = personCard(kJoop);
        QVERIFY(person);
        QVERIFY(OtherWorkstation::save(db().path(), "tblPersoon", "PersoonID", kJoop, {"Adresnaam=Joop Smeets-Wit"}));
        CardFixture::type(part<ZirbText>(person, "Geboortedatum"), "13-05-1970");
        QVERIFY(closedBy(person, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_calendar->appointments.size(), 1);
        const CalendarLink::Appointment& written = m_calendar->appointments.first();
        QCOMPARE(written.entryId, QString("cal-joop"));
        QCOMPARE(written.description, QString("Joop Smeets-Wit jarig."));
        QCOMPARE(written.start, QDateTime(QDate(1970, 5, 13), QTime(0, 0)));
        QVERIFY(written.before);
        QCOMPARE(written.before->description, QString("Joop Smeets-Wit jarig."));
        QCOMPARE(written.before->start, QDateTime(QDate(1970, 5, 12), QTime(0, 0)));
        QVERIFY(written.before->reminder && written.before->yearly && written.before->allDay);
    }
};

static int runTestPersonBirthday(int argc, char** argv) {
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == OtherWorkstation::kArgument) {
        QCoreApplication app(argc, argv);
        return OtherWorkstation::run(app.arguments());
    }
    QApplication app(argc, argv);
    TestPersonBirthday test;
    return QTest::qExec(&test, argc, argv);
}
QUORVEL_TEST_ENTRY(runTestPersonBirthday)

#include "tst_personbirthday.moc"
