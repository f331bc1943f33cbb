#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/CalendarLink.h"
#include "core/clsConfig.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/CalendarProblem.h"
#include "office/CalendarSync.h"
#include "office/mdlOutlook.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "records/support/BoxAnswer.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"
#include "support/DavProxy.h"
#include "support/EventLines.h"
#include "support/PimSettings.h"
#include "support/RadicalePeer.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#endif

namespace {
// Local times in the test are Dutch ones. The tests of this program share one process start: a child that another
// test runs in a zone of its own keeps it.
const bool kOwnedInDutchTime = qputenv("TZ", qEnvironmentVariable("QUORVEL_TEST_TZ", "Europe/Amsterdam").toUtf8());

QDateTime moment(const QString& text) {
    return QDateTime::fromString(text, "yyyy-MM-dd hh:mm");
}
} // namespace

// What the program wrote in an event and what the calendar's users changed there, on the suite's Radicale: the
// program changes only its own, offers to make again an event deleted there, and reads again an event changed while
// it wrote it; a server that is full is told as such.
class TestCalendarOwned : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    RadicalePeer m_radicale;

    QStringList fetch(const QString& calendar, const QString& entryId) {
        const RadicalePeer::Reply r = m_radicale.request("GET", calendar + '/' + entryId + ".ics", "jan", "geheim");
        return r.status == 200 ? eventLines(r.body) : QStringList{QString("HTTP %1").arg(r.status)};
    }
    QStringList events() {
        QStringList all;
        for (const QString& item : m_radicale.items("jan/agenda"))
            all << "jan/agenda/" + item;
        return all;
    }
    int backlog() { return int(m_fixture->db().scalar("SELECT Count(*) FROM tblAgendaWachtrij").toLong()); }
    // The event as another calendar program changes it (changedElsewhere), written back.
    void changeElsewhere(const QString& calendar, const QString& entryId, const QStringList& lines,
                         bool earlier = false) {
        const RadicalePeer::Reply r = m_radicale.request("GET", calendar + '/' + entryId + ".ics", "jan", "geheim");
        QVERIFY(r.status == 200);
        const QByteArray changed = changedElsewhere(r.body, lines, earlier);
        QVERIFY2(!changed.isEmpty(), qPrintable(lines.join('\n')));
        QCOMPARE(m_radicale.request("PUT", calendar + '/' + entryId + ".ics", "jan", "geheim", changed).status / 100,
                 2);
    }

