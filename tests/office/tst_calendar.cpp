/*
 * Tests how CreateAppointment, DeleteAppointment and CalendarLink write events to a calendar
 * server run by m_radicale, fetching each event back and comparing it as sorted lines or parsing
 * it with libical. The server peer and the main window fixture are made once in initTestCase and
 * live for the whole run. init rebuilds the collections, account settings and rights before every
 * test, empties the backlog table tblAgendaWachtrij and clears the recorded message boxes, so no
 * test depends on another. Data-driven rows cover new and updated events, the parts other
 * calendars added, the calendar a recipient picks, failure boxes and queued work, catching up
 * through CalendarSync, time forms, and a rerun under UTC in child processes.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/CalendarLink.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/CalendarProblem.h"
#include "office/CalendarSync.h"
#include "office/mdlOutlook.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "records/support/BoxAnswer.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestChild.h"
#include "shared/TestMain.h"
#include "support/EventLines.h"
#include "support/PimSettings.h"
#include "support/RadicalePeer.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <libical/ical.h>
#endif

namespace {
// Local times in the tests are Dutch ones; a child of the test runs in the zone it is given.
const QString kZone = qEnvironmentVariable("QUORVEL_TEST_TZ", "Europe/Amsterdam");
// Runs during static initialisation, after kZone in the same file, so TZ is set before any
// QDateTime is built; initTestCase checks the result, since a failed qputenv would make every
// local time in at() mean another zone.
const bool kZoneSet = qputenv("TZ", kZone.toUtf8());

// An event made by another program: UTC times, a weekly rule, a description, the category Werk, an
// unknown X-FOO property, SEQUENCE 2 and a 30-minute display alarm without the program's
// X-QUORVEL-REMINDER mark. The update rows expect its rule, category, description, X-FOO and alarm
// (TRIGGER -PT30M read back as -1800 seconds) to survive, and SEQUENCE to go from 2 to 3.
const QByteArray kStored =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Ander programma//NL\r\n"
    "BEGIN:VEVENT\r\nUID:vast\r\nDTSTAMP:20250101T000000Z\r\n"
    "DTSTART:20250303T130000Z\r\nDTEND:20250303T140000Z\r\n"
    "SUMMARY:Weekoverleg\r\nDESCRIPTION:oude notitie\r\nCATEGORIES:Werk\r\n"
    "RRULE:FREQ=WEEKLY;BYDAY=MO\r\nSEQUENCE:2\r\nX-FOO:bar\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Weekoverleg\r\nTRIGGER:-PT30M\r\nEND:VALARM\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";

// An event the program made yearly with its reminder, and that others added to in their calendars since: a location,
// an organiser and an attendee, a category and a reminder of their own.
const QByteArray kShared =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvel//Quorvel2//NL\r\n"
    "BEGIN:VEVENT\r\nUID:gedeeld\r\nDTSTAMP:20250101T000000Z\r\n"
    "DTSTART:20250310T080000Z\r\nDTEND:20250310T090000Z\r\nSUMMARY:Keuring\r\nSEQUENCE:4\r\n"
    "CATEGORIES:Quorvel,Klanten\r\nLOCATION:Garage De Vries\\, Sneek\r\n"
    "ORGANIZER;CN=Jan:mailto:jan@example.nl\r\nATTENDEE;CN=Piet;PARTSTAT=ACCEPTED:mailto:piet@example.nl\r\n"
    "RRULE:FREQ=YEARLY\r\nX-QUORVEL-YEARLY:TRUE\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Keuring\r\nTRIGGER:-PT15M\r\nX-QUORVEL-REMINDER:TRUE\r\n"
    "END:VALARM\r\n"
    "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT2H\r\nEND:VALARM\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";

// What another program keeps under the name the program would give an event: a task, no event.
const QByteArray kTask = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Ander programma//NL\r\n"
                         "BEGIN:VTODO\r\nUID:taak\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:Offerte\r\n"
                         "END:VTODO\r\nEND:VCALENDAR\r\n";

// Parses as a local time, so the result follows the TZ set above; text in another shape gives an
// invalid QDateTime.
QDateTime at(const QString& text) {
    return QDateTime::fromString(text, "yyyy-MM-dd hh:mm");
}

// Binds an ephemeral port on localhost and returns it; the server closes when it leaves scope, so
// nothing listens there afterwards and connecting to it is refused rather than left waiting.
int closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// The calendars events() scans; jan/contacten is an address book and is left out, as it holds no
// events.
const QStringList kCalendars = {"jan/agenda", "jan/Vergaderingen", "jan/werk-kalender", "piet/agenda", "klaas/agenda"};
} // namespace

// The test slots share one server peer and one fixture; init resets both between tests, so the
// rows of a data-driven test do not see each other's events or backlog.
class TestCalendar : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Started in initTestCase; tests stop and restart it to make the server unreachable, and init
    // empties and rebuilds its collections before each test.
    RadicalePeer m_radicale;

    // Always reads as user jan; a status other than 200 becomes the single entry "HTTP <status>",
    // so a comparison against expected lines fails showing the status instead of an empty list.
    QStringList fetch(const QString& calendar, const QString& entryId) {
        const RadicalePeer::Reply r = m_radicale.request("GET", calendar + '/' + entryId + ".ics", "jan", "geheim");
        return r.status == 200 ? eventLines(r.body) : QStringList{QString("HTTP %1").arg(r.status)};
    }
    // Every event the calendars hold, as "calendar/resource".
    QStringList events() {
        // Ordered by kCalendars, then by the order items() gives, so the tests that expect several
        // events sort their expectation before comparing.
        QStringList all;
        for (const QString& calendar : kCalendars)
            for (const QString& item : m_radicale.items(calendar))
                all << calendar + '/' + item;
        return all;
    }
    // The calendar work that waits in the book.
    int backlog() { return int(m_fixture->db().scalar("SELECT Count(*) FROM tblAgendaWachtrij").toLong()); }
    // The prompts of all message boxes recorded since init last cleared the seam; the tests that
    // write successfully expect this list to be empty.
    QStringList boxes() {
        QStringList lines;
        for (const MessageBoxSeam::Shown& s : MessageBoxSeam::shown())
            lines << s.prompt;
        return lines;
    }

private slots:
    // The TZ check comes first, since every expected time below assumes it; the fixture is built
    // after the server is up and the users exist.
    void initTestCase() {
        QVERIFY(kZoneSet);
        QVERIFY2(m_radicale.start(), qPrintable(m_radicale.error()));
        // Only jan's password is used by the settings; piet and klaas own the colleague calendars
        // the recipient and failure tests write to.
        m_radicale.setUsers({{"jan", "geheim"}, {"piet", "ook"}, {"klaas", "ook"}});
        m_fixture = std::make_unique<MainWindowFixture>();
    }
    // Resetting the fixture here tears down the main window before the server peer member is
    // destroyed with the test object.
    void cleanupTestCase() { m_fixture.reset(); }

    // Every collection is made again, so events and calendars from the last test are gone, and
    // rights() is called without grants, so jan cannot write in piet's or klaas's calendar unless
    // a test grants it.
    void init() {
        m_radicale.clear();
        m_radicale.setRights(RadicalePeer::rights());
        // Home collections with no type, under which each user's calendars hang.
        for (const char* home : {"jan", "piet", "klaas"})
            m_radicale.addCollection(home, QString());
        // The third argument is a display name; the path rows find jan/werk-kalender by its name
        // "Werk", and the address book is named "Contacten" so a path to it can be tried.
        m_radicale.addCollection("jan/agenda", "VCALENDAR", "Agenda");
        m_radicale.addCollection("jan/Vergaderingen", "VCALENDAR");
        m_radicale.addCollection("jan/werk-kalender", "VCALENDAR", "Werk");
        m_radicale.addCollection("jan/contacten", "VADDRESSBOOK", "Contacten");
        m_radicale.addCollection("piet/agenda", "VCALENDAR");
        m_radicale.addCollection("klaas/agenda", "VCALENDAR");
        // The account: server root, user jan with password geheim, default calendar jan/agenda and
        // address book jan/contacten; the failure rows apply other settings over this one.
        PimSettings{m_radicale.root(), "jan", "geheim", "jan/agenda", "jan/contacten", QString()}.apply();
        // The number of days ahead for the reminder of a yearly event: with 1 the rows expect
        // TRIGGER -86400 (one day of 86400 seconds), with 2 -172800; the reminder of an event that
        // is not yearly stays -900 whatever this holds.
        g_clsConfig->g_lOutlookMeldingVooraf = 1;
        // Reset here because failures turns it off for the rows marked "no administrator".
        g_clsUser->bAdmin = true;
        // Queued work left by an earlier test would otherwise be counted by backlog() and could be
        // carried out by a retry.
        QVERIFY(m_fixture->db().execute("DELETE FROM tblAgendaWachtrij"));
        MessageBoxSeam::clear();
    }

    // Each row gives an action (create, whole days, silence or delete), the EntryID passed, times,
    // reminder flag, text, yearly flag, the days ahead of a yearly reminder, and the event's
    // expected lines; the test sorts those lines, so their order in a row does not matter.
    void writesReadBack_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("entryId");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("reminder");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("yearly");
        QTest::addColumn<int>("leadDays");
        QTest::addColumn<QStringList>("event"); // empty: no event left

        // One hour on a morning in March, before the switch to summer time, used by most rows.
        const QString s = "2025-03-10 09:00", e = "2025-03-10 10:00";
        // A one-line timed event made new: local times with the Europe/Amsterdam zone, SEQUENCE 0,
        // the program's category and a reminder of its own at -900 seconds, fifteen minutes
        // before. In every row here writtenRecord gets true first just when the text has two
        // lines, and its third argument equals the reminder column.
        const QStringList created = QStringList{"CATEGORIES=Quorvel",
                                                "DTEND=20250310T100000 Europe/Amsterdam",
                                                "DTSTART=20250310T090000 Europe/Amsterdam",
                                                "SEQUENCE=0",
                                                "SUMMARY=Overleg Jansen",
                                                "TRANSP=OPAQUE",
                                                "own TRIGGER=-900"} +
                                    writtenRecord(false, false, true);
        // An empty EntryID asks for a new event; the test checks that a nonempty id comes back and
        // names the resource.
        QTest::newRow("one line") << false << "create"
                                  << "" << s << e << true << "Overleg Jansen" << false << 1 << created;
        // A two-line text, split by CR LF: the summary is the first line with "..." added and the
        // description holds the whole text, its line break written as the escaped \n.
        QTest::newRow("two lines") << false << "create"
                                   << "" << s << e << true << "Offerte bespreken\r\nMet de heer De Vries" << false << 1
                                   << QStringList{"CATEGORIES=Quorvel",
                                                  "DESCRIPTION=Offerte bespreken\\nMet de heer De Vries",
                                                  "DTEND=20250310T100000 Europe/Amsterdam",
                                                  "DTSTART=20250310T090000 Europe/Amsterdam",
                                                  "SEQUENCE=0",
                                                  "SUMMARY=Offerte bespreken...",
                                                  "TRANSP=OPAQUE",
                                                  "own TRIGGER=-900"} +
                                          writtenRecord(true, false, true);
        // A bare LF splits the text the same way as CR LF above; the reminder is off, so no own
        // TRIGGER line is expected.
        QTest::newRow("two lines as typed here") << false << "create"
                                                 << "" << s << e << false << "Bellen\nover de factuur" << false << 1
                                                 << QStringList{"CATEGORIES=Quorvel",
                                                                "DESCRIPTION=Bellen\\nover de factuur",
                                                                "DTEND=20250310T100000 Europe/Amsterdam",
                                                                "DTSTART=20250310T090000 Europe/Amsterdam",
                                                                "SEQUENCE=0",
                                                                "SUMMARY=Bellen...",
                                                                "TRANSP=OPAQUE"} +
                                                        writtenRecord(true, false, false);
        // The end, 10:00, lies before the start, 11:00: the expected DTEND equals DTSTART, so the
        // end is raised to the start instead of writing a negative duration.
        QTest::newRow("end before start") << false << "create"
                                          << ""
                                          << "2025-03-10 11:00" << e << false << "Lunch" << false << 1
                                          << QStringList{"CATEGORIES=Quorvel",
                                                         "DTEND=20250310T110000 Europe/Amsterdam",
                                                         "DTSTART=20250310T110000 Europe/Amsterdam",
                                                         "SEQUENCE=0",
                                                         "SUMMARY=Lunch",
                                                         "TRANSP=OPAQUE"} +
                                                 writtenRecord(false, false, false);
        // Yearly at a time of day: every year from its start to its end.
        const QStringList birthday = QStringList{"CATEGORIES=Quorvel",
                                                 "DTEND=19700515T000000 Europe/Amsterdam",
                                                 "DTSTART=19700515T000000 Europe/Amsterdam",
                                                 "RRULE=FREQ=YEARLY",
                                                 "SEQUENCE=0",
                                                 "SUMMARY=Petra Jansen jarig.",
                                                 "TRANSP=OPAQUE",
                                                 "X-QUORVEL-YEARLY=TRUE"} +
                                     writtenRecord(false, false, true);
        // Start and end both at midnight without the whole-day flag stay a timed event at 00:00
        // local; yearly adds RRULE FREQ=YEARLY and the X-QUORVEL-YEARLY mark, and the reminder
        // comes one day ahead, -86400 seconds.
        QTest::newRow("yearly, a day ahead") << false << "create"
                                             << ""
                                             << "1970-05-15 00:00"
                                             << "1970-05-15 00:00" << true << "Petra Jansen jarig." << true << 1
                                             << birthday + QStringList{"own TRIGGER=-86400"};
        // The same event with two days ahead: 2 times 86400 gives -172800.
        QTest::newRow("yearly, two days ahead") << false << "create"
                                                << ""
                                                << "1970-05-15 00:00"
                                                << "1970-05-15 00:00" << true << "Petra Jansen jarig." << true << 2
                                                << birthday + QStringList{"own TRIGGER=-172800"};

        // A whole day is written as dates without time or zone, and DTEND is the day after
        // DTSTART, as DTEND is exclusive: start on the 14th gives DTEND on the 15th.
        QTest::newRow("a whole day") << false << "whole days"
                                     << ""
                                     << "2027-03-14 00:00"
                                     << "2027-03-14 00:00" << false << "Inventarisatie" << false << 1
                                     << QStringList{"CATEGORIES=Quorvel", "DTEND=20270315",         "DTSTART=20270314",
                                                    "SEQUENCE=0",         "SUMMARY=Inventarisatie", "TRANSP=OPAQUE"} +
                                            writtenRecord(false, false, false);
        // Start on the 12th and end on the 14th cover three days, so DTEND is the 15th, one past
        // the last day.
        QTest::newRow("three whole days")
            << false << "whole days"
            << ""
            << "2025-05-12 00:00"
            << "2025-05-14 00:00" << false << "Beurs Utrecht" << false << 1
            << QStringList{"CATEGORIES=Quorvel", "DTEND=20250515",        "DTSTART=20250512",
                           "SEQUENCE=0",         "SUMMARY=Beurs Utrecht", "TRANSP=OPAQUE"} +
                   writtenRecord(false, false, false);
        // A whole-day yearly event with its reminder one day ahead; the whole-day form does not
        // change the -86400 lead.
        QTest::newRow("birthday, a whole day every year")
            << false << "whole days"
            << ""
            << "1970-05-15 00:00"
            << "1970-05-15 00:00" << true << "Petra Jansen jarig." << true << 1
            << QStringList{"CATEGORIES=Quorvel", "DTEND=19700516",     "DTSTART=19700515",
                           "RRULE=FREQ=YEARLY",  "SEQUENCE=0",         "SUMMARY=Petra Jansen jarig.",
                           "TRANSP=OPAQUE",      "own TRIGGER=-86400", "X-QUORVEL-YEARLY=TRUE"} +
                   writtenRecord(false, false, true);
        // On 29 February the rule becomes BYMONTHDAY=-1;BYMONTH=2, the last day of February, so in
        // a year without a 29th the event falls on the 28th; leapDayBirthdayEveryYear checks that
        // against the server's expansion.
        QTest::newRow("birthday on 29 February")
            << false << "whole days"
            << ""
            << "1976-02-29 00:00"
            << "1976-02-29 00:00" << true << "Kees Smit jarig." << true << 1
            << QStringList{"CATEGORIES=Quorvel",   "DTEND=19760301",
                           "DTSTART=19760229",     "RRULE=FREQ=YEARLY;BYMONTHDAY=-1;BYMONTH=2",
                           "SEQUENCE=0",           "SUMMARY=Kees Smit jarig.",
                           "TRANSP=OPAQUE",        "own TRIGGER=-86400",
                           "X-QUORVEL-YEARLY=TRUE"} +
                   writtenRecord(false, false, true);
        // A timed yearly event on the leap day gets the same last-day-of-February rule as the
        // whole-day one.
        QTest::newRow("yearly at a time on 29 February")
            << false << "create"
            << ""
            << "2028-02-29 18:00"
            << "2028-02-29 19:00" << false << "Schrikkelborrel" << true << 1
            << QStringList{"CATEGORIES=Quorvel",
                           "DTEND=20280229T190000 Europe/Amsterdam",
                           "DTSTART=20280229T180000 Europe/Amsterdam",
                           "RRULE=FREQ=YEARLY;BYMONTHDAY=-1;BYMONTH=2",
                           "SEQUENCE=0",
                           "SUMMARY=Schrikkelborrel",
                           "TRANSP=OPAQUE",
                           "X-QUORVEL-YEARLY=TRUE"} +
                   writtenRecord(false, false, false);

        // An event written before the program kept a record of its fields: the description there stays, as the
        // program cannot show it wrote it.
        const QStringList kept = {"CATEGORIES=Werk", "DESCRIPTION=oude notitie", "RRULE=FREQ=WEEKLY;BYDAY=MO",
                                  "X-FOO=bar"};
        // What an update of kStored writes: the kept parts, new local times, SEQUENCE raised from
        // 2 to 3, TRANSP added and the calendar's own 30-minute alarm left as TRIGGER=-1800.
        const QStringList moved = kept + QStringList{"DTEND=20250317T150000 Europe/Amsterdam",
                                                     "DTSTART=20250317T140000 Europe/Amsterdam",
                                                     "SEQUENCE=3",
                                                     "SUMMARY=Weekoverleg",
                                                     "TRANSP=OPAQUE",
                                                     "TRIGGER=-1800"};
        // The EntryID "vast" finds the stored event although it stands two weeks earlier in UTC,
        // so lookup goes by id alone.
        QTest::newRow("update keeps categories, recurrence, lead")
            << true << "create"
            << "vast"
            << "2025-03-17 14:00"
            << "2025-03-17 15:00" << true << "Weekoverleg" << false << 1 << moved + writtenRecord(false, false, true);
        // The stored timed event becomes a whole day: dates, DTEND the next day, the other kept
        // parts unchanged.
        QTest::newRow("update to a whole day")
            << true << "whole days"
            << "vast"
            << "2025-03-17 00:00"
            << "2025-03-17 00:00" << true << "Weekoverleg" << false << 1
            << kept + QStringList{"DTEND=20250318",      "DTSTART=20250317", "SEQUENCE=3",
                                  "SUMMARY=Weekoverleg", "TRANSP=OPAQUE",    "TRIGGER=-1800"} +
                   writtenRecord(false, false, true);
        // The reminder set in the calendar stays: it is not the program's.
        QTest::newRow("update, reminder off")
            << true << "create"
            << "vast"
            << "2025-03-17 14:00"
            << "2025-03-17 15:00" << false << "Weekoverleg" << false << 1 << moved + writtenRecord(false, false, false);
        // Yearly replaces the weekly rule with FREQ=YEARLY and adds the mark; with two days ahead
        // the program's own reminder is -172800 next to the calendar's -1800, which stays.
        QTest::newRow("update to yearly") << true << "create"
                                          << "vast"
                                          << "2025-03-17 14:00"
                                          << "2025-03-17 14:00" << true << "Weekoverleg" << true << 2
                                          << QStringList{"CATEGORIES=Werk",
                                                         "DESCRIPTION=oude notitie",
                                                         "DTEND=20250317T140000 Europe/Amsterdam",
                                                         "DTSTART=20250317T140000 Europe/Amsterdam",
                                                         "RRULE=FREQ=YEARLY",
                                                         "SEQUENCE=3",
                                                         "SUMMARY=Weekoverleg",
                                                         "TRANSP=OPAQUE",
                                                         "TRIGGER=-1800",
                                                         "own TRIGGER=-172800",
                                                         "X-FOO=bar",
                                                         "X-QUORVEL-YEARLY=TRUE"} +
                                                 writtenRecord(false, false, true);
        // kStored exactly as stored, with its UTC times, SEQUENCE 2 and no TRANSP: the expectation
        // wherever the stored event must not be rewritten.
        const QStringList untouched = {"CATEGORIES=Werk",
                                       "DESCRIPTION=oude notitie",
                                       "DTEND=20250303T140000Z",
                                       "DTSTART=20250303T130000Z",
                                       "RRULE=FREQ=WEEKLY;BYDAY=MO",
                                       "SEQUENCE=2",
                                       "SUMMARY=Weekoverleg",
                                       "TRIGGER=-1800",
                                       "X-FOO=bar"};
        // Only a reminder of the program's is silenced: the calendar's own stays, and the event is not rewritten.
        QTest::newRow("silence") << true << "silence"
                                 << "vast" << s << e << false << "" << false << 1 << untouched;
        // Deleting by a known EntryID removes the event; the empty list makes the test expect no
        // resource left in any calendar.
        QTest::newRow("delete") << true << "delete"
                                << "vast" << s << e << false << "" << false << 1 << QStringList();
        // An empty EntryID finds nothing to delete: the stored event stays and no box is shown.
        QTest::newRow("delete, empty EntryID") << true << "delete"
                                               << "" << s << e << false << "" << false << 1 << untouched;
        // An unknown EntryID likewise leaves the event and shows no box.
        QTest::newRow("delete, unknown EntryID") << true << "delete"
                                                 << "onbekend-1" << s << e << false << "" << false << 1 << untouched;
    }
    // Each write fetched back from the server and read with libical. The stored event stands elsewhere in time
    // than the times given: it is found by its EntryID alone.
    void writesReadBack() {
        QFETCH(bool, stored);
        QFETCH(QString, action);
        QFETCH(QString, entryId);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, reminder);
        QFETCH(QString, text);
        QFETCH(bool, yearly);
        QFETCH(int, leadDays);
        QFETCH(QStringList, event);
        // Sorted because the expected lines in the rows are written in any order and fetch
        // compares against a sorted list.
        event.sort();
        if (stored)
            m_radicale.addItem("jan/agenda", "vast.ics", kStored);
        // Set before the write, as the lead of a yearly reminder is read from it; init puts it
        // back to 1 for the next row.
        g_clsConfig->g_lOutlookMeldingVooraf = leadDays;

        // For a delete or silence row the resource to look at is the stored one; for a create it
        // is replaced by the id returned.
        QString written = stored ? QString("vast") : QString();
        if (action == "create" || action == "whole days") {
            // The eleventh argument is the whole-day flag, set for the "whole days" rows; the
            // eighth (recipient) and ninth (location) stay empty, so the event goes to jan/agenda.
            written = CreateAppointment(entryId, at(start), at(end), reminder, "", text, "", "", "", yearly,
                                        action == "whole days");
            QVERIFY(!written.isEmpty());
            // With an EntryID given, the same id must come back; with none, the id returned is
            // new.
            QCOMPARE(written == entryId, !entryId.isEmpty());
        } else {
            // The fourth argument is true only for the silence row; the times given differ from
            // the stored event's, so the event must be found by its id.
            DeleteAppointment(entryId, at(start), at(end), action == "silence", "", false);
        }
        QCOMPARE(boxes(), QStringList());
        // Exactly one resource, in jan/agenda and named after the id, or none at all when no event
        // is expected.
        QCOMPARE(events(), event.isEmpty() ? QStringList() : QStringList{"jan/agenda/" + written + ".ics"});
        if (!event.isEmpty())
            QCOMPARE(fetch("jan/agenda", written), event);
    }

    // A change keeps what others added in their calendars; the program changes only what is its own, the reminder and
    // the yearly rule it made among them.
    void theCalendarsOwnPartsStay_data() {
        // Each row changes or silences kShared, the event with parts other calendars added, and
        // gives the lines expected after it.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("reminder");
        QTest::addColumn<bool>("yearly");
        QTest::addColumn<QStringList>("event");
        // What others added and must survive any change: attendee, organiser, location with its
        // escaped comma, the second category and the two-hour audio alarm (-PT2H read as -7200).
        // SEQUENCE goes from 4 to 5 and TRANSP is added.
        const QStringList others = {"ATTENDEE=mailto:piet@example.nl",
                                    "CATEGORIES=Klanten",
                                    "CATEGORIES=Quorvel",
                                    "LOCATION=Garage De Vries\\, Sneek",
                                    "ORGANIZER=mailto:jan@example.nl",
                                    "SEQUENCE=5",
                                    "TRANSP=OPAQUE",
                                    "TRIGGER=-7200"};
        // The new times given to the change, one week later, in local time with the zone.
        const QStringList moved = QStringList{"DTEND=20250317T110000 Europe/Amsterdam",
                                              "DTSTART=20250317T100000 Europe/Amsterdam", "SUMMARY=Keuring"};
        // Not yearly any more: the program's yearly rule and its mark are gone, while its
        // 15-minute reminder is written again as its own TRIGGER -900.
        QTest::newRow("changed, yearly no more")
            << "create" << true << false
            << others + moved + QStringList{"own TRIGGER=-900"} + writtenRecord(false, false, true);
        // Reminder off: the program's own 15-minute alarm is gone, while the other calendar's
        // two-hour alarm stays.
        QTest::newRow("changed, reminder off")
            << "create" << false << false << others + moved + writtenRecord(false, false, false);
        // Still yearly: the rule and mark stay and the program's reminder moves to one day ahead,
        // -86400, as init sets one day.
        QTest::newRow("changed, still yearly")
            << "create" << true << true
            << others + moved + QStringList{"RRULE=FREQ=YEARLY", "own TRIGGER=-86400", "X-QUORVEL-YEARLY=TRUE"} +
                   writtenRecord(false, false, true);
        // Silencing removes only the alarm the program marked as its own; times and rule stay as
        // stored in UTC, but SEQUENCE still goes from 4 to 5, as here an alarm was removed, unlike
        // the silence row of writesReadBack where the stored event had no alarm of the program's
        // and stays at SEQUENCE 2.
        QTest::newRow("silenced") << "silence" << false << true
                                  << QStringList{"ATTENDEE=mailto:piet@example.nl",
                                                 "CATEGORIES=Klanten",
                                                 "CATEGORIES=Quorvel",
                                                 "DTEND=20250310T090000Z",
                                                 "DTSTART=20250310T080000Z",
                                                 "LOCATION=Garage De Vries\\, Sneek",
                                                 "ORGANIZER=mailto:jan@example.nl",
                                                 "RRULE=FREQ=YEARLY",
                                                 "SEQUENCE=5",
                                                 "SUMMARY=Keuring",
                                                 "TRIGGER=-7200",
                                                 "X-QUORVEL-YEARLY=TRUE",
                                                 "written no ALARM"};
    }
    void theCalendarsOwnPartsStay() {
        QFETCH(QString, action);
        QFETCH(bool, reminder);
        QFETCH(bool, yearly);
        QFETCH(QStringList, event);
        event.sort();
        m_radicale.addItem("jan/agenda", "gedeeld.ics", kShared);
        // A change passes new times and must return the same EntryID; the argument after the
        // location is the yearly flag.
        if (action == "create")
            QCOMPARE(CreateAppointment("gedeeld", at("2025-03-17 10:00"), at("2025-03-17 11:00"), reminder, "",
                                       "Keuring", "", "", "", yearly),
                     QString("gedeeld"));
        else
            DeleteAppointment("gedeeld", at("2025-03-10 09:00"), at("2025-03-10 10:00"), true, "", false);
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(events(), QStringList{"jan/agenda/gedeeld.ics"});
        QCOMPARE(fetch("jan/agenda", "gedeeld"), event);
    }

    // The location is the ninth argument; its comma comes back escaped with a backslash, as
    // iCalendar text values require.
    void locationIsWritten() {
        const QString id = CreateAppointment("", at("2025-03-10 09:00"), at("2025-03-10 10:00"), false, "", "Keuring",
                                             "", "", "Garage De Vries, Sneek", false);
        QVERIFY(fetch("jan/agenda", id).contains("LOCATION=Garage De Vries\\, Sneek"));
    }

    // Each row gives the recipient typed and the calendar the event must land in: a colleague's
    // user name, the name of one of jan's own calendars, a backslash path by display name or by
    // collection name, or something that leads nowhere and falls back to jan/agenda.
    void recipientChoosesTheCalendar_data() {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("calendar");
        QTest::newRow("own") << ""
                             << "jan/agenda";
        QTest::newRow("a colleague") << "piet"
                                     << "piet/agenda";
        QTest::newRow("own calendar of that name") << "Vergaderingen"
                                                   << "jan/Vergaderingen";
        // A name matching no user and no calendar falls back to the default calendar without a
        // box.
        QTest::newRow("nobody") << "niemand"
                                << "jan/agenda";
        QTest::newRow("path") << "\\jan\\Werk"
                              << "jan/werk-kalender";
        QTest::newRow("path without leading backslash") << "jan\\werk-kalender"
                                                        << "jan/werk-kalender";
        // A path to a collection that is an address book, not a calendar, also falls back to
        // jan/agenda.
        QTest::newRow("path to an address book") << "\\jan\\Contacten"
                                                 << "jan/agenda";
        QTest::newRow("bad path") << "\\jan\\bestaatniet"
                                  << "jan/agenda";
    }
    // Two saves of one action leave one event, in the calendar chosen.
    void recipientChoosesTheCalendar() {
        QFETCH(QString, recipient);
        QFETCH(QString, calendar);
        // Grants jan writing in piet/agenda, so the colleague row can succeed; klaas/agenda stays
        // closed, as the failures test relies on.
        m_radicale.setRights(RadicalePeer::rights({"jan:piet/agenda"}));
        // The first save makes the event; the second passes its id with new times and a new text,
        // as a second save of the same action would.
        const QString first = CreateAppointment("", at("2025-04-01 10:00"), at("2025-04-01 11:00"), true, "", "Bezoek",
                                                "", recipient, "", false);
        const QString second = CreateAppointment(first, at("2025-04-02 10:00"), at("2025-04-02 11:00"), true, "",
                                                 "Bezoek verzet", "", recipient, "", false);
        // The second save must keep the id, and events() must show one resource only, so the
        // update is made in place and not as a second event.
        QCOMPARE(second, first);
        QCOMPARE(events(), QStringList{calendar + '/' + first + ".ics"});
        QVERIFY(fetch(calendar, first).contains("SUMMARY=Bezoek verzet"));
        // The delete passes invalid times and the same recipient, which leads it to the calendar
        // the event was written to.
        DeleteAppointment(first, QDateTime(), QDateTime(), false, recipient, false);
        QCOMPARE(events(), QStringList());
        QCOMPARE(boxes(), QStringList());
    }

    // The program's own calendar link: there when a server is set, which start-up learns without contacting it.
    void linkFollowsTheAccount() {
        // InstallOutlookLink is called first, then the account is cleared, so isInstalled follows
        // the settings and not the install call.
        InstallOutlookLink();
        PimSettings::clear();
        QVERIFY(!CalendarLink::isInstalled());
        // A port that refuses connections: isInstalled turning true with no box shows the link is
        // set from the settings without contacting the server.
        PimSettings{QString("http://127.0.0.1:%1/").arg(closedPort()), "jan", "geheim", "jan/agenda", "", ""}.apply();
        QVERIFY(CalendarLink::isInstalled());
        QCOMPARE(boxes(), QStringList());

        PimSettings{m_radicale.root(), "jan", "geheim", "jan/agenda", "", ""}.apply();
        // The link's own entry point: a midnight yearly event with a reminder, as the birthday
        // rows make through CreateAppointment.
        CalendarLink::Appointment a;
        a.start = a.end = at("1980-07-01 00:00");
        a.reminder = true;
        a.description = "Kees Smit jarig.";
        a.yearly = true;
        const QString id = CalendarLink::createAppointment(a);
        QCOMPARE(events(), QStringList{"jan/agenda/" + id + ".ics"});
        CalendarLink::Removal r;
        r.entryId = id;
        // Removing only the reminder leaves no TRIGGER in the event at all, since this event has
        // no alarm besides the program's.
        r.reminderOnly = true;
        CalendarLink::deleteAppointment(r);
        QVERIFY(!fetch("jan/agenda", id).join(' ').contains("TRIGGER"));
        r.reminderOnly = false;
        CalendarLink::deleteAppointment(r);
        QCOMPARE(events(), QStringList());
        // Called at the end of each test that set up the link, with empty arguments, before the
        // next test runs.
        CalendarLink::install({}, {});
    }

    // What the user reads when the calendar cannot be written, each box really shown and answered: what failed and
    // what to do. Work the calendar's state stands in the way of waits in the book; work the server refuses is
    // given up; a colleague's calendar that cannot be written is passed over without a word.
    void failures_data() {
        // account names the settings a row applies, with ", no administrator" appended to make the
        // user no administrator; box is the first line of the expected message, with <server>
        // standing for the host and port the test fills in.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("action");  // create, change (the event "taak") or delete (the event "vast")
        QTest::addColumn<QString>("box");     // the box's first line, "<server>" for the server; empty for none
        QTest::addColumn<QString>("todo");    // what the box tells to do
        QTest::addColumn<QString>("result");  // the EntryID given: "new", "" or the one passed
        QTest::addColumn<bool>("waits");      // kept in the book for later
        QTest::addColumn<QString>("picture"); // the box's picture; empty for none

        // The same first line serves create and delete; the server part is replaced in failures by
        // the address the row really used.
        const QString down = "De agenda is niet bijgewerkt: de agendaserver <server> is niet bereikbaar.";
        const QString login = "De agenda is niet bijgewerkt: de agendaserver <server> weigert de aanmelding van "
                              "gebruiker \"jan\".";
        // No account at all: nothing is written, queued or shown, and CreateAppointment gives an
        // empty id.
        QTest::newRow("no account") << "none"
                                    << ""
                                    << "create"
                                    << ""
                                    << ""
                                    << "" << false << "";
        // The server cannot be reached: one box with its screenshot, a new id returned all the
        // same, and the work kept in the book to be sent later.
        QTest::newRow("server down") << "down"
                                     << ""
                                     << "create" << down << "Controleer de netwerkverbinding"
                                     << "new" << true << "agenda_niet_bereikbaar.png";
        // A delete returns nothing, so given stays empty; the work still waits, and no picture is
        // taken for this row.
        QTest::newRow("server down, delete") << "down"
                                             << ""
                                             << "delete" << down << "Controleer de netwerkverbinding"
                                             << "" << true << "";
        // The password is refused: a box naming the user, and the work waits as it does for an
        // unreachable server.
        QTest::newRow("wrong password") << "wrong"
                                        << ""
                                        << "create" << login
                                        << "Typ het juiste wachtwoord bij Instellingen, pagina Agenda"
                                        << "new" << true << "agenda_aanmelding_geweigerd.png";
        QTest::newRow("wrong password, delete") << "wrong"
                                                << ""
                                                << "delete" << login << "pagina Agenda"
                                                << "" << true << "";
        // A calendar path that does not exist on the server: the work waits, and the box sends an
        // administrator to the page with the recipient.
        QTest::newRow("no such calendar")
            << "jan/bestaatniet"
            << ""
            << "create"
            << "De agenda is niet bijgewerkt: de agenda \"jan/bestaatniet\" bestaat niet op de agendaserver <server>."
            << "Voor de agenda van een ander kijkt u Ontvanger Outlook op de pagina Algemeen na."
            << "new" << true << "agenda_bestaat_niet.png";
        // A user who is no administrator is not sent to the page "Algemeen", which only the administrator has.
        QTest::newRow("no such calendar, no administrator")
            << "jan/bestaatniet, no administrator"
            << ""
            << "create"
            << "De agenda is niet bijgewerkt: de agenda \"jan/bestaatniet\" bestaat niet op de agendaserver <server>."
            << "Gaat het om de agenda van een ander, vraag dan de beheerder van het adresboek de ontvanger na te "
               "kijken."
            << "new" << true << "";
        // jan has no right to write in piet/agenda in this test, as init grants nothing: the box
        // asks for write rights, and the work waits.
        QTest::newRow("no right") << "piet/agenda"
                                  << ""
                                  << "create"
                                  << "De agenda is niet bijgewerkt: gebruiker \"jan\" mag niet schrijven in de agenda "
                                     "\"piet/agenda\" op <server>."
                                  << "Vraag de beheerder van de agendaserver om schrijfrechten"
                                  << "new" << true << "agenda_geen_schrijfrechten.png";
        // An account without a calendar: the box says to fill one in on the settings page.
        QTest::newRow("no calendar set up") << "no calendar"
                                            << ""
                                            << "create"
                                            << "De agenda is niet bijgewerkt: er is geen agenda ingesteld."
                                            << "Vul Agenda in bij Instellingen, pagina Agenda"
                                            << "new" << true << "agenda_niet_ingesteld.png";
        QTest::newRow("no calendar set up, no administrator")
            << "no calendar, no administrator"
            << ""
            << "create"
            << "De agenda is niet bijgewerkt: er is geen agenda ingesteld."
            << "of vraag de beheerder van het adresboek de synchronisatie met de agenda uit te zetten."
            << "new" << true << "";
        // jan/agenda holds a task, not an event, under the name "taak": the change is refused, the
        // id passed comes back, nothing waits, and the box points to the log file.
        QTest::newRow("no event under its EntryID") << "jan"
                                                    << ""
                                                    << "change"
                                                    << "De afspraak is niet in de agenda op <server> bijgewerkt."
                                                    << "Geef de beheerder het logbestand"
                                                    << "taak" << false << "agenda_afspraak_geweigerd.png";
        // The server is down and the book refuses the insert: the box says the change was not
        // kept, nothing waits, and a new id is still returned.
        QTest::newRow("server down and the book cannot keep it")
            << "down, book locked"
            << ""
            << "create"
            << "De agenda is niet bijgewerkt, en de wijziging kon ook niet worden bewaard om haar later in de agenda "
               "te zetten."
            << "Sla de actie opnieuw op zodra de agendaserver weer antwoordt"
            << "new" << false << "agenda_niet_bewaard.png";
        // klaas/agenda cannot be written by jan: the rows expect no box, no queued work and an
        // empty id.
        QTest::newRow("a colleague's calendar refused") << "jan"
                                                        << "klaas"
                                                        << "create"
                                                        << ""
                                                        << ""
                                                        << "" << false << "";
        // The delete of "vast" in klaas/agenda is skipped the same way, leaving that event where
        // it is.
        QTest::newRow("a colleague's calendar refused, delete") << "jan"
                                                                << "klaas"
                                                                << "delete"
                                                                << ""
                                                                << ""
                                                                << "" << false << "";
    }
    void failures() {
        QFETCH(QString, account);
        QFETCH(QString, recipient);
        QFETCH(QString, action);
        QFETCH(QString, box);
        QFETCH(QString, todo);
        QFETCH(QString, result);
        QFETCH(bool, waits);
        QFETCH(QString, picture);
        // The event the delete rows aim at, in a calendar jan may not write, and the task the
        // change row runs into in jan's own calendar.
        m_radicale.addItem("klaas/agenda", "vast.ics", kStored);
        m_radicale.addItem("jan/agenda", "taak.ics", kTask);
        // Every row must leave the server as it was; the last compare checks this against this
        // snapshot.
        const QStringList before = events();
        QString server = QString("127.0.0.1:%1").arg(m_radicale.port());
        // The suffix is cut so the rest of the account name selects the settings below; bAdmin is
        // reset by init for the next row.
        if (account.endsWith(", no administrator")) {
            account.chop(QString(", no administrator").size());
            g_clsUser->bAdmin = false;
        }
        // "jan" applies nothing and keeps init's settings; any other name not listed is taken as a
        // calendar path on the working server.
        if (account == "none") {
            PimSettings::clear();
        } else if (account.startsWith("down")) {
            // Both "down" rows point at a port with no listener, and the box is expected to name
            // that port.
            const int port = closedPort();
            server = QString("127.0.0.1:%1").arg(port);
            PimSettings{QString("http://%1/").arg(server), "jan", "geheim", "jan/agenda", "", ""}.apply();
        } else if (account == "wrong") {
            PimSettings{m_radicale.root(), "jan", "fout", "jan/agenda", "", ""}.apply();
        } else if (account == "no calendar") {
            PimSettings{m_radicale.root(), "jan", "geheim", "", "", ""}.apply();
        } else if (account != "jan") {
            PimSettings{m_radicale.root(), "jan", "geheim", account, "", ""}.apply();
        }
        // An SQLite trigger makes every insert into the backlog table abort with a disk-full
        // error, so keeping the work fails; it is dropped again right after the action.
        if (account == "down, book locked")
            QVERIFY(m_fixture->db().executeNative("CREATE TRIGGER vol BEFORE INSERT ON tblAgendaWachtrij BEGIN "
                                                  "SELECT RAISE(ABORT, 'database or disk is full'); END"));

        // The box really shows and is answered; its picture is taken as the user sees it.
        bool pictured = picture.isEmpty();
        // Answers each box with OK; the first box is captured from the active modal widget, so the
        // picture shows the box as the user sees it.
        BoxAnswer answer({"OK"}, [&] {
            if (!pictured)
                pictured = saveScreenshot(QApplication::activeModalWidget(), picture);
            return true;
        });
        // Stays empty for the delete rows, as DeleteAppointment returns nothing.
        QString given;
        if (action == "create")
            given = CreateAppointment("", at("2025-04-01 10:00"), at("2025-04-01 11:00"), true, "", "Bezoek", "",
                                      recipient, "", false);
        else if (action == "change")
            given = CreateAppointment("taak", at("2025-04-01 10:00"), at("2025-04-01 11:00"), true, "", "Bezoek", "",
                                      recipient, "", false);
        else
            DeleteAppointment("vast", QDateTime(), QDateTime(), false, recipient, false);
        // Dropped before the checks, so backlog() and later tests insert and count the table
        // normally again.
        if (account == "down, book locked")
            QVERIFY(m_fixture->db().executeNative("DROP TRIGGER vol"));

        // With no box expected nothing may be answered; otherwise exactly one box, whose first
        // line must equal the expected text and whose body must hold the advice.
        if (box.isEmpty()) {
            QCOMPARE(answer.answered(), QStringList());
        } else {
            QCOMPARE(answer.answered().size(), 1);
            const QString shown = answer.answered().first();
            box.replace("<server>", server);
            todo.replace("<server>", server);
            QCOMPARE(shown.section('\n', 0, 0), box);
            QVERIFY2(shown.contains(todo), qPrintable(shown));
            QVERIFY(pictured);
        }
        // "new" means an id was made and returned although the server was not written; it must
        // differ from the task's name.
        if (result == "new")
            QVERIFY(!given.isEmpty() && given != "taak");
        else
            QCOMPARE(given, result);
        // Exactly one queued item when the work waits, none when it is given up.
        QCOMPARE(backlog(), waits ? 1 : 0);
        QCOMPARE(events(), before);
    }

    // The calendar behind: the user is told once, not at every action; the work waits in the book and is carried
    // out, in order, once the server answers again. One event per action, with its last change; none for one made
    // and deleted meanwhile. Told again when it falls behind after it caught up.
    void toldOnceAndCaughtUp() {
        // The link is installed and both config flags turned on before the first event is written.
        InstallOutlookLink();
        g_clsConfig->g_bOutlookInstalled = true;
        g_clsConfig->g_bSyncOutlook = true;
        // Written while the server is up: "kept" is changed later, "reminded" gets its reminder
        // silenced, and "reminded" must carry the program's 15-minute TRIGGER first.
        const QString kept = CreateAppointment("", at("2025-06-02 14:30"), at("2025-06-02 15:45"), true, "",
                                               "Overleg Bakkerij", "", "", "", false);
        const QString reminded = CreateAppointment("", at("2025-06-06 08:00"), at("2025-06-06 08:30"), true, "",
                                                   "Bakker bellen", "", "", "", false);
        QVERIFY(fetch("jan/agenda", reminded).contains("own TRIGGER=-900"));

        // With the server stopped, six actions follow: silence, create, delete, create again with
        // the old id and a later end, create, and delete of that last one; all six are queued and
        // only one prompt is shown.
        m_radicale.stop();
        DeleteAppointment(reminded, QDateTime(), QDateTime(), true, "", false);
        const QString made = CreateAppointment("", at("2025-06-03 09:00"), at("2025-06-03 10:00"), false, "",
                                               "Nieuwe klant bellen", "", "", "", false);
        DeleteAppointment(kept, QDateTime(), QDateTime(), false, "", false);
        QCOMPARE(CreateAppointment(kept, at("2025-06-02 14:30"), at("2025-06-02 16:00"), true, "", "Overleg Bakkerij",
                                   "", "", "", false),
                 kept);
        const QString gone = CreateAppointment("", at("2025-06-04 09:00"), at("2025-06-04 10:00"), false, "", "Vervalt",
                                               "", "", "", false);
        DeleteAppointment(gone, QDateTime(), QDateTime(), false, "", false);
        QCOMPARE(shownPrompts().size(), 1);
        QCOMPARE(backlog(), 6);

        // Starting the server alone carries nothing out: the two events written before are still
        // the only ones until retry runs.
        QVERIFY2(m_radicale.start(), qPrintable(m_radicale.error()));
        QCOMPARE(events().size(), 2);
        QSignalSpy retried(&CalendarSync::instance(), &CalendarSync::retried);
        // retry works in the background; the spy waits up to a minute for retried and the book
        // must be empty after it.
        CalendarSync::instance().retry();
        QVERIFY(retried.wait(60000));
        QCOMPARE(backlog(), 0);
        // "gone" was made and deleted while queued and must not appear; "kept" was deleted and
        // made again, and comes back with the 16:00 end of its last change.
        QStringList expected{"jan/agenda/" + kept + ".ics", "jan/agenda/" + made + ".ics",
                             "jan/agenda/" + reminded + ".ics"};
        expected.sort();
        QCOMPARE(events(), expected);
        QVERIFY(fetch("jan/agenda", kept).contains("DTEND=20250602T160000 Europe/Amsterdam"));
        QVERIFY(!fetch("jan/agenda", reminded).join(' ').contains("TRIGGER"));

        // Behind again after catching up: one more action while the server is down raises the
        // count of prompts to two; its queued item is cleared by init.
        m_radicale.stop();
        CreateAppointment("", at("2025-06-05 09:00"), at("2025-06-05 10:00"), false, "", "Opnieuw", "", "", "", false);
        QVERIFY2(m_radicale.start(), qPrintable(m_radicale.error()));
        QCOMPARE(shownPrompts().size(), 2);
        CalendarLink::install({}, {});
    }

    // A server that takes the connection and never answers holds the window once, up to the time limit; the work
    // after it waits at once without asking that server again, and the user is told once.
    void aServerThatDoesNotAnswerIsNotAskedAtEveryAction() {
        // A listener that accepts connections and never writes, so a request waits until the
        // program's time limit runs out.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // The accepted sockets are kept so their connections stay open; the server owns them and
        // closes them when it goes.
        QList<QTcpSocket*> held;
        connect(&silent, &QTcpServer::newConnection, this, [&] {
            while (silent.hasPendingConnections())
                held << silent.nextPendingConnection();
        });
        PimSettings{QString("http://127.0.0.1:%1/").arg(silent.serverPort()), "jan", "geheim", "jan/agenda", "", ""}
            .apply();
        // The first action opens the only connection and waits out the limit; the returned id must
        // still be nonempty.
        const QString first = CreateAppointment("", at("2025-06-02 09:00"), at("2025-06-02 10:00"), false, "", "Eerste",
                                                "", "", "", false);
        QCOMPARE(held.size(), 1);
        // Neither the second create nor the delete opens a connection: held stays at one and all
        // three actions wait in the book.
        const QString second = CreateAppointment("", at("2025-06-02 11:00"), at("2025-06-02 12:00"), false, "",
                                                 "Tweede", "", "", "", false);
        DeleteAppointment(first, QDateTime(), QDateTime(), false, "", false);
        QCOMPARE(held.size(), 1);
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QCOMPARE(backlog(), 3);
        QCOMPARE(shownPrompts().size(), 1);
        QVERIFY2(shownPrompts().first().contains("De server antwoordt niet op tijd."),
                 qPrintable(shownPrompts().first()));
    }

    // The work of one event goes in the order it was kept. While another workstation holds earlier work of an event,
    // new work on it waits behind; a hold older than ten minutes is left by a program that ended and lapses.
    void workOfAnEventInOrder() {
        InstallOutlookLink();
        g_clsConfig->g_bOutlookInstalled = true;
        g_clsConfig->g_bSyncOutlook = true;
        Connection& db = m_fixture->db();
        // Earlier work on "elders-1" held by another workstation since now, as a row of the
        // backlog table with its holder and start of the hold.
        QVERIFY(db.execute("INSERT INTO tblAgendaWachtrij(EntryID,Bewerking,Startmoment,Eindmoment,Omschrijving,"
                           "BezigDoor,BezigSinds) VALUES('elders-1','Aanmaken','2025-07-01 09:00:00',"
                           "'2025-07-01 10:00:00','Eerste versie','andere-pc',?)",
                           {QDateTime::currentDateTime()}));
        // The new change of the same event returns its id and is queued behind the held work,
        // giving two items.
        QCOMPARE(CreateAppointment("elders-1", at("2025-07-01 11:00"), at("2025-07-01 12:00"), false, "",
                                   "Tweede versie", "", "", "", false),
                 QString("elders-1"));
        QCOMPARE(backlog(), 2);
        // With the only event's work held, retry starts nothing: retrying() is false right after
        // the call, no event is written and no prompt shown.
        CalendarSync::instance().retry();
        QVERIFY(!CalendarSync::instance().retrying());
        QCOMPARE(events(), QStringList());
        QCOMPARE(shownPrompts(), QStringList());

        // Moves the start of the hold eleven minutes back, past the ten minutes after which a hold
        // lapses.
        QVERIFY(db.execute("UPDATE tblAgendaWachtrij SET BezigSinds=? WHERE BezigDoor='andere-pc'",
                           {QDateTime::currentDateTime().addSecs(-11 * 60)}));
        QSignalSpy retried(&CalendarSync::instance(), &CalendarSync::retried);
        // Now both items run in the order kept, and the event ends with the text of the second
        // one.
        CalendarSync::instance().retry();
        QVERIFY(retried.wait(60000));
        QCOMPARE(backlog(), 0);
        QCOMPARE(events(), QStringList{"jan/agenda/elders-1.ics"});
        QVERIFY(fetch("jan/agenda", "elders-1").contains("SUMMARY=Tweede versie"));
        CalendarLink::install({}, {});
    }

    // A birthday on 29 February is there every year: on 28 February when the year has no 29th. The server expands
    // the recurrence for a time-range query.
    void leapDayBirthdayEveryYear_data() {
        // Each row is one day to query and whether the leap-day birthday must be on it: the 28th
        // only in years without a 29th, the 29th in leap years, never 1 March.
        QTest::addColumn<QString>("day");
        QTest::addColumn<bool>("found");
        QTest::newRow("28 February 2027") << "20270228" << true;
        QTest::newRow("1 March 2027") << "20270301" << false;
        QTest::newRow("28 February 2028") << "20280228" << false;
        QTest::newRow("29 February 2028") << "20280229" << true;
        QTest::newRow("28 February 2029") << "20290228" << true;
    }
    void leapDayBirthdayEveryYear() {
        QFETCH(QString, day);
        QFETCH(bool, found);
        const QString id = CreateAppointment("", at("1976-02-29 00:00"), at("1976-02-29 00:00"), true, "",
                                             "Kees Smit jarig.", "", "", "", true, true);
        // The day after, so the query covers one whole day from midnight UTC to the next.
        const QString next = QDate::fromString(day, "yyyyMMdd").addDays(1).toString("yyyyMMdd");
        // The server expands the last-day-of-February rule for this range; one match gives the
        // event's resource, otherwise none.
        QCOMPARE(m_radicale.eventsBetween("jan/agenda", "jan", "geheim", day + "T000000Z", next + "T000000Z"),
                 found ? QStringList{id + ".ics"} : QStringList());
    }

    // Times as RFC 5545 allows them: local times with the TZID of a VTIMEZONE the object holds, or UTC times, which
    // carry no TZID; whole days as dates. Here in the test's zone; in UTC by the children of underUtc.
    void timesAsTheStandardAllows() {
        // One timed event and one whole-day event, the latter by the eleventh argument.
        const QString timed = CreateAppointment("", at("2025-03-10 09:00"), at("2025-03-10 10:00"), false, "",
                                                "Overleg", "", "", "", false);
        const QString whole = CreateAppointment("", at("2025-03-11 00:00"), at("2025-03-11 00:00"), false, "",
                                                "Studiedag", "", "", "", false, true);
        // True in the children run by underUtc, where the zone is UTC or Etc/UTC and times are
        // expected as UTC without TZID.
        const bool utc = kZone != "Europe/Amsterdam";
        for (const QString& id : {timed, whole}) {
            const RadicalePeer::Reply r = m_radicale.request("GET", "jan/agenda/" + id + ".ics", "jan", "geheim");
            QCOMPARE(r.status, 200);
            // Checks the raw text: a TZID may appear only for the timed event, and only under
            // Europe/Amsterdam.
            QCOMPARE(r.body.contains("TZID"), !utc && id == timed);
            // The parsed tree is owned by this loop and freed at its end; parsing the raw body
            // checks that it is valid iCalendar, not just lines that look right.
            icalcomponent* calendar = icalparser_parse_string(r.body.constData());
            QVERIFY(calendar);
            icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
            for (icalproperty_kind kind : {ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY}) {
                icalproperty* p = icalcomponent_get_first_property(event, kind);
                const icaltimetype t =
                    kind == ICAL_DTSTART_PROPERTY ? icalproperty_get_dtstart(p) : icalproperty_get_dtend(p);
                icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
                if (id == whole) {
                    // A whole day must be a DATE value, which can carry no zone.
                    QVERIFY(t.is_date);
                    QVERIFY(!tzid);
                    continue;
                }
                QVERIFY(!t.is_date);
                // A UTC time never carries a TZID; a local one names a zone the object defines.
                QCOMPARE(bool(tzid), !icaltime_is_utc(t));
                QCOMPARE(bool(tzid), !utc);
                // The zone is looked up in the object's own VTIMEZONE components, so a TZID naming
                // a zone the object does not define fails the next compare.
                icaltimezone* zone =
                    tzid ? icalcomponent_get_timezone(calendar, icalparameter_get_tzid(tzid)) : nullptr;
                QCOMPARE(bool(zone), bool(tzid));
                const QDateTime expected = at(kind == ICAL_DTSTART_PROPERTY ? "2025-03-10 09:00" : "2025-03-10 10:00");
                // Converts the time through its zone, or as UTC, to seconds and compares with the
                // local time under TZ; under Europe/Amsterdam 09:00 on that March day is 08:00
                // UTC.
                QCOMPARE(qint64(icaltime_as_timet_with_zone(t, zone ? zone : icaltimezone_get_utc_timezone())),
                         expected.toSecsSinceEpoch());
            }
            icalcomponent_free(calendar);
        }
    }
    void underUtc_data() {
        QTest::addColumn<QString>("zone");
        // Two spellings of UTC, both of which must give UTC times without TZID.
        QTest::newRow("TZ=UTC") << "UTC";
        QTest::newRow("TZ=Etc/UTC, as this computer's own") << "Etc/UTC";
    }
    void underUtc() {
        QFETCH(QString, zone);
        // The child gets this process's environment with QUORVEL_TEST_TZ set, which kZone reads
        // and copies into TZ at its start.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUORVEL_TEST_TZ", zone);
        // Runs only timesAsTheStandardAllows in the child; its output is printed when it fails.
        const TestChild::Run run = TestChild::run(environment, {"timesAsTheStandardAllows"});
        QVERIFY2(run.passed, qPrintable(run.output));
    }
};

// A Q_OBJECT class defined in a .cpp needs its moc output compiled in, which the include of
// tst_calendar.moc that follows provides.
QUORVEL_TEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
