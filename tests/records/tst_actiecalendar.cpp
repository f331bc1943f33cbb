#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "office/CalendarProblem.h"
#include "office/CalendarSync.h"
#include "office/mdlOutlook.h"
#include "office/support/DavProxy.h"
#include "office/support/EventLines.h"
#include "office/support/PimSettings.h"
#include "office/support/RadicalePeer.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "records/frmActie.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <libical/ical.h>
#endif

using CardParts::part;

namespace {
// Local times in the test are Dutch ones.
const bool kDutchTime = qputenv("TZ", "Europe/Amsterdam");
const QString kCalendar = "jan/agenda";

// The start of the event a calendar resource holds, as libical writes it; empty without an event.
QString startOf(const QByteArray& ics) {
    icalcomponent* calendar = icalparser_parse_string(ics.constData());
    icalcomponent* event = calendar ? icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT) : nullptr;
    QString start;
    if (event)
        start = QString::fromLatin1(icaltime_as_ical_string(icalcomponent_get_dtstart(event)));
    if (calendar)
        icalcomponent_free(calendar);
    return start;
}

int closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// The lines of the calendar's log written since it had that size that speak of the event, from "Afspraak" on.
QStringList loggedOf(const QString& uid, qint64 since) {
    QFile file(CalendarProblem::logFile());
    if (!file.open(QIODevice::ReadOnly) || !file.seek(qMax<qint64>(since, 0)))
        return {"no log"};
    QStringList lines;
    const QString mark = "Afspraak " + uid + ": ";
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
        if (const qsizetype at = line.indexOf(mark); at >= 0)
            lines << line.mid(at + mark.size()).remove('\r');
    return lines;
}
} // namespace

// Actions mirrored in a real CalDAV calendar as the program runs with the calendar set up and its synchronisation
// switched on: saving the action card makes one appointment, moving the action keeps one and moves it, deleting the
// action removes it.
class TestActieCalendar : public QObject {
    Q_OBJECT

    RadicalePeer m_radicale;
    std::unique_ptr<CardFixture> m_fixture;
    mdiMain* m_main = nullptr;

    Connection& db() { return m_fixture->db(); }

    QString entryId() {
        return db().scalar("SELECT EntryID FROM tblBijzondereDagen WHERE AdresID=?", {kBakkerij}).toString();
    }

    // The one event of the calendar's: its resource and its start.
    QStringList events() {
        QStringList out;
        for (const QString& item : m_radicale.items(kCalendar)) {
            const RadicalePeer::Reply r = m_radicale.request("GET", kCalendar + '/' + item, "jan", "geheim");
            out << item + ' ' + startOf(r.body);
        }
        return out;
    }

    frmActie* openAction(frmAdres* card, bool newAction) {
        if (newAction) {
            CardFixture::click(part<ZirbButton>(card, "cmdNewActie"));
        } else {
            const qint64 key =
                db().scalar("SELECT BijzondereDagenID FROM tblBijzondereDagen WHERE AdresID=?", {kBakkerij}).toLong();
            if (!part<ZirbFlexPager>(card, "ActieZirbFlexPager")->FindRecord(QString::number(key)))
                return nullptr;
            CardFixture::click(part<ZirbButton>(card, "cmdOpenActie"));
        }
        auto* actie = qobject_cast<frmActie*>(Forms::find("frmActie"));
        return CardFixture::loaded(actie) ? actie : nullptr;
    }

