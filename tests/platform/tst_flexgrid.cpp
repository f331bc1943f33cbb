/*
 * Exercises FlexGrid, a table view addressed in grid rows and columns with sizes in twips,
 * together with its FlexGridModel and the GridStripes helpers. Most tests build a grid through
 * fill, then drive it by keys, mouse clicks or direct calls and check the current cell, the
 * signals raised, texts, widths and cell formats. Moves made from code stay silent, while moves
 * made by the user raise RowColChange and Scroll. The model is also run alone under
 * QAbstractItemModelTester.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/GridStripes.h"
#include "shared/TestMain.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#endif

// A grid of the shape the lists use: a hidden row of names, a caption row and a hidden key column.
static void fill(FlexGrid& grid, int dataRows, int cols = 3) {
    // With dataRows 20 the grid gets 22 rows, data rows 2 to 21; row 0 holds field names at height
    // 0 and row 1 the captions.
    grid.setCols(cols);
    grid.setRows(dataRows + 2);
    grid.setFixedRows(2);
    grid.setFixedCols(1);
    grid.setRowHeight(0, 0);
    for (int c = 0; c < cols; ++c) {
        grid.setTextMatrix(0, c, QString("veld%1").arg(c));
        grid.setTextMatrix(1, c, QString("Kop %1").arg(c));
    }
    // Column 0 holds the key, ten times the row number (row 2 holds "20"); other cells read like
    // "r2c1", so a test can tell from a text which cell it came from.
    for (int r = 2; r < grid.rows(); ++r)
        for (int c = 0; c < cols; ++c)
            grid.setTextMatrix(r, c, c == 0 ? QString::number(r * 10) : QString("r%1c%2").arg(r).arg(c));
}

class TestFlexGrid : public QObject {
    Q_OBJECT

private slots:
    void keysMoveTheCurrentCellAndRaiseRowColChange() {
        FlexGrid grid;
        grid.resize(400, 300);
        fill(grid, 20);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy rowCol(&grid, &FlexGrid::RowColChange);
        QSignalSpy scrolled(&grid, &FlexGrid::Scroll);

        grid.setRow(2);
        grid.setCol(1);
        grid.setTopRow(2);
        QCOMPARE(rowCol.count(), 0); // code moves are silent
        QCOMPARE(scrolled.count(), 0);

        grid.setFocus();
        // From row 2, Down makes row 3 current and raises RowColChange once.
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.row(), 3);
        QCOMPARE(rowCol.count(), 1);
        QTest::keyClick(&grid, Qt::Key_Left); // the fixed key column is never the user's cell
        QCOMPARE(grid.col(), 1);
        QTest::keyClick(&grid, Qt::Key_Right);
        QCOMPARE(grid.col(), 2);

        // Ctrl+End goes to the last row, 21 of 22, and scrolls it into view, so row 2 leaves the
        // view and the top row moves past 2.
        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid.row(), 21);
        QVERIFY(grid.rowIsVisible(21));
        QVERIFY(!grid.rowIsVisible(2));
        QVERIFY(grid.topRow() > 2);
        QVERIFY(scrolled.count() > 0); // the user's move scrolled the grid
    }

    void keyHandlersSeeAndCancelKeys() {
        FlexGrid grid;
        fill(grid, 5);
        grid.show();
        grid.setRow(2);
        grid.setCol(1);
        QList<int> pressed;
        // KeyPress receives the typed character and KeyDown the key code, both by reference, so a
        // handler can change the code; setting it to 0 cancels the key.
        connect(&grid, &FlexGrid::KeyPress, this, [&](int& keyAscii) { pressed << keyAscii; });
        connect(&grid, &FlexGrid::KeyDown, this, [&](int& keyCode, int) {
            if (keyCode == 40)
                keyCode = 0; // the host swallows Down
        });
        QTest::keyClick(&grid, Qt::Key_A);
        QTest::keyClick(&grid, Qt::Key_Return);
        QTest::keyClick(&grid, Qt::Key_Down);
        // Return arrives as 13; the cancelled Down is never typed and leaves row 2 current.
        QCOMPARE(pressed, (QList<int>{'a', 13}));
        QCOMPARE(grid.row(), 2);
    }

    // The grid reports the same key codes as every other control; a key without one still types its character.
    void keyDownReportsVirtualKeyCodes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QList<int>>("typed");
        QTest::newRow("comma") << int(Qt::Key_Comma) << "," << 0xBC << QList<int>{','};
        QTest::newRow("F20") << int(Qt::Key_F20) << "" << 131 << QList<int>{};
        QTest::newRow("e acute") << int(Qt::Key_Eacute) << QStringLiteral("\u00e9") << 0xC9 << QList<int>{0xE9};
    }
    void keyDownReportsVirtualKeyCodes() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, keyCode);
        QFETCH(QList<int>, typed);
        FlexGrid grid;
        fill(grid, 5);
        grid.show();
        QList<int> down, pressed;
        connect(&grid, &FlexGrid::KeyDown, this, [&](int& code, int) { down << code; });
        connect(&grid, &FlexGrid::KeyPress, this, [&](int& keyAscii) { pressed << keyAscii; });
        // The event is sent straight to the grid, so the key and its text can be given separately,
        // as F20 with no text.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&grid, &event);
        // Exactly one KeyDown arrives with the row's code; KeyPress follows only for a key with
        // text, so F20 gives none and é gives 0xE9.
        QCOMPARE(down, QList<int>{keyCode});
        QCOMPARE(pressed, typed);
    }

    void mouseClicksReportTwipsAndHeaderClicksSetTheColumn() {
        FlexGrid grid;
        grid.resize(400, 300);
        fill(grid, 5);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setRow(2);
        grid.setCol(1);
        QSignalSpy up(&grid, &FlexGrid::MouseUp);
        QSignalSpy clicks(&grid, &FlexGrid::Click);

        QHeaderView* header = grid.horizontalHeader();
        // Five pixels into the header section of column 2.
        const int x = header->sectionViewportPosition(2) + 5;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        QCOMPARE(grid.col(), 2);
        QCOMPARE(up.count(), 1);
        // MouseUp's first argument is the button, 1 for the left click here and 2 for the right
        // click below; its fourth is the y position.
        QCOMPARE(up[0][0].toInt(), 1);
        QVERIFY(up[0][3].toFloat() < grid.rowHeight(1)); // inside the header band, in twips

        const QRect cell = grid.visualRect(grid.gridModel()->index(3, 1)); // grid row 5
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        // Clicking a data cell makes it current and raises Click once.
        QCOMPARE(grid.row(), 5);
        QCOMPARE(grid.col(), 1);
        QCOMPARE(clicks.count(), 1);
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cell.center());
        QCOMPARE(up.last()[0].toInt(), 2);
    }

    void sizesAreTwips() {
        FlexGrid grid;
        fill(grid, 3);
        grid.setColWidth(1, 1500);
        // colWidth returns the width after a round trip through pixels, so it may differ from 1500
        // by rounding; the expected value takes the same round trip.
        QCOMPARE(grid.columnWidth(1), grid.pixelsFromTwips(1500));
        QCOMPARE(grid.colWidth(1), grid.twipsFromPixels(grid.pixelsFromTwips(1500)));
        // A width of 0 hides the column; the names row already has height 0 from fill, so it
        // counts as not visible.
        grid.setColWidth(0, 0);
        QCOMPARE(grid.colWidth(0), 0);
        QVERIFY(grid.isColumnHidden(0));
        QCOMPARE(grid.rowHeight(0), 0);
        QVERIFY(!grid.rowIsVisible(0));
        grid.setRows(10); // widths survive a change of shape
        QCOMPARE(grid.colWidth(0), 0);
        QCOMPARE(grid.columnWidth(1), grid.pixelsFromTwips(1500));
    }

    void rowsComeAndGoWithTheirTexts() {
        FlexGrid grid;
        fill(grid, 3);
        // addItem takes tab-separated texts, one per column; with no position it appends, here as
        // row 5 of 6.
        grid.addItem("99\tnieuw\trij");
        QCOMPARE(grid.rows(), 6);
        QCOMPARE(grid.textMatrix(5, 1), QString("nieuw"));
        // With a position it inserts there, moving the old row 2 to row 3; removeItem(2) below
        // brings it back.
        grid.addItem("1\tvooraan", 2);
        QCOMPARE(grid.textMatrix(2, 1), QString("vooraan"));
        QCOMPARE(grid.textMatrix(3, 1), QString("r2c1"));
        grid.removeItem(2);
        QCOMPARE(grid.textMatrix(2, 1), QString("r2c1"));
        grid.setRows(4); // shrinking keeps what remains
        QCOMPARE(grid.textMatrix(3, 2), QString("r3c2"));
        // clear empties every text, the fixed caption row included, but keeps the row count.
        grid.clear();
        QCOMPARE(grid.rows(), 4);
        QCOMPARE(grid.textMatrix(3, 2), QString());
        QCOMPARE(grid.textMatrix(1, 1), QString());
    }

    // The model keeps the item-model rules through every change the grid makes: its shape growing and shrinking,
    // rows coming and going, texts and formats, batches and clearing.
    void modelKeepsTheItemModelRules() {
        FlexGridModel model;
        // In QtTest mode the tester fails this test as soon as any change below breaks a rule of
        // QAbstractItemModel.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setShape(4, 3);
        model.setFixedRows(2);
        model.setFixedCols(1);
        model.setText(2, 1, "Doorn");
        model.insertRowTexts(2, {"10", "Bakkerij", "Utrecht"});
        // A row with fewer texts than columns, appended after the last row.
        model.insertRowTexts(model.rows(), {"11", "achteraan"});
        model.removeRowAt(3);
        model.setBackColor(2, 1, Qt::yellow);
        model.setFontName(2, 2, FlexGridModel::checkMarkFontName());
        model.setText(2, 2, "P");
        model.setColAlignment(1, 7);
        // Changes made inside a batch must still keep the rules once batching ends.
        model.setBatching(true);
        for (int r = 2; r < model.rows(); ++r)
            model.setText(r, 2, QString("rij %1").arg(r));
        model.setBatching(false);
        // Rows shrink while columns grow, then the reverse, then the model is emptied.
        model.setShape(2, 5);
        model.setShape(6, 2);
        model.clear();
        model.setShape(0, 0);
        QCOMPARE(model.rowCount(), 0);
    }

    void noWidgetPerCell() {
        FlexGrid grid;
        fill(grid, 10);
        grid.show();
        // Filling 20000 data rows in 6 columns must add no child widget, and the last row, 20001,
        // still holds its text.
        const auto before = grid.findChildren<QWidget*>().size();
        fill(grid, 20000, 6);
        QCoreApplication::processEvents();
        QCOMPARE(grid.findChildren<QWidget*>().size(), before);
        QCOMPARE(grid.textMatrix(20001, 5), QString("r20001c5"));
    }

    void stripes_data() {
        QTest::addColumn<int>("fixedRows");
        QTest::addColumn<QList<int>>("painted");
        // fill(grid, 6) gives 8 rows, and the stripe falls on every second row counted from the
        // first non-fixed one: data starts at row 2 with two fixed rows, giving 3, 5 and 7, and at
        // row 0 with none, giving 1, 3, 5 and 7.
        QTest::newRow("two fixed rows") << 2 << QList<int>{3, 5, 7};
        QTest::newRow("no fixed rows") << 0 << QList<int>{1, 3, 5, 7};
    }

    void stripes() {
        QFETCH(int, fixedRows);
        QFETCH(QList<int>, painted);
        FlexGrid grid;
        fill(grid, 6);
        grid.setFixedRows(fixedRows);
        grid.setRow(4);
        grid.setCol(2);
        const QColor stripe(215, 238, 251);
        const QColor earlier(Qt::yellow);
        grid.gridModel()->setBackColor(4, 1, earlier);
        // The third argument false leaves redraw off afterwards; called without it, redraw is on
        // again, as checked at the end.
        GridStripes::stripeGrid(grid, stripe, false);
        QVERIFY(!grid.redraw()); // left off for a caller that paints more
        // Striped rows take the stripe in every column, the key column included; unstriped row 4
        // keeps the yellow set before, and all other cells keep no back color.
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.cols(); ++c)
                if (painted.contains(r))
                    QCOMPARE(grid.gridModel()->format(r, c).backColor, stripe);
                else if (r == 4 && c == 1)
                    QCOMPARE(grid.gridModel()->format(r, c).backColor, earlier); // never reset
                else
                    QVERIFY(!grid.gridModel()->format(r, c).backColor.isValid());
        // Striping leaves the current cell where it was.
        QCOMPARE(grid.row(), 4);
        QCOMPARE(grid.col(), 2);
        GridStripes::stripeGrid(grid, stripe);
        QVERIFY(grid.redraw());
    }

    void autoFitMeasuresTheWidestText() {
        FlexGrid grid;
        grid.resize(600, 200);
        fill(grid, 2, 2);
        grid.setTextMatrix(0, 1, "Een heel lange kolomnaam");
        // The column is fitted to the width of a "W" plus its widest text, rounded through pixels
        // like every width; here the long name in row 0 is the widest.
        GridStripes::autoFitColumns(grid, 1, 1);
        const int w = grid.textWidthTwips("W");
        QCOMPARE(grid.colWidth(1),
                 grid.twipsFromPixels(grid.pixelsFromTwips(w + grid.textWidthTwips("Een heel lange kolomnaam"))));
        grid.setTextMatrix(3, 1, "Een nog veel langere celtekst");
        // Once a data cell is the widest, the expected width gains a further 450 twips beyond the
        // "W" and the text.
        GridStripes::autoFitColumns(grid, 1, 1);
        QCOMPARE(grid.colWidth(1), grid.twipsFromPixels(grid.pixelsFromTwips(
                                       w + grid.textWidthTwips("Een nog veel langere celtekst") + 450)));
    }

    void resizeColumnsHidesTheKey_data() {
        QTest::addColumn<int>("cols");
        QTest::newRow("two columns") << 2;
        QTest::newRow("four columns") << 4;
    }

    void resizeColumnsHidesTheKey() {
        QFETCH(int, cols);
        FlexGrid grid;
        grid.resize(600, 200);
        fill(grid, 3, cols);
        GridStripes::resizeColumns(grid, true);
        // With true, resizeColumns gives the key column a width of 0.
        QCOMPARE(grid.colWidth(0), 0);
        const int client = grid.clientWidthTwips();
        // With one visible column it takes the whole client width; with three, the first gets
        // about half of it. The 15 twips allow for rounding.
        if (cols == 2)
            QVERIFY(qAbs(grid.colWidth(1) - client) <= 15);
        else
            QVERIFY(qAbs(grid.colWidth(1) - client / 2) <= 15);
        // the columns fill the grid's width without running past it
        int total = 0;
        for (int c = 0; c < cols; ++c)
            total += grid.colWidth(c);
        // The 15 twips are allowed once per column, so the total may stray by up to 15 times the
        // column count.
        QVERIFY(qAbs(total - client) <= 15 * cols);
    }
};

QUORVEL_TEST_MAIN(TestFlexGrid)
#include "tst_flexgrid.moc"
