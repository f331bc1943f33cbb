#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/QueryRows.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/CalendarSync.h"
#include "office/mdlOutlook.h"
#include "office/support/PimSettings.h"
#include "office/support/RadicalePeer.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/MessageBox.h"
#include "records/frmActie.h"
#include "records/frmActielijst.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <libical/ical.h>
#endif

using CardParts::part;

namespace {
// Local times in the test are Dutch ones.
const bool kBehindInDutchTime = qputenv("TZ", "Europe/Amsterdam");
const QString kBehindCalendar = "jan/agenda";
const QString kCatchingUpWorkstation = "--andere-werkplek";

// An event as the calendar holds it: "start end summary", times as libical writes them (a date in eight figures).
QString calendarEventOf(const QByteArray& ics) {
    icalcomponent* calendar = icalparser_parse_string(ics.constData());
    icalcomponent* event = calendar ? icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT) : nullptr;
    QString text = "no event";
    if (event) {
        text = QString::fromLatin1(icaltime_as_ical_string(icalcomponent_get_dtstart(event))) + ' ' +
               QString::fromLatin1(icaltime_as_ical_string(icalcomponent_get_dtend(event))) + ' ' +
               QString::fromUtf8(icalcomponent_get_summary(event));
        if (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY))
            text += QStringLiteral(" RRULE:") + QString::fromLatin1(icalproperty_get_value_as_string(rule));
    }
    if (calendar)
        icalcomponent_free(calendar);
    return text;
}

// The calendar work that waits in the book, as another workstation reads it on a connection of its own.
QStringList waitingInBook(const QString& book) {
    Connection other;
    if (!other.open(book))
        return {"cannot open " + book};
    const QueryRows rows = readRows(&other, "SELECT Bewerking, EntryID FROM tblAgendaWachtrij ORDER BY WachtrijID");
    QStringList work;
    for (int row = 0; row < rows.rows.size(); ++row)
        work << rows.value(row, "Bewerking").toString() + ' ' + rows.value(row, "EntryID").toString();
    return rows.ok ? work : QStringList{rows.error};
}

// The other workstation: the program on the same book and calendar, as it starts with the server answering again.
// It says what it finds waiting, carries it out, and ends with 0 when nothing waits anymore.
int carryOutOnOtherWorkstation(const QStringList& arguments) {
    const QString book = arguments.value(2);
    MainWindowFixture program;
    PimSettings{arguments.value(3), "jan", "geheim", kBehindCalendar, QString(), QString()}.apply();
    g_clsConnection->ConnectionString = "Data Source=" + book;
    if (!ShowOutcome(g_clsConnection->cOpen()))
        return 2;
    g_clsConfig->g_bSyncOutlook = true;
    g_clsConfig->g_bOutlookInstalled = true;
    InstallOutlookLink();
    QTextStream(stdout) << "wacht: " << waitingInBook(book).join(", ") << Qt::endl;
    QSignalSpy retried(&CalendarSync::instance(), &CalendarSync::retried);
    // An attempt of the first workstation may hold the work for a while: this one tries again until its own attempt
    // has run, or the work is done, or a minute has passed.
    QElapsedTimer waited;
    waited.start();
    while (retried.isEmpty() && !waitingInBook(book).isEmpty() && waited.elapsed() < 60000) {
        CalendarSync::instance().retry();
        retried.wait(2000);
    }
    if (retried.isEmpty() && !waitingInBook(book).isEmpty())
        return 3;
    QTextStream(stdout) << "daarna: " << waitingInBook(book).join(", ") << Qt::endl;
    return waitingInBook(book).isEmpty() && shownPrompts().isEmpty() ? 0 : 4;
}
} // namespace

// Actions mirrored in a real CalDAV calendar while its server goes down and comes back, as a user works on: what is
// changed or deleted meanwhile waits in the book (where every workstation sees it) and reaches the calendar once the
// server answers, by the next calendar work, the background's next attempt or another workstation. One event per
// action, with its last change; none for an action deleted. The user is told once.
class TestActieCalendarBehind : public QObject {
    Q_OBJECT

