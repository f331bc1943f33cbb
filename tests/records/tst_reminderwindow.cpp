#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "mainwindow/FilterRules.h"
#include "mainwindow/KeyboardInUse.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/OfficeForms.h"
#include "office/frmMail.h"
#include "platform/db/Connection.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/Clock.h"
#include "records/frmActie.h"
#include "records/frmAdres.h"
#include "records/frmReminder.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "records/support/RecordingCalendar.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"
#include "shared/UserLogIn.h"

#include "shared/CardParts.h"
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QTreeWidget>
#endif

using CardParts::part;

namespace {
const QDate kDay(2025, 3, 10);

QDateTime todayAt(const QString& time, const QDate& day = kDay) {
    return QDateTime(day, QTime::fromString(time, "hh:mm:ss"));
}
} // namespace

// The reminder window at a set clock on the real main window: what it lists and in which order, its postponing and
// closing against the main window's poll, its dismissals bounded by the moment it listed, with the calendar's
// reminders switched off, and the opening of a reminder's action.
class TestReminderWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    std::unique_ptr<RecordingCalendar> m_calendar;
    mdiMain* m_main = nullptr;

    Connection& db() { return m_fixture->db(); }

    // An action of the address from start to end on the day, its reminder due at that moment.
    void remind(qint64 key, qint64 adresId, const QString& subject, const QDate& day, const QString& start,
                const QString& end, const QDateTime& due, const QString& entryId = QString()) {
        const QString date = day.toString("yyyy-MM-dd ");
        QVERIFY(CardRows::addAction(db(), key, adresId, date + start, date + end, subject, entryId));
        QVERIFY(db().execute("UPDATE tblBijzondereDagen SET Herinneren=-1, Herinnerdatum=? WHERE BijzondereDagenID=?",
                             {due, key}));
    }

    frmReminder* showReminders() {
        auto* window = qobject_cast<frmReminder*>(Forms::load("frmReminder"));
        if (!window)
            return nullptr;
        window->show();
        window->activateWindow();
        if (!QTest::qWaitFor([window] { return !window->now().isEmpty(); }))
            return nullptr;
        return window;
    }

    QString herinneren(qint64 key) {
        const Variant v = db().scalar("SELECT Herinneren FROM tblBijzondereDagen WHERE BijzondereDagenID=?", {key});
        return v.isEmpty() ? "no row" : v.isNull() ? "Null" : QString::number(v.toLong());
    }

    // The card's action of that key opened from its list, the caret at the end of its description, where the user
    // types on; null when it did not open.
    static frmActie* typingInAction(frmAdres* card, qint64 key) {
        if (!part<ZirbFlexPager>(card, "ActieZirbFlexPager")->FindRecord(QString::number(key)))
            return nullptr;
        CardFixture::click(part<ZirbButton>(card, "cmdOpenActie"));
        auto* action = qobject_cast<frmActie*>(Forms::find("frmActie"));
        if (!CardFixture::loaded(action))
            return nullptr;
        CardFixture::focusTo(part<QPlainTextEdit>(action, "Omschrijving"));
        part<QPlainTextEdit>(action, "Omschrijving")->moveCursor(QTextCursor::End);
        return action;
    }

    int ticksUntilShown(int most) {
        ShowSeam::clear();
        for (int tick = 1; tick <= most; ++tick) {
            m_main->TimerCalendar_Timer();
            if (!ShowSeam::shown().isEmpty())
                return tick;
        }
        return 0;
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        m_calendar = std::make_unique<RecordingCalendar>();
        m_calendar->install(true);
        Clock::set(todayAt("10:15:00"));
        m_main = m_fixture->open();
        Forms::unload("frmReminder");
    }
    void cleanup() {
        Clock::reset();
        m_main = nullptr;
        m_fixture.reset();
        m_calendar.reset();
    }

    // A reminder that falls due while a file dialog is open waits until it closes: the name being typed keeps the
    // keyboard, and the first tick after the dialog brings the reminder.
    void notOverAnOpenFileDialog() {
        remind(5001, kBakkerij, "Offerte kerstpakketten nabellen", kDay, "10:00", "10:30", todayAt("10:00:00"));
        QVERIFY(db().execute("INSERT INTO tblDocumentatieMap(Onderwerp,AdresID)VALUES('Offertes',?)", {kBakkerij}));
        frmAdres* card = m_fixture->openOn(kBakkerij, "Documenten");
        QVERIFY(card);
        QTreeWidgetItem* folder = part<QTreeWidget>(card, "lvDocMap")->topLevelItem(0);
        QTest::mouseClick(part<QTreeWidget>(card, "lvDocMap")->viewport(), Qt::LeftButton, {},
                          part<QTreeWidget>(card, "lvDocMap")->visualItemRect(folder).center());
        DialogSeam::setAutomatic(false);
        ShowSeam::clear();
        QString typed;
        bool reminderShown = true;
        bool dialogKept = false;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            // The user types once the name box has the keyboard.
            if (!dialog || !dialog->isVisible() || !name || !name->hasFocus())
                return;
            user.stop();
            QTest::keyClicks(name, "offerte-bakkerij");
            m_main->TimerCalendar_Timer(); // the poll's tick while the user types
            reminderShown = !ShowSeam::shown().isEmpty();
            dialogKept = QApplication::activeModalWidget() == dialog && name->hasFocus();
            typed = name->text();
            dialog->reject();
        });
        user.start(20);
        CardFixture::click(part<ZirbButton>(card, "cmdNewDocument"));
        DialogSeam::setAutomatic(true);
        QVERIFY(!reminderShown);
        QVERIFY(dialogKept);
        QCOMPARE(typed, QString("offerte-bakkerij"));
        Clock::set(todayAt("10:15:00").addSecs(KeyboardInUse::kTypingPauseSeconds)); // the user has stopped typing
        QCOMPARE(ticksUntilShown(1), 1);
    }

    // Nor while the user types, in the program's own modal mail window or in an action card: every key lands where
    // the user typed it, also those typed after the reminder fell due, and the first tick after a pause in the
    // typing brings the reminder.
    void notWhileTheUserTypes_data() {
        QTest::addColumn<bool>("mail");
        QTest::newRow("mail window") << true;
        QTest::newRow("action card") << false;
    }
    void notWhileTheUserTypes() {
        QFETCH(bool, mail);
        registerOfficeForms();
        remind(5001, kBakkerij, "Offerte kerstpakketten nabellen", kDay, "10:00", "10:30", todayAt("10:00:00"));
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        QVERIFY(card);
        const QString first = "Beste Petra, ";
        const QString rest = "tot donderdag.";
        // The reminder as the user meets it: a real modal window over the one typed in, which the user's further
        // keys reach when it has taken the keyboard; then it is closed.
        ShowSeam::setRecording(false);
        bool reminderShown = false;
        bool restTyped = false;
        QTimer reminderWatch;
        connect(&reminderWatch, &QTimer::timeout, this, [&] {
            QWidget* reminder = Forms::find("frmReminder");
            if (!reminder || !reminder->isVisible())
                return;
            reminderShown = true;
            if (!restTyped) {
                // Shown, it becomes the active window, as the desktop makes a new modal window.
                reminder->activateWindow();
                if (QTest::qWaitFor([reminder] { return QApplication::activeWindow() == reminder; })) {
                    restTyped = true;
                    QTest::keyClicks(QApplication::focusWidget(), rest);
                }
            }
            Forms::unload(reminder);
        });
        reminderWatch.start(10);
        const auto typeAsTheReminderFallsDue = [&] {
            QTest::keyClicks(QApplication::focusWidget(), first);
            m_main->TimerCalendar_Timer();
            if (!restTyped) {
                restTyped = true;
                QTest::keyClicks(QApplication::focusWidget(), rest);
            }
        };
        QString typed;
        if (mail) {
            QTimer user;
            connect(&user, &QTimer::timeout, this, [&] {
                auto* window = qobject_cast<frmMail*>(QApplication::activeModalWidget());
                if (!window || !window->isVisible())
                    return;
                user.stop();
                CardFixture::focusTo(part<QPlainTextEdit>(window, "txtMsg"));
                typeAsTheReminderFallsDue();
                typed = part<QPlainTextEdit>(window, "txtMsg")->toPlainText();
                window->close();
            });
            user.start(20);
            CardFixture::click(part<ZirbButton>(card, "cmdMail"));
        } else {
            frmActie* action = typingInAction(card, 5001);
            QVERIFY(action);
            typeAsTheReminderFallsDue();
            typed = part<QPlainTextEdit>(action, "Omschrijving")->toPlainText().right(first.size() + rest.size());
        }
        reminderWatch.stop();
        ShowSeam::setRecording(true);
        QCOMPARE(typed, first + rest);
        QVERIFY(!reminderShown);
        Clock::set(todayAt("10:15:00").addSecs(KeyboardInUse::kTypingPauseSeconds)); // a pause in the typing
        QCOMPARE(ticksUntilShown(1), 1);
    }

    // Nor over a message box: the box about a document that is gone keeps the keyboard until it is answered.
    void notOverAnOpenMessageBox() {
        remind(5001, kBakkerij, "Offerte kerstpakketten nabellen", kDay, "10:00", "10:30", todayAt("10:00:00"));
        QVERIFY(db().execute("INSERT INTO tblDocumentatieMap(Onderwerp,AdresID)VALUES('Offertes',?)", {kBakkerij}));
        QVERIFY(db().execute("INSERT INTO tblDocumenten(DocumentatiemapID,Documentnaam,Documentnummer,Documentdatum)"
                             "SELECT max(DocumentatiemapID),'/srv/kantoor/offertes/verdwenen.odt',1,"
                             "'2025-03-03 00:00:00' FROM tblDocumentatieMap"));
        frmAdres* card = m_fixture->openOn(kBakkerij, "Documenten");
        QVERIFY(card);
        for (QTreeWidget* list : {part<QTreeWidget>(card, "lvDocMap"), part<QTreeWidget>(card, "lvDocument")}) {
            QTRY_VERIFY(list->topLevelItemCount() > 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(0)).center());
        }
        ShowSeam::clear();
        MessageBoxSeam::setAutomatic(false);
        bool reminderShown = true;
        bool boxKept = false;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            user.stop();
            m_main->TimerCalendar_Timer(); // the poll's tick while the box waits for its answer
            reminderShown = !ShowSeam::shown().isEmpty();
            boxKept = QApplication::activeModalWidget() == box;
            box->buttons().first()->click();
        });
        user.start(20);
        CardFixture::click(part<ZirbButton>(card, "cmdOpenDocument"));
        MessageBoxSeam::setAutomatic(true);
        QVERIFY(!user.isActive());
        QVERIFY(!reminderShown);
        QVERIFY(boxKept);
        QCOMPARE(ticksUntilShown(1), 1);
    }

    // After a pause in the typing the reminder comes up, but aside: the keys the user types next still go into the
    // action card, and the reminder is there to turn to.
    void afterAPauseTheReminderComesUpAside() {
        remind(5001, kBakkerij, "Offerte kerstpakketten nabellen", kDay, "10:00", "10:30", todayAt("10:00:00"));
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        QVERIFY(card);
        frmActie* action = typingInAction(card, 5001);
        QVERIFY(action);
        QTest::keyClicks(QApplication::focusWidget(), " Petra,");
        Clock::set(todayAt("10:15:00").addSecs(KeyboardInUse::kTypingPauseSeconds)); // the user pauses

        ShowSeam::setRecording(false);
        QPointer<QWidget> reminder;
        bool typed = false;
        bool polling = false;
        QTimer user; // the user types on once the reminder is up, where the keyboard is
        connect(&user, &QTimer::timeout, this, [&] {
            // While the poll shows the window it lets no typed key through (the keys wait for it); typed here
            // they would go past that wait.
            if (polling)
                return;
            reminder = Forms::find("frmReminder");
            if (typed || !reminder || !reminder->isVisible() || !QApplication::activeWindow())
                return;
            typed = true;
            if (QWidget* keys = QApplication::focusWidget())
                QTest::keyClicks(keys, " bel donderdag.");
            // A modal reminder would hold this tick's call until it goes.
            if (QApplication::activeModalWidget() == reminder)
                Forms::unload(reminder);
        });
        user.start(10);
        polling = true;
        m_main->TimerCalendar_Timer();
        polling = false;
        QTRY_VERIFY(typed);
        user.stop();
        ShowSeam::setRecording(true);
        QCOMPARE(part<QPlainTextEdit>(action, "Omschrijving")->toPlainText(),
                 QString("Offerte kerstpakketten nabellen Petra, bel donderdag."));
        QVERIFY(reminder && reminder->isVisible());
        QCOMPARE(QApplication::activeWindow(), action);
        // Turned to, it is the reminder window as ever.
        auto* window = qobject_cast<frmReminder*>(reminder.data());
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QCOMPARE(CardRows::keys(part<ZirbFlexPager>(window, "ReminderZirbFlexPager")), QList<qint64>{5001});
        Forms::unload(window);
    }

    // A refused number is put right at once: after the box, the keys go to the box it refused, not to the window or
    // the main window behind it.
    void aRefusalGivesTheKeysBackToTheBox_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("a letter typed") << "letter";
        QTest::newRow("no minutes to wait") << "Uitstellen";
    }
    void aRefusalGivesTheKeysBackToTheBox() {
        QFETCH(QString, how);
        remind(5001, kBakkerij, "Offerte kerstpakketten nabellen", kDay, "10:00", "10:30", todayAt("10:00:00"));
        frmReminder* window = showReminders();
        QVERIFY(window);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        CardFixture::typeKeys(part<ZirbText>(window, "Minuten"), "0");
        {
            BoxAnswer ok({"OK"});
            if (how == "letter")
                QTest::keyClicks(part<ZirbText>(window, "Minuten")->txtInput(), "x");
            else
                CardFixture::click(part<ZirbButton>(window, "cmdPostpone"));
            QVERIFY(ok.done());
            QCOMPARE(ok.answered(),
                     QStringList{how == "letter" ? RefusalMessages::invalidCharacters(RefusalMessages::Rule::Number)
                                                 : g_sMsgUitstelMinuten});
        }
        QTRY_COMPARE(QApplication::focusWidget(), part<ZirbText>(window, "Minuten")->txtInput());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), "15");
        QCOMPARE(part<ZirbText>(window, "Minuten")->text(), QString("15"));
        const QPointer<frmReminder> guard(window);
        CardFixture::click(part<ZirbButton>(window, "cmdPostpone"));
        QTRY_VERIFY(!guard);
        QCOMPARE(MainControls::TimerCalendar(m_main)->Tag, QString("15"));
    }

    void dueFromItsMinuteOn_data() {
        QTest::addColumn<QString>("clock");
        QTest::addColumn<int>("listed");
        QTest::newRow("10:14:59") << "10:14:59" << 0;
        QTest::newRow("10:15:00") << "10:15:00" << 1;
        QTest::newRow("10:15:59") << "10:15:59" << 1;
    }
    void dueFromItsMinuteOn() {
        QFETCH(QString, clock);
        QFETCH(int, listed);
        remind(5001, kBakkerij, "Offerte kerstpakketten nabellen", kDay, "10:15", "10:45", todayAt("10:15:00"));
        Clock::set(todayAt(clock));
        frmReminder* window = showReminders();
        QVERIFY(window);
        QCOMPARE(part<ZirbFlexPager>(window, "ReminderZirbFlexPager")->recordCount(), listed);
        QCOMPARE(window->now(), "2025-03-10 " + clock.left(5) + ":00");
        Forms::unload(window);
    }

    void newestDateFirstThenEndTime() {
        remind(5001, kBakkerij, "Levering kantine bespreken", kDay, "10:00", "11:00", todayAt("09:00:00"));
        remind(5002, kJansen, "Petra terugbellen", kDay, "09:00", "09:30", todayAt("08:00:00"));
        remind(5003, kBakkerij, "Proefbestelling croissants", kDay.addDays(2), "08:00", "08:15", todayAt("07:00:00"));
        frmReminder* window = showReminders();
        QVERIFY(window);
        QCOMPARE(CardRows::keys(part<ZirbFlexPager>(window, "ReminderZirbFlexPager")),
                 (QList<qint64>{5003, 5002, 5001}));
        // The current row's start and subject stand above the list.
        QTRY_COMPARE(part<QLabel>(window, "lblBegintijd")->text(), QString("Begintijd: woensdag 12 maart 2025 08:00"));
        QCOMPARE(part<QPlainTextEdit>(window, "txtOnderwerp")->toPlainText(), QString("Proefbestelling croissants"));
        Forms::unload(window);
    }

    // Above the list stand the start and subject of the row the list stands on: from the first showing, also when
    // the window system does not make the window active, and after a dismiss that leaves the list on the same row
    // number. Nothing above the list is blank or from before.
    void theTopFollowsTheListsRow() {
        remind(5001, kBakkerij, "Levering kantine bespreken", kDay, "10:00", "11:00", todayAt("09:00:00"));
        remind(5002, kJansen, "Petra terugbellen", kDay, "09:00", "09:30", todayAt("08:00:00"));
        auto* window = qobject_cast<frmReminder*>(Forms::load("frmReminder"));
        QVERIFY(window);
        window->show();
        QTRY_COMPARE(part<QPlainTextEdit>(window, "txtOnderwerp")->toPlainText(), QString("Petra terugbellen"));
        QCOMPARE(part<QLabel>(window, "lblBegintijd")->text(), QString("Begintijd: maandag 10 maart 2025 09:00"));
        QVERIFY(saveScreenshot(window, "frmReminder_bovenaan.png"));
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        CardFixture::click(part<ZirbButton>(window, "cmdDeleteActie"));
        QTRY_COMPARE(part<QPlainTextEdit>(window, "txtOnderwerp")->toPlainText(),
                     QString("Levering kantine bespreken"));
        QCOMPARE(part<QLabel>(window, "lblBegintijd")->text(), QString("Begintijd: maandag 10 maart 2025 10:00"));
        // The subject lies right over the list.
        QVERIFY(part<ZirbFlexPager>(window, "ReminderZirbFlexPager")->y() -
                    part<QPlainTextEdit>(window, "txtOnderwerp")->geometry().bottom() <
                10);
        Forms::unload(window);
    }

    // When the main window's poll shows the window again: at the tick it names, or never while it stays open.
    void postponedOrClosed_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<int>("shownAtTick"); // 0: the window stays open
        QTest::addColumn<QString>("told");    // why it stays
        QTest::newRow("Uitstellen 5") << "cmdPostpone"
                                      << "5" << 5 << "";
        // No time to wait: the rule, not that the characters were wrong.
        QTest::newRow("Uitstellen 0") << "cmdPostpone"
                                      << "0" << 0 << g_sMsgUitstelMinuten.text();
        // An empty box says so first.
        QTest::newRow("Uitstellen leeg") << "cmdPostpone"
                                         << "" << 0 << "Dit vak is leeg. " + g_sMsgUitstelMinuten;
        QTest::newRow("Sluiten") << "cmdClose"
                                 << "5" << 1 << "";
    }
    void postponedOrClosed() {
        QFETCH(QString, button);
        QFETCH(QString, minutes);
        QFETCH(int, shownAtTick);
        QFETCH(QString, told);
        remind(5001, kBakkerij, "Offerte kerstpakketten nabellen", kDay, "10:00", "10:30", todayAt("10:00:00"));
        frmReminder* window = showReminders();
        QVERIFY(window);
        const QPointer<frmReminder> guard(window);
        part<ZirbText>(window, "Minuten")->setText(minutes);
        MessageBoxSeam::clear();
        CardFixture::click(window->findChild<ZirbButton*>(button));
        if (shownAtTick == 0) {
            // No minutes to wait: the user is told why the window stays.
            QCOMPARE(shownPrompts(), QStringList{told});
            QVERIFY(guard && guard->isVisible());
            QCOMPARE(ticksUntilShown(6), 0); // the poll waits while the window is loaded
            QCOMPARE(MainControls::TimerCalendar(m_main)->Tag, QString());
            Forms::unload(window);
            return;
        }
        QTRY_VERIFY(!guard);
        QVERIFY(MainControls::TimerCalendar(m_main)->isActive());
        QCOMPARE(MainControls::TimerCalendar(m_main)->interval(), 60000);
        QCOMPARE(ticksUntilShown(10), shownAtTick);
    }

    // Dismiss all clears what was listed; a reminder that fell due while the window stood open stays due.
    void dismissAllIsBoundedByTheListedMoment() {
        remind(5001, kBakkerij, "Offerte kerstpakketten nabellen", kDay, "10:00", "10:30", todayAt("10:00:00"));
        remind(5002, kJansen, "Petra terugbellen", kDay, "10:20", "10:40", todayAt("10:20:00"));
        frmReminder* window = showReminders();
        QVERIFY(window);
        QCOMPARE(CardRows::keys(part<ZirbFlexPager>(window, "ReminderZirbFlexPager")), QList<qint64>{5001});
        Clock::set(todayAt("10:30:00"));
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        CardFixture::click(part<ZirbButton>(window, "cmdDelAll"));
        QCOMPARE(shownPrompts(),
                 QStringList{"Alle herinneringen verwijderen?\n\n1 herinnering\nDe acties zelf blijven bewaard."});
        QCOMPARE(herinneren(5001), QString("Null"));
        QCOMPARE(herinneren(5002), QString("-1"));
        QCOMPARE(part<ZirbFlexPager>(window, "ReminderZirbFlexPager")->recordCount(), 0);
        Forms::unload(window);

        window = showReminders();
        QVERIFY(window);
        QCOMPARE(CardRows::keys(part<ZirbFlexPager>(window, "ReminderZirbFlexPager")), QList<qint64>{5002});
        Forms::unload(window);
    }

    // With the calendar mirrored only the appointments' reminders go; the actions and appointments stay.
    void dismissSwitchesOffTheReminderOnly_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("silenced");
        QTest::addColumn<QString>("left"); // the keys still due, as listed afterwards
        QTest::addColumn<QString>("question");
        QTest::newRow("Verwijderen") << "cmdDeleteActie" << QStringList{"cal-7"} << "5002"
                                     << "Herinnering verwijderen?\n\nOfferte kerstpakketten nabellen\nDe actie zelf "
                                        "blijft bewaard.";
        QTest::newRow("Alle verwijderen")
            << "cmdDelAll" << QStringList{"cal-7", "cal-8"} << ""
            << "Alle herinneringen verwijderen?\n\n3 herinneringen\nDe acties zelf blijven bewaard.";
    }
    void dismissSwitchesOffTheReminderOnly() {
        QFETCH(QString, button);
        QFETCH(QStringList, silenced);
        QFETCH(QString, left);
        QFETCH(QString, question);
        g_clsConfig->g_bSyncOutlook = true;
        g_clsConfig->g_bOutlookInstalled = true;
        remind(5001, kBakkerij, "Offerte kerstpakketten nabellen", kDay.addDays(1), "10:00", "10:30",
               todayAt("09:00:00"), "cal-7");
        remind(5002, kJansen, "Petra terugbellen", kDay, "09:00", "09:30", todayAt("09:00:00"), "cal-8");
        remind(5003, kJansen, "Verjaardag Petra voorbereiden", kDay, "08:00", "08:05", todayAt("08:00:00"));
        frmReminder* window = showReminders();
        QVERIFY(window);
        QCOMPARE(CardRows::keys(part<ZirbFlexPager>(window, "ReminderZirbFlexPager")),
                 (QList<qint64>{5001, 5003, 5002}));
        // The box as the user reads it, answered in its own loop.
        QCOMPARE(answerShownBox("Ja", "frmReminder_" + button + ".png",
                                [&] { CardFixture::click(window->findChild<ZirbButton*>(button)); }),
                 question);
        QStringList ids;
        for (const CalendarLink::Removal& r : m_calendar->removals) {
            ids << r.entryId;
            QVERIFY(r.reminderOnly);
            QVERIFY(!r.yearly);
        }
        ids.sort();
        QCOMPARE(ids, silenced);
        QCOMPARE(m_calendar->removals.at(0).start.isValid(), true);
        QCOMPARE(m_calendar->created, QStringList());
        QCOMPARE(CardRows::count(db(), "tblBijzondereDagen", "BijzondereDagenID IN (5001,5002,5003)"), 3);
        QCOMPARE(herinneren(5001), QString("Null"));
        QStringList listed;
        for (qint64 key : CardRows::keys(part<ZirbFlexPager>(window, "ReminderZirbFlexPager")))
            if (key != 5003)
                listed << QString::number(key);
        QCOMPARE(listed.join(','), left);
        Forms::unload(window);
    }

    // The reminders are every workstation's: a user who may not edit actions dismisses none of them, and is told
    // which right is missing before anything changes, here or in the calendar; so is a user whose right another
    // workstation takes away while the question is open, who answers it Ja.
    void aUserWithoutTheRightToEditDismissesNothing_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("notDone");
        QTest::addColumn<bool>("whileAsked");
        for (const bool whileAsked : {false, true}) {
            const QString when = whileAsked ? ", taken away while asked" : "";
            QTest::newRow(qPrintable("Verwijderen" + when)) << "cmdDeleteActie"
                                                            << "De herinnering is niet verwijderd." << whileAsked;
            QTest::newRow(qPrintable("Alle verwijderen" + when))
                << "cmdDelAll"
                << "De herinneringen zijn niet verwijderd." << whileAsked;
        }
    }
    void aUserWithoutTheRightToEditDismissesNothing() {
        QFETCH(QString, button);
        QFETCH(QString, notDone);
        QFETCH(bool, whileAsked);
        g_clsConfig->g_bSyncOutlook = true;
        g_clsConfig->g_bOutlookInstalled = true;
        remind(5001, CardFixture::kBakkerij, "Offerte kerstpakketten nabellen", kDay, "10:00", "10:30",
               todayAt("09:00:00"), "cal-7");
        remind(5002, CardFixture::kJansen, "Petra terugbellen", kDay, "09:00", "09:30", todayAt("09:00:00"));
        // In business use the rights are those the book holds at each step.
        g_clsConfig->ZakelijkGebruik = whileAsked;
        QVERIFY(logInWithRights(db(), "Piet", whileAsked, whileAsked, whileAsked));
        frmReminder* window = showReminders();
        QVERIFY(window);
        const QString refusal = notDone +
                                "\r\nU heeft niet het recht om gegevens te wijzigen (recht \"Bewerken\").\r\nEen "
                                "beheerder van het adresboek kan u rechten geven onder Instellingen, op de "
                                "pagina Gebruikers.";
        if (whileAsked) {
            BoxAnswer answer({"Ja", "OK"}, rightTakenAtTheBox(db().path(), "Bewerken", "Piet"));
            answer.closeUnexpected();
            CardFixture::click(window->findChild<ZirbButton*>(button));
            QTRY_VERIFY(answer.done());
            QCOMPARE(answer.unexpected(), QStringList());
            QCOMPARE(answer.answered().last(), refusal);
        } else {
            QCOMPARE(answerShownBox("OK", "frmReminder_geen_recht.png",
                                    [&] { CardFixture::click(window->findChild<ZirbButton*>(button)); }),
                     refusal);
        }
        QCOMPARE(herinneren(5001), QString("-1"));
        QCOMPARE(herinneren(5002), QString("-1"));
        QVERIFY(m_calendar->removals.isEmpty());
        QCOMPARE(part<ZirbFlexPager>(window, "ReminderZirbFlexPager")->recordCount(), 2);
        QVERIFY(window->isVisible());
        Forms::unload(window);
    }

    // A reminder whose action cannot be opened opens nothing and says why; the window stays.
    void openSaysWhyWhenItCannot_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("why");
        QTest::newRow("address filtered out") << "filtered" << g_sMsgActieAdresNietInLijst.text();
        QTest::newRow("address deleted") << "deleted" << g_sMsgActieAdresVerwijderd.text();
        QTest::newRow("no address") << "no address" << g_sMsgActieZonderAdres.text();
    }
    void openSaysWhyWhenItCannot() {
        QFETCH(QString, how);
        QFETCH(QString, why);
        remind(5001, kJansen, "Petra terugbellen", kDay, "09:00", "09:30", todayAt("09:00:00"));
        if (how == "filtered") {
            // Not Jansen, Petra.
            FilterRules::addRule(MainControls::lvFilter(m_main), "Adresnaam bevat: m",
                                 {AddressListQuery::FilterRule::Test::Contains, "Adresnaam", AdoType::VarWChar, "m"});
            m_main->LoadGridResult();
        } else if (how == "deleted") {
            QVERIFY(db().execute("DELETE FROM tblAdres WHERE AdresID=?", {kJansen}));
            m_main->LoadGridResult();
        } else {
            QVERIFY(db().execute("UPDATE tblBijzondereDagen SET AdresID=Null WHERE BijzondereDagenID=5001"));
        }
        frmReminder* window = showReminders();
        QVERIFY(window);
        MessageBoxSeam::clear();
        CardFixture::click(part<ZirbButton>(window, "cmdOpenActie"));
        QVERIFY(Forms::find("frmReminder"));
        QVERIFY(!Forms::find("frmActie"));
        QVERIFY(!MainControls::TimerRowChange(m_main)->isActive());
        QCOMPARE(shownPrompts(), QStringList{why});
        Forms::unload(window);
    }

    // A reminder of another address than the card shows: that address comes into the card, on its actions, before
    // the action card opens, so that a save keeps the action with its own address.
    void openBringsTheActionsAddressIntoTheCard_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Open") << false;
        QTest::newRow("double click") << true;
    }
    void openBringsTheActionsAddressIntoTheCard() {
        QFETCH(bool, doubleClick);
        remind(5001, kJansen, "Petra terugbellen", kDay, "09:00", "09:30", todayAt("09:00:00"));
        frmAdres* card = m_fixture->openRow(kBakkerij);
        QVERIFY(card);
        frmReminder* window = showReminders();
        QVERIFY(window);
        const QPointer<frmReminder> guard(window);
        if (doubleClick)
            emit part<ZirbFlexPager>(window, "ReminderZirbFlexPager")->DblClick();
        else
            CardFixture::click(part<ZirbButton>(window, "cmdOpenActie"));
        QTRY_VERIFY(!guard);
        auto* actie = qobject_cast<frmActie*>(Forms::find("frmActie"));
        QVERIFY(CardFixture::loaded(actie));
        QVERIFY(CardFixture::loaded(card));
        QCOMPARE(card->navigator()->currentKey<qint64>(), qint64(kJansen));
        QCOMPARE(part<TabStrip>(card, "tabAdres")->selectedKey(), QString("Acties"));
        QVERIFY(!MainControls::TimerRowChange(m_main)->isActive());
        QCOMPARE(part<QPlainTextEdit>(actie, "Omschrijving")->toPlainText(), QString("Petra terugbellen"));
        QVERIFY(actie->isVisible());

        CardFixture::focusTo(part<QPlainTextEdit>(actie, "Omschrijving"));
        part<QPlainTextEdit>(actie, "Omschrijving")->setPlainText("Petra terugbellen over de offerte");
        const QPointer<frmActie> actieGuard(actie);
        CardFixture::click(part<ZirbButton>(actie, "cmdSave"));
        QTRY_VERIFY(!actieGuard);
        QCOMPARE(db().scalar("SELECT AdresID FROM tblBijzondereDagen WHERE BijzondereDagenID=5001").toLong(), kJansen);
    }
};

QUORVEL_TEST_MAIN(TestReminderWindow)
#include "tst_reminderwindow.moc"