    // A new action of the bakery typed into the card; saved when `save`.
    frmActie* typeNewAction(frmAdres* card, const QString& day, const QString& from, const QString& to,
                            const QString& text, bool yearly = false) {
        frmActie* actie = openAction(card, true);
        if (!actie)
            return nullptr;
        CardFixture::type(part<ZirbText>(actie, "Datum"), day);
        CardFixture::type(part<ZirbText>(actie, "Starttijd"), from);
        CardFixture::type(part<ZirbText>(actie, "Einddatum"), day);
        CardFixture::type(part<ZirbText>(actie, "Eindtijd"), to);
        CardFixture::focusTo(part<QPlainTextEdit>(actie, "Omschrijving"));
        part<QPlainTextEdit>(actie, "Omschrijving")->setPlainText(text);
        part<QCheckBox>(actie, "Herinneren")->setChecked(true);
        part<QCheckBox>(actie, "YearlyEvent")->setChecked(yearly);
        return actie;
    }
    QByteArray eventText(const QString& entry) {
        return m_radicale.request("GET", kCalendar + '/' + entry + ".ics", "jan", "geheim").body;
    }

    static bool closedBy(frmActie* actie, ZirbButton* button) {
        const QPointer<frmActie> guard(actie);
        CardFixture::click(button);
        return QTest::qWaitFor([&guard] { return !guard; }, 15000);
    }

    // The event as another calendar program changes it: each property of the content lines given replaced by them,
    // its alarms removed for "no alarm", its sequence raised, written back with its ETag. `earlier`: as a version of
    // this program wrote it that kept no record of the fields it wrote.
    bool changedInTheCalendar(const QString& uid, const QStringList& lines, bool earlier) {
        const RadicalePeer::Reply r = m_radicale.request("GET", kCalendar + '/' + uid + ".ics", "jan", "geheim");
        const QByteArray changed = r.status == 200 ? changedElsewhere(r.body, lines, earlier) : QByteArray();
        return !changed.isEmpty() &&
               m_radicale.request("PUT", kCalendar + '/' + uid + ".ics", "jan", "geheim", changed).status / 100 == 2;
    }

private slots:
    void initTestCase() {
        QVERIFY(kDutchTime);
        QVERIFY2(m_radicale.start(), qPrintable(m_radicale.error()));
        m_radicale.setUsers({{"jan", "geheim"}});
        m_radicale.setRights(RadicalePeer::rights());
    }

    void init() {
        m_radicale.clear();
        m_radicale.addCollection("jan", QString());
        m_radicale.addCollection(kCalendar, "VCALENDAR", "Agenda");
        m_fixture = std::make_unique<CardFixture>();
        PimSettings{m_radicale.root(), "jan", "geheim", kCalendar, QString(), QString()}.apply();
        // As start-up does.
        InstallOutlookLink();
        g_clsConfig->g_bOutlookInstalled = IsOutlookAvailable();
        g_clsConfig->g_bSyncOutlook = true;
        m_main = m_fixture->open();
    }
    void cleanup() {
        m_main = nullptr;
        m_fixture.reset();
        PimSettings::clear();
        CalendarLink::install({}, {}, {});
    }

    void savedMovedAndDeleted() {
        QVERIFY(g_clsConfig->g_bOutlookInstalled);
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        QVERIFY(card);

        frmActie* actie = openAction(card, true);
        QVERIFY(actie);
        CardFixture::type(part<ZirbText>(actie, "Datum"), "09-06-2025");
        CardFixture::type(part<ZirbText>(actie, "Starttijd"), "10:00");
        CardFixture::type(part<ZirbText>(actie, "Einddatum"), "09-06-2025");
        CardFixture::type(part<ZirbText>(actie, "Eindtijd"), "11:00");
        CardFixture::focusTo(part<QPlainTextEdit>(actie, "Omschrijving"));
        part<QPlainTextEdit>(actie, "Omschrijving")->setPlainText("Offerte kerstpakketten bespreken");
        part<QCheckBox>(actie, "Herinneren")->setChecked(true);
        QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdSave")));
        QCOMPARE(shownPrompts(), QStringList());
        const QString first = entryId();
        QVERIFY(!first.isEmpty());
        QCOMPARE(events(), QStringList{first + ".ics 20250609T100000"});

        actie = openAction(card, false);
        QVERIFY(actie);
        CardFixture::type(part<ZirbText>(actie, "Datum"), "16-06-2025");
        CardFixture::focusTo(part<QPlainTextEdit>(actie, "Omschrijving"));
        QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdSave")));
        QCOMPARE(shownPrompts(), QStringList());
        const QString moved = entryId();
        QCOMPARE(events(), QStringList{moved + ".ics 20250616T100000"});

        actie = openAction(card, false);
        QVERIFY(actie);
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdDelete")));
        QCOMPARE(shownPrompts(),
                 QStringList{"Actie verwijderen?\n\n16-06-2025  10:00\nOfferte kerstpakketten bespreken"});
        QCOMPARE(events(), QStringList());
        QCOMPARE(db().scalar("SELECT Count(*) FROM tblBijzondereDagen").toLong(), 0);
    }

