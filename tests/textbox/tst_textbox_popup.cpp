/*
 * Tests the date pop-up that a double-click opens over a date text box. The tests cover which
 * boxes open it, where and on which date it opens, and how a click, Enter or Escape writes or
 * keeps the text. They also cover how moving the pointer away closes it as a cancel. Each test
 * builds a TextboxHost with boxes, shows it and calls doubleClickWithPopup, which runs the test's
 * checks from inside the pop-up while it is open. The box and the pop-up share the date and cancel
 * flag in mdlFuncties, so init resets both before every test function.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "shared/TestMain.h"
#include "textbox/ZirbText.h"
#include "textbox/frmDate.h"
#include "textbox/mdlFuncties.h"
#include "textbox/support/TextboxHost.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#endif

using namespace ZirbTextbox;

namespace {
// Double-clicks the box with the pointer over it, and runs `inside` once the pop-up's own event loop turns;
// `inside` must end with the pop-up closed. True when a pop-up opened.
bool doubleClickWithPopup(ZirbText* box, const std::function<void(frmDate*)>& inside = {}) {
    // Stays false when the timer finds no visible pop-up, as for a box that opens none.
    bool opened = false;
    // The pointer goes to the same point the double-click hits; the pop-up opens with its corner
    // on the box's corner, so the pointer starts inside it, and pointerWatch shows that a pointer
    // outside closes it.
    QCursor::setPos(box->mapToGlobal(QPoint(5, 5)));
    // The zero-delay timer is queued before the double-click because the double-click does not
    // return while the modal pop-up is open; the timer fires from the pop-up's own event loop.
    QTimer::singleShot(0, box, [&] {
        // Null when no pop-up is loaded.
        frmDate* form = frmDate::loaded();
        opened = form && form->isVisible();
        // `inside` runs only when a pop-up opened, so it may take `form` as not null.
        if (opened && inside)
            inside(form);
        // A pop-up left open by a failing check ends here rather than holding the test.
        if (frmDate::loaded() && frmDate::loaded()->isVisible())
            frmDate::loaded()->reject();
    });
    // The double-click goes to the box's inner text widget TXT(), not to the box itself.
    QTest::mouseDClick(box->TXT(), Qt::LeftButton, {}, QPoint(5, 5));
    // When no pop-up opens, mouseDClick returns at once and the queued timer runs only here;
    // without this line `opened` would be read before the check set it.
    QCoreApplication::processEvents();
    return opened;
}

// The calendar's cell of a day in the month it shows.
QRect dayCell(QCalendarWidget* calendar, int day) {
    // The day grid is the calendar's QTableView child; its model holds the shown day numbers,
    // including the tail of the month before and the head of the month after.
    auto* view = calendar->findChild<QTableView*>();
    QAbstractItemModel* model = view->model();
    // inMonth turns true at the first cell showing 1, so a matching number from the month before
    // is skipped. For May 2006 and day 30, a leading April 30 comes before May 1 and is passed
    // over, and May 30 is returned before June's cells are reached.
    bool inMonth = false;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const int shown = model->index(row, column).data().toInt();
            inMonth = inMonth || shown == 1;
            if (inMonth && shown == day)
                return view->visualRect(model->index(row, column));
        }
    // An empty rect when the shown month has no such day, such as 31 in a 30-day month.
    return QRect();
}
} // namespace

class TestTextboxPopup : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function; the fixed date lets a test that checks g_dDate see only its
    // own write.
    void init() {
        mdlFuncties::g_dDate = QDate(1899, 12, 30);
        mdlFuncties::g_bCancel = false;
    }

    // Kind numbers as the row names give them: 0, 1 and 3 never open a pop-up, and 2 opens one
    // only when the box is not locked.
    void opensOnlyOnUnlockedDateBoxes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("opens");
        QTest::newRow("standard") << 0 << false << false;
        QTest::newRow("numbers") << 1 << false << false;
        QTest::newRow("currency") << 3 << false << false;
        QTest::newRow("locked date") << 2 << true << false;
        QTest::newRow("date") << 2 << false << true;
    }

    void opensOnlyOnUnlockedDateBoxes() {
        QFETCH(int, kind);
        QFETCH(bool, locked);
        TextboxHost host;
        ZirbText* box = host.addBox(kind, "12-03-2005");
        box->setLocked(locked);
        QVERIFY(host.showActive());
        // The Escape in `inside` closes the pop-up, as the helper requires; for rows that open
        // nothing it never runs.
        QTEST(doubleClickWithPopup(box, [](frmDate* form) { QTest::keyClick(form->DatePK1(), Qt::Key_Escape); }),
              "opens");
        QCOMPARE(host.eventsNamed("DblClick").size(), 1); // raised first, whether a pop-up opens or not
        QVERIFY(!frmDate::loaded());                      // unloaded at each close
    }

    // An empty box and one showing the template both open on today's date, and a date before the
    // calendar's range shows its earliest date.
    void opensOverTheBoxOnItsDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("shown");
        QTest::newRow("empty") << "" << QDate::currentDate();
        QTest::newRow("the template") << ZirbText::DateTemplate << QDate::currentDate();
        QTest::newRow("a date") << "12-03-2005" << QDate(2005, 3, 12);
        QTest::newRow("older than the calendar") << "01-01-1700" << frmDate::earliestDate();
    }

    void opensOverTheBoxOnItsDate() {
        QFETCH(QString, text);
        TextboxHost host;
        ZirbText* box = host.addBox(Date);
        box->setText(text);
        QVERIFY(host.showActive());
        QDate shown;
        QPoint corner;
        QSize size;
        Qt::WindowFlags flags;
        bool modal = false;
        // Everything is read inside the pop-up, because it is closed and unloaded by the time the
        // helper returns.
        QVERIFY(doubleClickWithPopup(box, [&](frmDate* form) {
            shown = form->DatePK1()->selectedDate();
            corner = form->pos();
            size = form->size();
            flags = form->windowFlags();
            modal = form->isModal();
            QTest::keyClick(form->DatePK1(), Qt::Key_Escape);
        }));
        QTEST(shown, "shown");
        // The pop-up's top-left corner lies on the box's top-left corner in screen coordinates.
        QCOMPARE(corner, box->mapToGlobal(QPoint(0, 0)));
        // The pop-up is as large as its calendar; load(nullptr) loads a new form only to read that
        // size, and the unload after it leaves none loaded for the next test.
        QCOMPARE(size, frmDate::load(nullptr)->DatePK1()->size());
        frmDate::unload();
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool); // no task-bar entry
        QVERIFY(modal);
    }

    // From 01-05-2006, clicking day 7 writes 07-05-2006 (day-month-year), raises DatePicked once
    // and stores the date without a cancel.
    void clickOnADayWritesIt() {
        TextboxHost host;
        ZirbText* box = host.addBox(Date, "01-05-2006");
        QVERIFY(host.showActive());
        QVERIFY(doubleClickWithPopup(box, [](frmDate* form) {
            // Clicks go to the table's viewport, whose coordinates visualRect gives.
            QWidget* days = form->DatePK1()->findChild<QTableView*>()->viewport();
            // The click itself must close the pop-up; if it did not, the helper would reject it
            // and the text would stay 01-05-2006.
            QTest::mouseClick(days, Qt::LeftButton, {}, dayCell(form->DatePK1(), 7).center());
        }));
        QCOMPARE(box->text(), QString("07-05-2006"));
        QCOMPARE(host.eventsNamed("DatePicked").size(), 1);
        QCOMPARE(mdlFuncties::g_dDate, QDate(2006, 5, 7));
        QVERIFY(!mdlFuncties::g_bCancel);
    }

    // Right moves the selection from 12-03-2005 to 13-03-2005. Return writes that date and raises
    // DatePicked, while Escape keeps the old text, raises nothing and sets g_bCancel.
    void keys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("picked");
        QTest::addColumn<bool>("cancelled");
        // Keys other than Enter and Escape move through the calendar.
        QTest::newRow("Enter") << QList<int>{Qt::Key_Right, Qt::Key_Return} << "13-03-2005" << 1 << false;
        QTest::newRow("Escape") << QList<int>{Qt::Key_Right, Qt::Key_Escape} << "12-03-2005" << 0 << true;
    }

    void keys() {
        QFETCH(QList<int>, keys);
        TextboxHost host;
        ZirbText* box = host.addBox(Date, "12-03-2005");
        QVERIFY(host.showActive());
        QVERIFY(doubleClickWithPopup(box, [&](frmDate* form) {
            // Keys go to the day table, which moves the selection and passes Enter and Escape on.
            QWidget* days = form->DatePK1()->findChild<QTableView*>();
            for (int key : keys)
                QTest::keyClick(days, Qt::Key(key));
        }));
        QTEST(box->text(), "text");
        QTEST(int(host.eventsNamed("DatePicked").size()), "picked");
        QTEST(mdlFuncties::g_bCancel, "cancelled");
    }

    // Points just outside the left, right or top close the pop-up, but below it the row names and
    // results show an allowance of about half its height. For a window 200 high at y 100, 1.45
    // lands at y 390, 90 below the bottom edge, and stays open; 1.6 lands at y 420, 120 below, and
    // closes.
    void pointerWatch_data() {
        QTest::addColumn<QPointF>("where"); // in window sizes from the top-left corner
        QTest::addColumn<bool>("closes");
        QTest::newRow("out to the left") << QPointF(-0.05, 0.5) << true;
        QTest::newRow("out to the right") << QPointF(1.05, 0.5) << true;
        QTest::newRow("out above") << QPointF(0.5, -0.05) << true;
        QTest::newRow("down by half the height") << QPointF(0.5, 1.45) << false;
        QTest::newRow("further down") << QPointF(0.5, 1.6) << true;
    }

    void pointerWatch() {
        QFETCH(QPointF, where);
        QFETCH(bool, closes);
        TextboxHost host;
        ZirbText* box = host.addBox(Date, "12-03-2005");
        QVERIFY(host.showActive());
        bool closed = false;
        int ticks = 0;
        QVERIFY(doubleClickWithPopup(box, [&](frmDate* form) {
            // Counts the ticks of the pop-up's Timer1, on which the pointer's position is checked.
            connect(form->Timer1(), &QTimer::timeout, form, [&ticks] { ++ticks; });
            const QRect r = form->geometry();
            // Turns the fractions into a screen point, e.g. 1.05 of a width of 200 is 210 pixels
            // right of the left edge.
            QCursor::setPos(r.topLeft() + QPoint(qRound(where.x() * r.width()), qRound(where.y() * r.height())));
            // Three ticks pass while the window is open, or it closed at the first.
            QTRY_VERIFY(ticks >= 3 || !form->isVisible());
            closed = !form->isVisible();
            // A pop-up still open after three ticks is closed with Escape, as the helper requires.
            if (!closed)
                QTest::keyClick(form->DatePK1(), Qt::Key_Escape);
        }));
        QCOMPARE(closed, closes);
        if (closes)
            QCOMPARE(ticks, 1); // within a tick
        // Closing by the pointer is a cancel: the text stays and nothing is raised.
        QCOMPARE(box->text(), QString("12-03-2005"));
        QVERIFY(host.eventsNamed("DatePicked").isEmpty());
    }

    // Entering the first box puts its date in the shared g_dDate; closing the second box's pop-up
    // by the pointer must not write that date into the second box.
    void pointerCloseKeepsAnotherBoxsDateOut() {
        TextboxHost host;
        ZirbText* first = host.addBox(Date, "01-01-2001");
        ZirbText* second = host.addBox(Date);
        QVERIFY(host.showActive());
        TextboxHost::enter(first); // the shared date is now this box's
        QCOMPARE(mdlFuncties::g_dDate, QDate(2001, 1, 1));
        QVERIFY(doubleClickWithPopup(second, [](frmDate* form) {
            // Twenty pixels up and left of the pop-up's corner is outside it.
            QCursor::setPos(form->geometry().topLeft() - QPoint(20, 20));
            QTRY_VERIFY(!form->isVisible());
        }));
        // The empty date box still shows the template, not the first box's 01-01-2001.
        QCOMPARE(second->text(), ZirbText::DateTemplate);
        QVERIFY(host.eventsNamed("DatePicked").isEmpty());
        QVERIFY(mdlFuncties::g_bCancel);
    }
};

QUORVEL_TEST_MAIN(TestTextboxPopup)
#include "tst_textbox_popup.moc"