    RadicalePeer m_radicale;
    std::unique_ptr<CardFixture> m_fixture;
    mdiMain* m_main = nullptr;

    Connection& db() { return m_fixture->db(); }

    QString entryIdOf(const QString& omschrijving) {
        return db().scalar("SELECT EntryID FROM tblBijzondereDagen WHERE Omschrijving=?", {omschrijving}).toString();
    }

    // Every event of the calendar: "<resource> <start> <end> <summary>", sorted.
    QStringList events() {
        QStringList out;
        for (const QString& item : m_radicale.items(kBehindCalendar)) {
            const RadicalePeer::Reply r = m_radicale.request("GET", kBehindCalendar + '/' + item, "jan", "geheim");
            out << item + ' ' + calendarEventOf(r.body);
        }
        return out;
    }

    static bool closedBy(frmActie* actie, ZirbButton* button) {
        const QPointer<frmActie> guard(actie);
        CardFixture::click(button);
        return QTest::qWaitFor([&guard] { return !guard; }, 30000);
    }

    // A new action of the card's address, typed and saved as a user does.
    bool saved(frmAdres* card, const QString& day, const QString& from, const QString& to, const QString& text) {
        CardFixture::click(part<ZirbButton>(card, "cmdNewActie"));
        auto* actie = qobject_cast<frmActie*>(Forms::find("frmActie"));
        if (!CardFixture::loaded(actie))
            return false;
        CardFixture::type(part<ZirbText>(actie, "Datum"), day);
        CardFixture::type(part<ZirbText>(actie, "Starttijd"), from);
        CardFixture::type(part<ZirbText>(actie, "Einddatum"), day);
        CardFixture::type(part<ZirbText>(actie, "Eindtijd"), to);
        CardFixture::typeKeys(part<QPlainTextEdit>(actie, "Omschrijving"), text);
        return closedBy(actie, part<ZirbButton>(actie, "cmdSave"));
    }

    frmActie* opened(frmAdres* card, const QString& omschrijving) {
        const qint64 key =
            db().scalar("SELECT BijzondereDagenID FROM tblBijzondereDagen WHERE Omschrijving=?", {omschrijving})
                .toLong();
        if (!part<ZirbFlexPager>(card, "ActieZirbFlexPager")->FindRecord(QString::number(key)))
            return nullptr;
        CardFixture::click(part<ZirbButton>(card, "cmdOpenActie"));
        auto* actie = qobject_cast<frmActie*>(Forms::find("frmActie"));
        return CardFixture::loaded(actie) ? actie : nullptr;
    }

    // The action list on a day, its row of that description opened in the action card.
    frmActie* openedFromTheList(const QDate& day, const QString& omschrijving) {
        m_main->cmdToolbar_Click(4);
        auto* list = qobject_cast<frmActielijst*>(Forms::find("frmActielijst"));
        if (!list || !QTest::qWaitFor([list] { return list->isVisible(); }))
            return nullptr;
        part<QCalendarWidget>(list, "MonthView")->setSelectedDate(day);
        const int index = int(CardRows::columnTexts(part<ZirbFlexPager>(list, "ActieZirbFlexPager"), "Omschrijving")
                                  .indexOf(omschrijving));
        if (index < 0)
            return nullptr;
        FlexGrid* g = part<ZirbFlexPager>(list, "ActieZirbFlexPager")->grid();
        const QModelIndex cell = g->gridModel()->index(2 + index - g->fixedRows(), 1);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
        CardFixture::click(part<ZirbButton>(list, "cmdOpenActie"));
        auto* actie = qobject_cast<frmActie*>(Forms::find("frmActie"));
        return CardFixture::loaded(actie) ? actie : nullptr;
    }

    bool startedAgain() {
        if (m_radicale.start())
            return true;
        qWarning().noquote() << m_radicale.error();
        return false;
    }

private slots:
    void initTestCase() {
        QVERIFY(kBehindInDutchTime);
        QVERIFY2(m_radicale.start(), qPrintable(m_radicale.error()));
        m_radicale.setUsers({{"jan", "geheim"}});
        m_radicale.setRights(RadicalePeer::rights());
    }