    // The event is changed in another calendar program (a location, an organiser and an attendee, a category and a
    // reminder of its own), then the action in this program: the event is changed in place, read with its ETag and
    // written only if it still has it, under the same UID with its sequence raised, and keeps all the other program
    // added. No DELETE: calendars never see it vanish.
    void changedInPlaceKeepingWhatOthersAdded() {
        DavProxy proxy;
        QVERIFY2(proxy.start(m_radicale.port()), qPrintable(proxy.error()));
        PimSettings{proxy.root(), "jan", "geheim", kCalendar, QString(), QString()}.apply();
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        QVERIFY(card);
        frmActie* actie = typeNewAction(card, "09-06-2025", "10:00", "11:00", "Offerte kerstpakketten bespreken");
        QVERIFY(actie);
        QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdSave")));
        const QString uid = entryId();
        QByteArray elsewhere = eventText(uid);
        QVERIFY(elsewhere.contains("SEQUENCE:0\r\n"));
        elsewhere.replace("SEQUENCE:0\r\n", "SEQUENCE:1\r\n");
        elsewhere.replace("END:VEVENT\r\n",
                          "LOCATION:Bakkerij Van der Meulen\\, Doorn\r\nORGANIZER;CN=Jan:mailto:jan@example.nl\r\n"
                          "ATTENDEE;CN=Henk van der Meulen;PARTSTAT=ACCEPTED:mailto:henk@bakkerij.nl\r\n"
                          "CATEGORIES:Werk\r\nBEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT2H\r\nEND:VALARM\r\n"
                          "END:VEVENT\r\n");
        QCOMPARE(m_radicale.request("PUT", kCalendar + '/' + uid + ".ics", "jan", "geheim", elsewhere).status / 100, 2);
        proxy.forgetRequests();

        actie = openAction(card, false);
        QVERIFY(actie);
        CardFixture::type(part<ZirbText>(actie, "Starttijd"), "14:00");
        CardFixture::type(part<ZirbText>(actie, "Eindtijd"), "15:30");
        CardFixture::focusTo(part<QPlainTextEdit>(actie, "Omschrijving"));
        part<QPlainTextEdit>(actie, "Omschrijving")->setPlainText("Offerte kerstpakketten definitief");
        QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdSave")));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(entryId(), uid);
        QCOMPARE(m_radicale.items(kCalendar), QStringList{uid + ".ics"});
        QCOMPARE(eventLines(eventText(uid)),
                 (QStringList{"ATTENDEE=mailto:henk@bakkerij.nl", "CATEGORIES=Quorvel", "CATEGORIES=Werk",
                              "DTEND=20250609T153000 Europe/Amsterdam", "DTSTART=20250609T140000 Europe/Amsterdam",
                              "LOCATION=Bakkerij Van der Meulen\\, Doorn", "ORGANIZER=mailto:jan@example.nl",
                              "SEQUENCE=2", "SUMMARY=Offerte kerstpakketten definitief", "TRANSP=OPAQUE",
                              "TRIGGER=-7200", "own TRIGGER=-900", "written ALARM", "written SUMMARY", "written TIMES",
                              "written TRANSP", "written no DESCRIPTION", "written no LOCATION"}));
        const QStringList requests = proxy.requests();
        const QStringList answers = proxy.answers();
        QCOMPARE(requests.size(), 2);
        QVERIFY2(requests.at(0).startsWith("GET /jan/agenda/" + uid + ".ics "), qPrintable(requests.at(0)));
        const QString etag = answers.at(0).section(' ', 1);
        QVERIFY(answers.at(0).startsWith("200 ") && !etag.isEmpty());
        QVERIFY2(requests.at(1).startsWith("PUT /jan/agenda/" + uid + ".ics If-Match: " + etag + ' '),
                 qPrintable(requests.join('\n')));
    }

