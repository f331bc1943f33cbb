/*
 * Tests SaveBijzondereDag, which writes a yearly row to tblBijzondereDagen for a key, and also an
 * appointment through CalendarLink when calendar sync is on and the calendar program is installed.
 * Each test gets a fresh AdresboekFixture with three addresses and a new global clsConfig; cleanup
 * installs empty calendar hooks and deletes both. The identifier a save returns is passed back on
 * the next save, so the same row and appointment are rewritten instead of added. Agenda stands in
 * for the calendar so appointments can be counted and inspected.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/CalendarLink.h"
#include "core/clsConfig.h"
#include "core/mdlBijzondereDag.h"
#include "core/mdlMeldingen.h"
#include "core/support/AdresboekFixture.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

namespace {
// A calendar that keeps its appointments in memory, standing in for the personal-information manager.
struct Agenda {
    // Appointments by identifier; created counts new ones and numbers them AGENDA-1, AGENDA-2 and
    // so on.
    QHash<QString, CalendarLink::Appointment> items;
    int created = 0;
    // The first hook reports the calendar as available; the second overwrites an appointment whose
    // entryId is already known and gives any other a new identifier. The hooks capture this, so
    // cleanup replaces them with empty ones before another test can run.
    void install() {
        CalendarLink::install([] { return true; },
                              [this](const CalendarLink::Appointment& a) {
                                  QString id = a.entryId;
                                  if (!items.contains(id))
                                      id = QStringLiteral("AGENDA-%1").arg(++created);
                                  items.insert(id, a);
                                  return id;
                              });
    }
};
} // namespace

class TestBirthday : public QObject {
    Q_OBJECT

    std::unique_ptr<AdresboekFixture> m_fixture;

    // Each column is read by its own query with the same condition and parameters, so the
    // condition should select a single row.
    QMap<QString, Variant> row(const QString& where, const QList<Variant>& params = {}) {
        QMap<QString, Variant> r;
        for (const char* c :
             {"AdresID", "Week", "Jaar", "Dag", "MaandNummer", "DatumAgendapunt", "Herinnerdatum", "Starttijd",
              "Eindtijd", "Einddatum", "EntryID", "Omschrijving", "YearlyEvent", "BijzondereDagenID"})
            r.insert(c, m_fixture->db().scalar(
                            QStringLiteral("SELECT %1 FROM tblBijzondereDagen WHERE %2").arg(c, where), params));
        return r;
    }
    qint64 count() { return m_fixture->db().scalar("SELECT count(*) FROM tblBijzondereDagen").toLong(); }

private slots:
    void init() {
        m_fixture = std::make_unique<AdresboekFixture>();
        g_clsConfig = new clsConfig;
        // Three addresses whose keys the tests pass as text to SaveBijzondereDag.
        for (const qint64 key : {1LL, 100000001LL, 120000005LL})
            QVERIFY(m_fixture->db().execute("INSERT INTO tblAdres(AdresID,Adresnaam)VALUES(?,?)",
                                            {key, QString("Adres %1").arg(key)}));
    }
    void cleanup() {
        CalendarLink::install({}, {});
        delete g_clsConfig;
        g_clsConfig = nullptr;
        m_fixture.reset();
    }

    void firstSaveWritesTheYearlyAction_data() {
        QTest::addColumn<int>("advance");
        QTest::addColumn<QString>("reminder");
        // With an advance of one day the reminder falls the day before 15 May 1970; with none it
        // falls on the day itself.
        QTest::newRow("one day") << 1 << "1970-05-14 00:00:00";
        QTest::newRow("no advance") << 0 << "1970-05-15 00:00:00";
    }
    void firstSaveWritesTheYearlyAction() {
        QFETCH(int, advance);
        QFETCH(QString, reminder);
        g_clsConfig->g_lOutlookMeldingVooraf = advance;
        const auto id = SaveBijzondereDag("100000001", "", "Jansen jarig.", QDate(1970, 5, 15), QDate(1970, 5, 15),
                                          "00:00", "00:00", true);
        QVERIFY(id.has_value());
        // With no calendar the identifier returned is one of the row's own, which IsEigenEntryID
        // recognises.
        QVERIFY(IsEigenEntryID(*id)); // no calendar: the row's own identifier
        QCOMPARE(count(), 1);
        auto r = row("1=1");
        QCOMPARE(r["AdresID"], Variant(qint64(100000001)));
        QCOMPARE(r["Week"], Variant(qint64(20)));
        QCOMPARE(r["Jaar"], Variant(qint64(1970)));
        QCOMPARE(r["Dag"], Variant(qint64(15)));
        QCOMPARE(r["MaandNummer"], Variant(qint64(5)));
        QCOMPARE(r["DatumAgendapunt"], Variant(QDateTime(QDate(1970, 5, 15), QTime(0, 0))));
        QCOMPARE(r["Herinnerdatum"], Variant(QDateTime::fromString(reminder, "yyyy-MM-dd HH:mm:ss")));
        // The start and end times of "00:00" are stored as date-times on 30 December 1899.
        QCOMPARE(r["Starttijd"], Variant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))));
        QCOMPARE(r["Eindtijd"], Variant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))));
        QCOMPARE(r["Einddatum"], Variant(QDateTime(QDate(1970, 5, 15), QTime(0, 0))));
        QCOMPARE(r["EntryID"], Variant(*id));
        QCOMPARE(r["Omschrijving"], Variant("Jansen jarig."));
        QVERIFY(r["YearlyEvent"].toBool());
    }

    // The address and the person share key 100000001, and both pass an empty EntryID; each still
    // gets its own row and identifier, and saving the address again moves only its own Dag from 2
    // to 3.
    void equalKeysOfAnAddressAndAPersonKeepTheirOwnRows() {
        // Without a calendar both callers pass an empty EntryID on their first save.
        const auto adres = SaveBijzondereDag("100000001", "", "Bakker BV jarig.", QDate(1980, 1, 2), QDate(1980, 1, 2),
                                             "00:00", "00:00", true);
        const auto persoon = SaveBijzondereDag("100000001", "", "Piet Bakker jarig.", QDate(1975, 3, 4),
                                               QDate(1975, 3, 4), "00:00", "00:00", true);
        QVERIFY(adres && persoon);
        QVERIFY(*adres != *persoon);
        // Each record saves again with what it got back.
        QVERIFY(SaveBijzondereDag("100000001", *adres, "Bakker BV jarig.", QDate(1980, 1, 3), QDate(1980, 1, 3),
                                  "00:00", "00:00", true));
        QCOMPARE(count(), 2);
        QCOMPARE(row("EntryID=?", {Variant(*adres)})["Dag"], Variant(qint64(3)));
        QCOMPARE(row("EntryID=?", {Variant(*persoon)})["Dag"], Variant(qint64(4)));
    }

    void withTheCalendarASecondSaveRewritesTheSameRowAndAppointment() {
        Agenda agenda;
        agenda.install();
        // Both flags are needed for the calendar to be written;
        // syncWithoutCalendarProgramWritesTheRowAlone turns the second off.
        g_clsConfig->g_bSyncOutlook = true;
        g_clsConfig->g_bOutlookInstalled = true;
        const auto first = SaveBijzondereDag("120000005", "", "Jansen jarig.", QDate(1970, 5, 15), QDate(1970, 5, 15),
                                             "00:00", "00:00", true);
        // The identifier returned is the calendar's, and passing it back updates AGENDA-1 instead
        // of creating a second appointment.
        QCOMPARE(first.value_or(""), QString("AGENDA-1"));
        const Variant firstNumber = row("1=1")["BijzondereDagenID"];
        const auto second = SaveBijzondereDag("120000005", *first, "Jansen jarig.", QDate(1970, 5, 16),
                                              QDate(1970, 5, 16), "00:00", "00:00", true);
        QCOMPARE(second.value_or(""), QString("AGENDA-1"));
        QCOMPARE(agenda.created, 1);
        QCOMPARE(agenda.items["AGENDA-1"].start, QDateTime(QDate(1970, 5, 16), QTime(0, 0)));
        QVERIFY(agenda.items["AGENDA-1"].yearly);
        QCOMPARE(count(), 1);
        QCOMPARE(row("1=1")["Dag"], Variant(qint64(16)));
        // One row with a new BijzondereDagenID shows that the row is replaced on each save, not
        // added to.
        QVERIFY(row("1=1")["BijzondereDagenID"] != firstNumber); // a new record number every save
    }

    void syncWithoutCalendarProgramWritesTheRowAlone() {
        g_clsConfig->g_bSyncOutlook = true;
        g_clsConfig->g_bOutlookInstalled = false;
        const auto id =
            SaveBijzondereDag("1", "", "X jarig.", QDate(2000, 2, 29), QDate(2000, 2, 29), "00:00", "00:00", true);
        QVERIFY(id && IsEigenEntryID(*id));
        QCOMPARE(count(), 1);
    }

    // The birthday of an address that another workstation deleted meanwhile is not written, neither new nor again.
    void anAddressGoneGetsNoBirthday() {
        const auto id = SaveBijzondereDag("100000001", "", "Jansen jarig.", QDate(1970, 5, 15), QDate(1970, 5, 15),
                                          "00:00", "00:00", true);
        QVERIFY(id);
        QVERIFY(m_fixture->db().execute("DELETE FROM tblAdres WHERE AdresID=100000001"));
        // A first save (no EntryID) and a save again (the returned one) both fail with the
        // not-found message, and the row written before keeps Dag 15.
        for (const QString& entry : {QString(), *id}) {
            QString error;
            QVERIFY(!SaveBijzondereDag("100000001", entry, "Jansen jarig.", QDate(1970, 5, 16), QDate(1970, 5, 16),
                                       "00:00", "00:00", true, &error));
            QCOMPARE(error, g_sMsgRecordNietGevonden);
        }
        QCOMPARE(count(), 1);
        QCOMPARE(row("1=1")["Dag"], Variant(qint64(15)));
    }

    void timeThatIsNoTimeFails() {
        QString error;
        // A start time that does not read as a time fails the save with an error and writes no
        // row.
        QVERIFY(!SaveBijzondereDag("1", "", "X", QDate(2000, 1, 1), QDate(2000, 1, 1), "kwart over", "00:00", true,
                                   &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(count(), 0);
    }
};

QUORVEL_TEST_MAIN(TestBirthday)
#include "tst_birthday.moc"
