/*
 * Tests how records are spread over the positions of label sheets and how a label's place is
 * computed in twips and in preview pixels. Each data-driven test has a _data function whose rows
 * the test function fetches column by column. The helper labels builds the expected list of
 * records by position: index 0 is position 1, and 0 means the position stays empty.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "printing/LabelSheetGeometry.h"
#include "printing/support/LabelSheetFixture.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

namespace {
// Records from `first` to `last` at the positions from `at` on, the other positions of the sheet empty.
QList<int> labels(int perSheet, int at, int first, int last) {
    // With at = 5, first = 1 and last = 20 on 24 positions, records 1 to 20 fill indices 4 to 23.
    // A run that goes past perSheet would index beyond the list.
    QList<int> records(perSheet, 0);
    for (int r = first; r <= last; ++r)
        records[at - 1 + r - first] = r;
    return records;
}

} // namespace

class TestLabelSheetGeometry : public QObject {
    Q_OBJECT

private slots:
    void recordsFillTheSheetsFromTheStartPosition_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("perSheet");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QList<int>>("atPositions");
        // Sheet 1 takes 20 of the 30 records (positions 5 to 24), and sheet 2 takes records 21 to
        // 30 from position 1. Asking for sheet 3, or for sheet 0 below, is clamped to a sheet that
        // exists.
        QTest::newRow("30 on 3x8 from 5, sheet 1") << 30 << 5 << 24 << 1 << false << 2 << 1 << labels(24, 5, 1, 20);
        QTest::newRow("30 on 3x8 from 5, sheet 2") << 30 << 5 << 24 << 2 << false << 2 << 2 << labels(24, 1, 21, 30);
        QTest::newRow("30 on 3x8 from 5, sheet 3") << 30 << 5 << 24 << 3 << false << 2 << 2 << labels(24, 1, 21, 30);
        // Sheet 1 holds records 1 to 12 at positions 4 to 15, sheet 2 holds records 13 to 27, and
        // sheet 3 holds records 28 to 40.
        QTest::newRow("40 on 3x5 from 4, sheet 3") << 40 << 4 << 15 << 3 << false << 3 << 3 << labels(15, 1, 28, 40);
        QTest::newRow("4 on 10") << 4 << 1 << 10 << 1 << false << 1 << 1 << labels(10, 1, 1, 4);
        // When filling, every position from the start position on repeats the sheet's first
        // record, so positions 3 to 24 all hold record 1.
        QTest::newRow("one address filling from 3")
            << 1 << 3 << 24 << 1 << true << 1 << 1
            << QList<int>({0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        QTest::newRow("filling the second sheet with its first record")
            << 30 << 5 << 24 << 2 << true << 2 << 2 << QList<int>(24, 21);
        QTest::newRow("sheet 0") << 30 << 5 << 24 << 0 << false << 2 << 1 << labels(24, 5, 1, 20);
        QTest::newRow("sheet 99") << 40 << 4 << 15 << 99 << false << 3 << 3 << labels(15, 1, 28, 40);
        QTest::newRow("start 0 counts as 1") << 3 << 0 << 4 << 1 << false << 1 << 1 << labels(4, 1, 1, 3);
        // 24 records from position 1 fill exactly one sheet, so asking for sheet 2 shows sheet 1.
        QTest::newRow("exactly full") << 24 << 1 << 24 << 2 << false << 1 << 1 << labels(24, 1, 1, 24);
        QTest::newRow("one more than full") << 25 << 1 << 24 << 2 << false << 2 << 2 << labels(24, 1, 25, 25);
    }
    void recordsFillTheSheetsFromTheStartPosition() {
        QFETCH(int, records);
        QFETCH(int, start);
        QFETCH(int, perSheet);
        QFETCH(int, asked);
        QFETCH(bool, fill);
        QFETCH(int, sheets);
        QFETCH(int, shown);
        QFETCH(QList<int>, atPositions);
        const LabelSheetGeometry::SheetMapping m = LabelSheetGeometry::map(records, start, perSheet, asked, fill);
        QCOMPARE(m.sheets, sheets);
        QCOMPARE(m.sheet, shown);
        QCOMPARE(m.records, atPositions);
        // firstPosition is 1-based, so it selects the record printed at the first used position.
        QCOMPARE(m.firstRecord, atPositions[m.firstPosition - 1]);
    }

    void labelPlacesInTwipsAndPixels() {
        const LabelSheetFormat f = LabelSheetFixture::testFormat();
        const QPointF corner = LabelSheetGeometry::labelCorner(f, 5);
        QCOMPARE(corner.x(), 4252.5);
        QVERIFY(qFuzzyCompare(corner.y(), 3515.4));
        // Halves round to even: 4252.5 becomes 4252 and 4253.5 becomes 4254.
        QCOMPARE(LabelSheetGeometry::wholeTwips(corner.x()), 4252L);
        QCOMPARE(LabelSheetGeometry::wholeTwips(4253.5), 4254L);
        QVERIFY(qFuzzyCompare(LabelSheetGeometry::textTop(f, corner.y(), 10), 3742.2));
        const double w = f.dblBreedte * LabelSheetGeometry::TwipsPerCm;
        // The width of 1500 is the line's own width and the result is where the line starts.
        // "Rechts" starts at 5983.9, so the line ends at 7483.9, and a centred line starts at
        // 5953.0 − 750.
        QVERIFY(qFuzzyCompare(LabelSheetGeometry::lineX("Links", 4252, w, 1500), 4422.1));
        QVERIFY(qFuzzyCompare(LabelSheetGeometry::lineX("Rechts", 4252, w, 1500), 5983.9));
        QCOMPARE(LabelSheetGeometry::lineX("Gecentreerd", 4252, w, 1500), 5203.0);
        // Alignment names are compared case-sensitively; "links" is not recognised and gets the
        // centred place.
        QCOMPARE(LabelSheetGeometry::lineX("links", 4252, w, 1500), 5203.0);
        const QSizeF sheet = LabelSheetGeometry::sheetSize(f);
        QCOMPARE(LabelSheetGeometry::wholeTwips(sheet.width()), 11340L);
        QCOMPARE(LabelSheetGeometry::wholeTwips(sheet.height()), 12928L);
        QCOMPARE(LabelSheetGeometry::drawingSize(f).width(), sheet.width() + 283.5);

        // The right and bottom edges, 510 and 385, lie just outside the frame.
        QCOMPARE(LabelSheetGeometry::previewFrame(f, 5, 15, 15), (PixelRect{283, 234, 510, 385}));
    }

    void twipsToPixelsRoundsBothHalvesToEvenThenTruncates_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<double>("perPixel");
        QTest::addColumn<int>("pixels");
        // Both values are first rounded to a whole number, halves to even, and the quotient is
        // then truncated. 4252.5 becomes 4252, and 4252 / 15 = 283.47 gives 283. 100 / 13.5
        // becomes 100 / 14 = 7.14, which gives 7.
        QTest::newRow("4252.5 at 15") << 4252.5 << 15.0 << 283;
        QTest::newRow("29.9 at 15") << 29.9 << 15.0 << 2;
        QTest::newRow("29.4 at 15") << 29.4 << 15.0 << 1;
        QTest::newRow("0.5 at 15") << 0.5 << 15.0 << 0;
        QTest::newRow("100 at 12.5") << 100.0 << 12.5 << 8;
        QTest::newRow("100 at 13.5") << 100.0 << 13.5 << 7;
    }
    void twipsToPixelsRoundsBothHalvesToEvenThenTruncates() {
        QFETCH(double, twips);
        QFETCH(double, perPixel);
        QFETCH(int, pixels);
        QCOMPARE(LabelSheetGeometry::twipsToPixels(twips, perPixel), pixels);
    }
};

QUORVEL_TEST_MAIN(TestLabelSheetGeometry)
#include "tst_labelsheetgeometry.moc"