    // The calendar's users change the event of an action, then the action changes in the card: what they changed stays
    // as they left it, the reminder they removed included, unless the action's own value changed too; then the action's
    // value is written and the calendar's log says so. An event an earlier version wrote keeps no record of what it
    // wrote there: the action as it was stored before the save tells it, also for a save whose calendar work waits.
    // Every property the server keeps is compared before and after the save.
    void whatTheCalendarChangedStays_data() {
        QTest::addColumn<bool>("earlier");          // the event as an earlier version wrote it
        QTest::addColumn<QStringList>("elsewhere"); // the content lines the calendar's users set; "no alarm"
        QTest::addColumn<QString>("text");          // the action's text afterwards
        QTest::addColumn<QString>("from");          // its times afterwards; empty: unchanged
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("yearly");
        QTest::addColumn<bool>("waits"); // the save's calendar work waits for the server, and is carried out later
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("log");

        const QString text = "Offerte kerstpakketten\nmet Henk";
        const QString secondLine = "Offerte kerstpakketten\nmet Henk en Els";
        const QString firstLine = "Offerte kerstpakketten definitief\nmet Henk";
        const QStringList moved = {"SUMMARY:Kerstpakketten (verzet)", "DTSTART;TZID=Europe/Amsterdam:20250609T140000",
                                   "DTEND;TZID=Europe/Amsterdam:20250609T150000"};
        const QString e = "VCALENDAR/VEVENT/";
        const QStringList sequence = {"- " + e + "SEQUENCE:1", "+ " + e + "SEQUENCE:2"};
        const QStringList secondLineWritten = {"- " + e + "DESCRIPTION:Offerte kerstpakketten\\nmet Henk",
                                               "+ " + e + "DESCRIPTION:Offerte kerstpakketten\\nmet Henk en Els"};
        const QStringList firstLineWritten = {"- " + e + "DESCRIPTION:Offerte kerstpakketten\\nmet Henk",
                                              "+ " + e + "DESCRIPTION:Offerte kerstpakketten definitief\\nmet Henk",
                                              "- " + e + "SUMMARY:Offerte kerstpakketten...",
                                              "+ " + e + "SUMMARY:Offerte kerstpakketten definitief..."};
        QStringList recorded;
        for (const QString& line : writtenRecord(true, false, true))
            recorded << "+ " + e + line;
        const QString kept = "in de agenda gewijzigd en zo gelaten: ";
        const QString overruled =
            "in de agenda en in het programma gewijzigd; de wijziging uit het programma is geschreven: ";

        QTest::newRow("reminder removed there, the text changed")
            << false << QStringList{"no alarm"} << firstLine << ""
            << "" << false << false << sequence + firstLineWritten << QStringList{kept + "herinnering"};
        QTest::newRow("reminder removed there, the action yearly now")
            << false << QStringList{"no alarm"} << text << ""
            << "" << true << false
            << sequence + QStringList{"+ " + e + "RRULE:FREQ=YEARLY",
                                      "+ " + e + "VALARM/ACTION:DISPLAY",
                                      "+ " + e + "VALARM/DESCRIPTION:Offerte kerstpakketten...",
                                      "+ " + e + "VALARM/TRIGGER:-P1D",
                                      "+ " + e + "VALARM/X-QUORVEL-REMINDER:TRUE",
                                      "+ " + e + "X-QUORVEL-YEARLY:TRUE"}
            << QStringList{overruled + "herinnering"};
        QTest::newRow("earlier version's event, reminder removed there, the text changed")
            << true << QStringList{"no alarm"} << firstLine << ""
            << "" << false << false << sequence + firstLineWritten + recorded << QStringList{kept + "herinnering"};
        QTest::newRow("earlier version's event, moved and renamed there, the text's second line changed")
            << true << moved << secondLine << ""
            << "" << false << false << sequence + secondLineWritten + recorded
            << QStringList{kept + "onderwerp, begin en einde"};
        QTest::newRow("earlier version's event, moved and renamed there, the action moved too")
            << true << moved << secondLine << "12:00"
            << "13:00" << false << false
            << sequence + secondLineWritten + recorded +
                   QStringList{"- " + e + "DTEND;TZID=Europe/Amsterdam:20250609T150000",
                               "+ " + e + "DTEND;TZID=Europe/Amsterdam:20250609T130000",
                               "- " + e + "DTSTART;TZID=Europe/Amsterdam:20250609T140000",
                               "+ " + e + "DTSTART;TZID=Europe/Amsterdam:20250609T120000"}
            << QStringList{kept + "onderwerp", overruled + "begin en einde"};
        QTest::newRow("earlier version's event, renamed there, the text's first line changed")
            << true << QStringList{"SUMMARY:Kerstpakketten (verzet)"} << firstLine << ""
            << "" << false << false
            << sequence + recorded +
                   QStringList{"- " + e + "DESCRIPTION:Offerte kerstpakketten\\nmet Henk",
                               "+ " + e + "DESCRIPTION:Offerte kerstpakketten definitief\\nmet Henk",
                               "- " + e + "SUMMARY:Kerstpakketten (verzet)",
                               "+ " + e + "SUMMARY:Offerte kerstpakketten definitief..."}
            << QStringList{overruled + "onderwerp"};
        QTest::newRow("earlier version's event, moved and renamed there, the save waits for the server")
            << true << moved << secondLine << ""
            << "" << false << true << sequence + secondLineWritten + recorded
            << QStringList{kept + "onderwerp, begin en einde"};
    }
    void whatTheCalendarChangedStays() {
        QFETCH(bool, earlier);
        QFETCH(QStringList, elsewhere);
        QFETCH(QString, text);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, yearly);
        QFETCH(bool, waits);
        QFETCH(QStringList, changes);
        QFETCH(QStringList, log);
        changes.sort();
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        QVERIFY(card);
        frmActie* actie = typeNewAction(card, "09-06-2025", "10:00", "11:00", "Offerte kerstpakketten\nmet Henk");
        QVERIFY(actie);
        QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdSave")));
        const QString uid = entryId();
        QVERIFY(changedInTheCalendar(uid, elsewhere, earlier));
        const QStringList before = objectLines(eventText(uid));
        const qint64 logged = QFileInfo(CalendarProblem::logFile()).size();

