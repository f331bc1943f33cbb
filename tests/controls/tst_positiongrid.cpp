#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/DropListPlacement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

using Rect = DropListPlacement::Rect;
Q_DECLARE_METATYPE(Rect)

class TestPositionGrid : public QObject {
    Q_OBJECT

private slots:
    void rowsAndSizes_data();
    void rowsAndSizes();
    void places_data();
    void places();
    void placesRealWidgets();
};

void TestPositionGrid::rowsAndSizes_data() {
    QTest::addColumn<int>("aantalRijen");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("height");
    QTest::newRow("none") << 0 << 3 << 1000;
    QTest::newRow("one") << 1 << 3 << 1000;
    QTest::newRow("two") << 2 << 3 << 1000;
    QTest::newRow("default nine") << 9 << 9 << 2500;
}

void TestPositionGrid::rowsAndSizes() {
    QFETCH(int, aantalRijen);
    QFETCH(int, rows);
    QFETCH(int, height);
    QCOMPARE(DropListPlacement::rowsShown(aantalRijen), rows);
    QCOMPARE(DropListPlacement::listHeight(DropListPlacement::rowsShown(aantalRijen)), height);
    QCOMPARE(DropListPlacement::listWidth(0, 1635), 1635);
    QCOMPARE(DropListPlacement::listWidth(5000, 1635), 5000);
}

void TestPositionGrid::places_data() {
    // A form window at (100, 100) screen pixels, 600 wide and 500 high, with a title bar and borders that add 450
    // twips to its height and 60 twips on each side.
    QTest::addColumn<Rect>("control");
    QTest::addColumn<int>("listHeight");
    QTest::addColumn<int>("listWidth");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    const int V = 109; // the control's width in pixels: 1635 twips
    // The control's bottom edge 200 pixels below the form window's top edge, room below and to the right.
    QTest::newRow("worked example") << Rect{150, 270, 150 + V, 300} << 2500 << 1635 << 2550 << 690;
    // 2500 twips do not fit below a control whose bottom is 50 pixels above the form's bottom edge.
    QTest::newRow("near the bottom opens above")
        << Rect{150, 520, 150 + V, 550} << 2500 << 1635 << 420 * 15 - (2500 + 450 - 60) << 50 * 15 - 60;
    // The last pixel row at which 2500 twips still fit below (433 * 15 + 2500 <= 600 * 15), and the first that not.
    QTest::newRow("just fits below") << Rect{150, 403, 150 + V, 433} << 2500 << 1635 << 4545 << 690;
    QTest::newRow("just too low") << Rect{150, 404, 150 + V, 434} << 2500 << 1635 << 304 * 15 - 2890 << 690;
    // A list of 5000 twips next to a control 100 pixels from the right edge: its right edge meets the control's.
    QTest::newRow("near the right edge aligns right")
        << Rect{491, 270, 600, 300} << 2500 << 5000 << 2550 << 391 * 15 - (5000 - 1635) - 60;
    QTest::newRow("fits right of the control only") << Rect{100, 270, 100 + V, 300} << 2500 << 7365 << 2550 << -60;
    QTest::newRow("one pixel too wide") << Rect{100, 270, 100 + V, 300} << 2500 << 7380 << 2550 << -(7380 - 1635) - 60;
    QTest::newRow("above and right aligned") << Rect{491, 520, 600, 550} << 1000 << 5000 << 4910 << 2440;
}

void TestPositionGrid::places() {
    QFETCH(Rect, control);
    QFETCH(int, listHeight);
    QFETCH(int, listWidth);
    QFETCH(int, top);
    QFETCH(int, left);
    DropListPlacement::Form form;
    form.window = {100, 100, 700, 600};
    form.chromeHeight = 450;
    form.sideBorder = 60;
    QCOMPARE(DropListPlacement::top(control, form, listHeight), top);
    QCOMPARE(DropListPlacement::left(control, form, listWidth, (control.right - control.left) * 15), left);
}

void TestPositionGrid::placesRealWidgets() {
    QWidget form;
    form.resize(600, 400);
    auto* control = new QWidget(&form);
    control->setGeometry(20, 360, 109, 20);
    auto* grid = new FlexGrid(control);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    int aantalRijen = 1;
    int widthDropDown = 0;
    DropListPlacement::place(control, grid, &form, aantalRijen, widthDropDown);

    QCOMPARE(grid->parentWidget(), &form);
    QVERIFY(grid->isVisible());
    QCOMPARE(aantalRijen, 3);
    QCOMPARE(widthDropDown, pixelsToTwipsX(109));
    QCOMPARE(grid->width(), 109);
    // No room for 1000 twips under a control 20 pixels above the form's bottom: the list ends on the control's
    // top edge.
    QCOMPARE(grid->x(), 20);
    QCOMPARE(grid->y() + grid->height(), 360);

    control->move(20, 20);
    aantalRijen = 9;
    DropListPlacement::place(control, grid, &form, aantalRijen, widthDropDown);
    // The frame's whole height is taken off, so the list rises over the control by the form's bottom border.
    const int bottomBorder = form.frameGeometry().bottom() - form.geometry().bottom();
    QCOMPARE(grid->y(), 40 - bottomBorder);
    // Ten rows of 250 twips, or whole rows of the grid's own font when those are higher: none is cut in half.
    QCOMPARE(grid->height(), qMax(twipsToPixelsY(2500), 10 * grid->rowHeightPx(0) + 2 * grid->frameWidth()));
}

QUORVEL_TEST_MAIN(TestPositionGrid)
#include "tst_positiongrid.moc"
