#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/ui/Twips.h"
#include "shared/TestMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <limits>
#endif

// Window placements read back from the settings become pixels only when they are numbers a window can have.
class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void placement_data() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const double tpp = twipsPerPixelX(); // the same both ways on the offscreen screen
        QTest::addColumn<QList<double>>("twips");
        QTest::addColumn<QRect>("expected"); // a null rect: not used
        QTest::newRow("ordinary") << QList<double>{60, 450, 6000, 4500} << QRect(4, 30, 400, 300);
        QTest::newRow("off the screen is kept")
            << QList<double>{-3000, 90000, 6000, 4500} << QRect(-200, 6000, 400, 300);
        QTest::newRow("2^31") << QList<double>{0, 0, 2147483648.0, 2147483648.0} << QRect();
        QTest::newRow("beyond 32767 pixels") << QList<double>{32768 * tpp, 0, 6000, 4500} << QRect();
        QTest::newRow("NaN") << QList<double>{nan, 0, 6000, 4500} << QRect();
        QTest::newRow("infinity") << QList<double>{0, 0, inf, 4500} << QRect();
        QTest::newRow("no width") << QList<double>{0, 0, 0, 4500} << QRect();
        QTest::newRow("negative height") << QList<double>{0, 0, 6000, -15} << QRect();
        const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
        QTest::newRow("larger than the screens")
            << QList<double>{0, 0, 30000 * tpp, 20000 * tpp} << QRect(QPoint(0, 0), desktop);
    }
    void placement() {
        QFETCH(QList<double>, twips);
        QFETCH(QRect, expected);
        const std::optional<QRect> rect = placementInPixels(twips[0], twips[1], twips[2], twips[3]);
        QCOMPARE(rect.has_value(), !expected.isNull());
        if (rect)
            QCOMPARE(*rect, expected);
    }
};

QUORVEL_TEST_MAIN(TestPlacement)
#include "tst_placement.moc"
