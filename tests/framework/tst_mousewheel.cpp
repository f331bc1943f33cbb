/*
 * Tests mdlMouse, which turns mouse-wheel turns over a hooked window into Up and Down key presses
 * for the widget with the focus. turn() delivers a wheel event as the window system would, so that
 * it travels to the parent widgets until one takes it. The tests cover a list view, a paged grid
 * that turns its page at the last row, text boxes that keep their own scrolling, and the summing
 * of small wheel steps. They also cover hooking and unhooking several windows, twice, or never.
 * Each test that hooks a window unhooks it again at its end.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/support/HostWindow.h"
#include "controls/support/PagerFixture.h"
#include "framework/mdlMouse.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "shared/GridQueryForTests.h"
#include "shared/LoadedList.h"
#include "shared/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest/qtestspontaneevent.h>
#endif

namespace {
// Turns the wheel over a widget as the window system delivers it: spontaneous, passed on to the parents
// while nobody takes it.
void turn(QWidget* target, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
          Qt::ScrollPhase phase = Qt::NoScrollPhase) {
    // Each event gets a larger timestamp than the one before, so no two turns look like the same
    // event.
    static quint64 timestamp = 0;
    const QPointF local = QRectF(target->rect()).center();
    // No pixel delta is given: angle holds the wheel's angle delta, and no button is held.
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), angle, Qt::NoButton, modifiers, phase, false);
    event.setTimestamp(++timestamp);
    // Marking the event as coming from the window system makes Qt pass it on to the parents when a
    // widget ignores it, as a real wheel would.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
    // The key presses the hook makes are posted, so they are handled here before the caller checks
    // the result.
    QCoreApplication::processEvents(); // the keys are posted
}
void turn(QWidget* target, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A vertical turn only; -120 is one notch towards the user and 120 one notch away.
    turn(target, QPoint(0, delta), modifiers);
}

// A window with a list view of contacts.
struct ListWindow {
    QWidget window;
    // Owned by window through the parent pointer, so it goes when the struct goes.
    QTreeWidget* list = new QTreeWidget(&window);

    ListWindow() {
        window.resize(400, 300);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        list->setHeaderLabels({"Naam", "Plaats"});
        const QStringList places = {"Utrecht", "Zwolle", "Delft", "Leiden", "Breda"};
        // 60 rows named "Contact 00" to "Contact 59", the places repeating every five rows, so the
        // list is taller than the window and can scroll.
        for (int i = 0; i < 60; ++i)
            new QTreeWidgetItem(list, {QString("Contact %1").arg(i, 2, 10, QChar('0')), places.at(i % 5)});
    }
    // Centring the current row makes the list scroll and leaves room above and below it, so one
    // key press moves the row without scrolling the view.
    bool showWithRow(int row) {
        const bool active = showActive(&window);
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(row));
        list->scrollToItem(list->currentItem(), QAbstractItemView::PositionAtCenter);
        return active;
    }
    int row() const { return list->indexOfTopLevelItem(list->currentItem()); }
};

// A focus widget that counts the keys it gets.
class KeyCounter : public QWidget {
public:
    // Strong focus lets setFocus() give it the keys, which keyPressEvent records by key code
    // without passing them on.
    KeyCounter() { setFocusPolicy(Qt::StrongFocus); }
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
};
} // namespace

// The wheel as Up and Down keys on hooked windows.
class TestMouseWheel : public QObject {
    Q_OBJECT

    // 25 records in pages of 10 on a hooked window, the focus in the grid on the given record of page 1;
    // null when the grid did not get there.
    static FlexGrid* hookedGridAt(PagerFixture& f, int record) {
        // With pages of 10, record 10 is the last row of page 1; pressing Down record-1 times from
        // record 1 gets there, so record 10 takes nine presses.
        f.makeNumbered(25);
        loadList(f.pager, gridQuery("SELECT ID, Naam, Plaats FROM t ORDER BY ID", "ID"));
        mdlMouse::Hook(&f.host);
        FlexGrid* grid = f.pager->grid();
        grid->setFocus();
        for (int i = 1; i < record; ++i)
            QTest::keyClick(grid, Qt::Key_Down);
        // recordIndex is text, so the record number is compared as a string.
        return f.pager->recordIndex() == QString::number(record) ? grid : nullptr;
    }

private slots:
    void listMovesOneRowPerTurn_data() {
        QTest::addColumn<int>("delta");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("step");
        // Towards the user (negative) is Down and moves one row on; away from the user is Up.
        QTest::newRow("towards the user") << -120 << Qt::KeyboardModifiers() << 1;
        QTest::newRow("away from the user") << 120 << Qt::KeyboardModifiers() << -1;
        // A zero turn outside a scroll phase still counts as Down, and 240, two notches at once,
        // still gives only one key.
        QTest::newRow("no turn counts as down") << 0 << Qt::KeyboardModifiers() << 1;
        QTest::newRow("two notches at once") << 240 << Qt::KeyboardModifiers() << -1;
        QTest::newRow("with Shift") << -120 << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1;
    }

    void listMovesOneRowPerTurn() {
        QFETCH(int, delta);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, step);
        ListWindow w;
        mdlMouse::Hook(&w.window);
        QVERIFY(w.showWithRow(30));
        const int scrolled = w.list->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        turn(w.list->viewport(), delta, modifiers);
        QCOMPARE(w.row(), 30 + step);
        // The wheel's own scrolling is kept from the list; the view stays still because the new
        // row is near the centre.
        QCOMPARE(w.list->verticalScrollBar()->value(), scrolled); // the key alone moved it
        mdlMouse::UnHook(&w.window);
    }

    // Runs the same rows as the list test against the paged grid.
    void pagedGridMovesOneRowPerTurn_data() { listMovesOneRowPerTurn_data(); }

    void pagedGridMovesOneRowPerTurn() {
        QFETCH(int, delta);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, step);
        PagerFixture f(10);
        FlexGrid* grid = hookedGridAt(f, 5);
        QVERIFY(grid);
        turn(grid->viewport(), delta, modifiers);
        QCOMPARE(f.pager->recordIndex(), QString::number(5 + step));
        mdlMouse::UnHook(&f.host);
    }

    void pagedGridTurnsItsPageAtTheLastRow() {
        PagerFixture f(10);
        FlexGrid* grid = hookedGridAt(f, 10);
        QVERIFY(grid);
        turn(grid->viewport(), -120);
        // Down at the last row of page 1 opens page 2 at record 11; Up at its first row goes back
        // to record 10 on page 1.
        QCOMPARE(f.pager->keySet()->absolutePage(), 2);
        QCOMPARE(f.pager->recordIndex(), QString("11"));
        turn(grid->viewport(), 120);
        QCOMPARE(f.pager->keySet()->absolutePage(), 1);
        QCOMPARE(f.pager->recordIndex(), QString("10"));
        mdlMouse::UnHook(&f.host);
    }

    void textBoxStillScrollsWhileTheFocusIsInABox() {
        QWidget window;
        window.resize(400, 300);
        auto* layout = new QVBoxLayout(&window);
        auto* box = new QLineEdit("Dorpsstraat 12");
        auto* notes = new QPlainTextEdit;
        layout->addWidget(box);
        layout->addWidget(notes);
        QStringList lines;
        for (int i = 1; i <= 200; ++i)
            lines << QString("Gesprek %1: offerte besproken met mevrouw De Graaf.").arg(i);
        notes->setPlainText(lines.join('\n'));
        mdlMouse::Hook(&window);
        QVERIFY(showActive(&window));
        // The focus is in the one-line box, yet the wheel over the notes scrolls them and sends no
        // key to the box, whose text stays as it was.
        box->setFocus();
        turn(notes->viewport(), -120);
        QVERIFY(notes->verticalScrollBar()->value() > 0);
        QCOMPARE(box->text(), QString("Dorpsstraat 12"));
        mdlMouse::UnHook(&window);
    }

    void oneKeyPerTurnWhateverPassesItOn() {
        QWidget window;
        window.resize(300, 300);
        auto* counter = new KeyCounter;
        auto* label = new QLabel("Klantnummer");
        auto* notes = new QPlainTextEdit(QString("regel\n").repeated(100));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(counter);
        layout->addWidget(label);
        layout->addWidget(notes);
        mdlMouse::Hook(&window);
        QVERIFY(showActive(&window));
        counter->setFocus();
        // A label ignores the wheel, so the event goes up to the hooked window, which sends one
        // Down to the focus widget.
        turn(label, -120); // passed on from the label to the window
        QCOMPARE(counter->keys, QList<int>{Qt::Key_Down});
        // The text box passes the turn on to its scroll bar; still only one key reaches the
        // counter.
        turn(notes->viewport(), 120); // the text box hands it to its scroll bar
        QCOMPARE(counter->keys, (QList<int>{Qt::Key_Down, Qt::Key_Up}));
        mdlMouse::UnHook(&window);
    }

    void smallStepsAddUpAndOtherGesturesPressNothing() {
        ListWindow w;
        mdlMouse::Hook(&w.window);
        QVERIFY(w.showWithRow(10));
        QWidget* viewport = w.list->viewport();
        // Three steps of -40 add up to one notch of -120, which moves one row, 10 to 11.
        for (int i = 0; i < 3; ++i)
            turn(viewport, QPoint(0, -40));
        QCOMPARE(w.row(), 11);
        turn(viewport, QPoint(0, -40));
        // A turn the other way drops the -40 already counted; the two steps of 60 then make 120
        // and one Up, back to row 10.
        turn(viewport, QPoint(0, 60)); // turned back: counting starts again
        turn(viewport, QPoint(0, 60));
        QCOMPARE(w.row(), 10);
        // A sideways turn and zero-delta begin and end phases press no key; a zero turn outside a
        // phase did count as Down.
        turn(viewport, QPoint(120, 0)); // sideways
        turn(viewport, QPoint(0, 0), Qt::NoModifier, Qt::ScrollBegin);
        turn(viewport, QPoint(0, 0), Qt::NoModifier, Qt::ScrollEnd);
        QCOMPARE(w.row(), 10);
        // Inside a scroll phase, a full update notch still counts as Down.
        turn(viewport, QPoint(0, -120), Qt::NoModifier, Qt::ScrollUpdate);
        QCOMPARE(w.row(), 11);
        mdlMouse::UnHook(&w.window);
    }

    void unhookingOneWindowLeavesTheOther() {
        ListWindow main, second;
        mdlMouse::Hook(&main.window);
        mdlMouse::Hook(&second.window);
        mdlMouse::UnHook(&second.window);
        // Unhooking second leaves main hooked: the wheel moves main's row but not second's.
        QVERIFY(second.showWithRow(3));
        turn(second.list->viewport(), -120);
        QCOMPARE(second.row(), 3);
        QVERIFY(main.showWithRow(3));
        turn(main.list->viewport(), -120);
        QCOMPARE(main.row(), 4);
        mdlMouse::UnHook(&main.window);
    }

    void hookTwiceAndUnhookOfAnUnhookedWindow() {
        ListWindow w;
        QWidget never;
        // Hooking is allowed here; a second Hook of the same window adds no second entry, and
        // unhooking a window never hooked changes nothing.
        QVERIFY(mdlMouse::HookAllowed());
        mdlMouse::Hook(&w.window);
        mdlMouse::Hook(&w.window);
        mdlMouse::UnHook(&never);
        QVERIFY(w.showWithRow(3));
        turn(w.list->viewport(), -120);
        QCOMPARE(w.row(), 4);
        mdlMouse::UnHook(&w.window); // one entry, so one unhook ends it
        turn(w.list->viewport(), -120);
        // After the one unhook the wheel moves the row no more.
        QCOMPARE(w.row(), 4);
    }
};

QUORVEL_TEST_MAIN(TestMouseWheel)
#include "tst_mousewheel.moc"