private slots:
    void initTestCase() {
        QVERIFY(kOwnedInDutchTime);
        QVERIFY2(m_radicale.start(), qPrintable(m_radicale.error()));
        m_fixture = std::make_unique<MainWindowFixture>();
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void init() {
        m_radicale.clear();
        m_radicale.addCollection("jan", QString());
        m_radicale.addCollection("jan/agenda", "VCALENDAR", "Agenda");
        PimSettings{m_radicale.root(), "jan", "geheim", "jan/agenda", QString(), QString()}.apply();
        g_clsConfig->g_lOutlookMeldingVooraf = 1;
        QVERIFY(m_fixture->db().execute("DELETE FROM tblAgendaWachtrij"));
        MessageBoxSeam::clear();
    }

    // Another calendar program changes the event the program made; then the action changes in the program. What the
    // calendar changed stays as it has it, unless the action's own value changed too: then the program's wins, and
    // the calendar's log says so. Every property the server keeps is compared.
    void whatTheCalendarChangedStays_data() {
        QTest::addColumn<QString>("first");         // the action's text when the event was made
        QTest::addColumn<QStringList>("elsewhere"); // the content lines another program sets
        QTest::addColumn<QString>("text");          // the action's text afterwards
        QTest::addColumn<QString>("start");         // its times afterwards
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("event");
        QTest::addColumn<QString>("log"); // the line of the log; empty for none

        const QStringList moved = {"DTSTART;TZID=Europe/Amsterdam:20250310T140000",
                                   "DTEND;TZID=Europe/Amsterdam:20250310T150000"};
        const QStringList base = {"CATEGORIES=Quorvel", "SEQUENCE=2", "own TRIGGER=-900"};
        const QStringList nineToTen = {"DTEND=20250310T100000 Europe/Amsterdam",
                                       "DTSTART=20250310T090000 Europe/Amsterdam"};
        const QStringList elevenToNoon = {"DTEND=20250310T120000 Europe/Amsterdam",
                                          "DTSTART=20250310T110000 Europe/Amsterdam"};
        const QString kept = "in de agenda gewijzigd en zo gelaten: ";
        const QString overruled =
            "in de agenda en in het programma gewijzigd; de wijziging uit het programma is geschreven: ";

        QTest::newRow("description and free time set in the calendar, then the text changed")
            << "Overleg" << QStringList{"DESCRIPTION:Parkeren achter het pand", "TRANSP:TRANSPARENT"}
            << "Overleg Jansen"
            << "2025-03-10 09:00"
            << "2025-03-10 10:00"
            << base + nineToTen +
                   QStringList{"DESCRIPTION=Parkeren achter het pand", "SUMMARY=Overleg Jansen", "TRANSP=TRANSPARENT"} +
                   writtenRecord(false, false, true)
            << kept + "beschrijving, bezet of vrij";
        QTest::newRow("time moved in the calendar, then the text changed")
            << "Overleg" << moved << "Overleg Jansen"
            << "2025-03-10 09:00"
            << "2025-03-10 10:00"
            << base +
                   QStringList{"DTEND=20250310T150000 Europe/Amsterdam", "DTSTART=20250310T140000 Europe/Amsterdam",
                               "SUMMARY=Overleg Jansen", "TRANSP=OPAQUE"} +
                   writtenRecord(false, false, true)
            << kept + "begin en einde";
        QTest::newRow("time moved in the calendar and in the program")
            << "Overleg" << moved << "Overleg"
            << "2025-03-10 11:00"
            << "2025-03-10 12:00"
            << base + elevenToNoon + QStringList{"SUMMARY=Overleg", "TRANSP=OPAQUE"} + writtenRecord(false, false, true)
            << overruled + "begin en einde";
        QTest::newRow("subject changed in the calendar and in the program")
            << "Overleg" << QStringList{"SUMMARY:Overleg (verzet)"} << "Overleg Jansen"
            << "2025-03-10 09:00"
            << "2025-03-10 10:00"
            << base + nineToTen + QStringList{"SUMMARY=Overleg Jansen", "TRANSP=OPAQUE"} +
                   writtenRecord(false, false, true)
            << overruled + "onderwerp";
        QTest::newRow("subject changed in the calendar, the action moved")
            << "Overleg" << QStringList{"SUMMARY:Overleg (verzet)"} << "Overleg"
            << "2025-03-10 11:00"
            << "2025-03-10 12:00"
            << base + elevenToNoon + QStringList{"SUMMARY=Overleg (verzet)", "TRANSP=OPAQUE"} +
                   writtenRecord(false, false, true)
            << kept + "onderwerp";
        QTest::newRow("description set in the calendar, the action's text now two lines")
            << "Overleg" << QStringList{"DESCRIPTION:Parkeren achter het pand"} << "Overleg\r\nMet Jansen en De Vries"
            << "2025-03-10 09:00"
            << "2025-03-10 10:00"
            << base + nineToTen +
                   QStringList{"DESCRIPTION=Overleg\\nMet Jansen en De Vries", "SUMMARY=Overleg...", "TRANSP=OPAQUE"} +
                   writtenRecord(true, false, true)
            << overruled + "beschrijving";
        QTest::newRow("nothing changed in the calendar, two lines become one")
            << "Overleg\r\nagenda volgt" << QStringList() << "Overleg"
            << "2025-03-10 09:00"
            << "2025-03-10 10:00"
            << base + nineToTen + QStringList{"SUMMARY=Overleg", "TRANSP=OPAQUE"} + writtenRecord(false, false, true)
            << "";
    }
    void whatTheCalendarChangedStays() {
        QFETCH(QString, first);
        QFETCH(QStringList, elsewhere);
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, event);
        QFETCH(QString, log);
        event.sort();
        const QString id = CreateAppointment("", moment("2025-03-10 09:00"), moment("2025-03-10 10:00"), true, "",
                                             first, "", "", "", false);
        QVERIFY(!id.isEmpty());
        changeElsewhere("jan/agenda", id, elsewhere);
        const qint64 logged = QFileInfo(CalendarProblem::logFile()).size();
        QCOMPARE(CreateAppointment(id, moment(start), moment(end), true, "", text, "", "", "", false), id);
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(events(), QStringList{"jan/agenda/" + id + ".ics"});
        QCOMPARE(fetch("jan/agenda", id), event);
        QFile file(CalendarProblem::logFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.seek(qMax<qint64>(logged, 0)));
        const QString lines = QString::fromUtf8(file.readAll());
        if (log.isEmpty())
            QVERIFY2(!lines.contains("Afspraak " + id + ":"), qPrintable(lines));
        else
            QVERIFY2(lines.contains("Afspraak " + id + ": " + log + "\r\n"), qPrintable(lines));
    }

    // The program's reminder follows the program's own changes of it: one it switched off itself comes back when the
    // action reminds again; the lead time of an earlier version's yearly event follows the configuration, unless the
    // calendar's users removed that reminder. The action's values as written before come with each change.
    void theRemindersOwnChangesAreWritten_data() {
        QTest::addColumn<bool>("earlier"); // the event as an earlier version wrote it, without a record of its fields
        QTest::addColumn<QStringList>("elsewhere");
        QTest::addColumn<bool>("silenced"); // its reminder switched off by the program
        QTest::addColumn<bool>("yearly");
        QTest::addColumn<int>("leadDays"); // configured when it is written again
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("log");
        const QString e = "VCALENDAR/VEVENT/";
        QStringList recorded;
        for (const QString& line : writtenRecord(false, false, true))
            recorded << "+ " + e + line;
        QTest::newRow("switched off by the program, reminding again")
            << false << QStringList() << true << false << 1
            << QStringList{"+ " + e + "VALARM/ACTION:DISPLAY",
                           "+ " + e + "VALARM/DESCRIPTION:Overleg",
                           "+ " + e + "VALARM/TRIGGER:-PT15M",
                           "+ " + e + "VALARM/X-QUORVEL-REMINDER:TRUE",
                           "- " + e + "written no ALARM",
                           "+ " + e + "written ALARM",
                           "- " + e + "SEQUENCE:1",
                           "+ " + e + "SEQUENCE:2"}
            << "";
        QTest::newRow("earlier version's yearly event, two days ahead now")
            << true << QStringList() << false << true << 2
            << recorded + QStringList{"- " + e + "VALARM/TRIGGER:-P1D", "+ " + e + "VALARM/TRIGGER:-P2D",
                                      "- " + e + "SEQUENCE:1", "+ " + e + "SEQUENCE:2"}
            << "";
        QTest::newRow("earlier version's yearly event, its reminder removed there, two days ahead now")
            << true << QStringList{"no alarm"} << false << true << 2
            << recorded + QStringList{"- " + e + "SEQUENCE:1", "+ " + e + "SEQUENCE:2"}
            << "in de agenda gewijzigd en zo gelaten: herinnering";
    }
    void theRemindersOwnChangesAreWritten() {
        QFETCH(bool, earlier);
        QFETCH(QStringList, elsewhere);
        QFETCH(bool, silenced);
        QFETCH(bool, yearly);
        QFETCH(int, leadDays);
        QFETCH(QStringList, changes);
        QFETCH(QString, log);
        changes.sort();
        CalendarLink::Appointment appointment;
        appointment.start = moment("2025-03-10 09:00");
        appointment.end = moment("2025-03-10 10:00");
        appointment.reminder = true;
        appointment.description = "Overleg";
        appointment.yearly = yearly;
        appointment.entryId = CreateAppointment(appointment);
        QVERIFY(!appointment.entryId.isEmpty());
        const QString id = appointment.entryId;
        if (silenced)
            DeleteAppointment(id, QDateTime(), QDateTime(), true, "", false);
        else
            changeElsewhere("jan/agenda", id, elsewhere, earlier);
        const QStringList before =
            objectLines(m_radicale.request("GET", "jan/agenda/" + id + ".ics", "jan", "geheim").body);
        const qint64 logged = QFileInfo(CalendarProblem::logFile()).size();
        g_clsConfig->g_lOutlookMeldingVooraf = leadDays;
        // Switched off by the program: the reminder window has taken the action's reminder away, and it is ticked
        // again now.
        appointment.before = CalendarLink::Values(appointment);
        appointment.before->reminder = !silenced;
        QCOMPARE(CreateAppointment(appointment), id);
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(events(), QStringList{"jan/agenda/" + id + ".ics"});
        const QStringList after =
            objectLines(m_radicale.request("GET", "jan/agenda/" + id + ".ics", "jan", "geheim").body);
        QCOMPARE(changedLines(before, after), changes);
        QFile file(CalendarProblem::logFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.seek(qMax<qint64>(logged, 0)));
        const QString lines = QString::fromUtf8(file.readAll());
        if (log.isEmpty())
            QVERIFY2(!lines.contains("Afspraak " + id + ":"), qPrintable(lines));
        else
            QVERIFY2(lines.contains("Afspraak " + id + ": " + log + "\r\n"), qPrintable(lines));
    }

    // An event deleted in the calendar is not made again at the next change of its action without a word: the box
    // says it is gone and asks whether to make it again, by default not. Made again, it is a new event.
    void aDeletedEventIsOfferedAgain_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("made");
        QTest::newRow("Ja") << "Ja" << true;
        QTest::newRow("Nee") << "Nee" << false;
        QTest::newRow("Return") << "<Return>" << false;
        QTest::newRow("Esc") << "<Escape>" << false;
    }
    void aDeletedEventIsOfferedAgain() {
        QFETCH(QString, answer);
        QFETCH(bool, made);
        const QString id = CreateAppointment("", moment("2025-03-10 09:00"), moment("2025-03-10 10:00"), true, "",
                                             "Overleg", "", "", "", false);
        QCOMPARE(m_radicale.request("DELETE", "jan/agenda/" + id + ".ics", "jan", "geheim").status / 100, 2);
        bool pictured = answer != "Ja";
        BoxAnswer box({answer}, [&] {
            if (!pictured)
                pictured = saveScreenshot(QApplication::activeModalWidget(), "agenda_afspraak_verwijderd.png");
            return true;
        });
        const QString given = CreateAppointment(id, moment("2025-03-11 09:00"), moment("2025-03-11 10:00"), true, "",
                                                "Overleg Jansen", "", "", "", false);
        QVERIFY(pictured);
        QCOMPARE(box.answered(),
                 QStringList{QString("De afspraak \"Overleg Jansen\" van 11-03-2025 09:00 staat niet meer in de agenda "
                                     "op 127.0.0.1:%1: ze is daar verwijderd.\n\nWilt u de afspraak opnieuw in de "
                                     "agenda zetten? Kies Nee om de agenda te laten zoals die is; de actie zelf blijft "
                                     "bewaard.")
                                 .arg(m_radicale.port())});
        QCOMPARE(backlog(), 0);
        if (!made) {
            QCOMPARE(given, id);
            QCOMPARE(events(), QStringList());
            return;
        }
        QVERIFY(!given.isEmpty() && given != id);
        QCOMPARE(events(), QStringList{"jan/agenda/" + given + ".ics"});
        QVERIFY(fetch("jan/agenda", given).contains("SUMMARY=Overleg Jansen"));
        QVERIFY(fetch("jan/agenda", given).contains("DTSTART=20250311T090000 Europe/Amsterdam"));
    }

    // The server answers a write with a change made meanwhile (412) or that it is full (507): the event is read again
    // and written again; what still fails waits in the book, the box saying why, and reaches the calendar later.
    void theServerAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("box"); // its first line, "<server>" for the server; empty for none
        QTest::addColumn<QString>("picture");
        QTest::newRow("changed meanwhile, twice") << 412 << 2 << ""
                                                  << "";
        QTest::newRow("changed meanwhile, at every attempt")
            << 412 << 3
            << "De agenda is niet bijgewerkt: de afspraak werd op de agendaserver <server> steeds tegelijk elders "
               "gewijzigd."
            << "agenda_steeds_gewijzigd.png";
        QTest::newRow("the server is full")
            << 507 << 1
            << "De agenda is niet bijgewerkt: de agendaserver <server> is vol; er is geen ruimte meer voor afspraken."
            << "agenda_server_vol.png";
    }
    void theServerAnswers() {
        QFETCH(int, status);
        QFETCH(int, times);
        QFETCH(QString, box);
        QFETCH(QString, picture);
        InstallOutlookLink();
        g_clsConfig->g_bOutlookInstalled = true;
        g_clsConfig->g_bSyncOutlook = true;
        DavProxy proxy;
        QVERIFY2(proxy.start(m_radicale.port(), DavProxy::Hold(), {"PUT", status, 1, times}),
                 qPrintable(proxy.error()));
        PimSettings{proxy.root(), "jan", "geheim", "jan/agenda", "", ""}.apply();
        const QString id = CreateAppointment("", moment("2025-03-10 09:00"), moment("2025-03-10 10:00"), true, "",
                                             "Overleg", "", "", "", false);
        bool pictured = picture.isEmpty();
        BoxAnswer answer({"OK"}, [&] {
            if (!pictured)
                pictured = saveScreenshot(QApplication::activeModalWidget(), picture);
            return true;
        });
        if (box.isEmpty())
            answer.closeUnexpected();
        QCOMPARE(CreateAppointment(id, moment("2025-03-10 11:00"), moment("2025-03-10 12:00"), true, "",
                                   "Overleg verzet", "", "", "", false),
                 id);
        QVERIFY(pictured);
        if (box.isEmpty()) {
            QCOMPARE(answer.unexpected(), QStringList());
            QCOMPARE(backlog(), 0);
        } else {
            QCOMPARE(answer.answered().size(), 1);
            QCOMPARE(answer.answered().first().section('\n', 0, 0),
                     box.replace("<server>", proxy.root().section('/', 2, 2)));
            QCOMPARE(backlog(), 1);
            QVERIFY(fetch("jan/agenda", id).contains("SUMMARY=Overleg"));
            QSignalSpy retried(&CalendarSync::instance(), &CalendarSync::retried);
            CalendarSync::instance().retry();
            QVERIFY(retried.wait(60000));
            QCOMPARE(backlog(), 0);
        }
        // Read when it was made, then again before each attempt of the change.
        int reads = 0;
        for (const QString& request : proxy.requests())
            reads += request.startsWith("GET /jan/agenda/" + id + ".ics ") ? 1 : 0;
        QCOMPARE(reads, 1 + times + 1);
        QCOMPARE(events(), QStringList{"jan/agenda/" + id + ".ics"});
        QVERIFY(fetch("jan/agenda", id).contains("SUMMARY=Overleg verzet"));
        QVERIFY(fetch("jan/agenda", id).contains("DTSTART=20250310T110000 Europe/Amsterdam"));
        CalendarLink::install({}, {});
    }
};

QUORVEL_TEST_MAIN(TestCalendarOwned)
#include "tst_calendarowned.moc"