        actie = openAction(card, false);
        QVERIFY(actie);
        if (!from.isEmpty()) {
            CardFixture::type(part<ZirbText>(actie, "Starttijd"), from);
            CardFixture::type(part<ZirbText>(actie, "Eindtijd"), to);
        }
        CardFixture::focusTo(part<QPlainTextEdit>(actie, "Omschrijving"));
        part<QPlainTextEdit>(actie, "Omschrijving")->setPlainText(text);
        part<QCheckBox>(actie, "YearlyEvent")->setChecked(yearly);
        if (waits) {
            PimSettings{
                QString("http://127.0.0.1:%1/").arg(closedPort()), "jan", "geheim", kCalendar, QString(), QString()}
                .apply();
            BoxAnswer behind({"OK"});
            QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdSave")));
            QCOMPARE(behind.answered().size(), 1);
            QCOMPARE(db().scalar("SELECT Count(*) FROM tblAgendaWachtrij").toLong(), 1);
            QCOMPARE(objectLines(eventText(uid)), before);
            PimSettings{m_radicale.root(), "jan", "geheim", kCalendar, QString(), QString()}.apply();
            QSignalSpy retried(&CalendarSync::instance(), &CalendarSync::retried);
            CalendarSync::instance().retry();
            QVERIFY(retried.wait(60000));
            QCOMPARE(db().scalar("SELECT Count(*) FROM tblAgendaWachtrij").toLong(), 0);
            QCOMPARE(behind.answered().size(), 1);
        } else {
            QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdSave")));
            QCOMPARE(shownPrompts(), QStringList());
        }
        QCOMPARE(entryId(), uid);
        QCOMPARE(m_radicale.items(kCalendar), QStringList{uid + ".ics"});
        QCOMPARE(changedLines(before, objectLines(eventText(uid))), changes);
        QCOMPARE(loggedOf(uid, logged), log);
    }

    // A birthday an earlier version wrote in the calendar, renamed there: saving its address again for another change
    // leaves the name the calendar's users gave it.
    void aBirthdayKeepsWhatTheCalendarChanged() {
        frmAdres* card = m_fixture->openRow(kJansen);
        QVERIFY(card);
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        const QString uid = m_fixture->stored(kJansen, "GeboortedatumEntryID").toString();
        QCOMPARE(m_radicale.items(kCalendar), QStringList{uid + ".ics"});
        QVERIFY(changedInTheCalendar(uid, {"SUMMARY:Petra 50!"}, true));
        const QStringList before = objectLines(eventText(uid));
        const qint64 logged = QFileInfo(CalendarProblem::logFile()).size();

        CardFixture::type(CardFixture::textInput(card, AddressInput::Plaats), "Utrecht");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kJansen, "Plaats").toString(), QString("Utrecht"));
        QCOMPARE(m_fixture->stored(kJansen, "GeboortedatumEntryID").toString(), uid);
        QStringList changes = {"- VCALENDAR/VEVENT/SEQUENCE:1", "+ VCALENDAR/VEVENT/SEQUENCE:2"};
        for (const QString& line : writtenRecord(false, false, true))
            changes << "+ VCALENDAR/VEVENT/" + line;
        changes.sort();
        QCOMPARE(changedLines(before, objectLines(eventText(uid))), changes);
        QCOMPARE(loggedOf(uid, logged), QStringList{"in de agenda gewijzigd en zo gelaten: onderwerp"});
    }

    // A server that is slow to answer holds the save a while: a window says the save waits for the calendar and where,
    // and lets the user go on without waiting. Not waiting, the card closes at once, without a box: the change waits in
    // the book and reaches the calendar later.
    void aSaveThatWaitsOnTheServerSaysSo_data() {
        QTest::addColumn<bool>("wait");
        QTest::newRow("waited for") << true;
        QTest::newRow("Niet wachten") << false;
    }
    void aSaveThatWaitsOnTheServerSaysSo() {
        QFETCH(bool, wait);
        DavProxy proxy;
        QVERIFY2(proxy.start(m_radicale.port(), {{"GET", "PUT"}, 3, -1}), qPrintable(proxy.error()));
        PimSettings{proxy.root(), "jan", "geheim", kCalendar, QString(), QString()}.apply();
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        QVERIFY(card);
        frmActie* actie = typeNewAction(card, "09-06-2025", "10:00", "11:00", "Keuring ovens");
        QVERIFY(actie);
        QString said;
        bool inputElsewhereIgnored = false;
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            QWidget* note = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == "frmAgendaWacht" && top->isVisible())
                    note = top;
            if (!note)
                return;
            look.stop();
            said = part<QLabel>(note, "lblText")->text();
            saveScreenshot(note, "frmAgendaWacht.png");
            // The card itself takes no input meanwhile.
            QSignalSpy clicked(part<ZirbButton>(actie, "cmdSave"), &ZirbButton::Click);
            CardFixture::click(part<ZirbButton>(actie, "cmdSave"));
            inputElsewhereIgnored = clicked.isEmpty();
            if (!wait)
                QTest::mouseClick(part<ZirbButton>(note, "cmdNietWachten"), Qt::LeftButton);
        });
        look.start(50);
        MessageBoxSeam::clear();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdSave")));
        QCOMPARE(said,
                 QString("De afspraak \"Keuring ovens\" wordt in de agenda op %1 gezet. De agendaserver antwoordt "
                         "nog niet.")
                     .arg(proxy.root().section('/', 2, 2)));
        QVERIFY(inputElsewhereIgnored);
        QCOMPARE(shownPrompts(), QStringList());
        const QString uid = entryId();
        QVERIFY(!uid.isEmpty());
        const qint64 waiting = db().scalar("SELECT Count(*) FROM tblAgendaWachtrij").toLong();
        if (wait) {
            QCOMPARE(waiting, 0);
        } else {
            QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(waiting, 1);
            QCOMPARE(events(), QStringList());
            QSignalSpy retried(&CalendarSync::instance(), &CalendarSync::retried);
            CalendarSync::instance().retry();
            QVERIFY(retried.wait(60000));
            QCOMPARE(db().scalar("SELECT Count(*) FROM tblAgendaWachtrij").toLong(), 0);
        }
        QCOMPARE(events(), QStringList{uid + ".ics 20250609T100000"});
    }

    // The appointment of an action was deleted in the calendar: saving the action says so and asks whether to make
    // it again; made again, the action keeps the new event.
    void anAppointmentDeletedInTheCalendarIsOfferedAgain() {
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        QVERIFY(card);
        frmActie* actie = typeNewAction(card, "09-06-2025", "10:00", "11:00", "Offerte kerstpakketten bespreken");
        QVERIFY(actie);
        QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdSave")));
        const QString first = entryId();
        QCOMPARE(m_radicale.request("DELETE", kCalendar + '/' + first + ".ics", "jan", "geheim").status / 100, 2);

        actie = openAction(card, false);
        QVERIFY(actie);
        CardFixture::type(part<ZirbText>(actie, "Starttijd"), "14:00");
        CardFixture::type(part<ZirbText>(actie, "Eindtijd"), "15:00");
        CardFixture::focusTo(part<QPlainTextEdit>(actie, "Omschrijving"));
        BoxAnswer answer({"Ja"});
        QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdSave")));
        QCOMPARE(answer.answered(),
                 QStringList{QString("De afspraak \"Offerte kerstpakketten bespreken\" van 09-06-2025 14:00 staat niet "
                                     "meer in de agenda op 127.0.0.1:%1: ze is daar verwijderd.\n\nWilt u de afspraak "
                                     "opnieuw in de agenda zetten? Kies Nee om de agenda te laten zoals die is; de "
                                     "actie zelf blijft bewaard.")
                                 .arg(m_radicale.port())});
        const QString again = entryId();
        QVERIFY(!again.isEmpty() && again != first);
        QCOMPARE(events(), QStringList{again + ".ics 20250609T140000"});
    }

    // A yearly action from 10:00 to 11:00 is that hour every year, not a whole day: the server finds it in that hour
    // next year and not after it.
    void aYearlyActionKeepsItsHours() {
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        QVERIFY(card);
        frmActie* actie = typeNewAction(card, "09-06-2025", "10:00", "11:00", "Jaarlijkse keuring ovens", true);
        QVERIFY(actie);
        QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdSave")));
        QCOMPARE(shownPrompts(), QStringList());
        const QString uid = entryId();
        const QStringList lines = eventLines(eventText(uid));
        QVERIFY2(lines.contains("DTSTART=20250609T100000 Europe/Amsterdam") &&
                     lines.contains("DTEND=20250609T110000 Europe/Amsterdam") && lines.contains("RRULE=FREQ=YEARLY"),
                 qPrintable(lines.join('\n')));
        // 10:00 to 11:00 in summer time is 08:00 to 09:00 UTC.
        QCOMPARE(m_radicale.eventsBetween(kCalendar, "jan", "geheim", "20260609T081500Z", "20260609T084500Z"),
                 QStringList{uid + ".ics"});
        QCOMPARE(m_radicale.eventsBetween(kCalendar, "jan", "geheim", "20260609T093000Z", "20260610T000000Z"),
                 QStringList());
    }

    // 02:30 on 28 March 2027 does not exist here (the clock goes from 02:00 to 03:00): the save is refused with the
    // reason in a box answered with Return, the focus back in the start time; corrected, it is saved. 02:30 on
    // 31 October 2027 comes twice: the card says which is meant, and the calendar has the first.
    void timesTheClockSkipsOrShowsTwice() {
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        QVERIFY(card);
        frmActie* actie = typeNewAction(card, "28-03-2027", "02:30", "03:30", "Nachtelijke inventarisatie");
        QVERIFY(actie);
        BoxAnswer refused({"<Return>"}, [] {
            return saveScreenshot(QApplication::activeModalWidget(), "frmActie_tijd_bestaat_niet.png");
        });
        CardFixture::click(part<ZirbButton>(actie, "cmdSave"));
        QTRY_VERIFY(refused.done());
        QCOMPARE(refused.answered(), QStringList{"Op 28-03-2027 bestaat 02:30 niet: die nacht gaat de klok van 02:00 "
                                                 "vooruit naar 03:00. Kies een tijd voor 02:00 of vanaf 03:00."});
        QCOMPARE(Forms::find("frmActie"), actie);
        const auto inStart = [actie] {
            QWidget* focus = QApplication::focusWidget();
            return focus && (focus == part<ZirbText>(actie, "Starttijd") ||
                             part<ZirbText>(actie, "Starttijd")->isAncestorOf(focus));
        };
        QTRY_VERIFY(inStart());
        QCOMPARE(db().scalar("SELECT Count(*) FROM tblBijzondereDagen WHERE AdresID=?", {kBakkerij}).toLong(), 0);
        QCOMPARE(events(), QStringList());
        CardFixture::type(part<ZirbText>(actie, "Starttijd"), "03:00");
        QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdSave")));
        QCOMPARE(events(), QStringList{entryId() + ".ics 20270328T030000"});

        QVERIFY(db().execute("DELETE FROM tblBijzondereDagen"));
        m_radicale.clear();
        m_radicale.addCollection("jan", QString());
        m_radicale.addCollection(kCalendar, "VCALENDAR", "Agenda");
        actie = typeNewAction(card, "31-10-2027", "02:30", "02:45", "Back-up controleren");
        QVERIFY(actie);
        BoxAnswer told({"<Return>"},
                       [] { return saveScreenshot(QApplication::activeModalWidget(), "frmActie_tijd_twee_keer.png"); });
        const QPointer<frmActie> guard(actie);
        CardFixture::click(part<ZirbButton>(actie, "cmdSave"));
        QTRY_VERIFY(told.done() && !guard);
        QCOMPARE(told.answered(), QStringList{"Op 31-10-2027 komen 02:30 en 02:45 twee keer voor: die nacht gaat de "
                                              "klok om 03:00 terug naar 02:00. De actie geldt de eerste keer, voordat "
                                              "de klok wordt teruggezet."});
        // The first 02:30 is still summer time: 00:30 UTC.
        QCOMPARE(m_radicale.eventsBetween(kCalendar, "jan", "geheim", "20271031T003500Z", "20271031T004000Z"),
                 QStringList{entryId() + ".ics"});
    }
};

QUORVEL_TEST_MAIN(TestActieCalendar)
#include "tst_actiecalendar.moc"
