/*
 * Checks how the main window polls for due reminders: the count query ActionStore builds for a
 * moment, the calendar timer's tick that runs it, postponements kept in the timer's Tag, the first
 * activation that starts the poll, and frmReminder's buttons that restart it. The clock is fixed
 * at kPollNow before the main window opens, and statement logging is on, so each test counts the
 * exact count query in the database's log. The log is emptied after opening, so only what the test
 * itself does is counted. Queries are matched by their text against kCountAtNow, built once for
 * the fixed moment.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/ActionStore.h"
#include "core/Globals.h"
#include "framework/Forms.h"
#include "mainwindow/DueReminders.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/Clock.h"
#include "records/frmReminder.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#endif

namespace {
const QDateTime kPollNow(QDate(2027, 1, 5), QTime(9, 5, 37));
// Built once at start-up from kPollNow; its sql text is what countQueries looks for in the log,
// and its params carry the moment cut to the minute.
const BoundQuery kCountAtNow = ActionStore::dueCountQuery(kPollNow);

// QStringList::count counts the entries equal to the whole SQL text. The log is not emptied
// between ticks, so the result is a running total that each polling tick raises by one.
int countQueries(const QStringList& log) {
    return int(log.count(kCountAtNow.sql));
}

} // namespace

class TestReminderPoll : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    mdiMain* m_main = nullptr;

    // Due means flagged and set an hour before kPollNow, well before the minute that the count
    // binds.
    void due(int key, const QString& subject) { m_fixture->addAction(key, subject, kPollNow.addSecs(-3600), true); }

private slots:
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        // Set before open(), so the main window and everything it polls see the fixed moment.
        Clock::set(kPollNow);
        m_main = m_fixture->open();
        // Logging starts after opening and the log is emptied, so no statement run by open() is
        // ever counted.
        m_fixture->db().setStatementLogging(true);
        m_fixture->db().clearStatementLog();
        // Not due: a reminder that has passed its minute only at the seconds, and one not flagged.
        m_fixture->addAction(900000001, "Offerte nabellen", QDateTime(kPollNow.date(), QTime(9, 5, 1)), true);
        m_fixture->addAction(900000002, "Verjaardag Petra", kPollNow.addDays(-1), false);
    }
    void cleanup() {
        m_main = nullptr;
        m_fixture.reset();
    }

    void countsTheDueRemindersAtTheMinute() {
        // Due at the minute, the seconds dropped; the moment is bound.
        QCOMPARE(kCountAtNow.params, QList<Variant>{Variant(QDateTime(kPollNow.date(), QTime(9, 5)))});
        // Only the two rows from init exist here, and the count takes neither.
        QCOMPARE(DueReminders::count(&m_fixture->db(), kPollNow).value, 0.0);
        due(900000003, "Jaarcontract verlengen");
        due(900000004, "Bespreking accountant");
        const DueReminders::Count count = DueReminders::count(&m_fixture->db(), kPollNow);
        QVERIFY(count.ok);
        QCOMPARE(count.value, 2.0);
        // The index answers the count without reading a row.
        Statement plan = m_fixture->db().prepareNative("EXPLAIN QUERY PLAN " + JetSql::translate(kCountAtNow.sql).sql);
        QVERIFY(plan);
        QVERIFY(plan.step() == Statement::Step::Row);
        // Column 3 of an SQLite EXPLAIN QUERY PLAN row is its detail text; the plan must search
        // through the covering index on Herinneren and Herinnerdatum, so a change to the query or
        // to the index fails here.
        QCOMPARE(plan.text(3),
                 QString("SEARCH tblBijzondereDagen USING COVERING INDEX HerinneringIndex (Herinneren=? AND "
                         "Herinnerdatum<?)"));
    }

    // queriesAfterTick holds the running count after each tick: {1, 2} means both ticks polled,
    // and zeros ending in 1 mean only the last tick did. Every row ends with calendar minutes 0
    // and an empty Tag, and only the row with something due and no reminder window loaded shows
    // that window.
    void ticks_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("dueCount");
        QTest::addColumn<bool>("reminderLoaded");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QList<int>>("queriesAfterTick"); // the number of count queries after each tick
        QTest::addColumn<double>("minutesAfter");
        QTest::addColumn<QString>("tagAfter");
        QTest::addColumn<int>("shows");
        QTest::newRow("no tag, nothing due") << "" << 0 << false << 2 << QList<int>{1, 2} << 0.0 << "" << 0;
        QTest::newRow("no tag, one due") << "" << 1 << false << 1 << QList<int>{1} << 0.0 << "" << 1;
        // Tag "15": the first 14 ticks run no query, the 15th polls, and then the Tag and the
        // minutes are cleared.
        QTest::newRow("postponed 15") << "15" << 0 << false << 15
                                      << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1} << 0.0 << "" << 0;
        // The decimal comma is read as a number: Tag "1,5" polls at the second tick, the first one
        // past 1.5 minutes.
        QTest::newRow("postponed 1,5") << "1,5" << 0 << false << 2 << QList<int>{0, 1} << 0.0 << "" << 0;
        // A Tag that is no number is dropped, and each tick polls as with no Tag.
        QTest::newRow("not a number") << "abc" << 0 << false << 3 << QList<int>{1, 2, 3} << 0.0 << "" << 0;
        // With frmReminder loaded no tick polls, and nothing more is shown.
        QTest::newRow("reminder window open") << "" << 1 << true << 3 << QList<int>{0, 0, 0} << 0.0 << "" << 0;
    }
    void ticks() {
        QFETCH(QString, tag);
        QFETCH(int, dueCount);
        QFETCH(bool, reminderLoaded);
        QFETCH(int, ticks);
        QFETCH(QList<int>, queriesAfterTick);
        QFETCH(double, minutesAfter);
        QFETCH(QString, tagAfter);
        QFETCH(int, shows);
        for (int i = 0; i < dueCount; ++i)
            due(900000010 + i, "Offerte Garage De Vries");
        if (reminderLoaded)
            QVERIFY(Forms::load("frmReminder"));
        MainControls::TimerCalendar(m_main)->Tag = tag;
        // The log and ShowSeam are emptied after the due rows, the optional load and the Tag, so
        // only the ticks' own queries and shows are compared.
        m_fixture->db().clearStatementLog();
        ShowSeam::clear();

        QList<int> queries;
        for (int tick = 0; tick < ticks; ++tick) {
            // The slot is called directly instead of by the timer, so the ticks come at once and
            // exactly as many as the row asks for.
            m_main->TimerCalendar_Timer();
            queries << countQueries(m_fixture->db().statementLog());
        }
        QCOMPARE(queries, queriesAfterTick);
        QCOMPARE(m_main->calendarMinutes(), minutesAfter);
        QCOMPARE(MainControls::TimerCalendar(m_main)->Tag, tagAfter);
        // QStringList(n, s) builds n copies, so shows 0 expects no window and shows 1 one reminder
        // window without an owner.
        QCOMPARE(MainWindowFixture::shownWindows(), QStringList(shows, "frmReminder modeless owner ''"));
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void aFailingCountShowsTheErrorBoxAtEachTick() {
        // Renaming the table makes the count query fail at each tick from here on.
        QVERIFY(m_fixture->db().executeNative("ALTER TABLE tblBijzondereDagen RENAME TO tblWeg"));
        m_main->TimerCalendar_Timer();
        m_main->TimerCalendar_Timer();
        const QList<MessageBoxSeam::Shown> boxes = MessageBoxSeam::shown();
        // Each failing tick shows its own box, and no reminder window is shown.
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes[0].prompt.startsWith("Error "));
        QVERIFY(boxes[0].prompt.endsWith(" in mdiMain -> TimerCalendar_Timer"));
        QVERIFY(MainWindowFixture::shownWindows().isEmpty());
    }

    void firstActivationPollsOnceAndStartsTheTimer() {
        due(900000003, "Jaarcontract verlengen");
        // Only a window that was not active is activated: another window of the desktop has the focus first, as
        // it may have at the start, whichever window the earlier tests left active.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_VERIFY(elsewhere.isActiveWindow());
        // Raised by the test so that the next activation takes the first-activation path.
        g_bFirstActivate = true;
        ShowSeam::clear();
        m_main->activateWindow();
        // Activation comes through the window system, so QTRY waits for the timer it starts.
        QTRY_VERIFY(MainControls::TimerCalendar(m_main)->isActive());
        // A single count query finds the due row added at the start, so the reminder window is the
        // last of three windows shown.
        QCOMPARE(countQueries(m_fixture->db().statementLog()), 1);
        // The program map and the empty list's new address in the card come first.
        QCOMPARE(MainWindowFixture::shownWindows(),
                 (QStringList{"frmSitemap modeless owner 'mdiMain'", "frmAdres modeless owner 'mdiMain'",
                              "frmReminder modeless owner ''"}));
        // 60000 ms: after the first poll the timer runs once a minute.
        QCOMPARE(MainControls::TimerCalendar(m_main)->interval(), 60000);

        // A later activation polls nothing.
        Forms::unload("frmReminder");
        // Called directly once the reminder window is unloaded, so a second poll would show in the
        // log; the count stays 1 and the timer keeps running.
        m_main->MDIForm_Activate();
        QCOMPARE(countQueries(m_fixture->db().statementLog()), 1);
        QVERIFY(MainControls::TimerCalendar(m_main)->isActive());
    }

    // Sluiten closes without postponing: the window unloads, the earlier Tag "7" and minutes 3
    // stay, and the timer restarts on a minute. Uitstellen stores the typed minutes as the Tag and
    // sets the minutes to 0; typing 0 or nothing leaves the window open and the timer, the Tag and
    // the minutes as they were.
    void reminderWindowListsWhatIsDueAndRestartsThePoll_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<bool>("unloads");
        QTest::addColumn<QString>("tagAfter");
        QTest::addColumn<double>("minutesAfter");
        QTest::newRow("Sluiten") << "cmdClose"
                                 << "5" << true << "7" << 3.0;
        QTest::newRow("Uitstellen 15") << "cmdPostpone"
                                       << "15" << true << "15" << 0.0;
        QTest::newRow("Uitstellen 1,5") << "cmdPostpone"
                                        << "1,5" << true << "1,5" << 0.0;
        QTest::newRow("Uitstellen 0") << "cmdPostpone"
                                      << "0" << false << "7" << 3.0;
        QTest::newRow("Uitstellen leeg") << "cmdPostpone"
                                         << "" << false << "7" << 3.0;
    }
    void reminderWindowListsWhatIsDueAndRestartsThePoll() {
        QFETCH(QString, button);
        QFETCH(QString, minutes);
        QFETCH(bool, unloads);
        QFETCH(QString, tagAfter);
        QFETCH(double, minutesAfter);
        due(900000003, "Jaarcontract verlengen");
        due(900000004, "Bespreking accountant");
        // A poll that counts towards an earlier postponement, on a timer running at another interval.
        MainControls::TimerCalendar(m_main)->Tag = "7";
        m_main->setCalendarMinutes(3);
        // 1000 ms, so a restart shows as the interval changing to 60000.
        MainControls::TimerCalendar(m_main)->start(1000);

        auto* window = qobject_cast<frmReminder*>(Forms::load("frmReminder"));
        QVERIFY(window);
        // The guard is null once the window object is destroyed, so the end of the test unloads it
        // only when the button left it there.
        QPointer<frmReminder> guard(window);
        window->show();
        window->activateWindow();
        // The pager fills after the window shows; QTRY waits for both due rows.
        QTRY_COMPARE(CardParts::part<ZirbFlexPager>(window, "ReminderZirbFlexPager")->recordCount(), 2);
        QCOMPARE(window->windowTitle(), QString("Herinneringen"));
        // The box offers 5 minutes when the window opens.
        QCOMPARE(CardParts::part<ZirbText>(window, "Minuten")->text(), QString("5"));

        // Typed as a user types them, into the box with the focus.
        CardParts::part<ZirbText>(window, "Minuten")->setFocus();
        QTRY_VERIFY(CardParts::part<ZirbText>(window, "Minuten")->txtInput()->hasFocus());
        // Select all and Backspace clear the offered 5 before the row's minutes are typed, so the
        // empty row leaves the box empty.
        CardParts::part<ZirbText>(window, "Minuten")->txtInput()->selectAll();
        QTest::keyClick(CardParts::part<ZirbText>(window, "Minuten")->txtInput(), Qt::Key_Backspace);
        QTest::keyClicks(CardParts::part<ZirbText>(window, "Minuten")->txtInput(), minutes);
        QCOMPARE(CardParts::part<ZirbText>(window, "Minuten")->text(), minutes);
        QTest::mouseClick(window->findChild<ZirbButton*>(button), Qt::LeftButton);
        QCOMPARE(Forms::find("frmReminder") == nullptr, unloads);
        QVERIFY(MainControls::TimerCalendar(m_main)->isActive());
        // Started again on a minute, or left as it ran.
        QCOMPARE(MainControls::TimerCalendar(m_main)->interval(), unloads ? 60000 : 1000);
        QCOMPARE(MainControls::TimerCalendar(m_main)->Tag, tagAfter);
        QCOMPARE(m_main->calendarMinutes(), minutesAfter);
        if (guard)
            Forms::unload(guard);
    }

    void screenshotOfTheReminderWindow() {
        // Three due rows fill the list; QTRY waits for all three records before the screenshot is
        // taken.
        due(900000003, "Jaarcontract Van der Meulen verlengen");
        due(900000004, "Bespreking jaarcijfers met accountant");
        due(900000005, "Offerte Garage De Vries nabellen");
        auto* window = qobject_cast<frmReminder*>(Forms::load("frmReminder"));
        window->show();
        window->activateWindow();
        QTRY_COMPARE(CardParts::part<ZirbFlexPager>(window, "ReminderZirbFlexPager")->recordCount(), 3);
        QVERIFY(saveScreenshot(window, "frmReminder.png"));
    }
};

QUORVEL_TEST_MAIN(TestReminderPoll)
#include "tst_reminderpoll.moc"