    void init() {
        if (!m_radicale.running())
            QVERIFY2(m_radicale.start(), qPrintable(m_radicale.error()));
        m_radicale.clear();
        m_radicale.addCollection("jan", QString());
        m_radicale.addCollection(kBehindCalendar, "VCALENDAR", "Agenda");
        m_fixture = std::make_unique<CardFixture>();
        PimSettings{m_radicale.root(), "jan", "geheim", kBehindCalendar, QString(), QString()}.apply();
        // As start-up does.
        InstallOutlookLink();
        g_clsConfig->g_bOutlookInstalled = IsOutlookAvailable();
        g_clsConfig->g_bSyncOutlook = true;
        m_main = m_fixture->open();
    }
    void cleanup() {
        CalendarSync::instance().setRetryInterval(60000);
        CalendarSync::instance().stopRetry();
        CalendarLink::install({}, {}, {});
        PimSettings::clear();
        m_main = nullptr;
        m_fixture.reset();
    }

    void changeAndDeleteWhileTheServerIsDown_data() {
        QTest::addColumn<QString>("catchUp");
        QTest::newRow("by the action's next save") << "next save";
        QTest::newRow("by the background's next attempt") << "timer";
        QTest::newRow("by another workstation") << "other workstation";
    }
    void changeAndDeleteWhileTheServerIsDown() {
        QFETCH(QString, catchUp);
        // Caught up by the other workstation only: this one's background does not try meanwhile.
        if (catchUp == "other workstation")
            CalendarSync::instance().setRetryInterval(24 * 3600 * 1000);
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        QVERIFY(card);
        QVERIFY(saved(card, "09-06-2025", "14:30", "15:45", "Offerte kerstpakketten bespreken"));
        QVERIFY(saved(card, "10-06-2025", "10:00", "11:00", "Proefbakken met de nieuwe oven"));
        const QString offerte = entryIdOf("Offerte kerstpakketten bespreken");
        const QString proef = entryIdOf("Proefbakken met de nieuwe oven");
        QStringList before{offerte + ".ics 20250609T143000 20250609T154500 Offerte kerstpakketten bespreken",
                           proef + ".ics 20250610T100000 20250610T110000 Proefbakken met de nieuwe oven"};
        before.sort();
        QCOMPARE(events(), before);

        m_radicale.stop();
        // The change: the box really shows, once, and is answered.
        frmActie* actie = opened(card, "Offerte kerstpakketten bespreken");
        QVERIFY(actie);
        CardFixture::type(part<ZirbText>(actie, "Eindtijd"), "16:00");
        CardFixture::focusTo(part<QPlainTextEdit>(actie, "Omschrijving"));
        bool pictured = false;
        {
            BoxAnswer answer({"OK"}, [&] {
                if (!pictured)
                    pictured = saveScreenshot(QApplication::activeModalWidget(), "frmActie_agenda_loopt_achter.png");
                return true;
            });
            QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdSave")));
            QCOMPARE(answer.answered().size(), 1);
            QVERIFY(answer.answered().first().startsWith("De agenda is niet bijgewerkt: de agendaserver 127.0.0.1:"));
        }
        QVERIFY(pictured);
        QCOMPARE(entryIdOf("Offerte kerstpakketten bespreken"), offerte);

        // The delete, from the action list: only its question, no second word about the calendar.
        actie = openedFromTheList(QDate(2025, 6, 10), "Proefbakken met de nieuwe oven");
        QVERIFY(actie);
        {
            BoxAnswer answer({"Ja"});
            QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdDelete")));
            QCOMPARE(answer.answered(),
                     QStringList{"Actie verwijderen?\n\n10-06-2025  10:00\nProefbakken met de nieuwe oven"});
        }
        QCOMPARE(CardRows::count(db(), "tblBijzondereDagen", "Omschrijving='Proefbakken met de nieuwe oven'"), 0);
        if (QWidget* list = Forms::find("frmActielijst"))
            QVERIFY(Forms::unload(list));

        // Kept in the book, where another workstation sees it; the calendar as it was.
        // The change is one write of the event it has, in place.
        const QStringList waiting = {"Schrijven " + offerte, "Verwijderen " + proef};
        QCOMPARE(waitingInBook(db().path()), waiting);
        MessageBoxSeam::clear();
        QVERIFY(startedAgain());
        QCOMPARE(events().size(), 2);

        QSignalSpy retried(&CalendarSync::instance(), &CalendarSync::retried);
        QStringList expected{offerte + ".ics 20250609T143000 20250609T160000 Offerte kerstpakketten bespreken"};
        if (catchUp == "next save") {
            // The changed action saved once more: its waiting work first, then this save, one event all along.
            actie = opened(card, "Offerte kerstpakketten bespreken");
            QVERIFY(actie);
            QVERIFY(closedBy(actie, part<ZirbButton>(actie, "cmdSave")));
            QCOMPARE(entryIdOf("Offerte kerstpakketten bespreken"), offerte);
            // The save may have caught up before the wait begins.
            QVERIFY(!retried.isEmpty() || retried.wait(60000));
        } else if (catchUp == "timer") {
            CalendarSync::instance().setRetryInterval(200);
            QVERIFY(retried.wait(60000));
        } else {
            // An attempt of this workstation's background still under way ends first: while this one waits for the
            // other, its event loop cannot settle the work it holds.
            CalendarSync::instance().stopRetry();
            QProcess other;
            other.start(QCoreApplication::applicationFilePath(),
                        TestMain::childArguments({kCatchingUpWorkstation, db().path(), m_radicale.root()}));
            QVERIFY(other.waitForFinished(120000));
            const QString said = QString::fromUtf8(other.readAllStandardOutput());
            QVERIFY2(other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0,
                     qPrintable(said + other.readAllStandardError()));
            QVERIFY2(said.contains("wacht: " + waiting.join(", ")), qPrintable(said));
        }
        QTRY_COMPARE_WITH_TIMEOUT(waitingInBook(db().path()), QStringList(), 60000);
        expected.sort();
        QCOMPARE(events(), expected);
        QCOMPARE(shownPrompts(), QStringList());
    }

