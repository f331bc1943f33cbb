/*
 * Tests reading and writing saved window placements, keeping a frame on the primary screen, and
 * the Enabled behaviour of VbTimer. A placement is text of four |-separated numbers, and any text
 * that fromText accepts must write back through text() as the same four whole numbers. The screen
 * rows are built from the primary screen's available geometry at run time, so they hold for any
 * display size. This needs a QGuiApplication, which is why the main is not the guiless one.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/ui/Twips.h"
#include "platform/ui/VbTimer.h"
#include "platform/ui/WindowPlacement.h"
#include "shared/TestMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <optional>
#endif

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void fromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("expected"); // an empty rectangle: no placement
        QTest::newRow("four parts") << "100|200|3000|4000" << QRect(100, 200, 3000, 4000);
        // Parts after the fourth are ignored.
        QTest::newRow("a fifth part is passed over") << "100|200|3000|4000|9" << QRect(100, 200, 3000, 4000);
        // Numbers are read with a decimal comma and cut to whole numbers: 100,6 becomes 100, not
        // 101.
        QTest::newRow("decimal comma") << "100,6|200|3000|4000" << QRect(100, 200, 3000, 4000);
        QTest::newRow("negative position") << "-1500|-20|3000|4000" << QRect(-1500, -20, 3000, 4000);
        QTest::newRow("three parts") << "100|200|3000" << QRect();
        QTest::newRow("empty") << "" << QRect();
        QTest::newRow("no number") << "x|200|3000|4000" << QRect();
        // A zero width, NaN or infinity rejects the whole text.
        QTest::newRow("no width") << "100|200|0|4000" << QRect();
        QTest::newRow("not a number") << "nan|nan|nan|nan" << QRect();
        QTest::newRow("infinite") << "0|0|inf|inf" << QRect();
        // 2000000000 + 2000000000 passes the largest int, 2147483647, so the right edge cannot be
        // represented and the text is rejected.
        QTest::newRow("far edge past the last whole number") << "2000000000|0|2000000000|100" << QRect();
    }
    void fromText() {
        QFETCH(QString, text);
        QFETCH(QRect, expected);
        const std::optional<QRect> placement = WindowPlacement::fromText(text);
        // value_or(QRect()) makes a rejected text compare equal to the empty rectangle in its row.
        QCOMPARE(placement.value_or(QRect()), expected);
        if (placement)
            QCOMPARE(WindowPlacement::text(*placement), QString("%1|%2|%3|%4")
                                                            .arg(expected.x())
                                                            .arg(expected.y())
                                                            .arg(expected.width())
                                                            .arg(expected.height()));
    }

    void keptOnScreen_data() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("on the screen") << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200);
        // A frame partly past the right edge is shifted left until its right side meets the
        // area's. QRect::right() is left+width-1, hence the +1.
        QTest::newRow("partly on it") << QRect(area.right() - 50, 20, 300, 200)
                                      << QRect(area.right() + 1 - 300, 20, 300, 200);
        QTest::newRow("above its top") << QRect(10, area.top() - 143, 300, 200) << QRect(10, area.top(), 300, 200);
        // A far-off position such as -32000,-32000 moves to the area's top-left corner with its
        // size kept.
        QTest::newRow("far to the left") << QRect(-32000, -32000, 300, 200) << QRect(area.topLeft(), QSize(300, 200));
        // A frame wider than the area is narrowed to the area's width and moved to its left edge.
        // One below the bottom is lifted until its bottom meets the area's, keeping the height of
        // 200.
        QTest::newRow("below, larger than the screen")
            << QRect(10, area.bottom() + 500, area.width() + 400, 200)
            << QRect(area.left(), area.bottom() + 1 - 200, area.width(), 200);
    }
    void keptOnScreen() {
        QFETCH(QRect, frame);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlacement::keptOnScreen(frame), expected);
    }

    // Enabling a running timer leaves its count as it is; a stopped one starts.
    void enablingATimer() {
        VbTimer timer;
        timer.setInterval(60000);
        timer.setEnabled(true);
        QVERIFY(timer.isActive());
        // Waits until at least 10 ms have passed, so the count has visibly dropped before the
        // timer is enabled again.
        QTRY_VERIFY(timer.remainingTime() < 59990);
        const int remaining = timer.remainingTime();
        // Enabling the timer again must not restart the count, which would put remainingTime back
        // near 60000.
        timer.setEnabled(true);
        QVERIFY(timer.remainingTime() <= remaining);
        timer.setEnabled(false);
        QVERIFY(!timer.isActive());
        // Setting the Enabled property must start the timer as setEnabled does. setProperty
        // returns true only for a declared property, not for a dynamic one.
        QVERIFY(timer.setProperty("Enabled", true));
        QVERIFY(timer.isActive());
    }
};

QUORVEL_TEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
