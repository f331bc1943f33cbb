#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "office/mdlOutlook.h"
#include "office/support/PimSettings.h"
#include "office/support/RadicalePeer.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "records/frmActie.h"
#include "records/frmAdres.h"
#include "records/support/CardFixture.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>
#include <libical/ical.h>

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

    static bool closedBy(frmActie* actie, ZirbButton* button) {
        const QPointer<frmActie> guard(actie);
        CardFixture::click(button);
        return QTest::qWaitFor([&guard] { return !guard; }, 15000);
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
};

QUORVEL_TEST_MAIN(TestActieCalendar)
#include "tst_actiecalendar.moc"