    // An action without times and a birthday are whole days in the calendar; a birthday on 29 February comes every
    // year, on 28 February when the year has no 29th.
    void wholeDaysAndBirthdays() {
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        QVERIFY(card);
        QVERIFY(saved(card, "14-03-2027", "", "", "Inventarisatie magazijn"));
        const QString inventarisatie = entryIdOf("Inventarisatie magazijn");
        QCOMPARE(events(), QStringList{inventarisatie + ".ics 20270314 20270315 Inventarisatie magazijn"});
        QVERIFY(Forms::unload(card));

        card = m_fixture->openRow(kJansen);
        QVERIFY(card);
        CardFixture::type(part<ZirbText>(card, "Geboortedatum"), "29-02-1976");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        const QString birthday = m_fixture->stored(kJansen, "GeboortedatumEntryID").toString();
        QStringList expected{inventarisatie + ".ics 20270314 20270315 Inventarisatie magazijn",
                             birthday + ".ics 19760229 19760301 Jansen, Petra jarig. "
                                        "RRULE:FREQ=YEARLY;BYMONTHDAY=-1;BYMONTH=2"};
        expected.sort();
        QCOMPARE(events(), expected);
        for (const QString& day : {"20270228", "20280229"})
            QCOMPARE(m_radicale.eventsBetween(kBehindCalendar, "jan", "geheim", day + "T000000Z",
                                              QDate::fromString(day, "yyyyMMdd").addDays(1).toString("yyyyMMdd") +
                                                  "T000000Z"),
                     QStringList{birthday + ".ics"});
        QCOMPARE(shownPrompts(), QStringList());
    }
};

static int runTestActieCalendarBehind(int argc, char** argv) {
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == kCatchingUpWorkstation) {
        QApplication app(argc, argv);
        return carryOutOnOtherWorkstation(app.arguments());
    }
    QApplication app(argc, argv);
    TestActieCalendarBehind test;
    return QTest::qExec(&test, argc, argv);
}
QUORVEL_TEST_ENTRY(runTestActieCalendarBehind)

#include "tst_actiecalendarbehind.moc"
