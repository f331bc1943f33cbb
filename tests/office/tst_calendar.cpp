#include "core/CalendarLink.h"
#include "core/clsConfig.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/mdlOutlook.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"
#include "support/PimSettings.h"
#include "support/RadicalePeer.h"

#include <QTcpServer>
#include <QTest>
#include <libical/ical.h>

namespace {
// Local times in the tests are Dutch ones.
const bool kDutchTime = qputenv("TZ", "Europe/Amsterdam");

const QByteArray kStored =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Ander programma//NL\r\n"
    "BEGIN:VEVENT\r\nUID:vast\r\nDTSTAMP:20250101T000000Z\r\n"
    "DTSTART:20250303T130000Z\r\nDTEND:20250303T140000Z\r\n"
    "SUMMARY:Weekoverleg\r\nDESCRIPTION:oude notitie\r\nCATEGORIES:Werk\r\n"
    "RRULE:FREQ=WEEKLY;BYDAY=MO\r\nSEQUENCE:2\r\nX-FOO:bar\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Weekoverleg\r\nTRIGGER:-PT30M\r\nEND:VALARM\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";

QString timeText(icalproperty* p) {
    const icaltimetype t = icalvalue_get_datetime(icalproperty_get_value(p));
    icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    return QString::fromLatin1(icaltime_as_ical_string(t)) +
           (tz ? QLatin1Char(' ') + QString::fromUtf8(icalparameter_get_tzid(tz)) : QString());
}

// The event as libical reads it: the properties the program writes or must keep, one "NAME=value" a line.
QStringList render(const QByteArray& ics) {
    QStringList lines;
    icalcomponent* calendar = icalparser_parse_string(ics.constData());
    icalcomponent* event = calendar ? icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT) : nullptr;
    if (!event) {
        if (calendar)
            icalcomponent_free(calendar);
        return {"no event"};
    }
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_ANY_PROPERTY)) {
        const icalproperty_kind kind = icalproperty_isa(p);
        const QString name = QString::fromLatin1(icalproperty_get_property_name(p));
        if (kind == ICAL_DTSTART_PROPERTY || kind == ICAL_DTEND_PROPERTY)
            lines << name + '=' + timeText(p);
        else if (kind == ICAL_SUMMARY_PROPERTY || kind == ICAL_DESCRIPTION_PROPERTY || kind == ICAL_LOCATION_PROPERTY ||
                 kind == ICAL_CATEGORIES_PROPERTY || kind == ICAL_RRULE_PROPERTY || kind == ICAL_SEQUENCE_PROPERTY ||
                 kind == ICAL_TRANSP_PROPERTY || kind == ICAL_X_PROPERTY)
            lines << name + '=' + QString::fromUtf8(icalproperty_get_value_as_string(p));
    }
    for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        lines << QStringLiteral("TRIGGER=%1")
                     .arg(trigger ? icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration) : 0);
    }
    icalcomponent_free(calendar);
    lines.sort();
    return lines;
}

QDateTime at(const QString& text) {
    return QDateTime::fromString(text, "yyyy-MM-dd hh:mm");
}

int closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

const QStringList kCalendars = {"jan/agenda", "jan/Vergaderingen", "jan/werk-kalender", "piet/agenda", "klaas/agenda"};
} // namespace

class TestCalendar : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    RadicalePeer m_radicale;

    QStringList fetch(const QString& calendar, const QString& entryId) {
        const RadicalePeer::Reply r = m_radicale.request("GET", calendar + '/' + entryId + ".ics", "jan", "geheim");
        return r.status == 200 ? render(r.body) : QStringList{QString("HTTP %1").arg(r.status)};
    }
    // Every event the calendars hold, as "calendar/resource".
    QStringList events() {
        QStringList all;
        for (const QString& calendar : kCalendars)
            for (const QString& item : m_radicale.items(calendar))
                all << calendar + '/' + item;
        return all;
    }
    QStringList boxes() {
        QStringList lines;
        for (const MessageBoxSeam::Shown& s : MessageBoxSeam::shown())
            lines << s.prompt;
        return lines;
    }

