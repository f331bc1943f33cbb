/*
 * Tests clsSubclasser, which watches one window's events and emits EventReceived with a
 * process_event flag the handler can clear to keep the event from reaching the window. KeyWindow
 * records the keys it really receives, and KeyWatch counts the key presses that are reported and
 * clears the flag for F5. The tests cover swallowing a key, moving the watch to another window,
 * deleting the watched window, calling UnSubclass twice, a second subclasser taking the window
 * over, and the subclasser being destroyed.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "framework/clsSubclasser.h"
#include "shared/TestMain.h"

#include <QKeyEvent>
#include <QTest>
#endif

namespace {
// A window that notes the keys it handles itself.
class KeyWindow : public QWidget {
public:
    // Holds the keys in the order keyPressEvent received them, so a key held back by the
    // subclasser never appears here.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
};

// Counts the key presses a subclasser reports and swallows F5.
struct KeyWatch {
    int seen = 0;
    explicit KeyWatch(clsSubclasser& subclasser) {
        // process_event is passed by reference; setting it to false is how the handler keeps the
        // event from the window. Events other than key presses return early and are not counted.
        QObject::connect(&subclasser, &clsSubclasser::EventReceived, [this](QEvent* event, bool& process_event) {
            if (event->type() != QEvent::KeyPress)
                return;
            ++seen;
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5)
                process_event = false;
        });
    }
};
} // namespace

// Watching a window's events, swallowing some, and ending the watch.
class TestSubclasser : public QObject {
    Q_OBJECT

private slots:
    // Both keys are reported, so seen is 2, but only A reaches the window because F5 is swallowed.
    void swallowedKeyNeverReachesTheWindow() {
        KeyWindow window;
        clsSubclasser subclasser;
        KeyWatch watch(subclasser);
        subclasser.Subclass(&window);
        QTest::keyClick(&window, Qt::Key_F5);
        QTest::keyClick(&window, Qt::Key_A);
        QCOMPARE(watch.seen, 2);
        QCOMPARE(window.keys, QList<int>{Qt::Key_A});
    }

    // Subclassing a second window ends the watch on the first, so F5 on the first window is not
    // reported and arrives there unchanged.
    void secondWindowFreesTheFirst() {
        KeyWindow first, second;
        clsSubclasser subclasser;
        KeyWatch watch(subclasser);
        subclasser.Subclass(&first);
        subclasser.Subclass(&second);
        QCOMPARE(subclasser.hwnd(), &second);
        QTest::keyClick(&first, Qt::Key_F5);
        QCOMPARE(watch.seen, 0);
        QCOMPARE(first.keys, QList<int>{Qt::Key_F5});
        QTest::keyClick(&second, Qt::Key_F5);
        QCOMPARE(watch.seen, 1);
        QVERIFY(second.keys.isEmpty());
    }

    // Deleting the watched window sets hwnd to nullptr; the UnSubclass that follows does no harm,
    // and the subclasser can then watch a new window.
    void destroyedWindowLeavesItIdle() {
        clsSubclasser subclasser;
        KeyWatch watch(subclasser);
        auto* window = new KeyWindow;
        subclasser.Subclass(window);
        delete window;
        QCOMPARE(subclasser.hwnd(), nullptr);
        subclasser.UnSubclass();
        KeyWindow next;
        subclasser.Subclass(&next);
        QTest::keyClick(&next, Qt::Key_F5);
        QCOMPARE(watch.seen, 1);
        QVERIFY(next.keys.isEmpty());
    }

    // After the second UnSubclass nothing is watched any more: F5 goes uncounted and reaches the
    // window.
    void secondUnSubclassDoesNothing() {
        KeyWindow window;
        clsSubclasser subclasser;
        KeyWatch watch(subclasser);
        subclasser.Subclass(&window);
        subclasser.UnSubclass();
        subclasser.UnSubclass();
        QCOMPARE(subclasser.hwnd(), nullptr);
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(watch.seen, 0);
        QCOMPARE(window.keys, QList<int>{Qt::Key_F5});
    }

    // When a second subclasser takes the same window, the first one's hwnd becomes nullptr and
    // only the second reports events.
    void anotherSubclasserTakesTheWindowOver() {
        KeyWindow window;
        clsSubclasser first, second;
        KeyWatch firstWatch(first), secondWatch(second);
        first.Subclass(&window);
        second.Subclass(&window);
        QCOMPARE(first.hwnd(), nullptr);
        QTest::keyClick(&window, Qt::Key_A);
        QCOMPARE(firstWatch.seen, 0);
        QCOMPARE(secondWatch.seen, 1);
        // The first one's release leaves the new watch alone.
        first.UnSubclass();
        // F5 is still counted and swallowed by the second watch, so the window's keys stay at A
        // alone.
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(secondWatch.seen, 2);
        QCOMPARE(window.keys, QList<int>{Qt::Key_A});
    }

    // When the subclasser goes out of scope at the end of the block, its watch ends, and F5
    // afterwards reaches the window.
    void releasedSubclasserEndsTheWatch() {
        KeyWindow window;
        {
            clsSubclasser subclasser;
            KeyWatch watch(subclasser);
            subclasser.Subclass(&window);
        }
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(window.keys, QList<int>{Qt::Key_F5});
    }
};

QUORVEL_TEST_MAIN(TestSubclasser)
#include "tst_subclasser.moc"