private slots:
    void initTestCase() {
        QVERIFY(kDutchTime);
        QVERIFY2(m_radicale.start(), qPrintable(m_radicale.error()));
        m_radicale.setUsers({{"jan", "geheim"}, {"piet", "ook"}, {"klaas", "ook"}});
        m_fixture = std::make_unique<MainWindowFixture>();
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void init() {
        m_radicale.clear();
        m_radicale.setRights(RadicalePeer::rights());
        for (const char* home : {"jan", "piet", "klaas"})
            m_radicale.addCollection(home, QString());
        m_radicale.addCollection("jan/agenda", "VCALENDAR", "Agenda");
        m_radicale.addCollection("jan/Vergaderingen", "VCALENDAR");
        m_radicale.addCollection("jan/werk-kalender", "VCALENDAR", "Werk");
        m_radicale.addCollection("jan/contacten", "VADDRESSBOOK", "Contacten");
        m_radicale.addCollection("piet/agenda", "VCALENDAR");
        m_radicale.addCollection("klaas/agenda", "VCALENDAR");
        PimSettings{m_radicale.root(), "jan", "geheim", "jan/agenda", "jan/contacten", QString()}.apply();
        g_clsConfig->g_lOutlookMeldingVooraf = 1;
        MessageBoxSeam::clear();
    }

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

        const QString s = "2025-03-10 09:00", e = "2025-03-10 10:00";
        const QStringList created = {"CATEGORIES=Quorvel",
                                     "DTEND=20250310T100000 Europe/Amsterdam",
                                     "DTSTART=20250310T090000 Europe/Amsterdam",
                                     "SEQUENCE=0",
                                     "SUMMARY=Overleg Jansen",
                                     "TRANSP=OPAQUE",
                                     "TRIGGER=-900"};
        QTest::newRow("one line") << false << "create"
                                  << "" << s << e << true << "Overleg Jansen" << false << 1 << created;
        QTest::newRow("two lines") << false << "create"
                                   << "" << s << e << true << "Offerte bespreken\r\nMet de heer De Vries" << false << 1
                                   << QStringList{"CATEGORIES=Quorvel",
                                                  "DESCRIPTION=Offerte bespreken\\nMet de heer De Vries",
                                                  "DTEND=20250310T100000 Europe/Amsterdam",
                                                  "DTSTART=20250310T090000 Europe/Amsterdam",
                                                  "SEQUENCE=0",
                                                  "SUMMARY=Offerte bespreken...",
                                                  "TRANSP=OPAQUE",
                                                  "TRIGGER=-900"};
        QTest::newRow("two lines as typed here") << false << "create"
                                                 << "" << s << e << false << "Bellen\nover de factuur" << false << 1
                                                 << QStringList{"CATEGORIES=Quorvel",
                                                                "DESCRIPTION=Bellen\\nover de factuur",
                                                                "DTEND=20250310T100000 Europe/Amsterdam",
                                                                "DTSTART=20250310T090000 Europe/Amsterdam",
                                                                "SEQUENCE=0",
                                                                "SUMMARY=Bellen...",
                                                                "TRANSP=OPAQUE"};
        QTest::newRow("end before start") << false << "create"
                                          << ""
                                          << "2025-03-10 11:00" << e << false << "Lunch" << false << 1
                                          << QStringList{"CATEGORIES=Quorvel",
                                                         "DTEND=20250310T110000 Europe/Amsterdam",
                                                         "DTSTART=20250310T110000 Europe/Amsterdam",
                                                         "SEQUENCE=0",
                                                         "SUMMARY=Lunch",
                                                         "TRANSP=OPAQUE"};
        const QStringList birthday = {"CATEGORIES=Quorvel",
                                      "DTEND=19700516T000000 Europe/Amsterdam",
                                      "DTSTART=19700515T000000 Europe/Amsterdam",
                                      "RRULE=FREQ=YEARLY",
                                      "SEQUENCE=0",
                                      "SUMMARY=Petra Jansen jarig.",
                                      "TRANSP=OPAQUE"};
        QTest::newRow("yearly, a day ahead") << false << "create"
                                             << ""
                                             << "1970-05-15 00:00"
                                             << "1970-05-15 00:00" << true << "Petra Jansen jarig." << true << 1
                                             << birthday + QStringList{"TRIGGER=-86400"};
        QTest::newRow("yearly, two days ahead") << false << "create"
                                                << ""
                                                << "1970-05-15 00:00"
                                                << "1970-05-15 00:00" << true << "Petra Jansen jarig." << true << 2
                                                << birthday + QStringList{"TRIGGER=-172800"};
        QTest::newRow("unknown EntryID") << false << "create"
                                         << "onbekend-1" << s << e << true << "Overleg Jansen" << false << 1 << created;

        const QStringList kept = {"CATEGORIES=Werk", "RRULE=FREQ=WEEKLY;BYDAY=MO", "X-FOO=bar"};
        QTest::newRow("update keeps categories, recurrence, lead")
            << true << "create"
            << "vast"
            << "2025-03-17 14:00"
            << "2025-03-17 15:00" << true << "Weekoverleg" << false << 1
            << kept + QStringList{"DTEND=20250317T150000 Europe/Amsterdam",
                                  "DTSTART=20250317T140000 Europe/Amsterdam",
                                  "SEQUENCE=3",
                                  "SUMMARY=Weekoverleg",
                                  "TRANSP=OPAQUE",
                                  "TRIGGER=-1800"};
        QTest::newRow("update, reminder off")
            << true << "create"
            << "vast"
            << "2025-03-17 14:00"
            << "2025-03-17 15:00" << false << "Weekoverleg" << false << 1
            << kept + QStringList{"DTEND=20250317T150000 Europe/Amsterdam", "DTSTART=20250317T140000 Europe/Amsterdam",
                                  "SEQUENCE=3", "SUMMARY=Weekoverleg", "TRANSP=OPAQUE"};
        QTest::newRow("update to yearly") << true << "create"
                                          << "vast"
                                          << "2025-03-17 14:00"
                                          << "2025-03-17 14:00" << true << "Weekoverleg" << true << 2
                                          << QStringList{"CATEGORIES=Werk",
                                                         "DTEND=20250318T140000 Europe/Amsterdam",
                                                         "DTSTART=20250317T140000 Europe/Amsterdam",
                                                         "RRULE=FREQ=YEARLY",
                                                         "SEQUENCE=3",
                                                         "SUMMARY=Weekoverleg",
                                                         "TRANSP=OPAQUE",
                                                         "TRIGGER=-172800",
                                                         "X-FOO=bar"};
        const QStringList untouched = kept + QStringList{"DESCRIPTION=oude notitie", "DTEND=20250303T140000Z",
                                                         "DTSTART=20250303T130000Z", "SEQUENCE=2",
                                                         "SUMMARY=Weekoverleg",      "TRIGGER=-1800"};
        QTest::newRow("silence") << true << "silence"
                                 << "vast" << s << e << false << "" << false << 1
                                 << kept + QStringList{"DESCRIPTION=oude notitie", "DTEND=20250303T140000Z",
                                                       "DTSTART=20250303T130000Z", "SEQUENCE=3", "SUMMARY=Weekoverleg"};
        QTest::newRow("delete") << true << "delete"
                                << "vast" << s << e << false << "" << false << 1 << QStringList();
        QTest::newRow("delete, empty EntryID") << true << "delete"
                                               << "" << s << e << false << "" << false << 1 << untouched;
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
        event.sort();
        if (stored)
            m_radicale.addItem("jan/agenda", "vast.ics", kStored);
        g_clsConfig->g_lOutlookMeldingVooraf = leadDays;

        QString written = stored ? QString("vast") : QString();
        if (action == "create") {
            written = CreateAppointment(entryId, at(start), at(end), reminder, "", text, "", "", "", yearly);
            QVERIFY(!written.isEmpty());
            QCOMPARE(written == entryId, stored);
        } else {
            DeleteAppointment(entryId, at(start), at(end), action == "silence", "", false);
        }
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(events(), event.isEmpty() ? QStringList() : QStringList{"jan/agenda/" + written + ".ics"});
        if (!event.isEmpty())
            QCOMPARE(fetch("jan/agenda", written), event);
    }

    void locationIsWritten() {
        const QString id = CreateAppointment("", at("2025-03-10 09:00"), at("2025-03-10 10:00"), false, "", "Keuring",
                                             "", "", "Garage De Vries, Sneek", false);
        QVERIFY(fetch("jan/agenda", id).contains("LOCATION=Garage De Vries\\, Sneek"));
    }

    void recipientChoosesTheCalendar_data() {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("calendar");
        QTest::newRow("own") << ""
                             << "jan/agenda";
        QTest::newRow("a colleague") << "piet"
                                     << "piet/agenda";
        QTest::newRow("own calendar of that name") << "Vergaderingen"
                                                   << "jan/Vergaderingen";
        QTest::newRow("nobody") << "niemand"
                                << "jan/agenda";
        QTest::newRow("path") << "\\jan\\Werk"
                              << "jan/werk-kalender";
        QTest::newRow("path without leading backslash") << "jan\\werk-kalender"
                                                        << "jan/werk-kalender";
        QTest::newRow("path to an address book") << "\\jan\\Contacten"
                                                 << "jan/agenda";
        QTest::newRow("bad path") << "\\jan\\bestaatniet"
                                  << "jan/agenda";
    }
    // Two saves of one action leave one event, in the calendar chosen.
    void recipientChoosesTheCalendar() {
        QFETCH(QString, recipient);
        QFETCH(QString, calendar);
        m_radicale.setRights(RadicalePeer::rights({"jan:piet/agenda"}));
        const QString first = CreateAppointment("", at("2025-04-01 10:00"), at("2025-04-01 11:00"), true, "", "Bezoek",
                                                "", recipient, "", false);
        const QString second = CreateAppointment(first, at("2025-04-02 10:00"), at("2025-04-02 11:00"), true, "",
                                                 "Bezoek verzet", "", recipient, "", false);
        QCOMPARE(second, first);
        QCOMPARE(events(), QStringList{calendar + '/' + first + ".ics"});
        QVERIFY(fetch(calendar, first).contains("SUMMARY=Bezoek verzet"));
        DeleteAppointment(first, QDateTime(), QDateTime(), false, recipient, false);
        QCOMPARE(events(), QStringList());
        QCOMPARE(boxes(), QStringList());
    }

    // The program's own calendar link: there when a server is set, which start-up learns without contacting it.
    void linkFollowsTheAccount() {
        InstallOutlookLink();
        PimSettings::clear();
        QVERIFY(!CalendarLink::isInstalled());
        PimSettings{QString("http://127.0.0.1:%1/").arg(closedPort()), "jan", "geheim", "jan/agenda", "", ""}.apply();
        QVERIFY(CalendarLink::isInstalled());
        QCOMPARE(boxes(), QStringList());

        PimSettings{m_radicale.root(), "jan", "geheim", "jan/agenda", "", ""}.apply();
        CalendarLink::Appointment a;
        a.start = a.end = at("1980-07-01 00:00");
        a.reminder = true;
        a.description = "Kees Smit jarig.";
        a.yearly = true;
        const QString id = CalendarLink::createAppointment(a);
        QCOMPARE(events(), QStringList{"jan/agenda/" + id + ".ics"});
        CalendarLink::Removal r;
        r.entryId = id;
        r.reminderOnly = true;
        CalendarLink::deleteAppointment(r);
        QVERIFY(!fetch("jan/agenda", id).join(' ').contains("TRIGGER"));
        r.reminderOnly = false;
        CalendarLink::deleteAppointment(r);
        QCOMPARE(events(), QStringList());
        CalendarLink::install({}, {});
    }

    void failures_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("box"); // the start of the error box; empty for none
        QTest::newRow("no account") << "none"
                                    << ""
                                    << "create"
                                    << "";
        QTest::newRow("server down") << "down"
                                     << ""
                                     << "create"
                                     << "Error 7 (Geen verbinding met de server: de server weigert de verbinding of is "
                                        "niet bereikbaar.)";
        QTest::newRow("wrong password") << "wrong"
                                        << ""
                                        << "create"
                                        << "Error 401 (De server weigert: 401 Unauthorized) in mdlOutlook -> "
                                           "CreateAppointment";
        QTest::newRow("wrong password, delete") << "wrong"
                                                << ""
                                                << "delete"
                                                << "Error 401 (De server weigert: 401 Unauthorized) in mdlOutlook -> "
                                                   "DeleteAppointment";
        QTest::newRow("a colleague's calendar refused") << "jan"
                                                        << "klaas"
                                                        << "create"
                                                        << "";
        QTest::newRow("a colleague's calendar refused, delete") << "jan"
                                                                << "klaas"
                                                                << "delete"
                                                                << "";
    }
    void failures() {
        QFETCH(QString, account);
        QFETCH(QString, recipient);
        QFETCH(QString, action);
        QFETCH(QString, box);
        m_radicale.addItem("klaas/agenda", "vast.ics", kStored);
        if (account == "none")
            PimSettings::clear();
        else if (account == "down")
            PimSettings{QString("http://127.0.0.1:%1/").arg(closedPort()), "jan", "geheim", "jan/agenda", "", ""}
                .apply();
        else if (account == "clear")
            PimSettings{"http://agenda.example.nl/", "jan", "geheim", "jan/agenda", "", ""}.apply();
        else if (account == "wrong")
            PimSettings{m_radicale.root(), "jan", "fout", "jan/agenda", "", ""}.apply();
        MessageBoxSeam::clear();

        if (action == "create")
            QCOMPARE(CreateAppointment("", at("2025-04-01 10:00"), at("2025-04-01 11:00"), true, "", "Bezoek", "",
                                       recipient, "", false),
                     QString());
        else
            DeleteAppointment("vast", QDateTime(), QDateTime(), false, recipient, false);
        const QStringList shown = boxes();
        if (box.isEmpty()) {
            QCOMPARE(shown, QStringList());
        } else {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().startsWith(box), qPrintable(shown.first()));
        }
        QCOMPARE(events(), QStringList{"klaas/agenda/vast.ics"});
    }
};

QUORVEL_TEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
