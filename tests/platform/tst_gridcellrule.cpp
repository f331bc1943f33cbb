/*
 * Checks GridCellRule::cellText, which turns a field's name, type code and size plus a value into
 * the text a grid cell shows. It also checks GridCellRule::fill, which writes that text into a
 * FlexGrid cell and sets the cell's format. cellText is driven by a table of rows built with the
 * field helper. The fill tests read the result back from textMatrix and from the grid model's
 * display text, font and format.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/GridCellRule.h"
#include "platform/vb/Variant.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

// Sets only name, type and definedSize; every other member keeps Field's default.
static Field field(const QString& name, int type, int size) {
    Field f;
    f.name = name;
    f.type = type;
    f.definedSize = size;
    return f;
}

class TestGridCellRule : public QObject {
    Q_OBJECT

private slots:

    void cellText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<Variant>("value");
        QTest::addColumn<QString>("text");

        // All date rows share one moment, so they differ only in name or type: a name holding tijd
        // in any case and at any place shows the time, and other date fields show the date.
        const QDateTime moment(QDate(2024, 3, 7), QTime(9, 5, 30));
        QTest::newRow("date") << "Datum" << 7 << 8 << Variant(moment) << "07-03-2024";
        QTest::newRow("date, name holds tijd") << "Begintijd" << 7 << 8 << Variant(moment) << "09:05";
        QTest::newRow("tijd in any case, anywhere") << "StartTIJDstip" << 7 << 8 << Variant(moment) << "09:05";
        QTest::newRow("date agendapunt") << "DatumAgendapunt" << 7 << 8 << Variant(moment) << "07-03-2024";
        QTest::newRow("time stamp") << "Gewijzigd" << 135 << 16 << Variant(moment) << "07-03-2024";
        QTest::newRow("null date") << "Datum" << 7 << 8 << Variant::null() << "";
        QTest::newRow("true") << "Actief" << 11 << 2 << Variant(true) << "X";
        QTest::newRow("false") << "Actief" << 11 << 2 << Variant(false) << "";
        QTest::newRow("null boolean") << "Actief" << 11 << 2 << Variant::null() << "";
        // Type 202 or 203 with size 5 acts as a mark: X or x becomes P, other text passes through
        // unchanged, and a size-5 type 3 number is shown as a number.
        QTest::newRow("mark X") << "Markering_PC1" << 202 << 5 << Variant("X") << "P";
        QTest::newRow("mark x") << "Markering_PC1" << 202 << 5 << Variant("x") << "P";
        QTest::newRow("mark other text") << "Selectie1" << 202 << 5 << Variant("ab") << "ab";
        QTest::newRow("mark null") << "Selectie1" << 130 << 5 << Variant::null() << "";
        QTest::newRow("size-5 memo is a mark") << "Sel" << 203 << 5 << Variant("X") << "P";
        QTest::newRow("size-5 number is not") << "Getal" << 3 << 5 << Variant(qint64(42)) << "42";
        // Text is cut at its first line break and marked with ..., so a value that starts with a
        // break shows only ...; a long single line is not shortened.
        QTest::newRow("two lines") << "Notitie" << 203 << 536870910 << Variant("Eerste\r\nTweede") << "Eerste...";
        QTest::newRow("starts with CR LF") << "Notitie" << 203 << 536870910 << Variant("\r\nTweede") << "...";
        QTest::newRow("starts with LF") << "Notitie" << 202 << 50 << Variant("\nTweede") << "...";
        QTest::newRow("long, one line") << "Notitie" << 202 << 255 << Variant(QString(300, 'a')) << QString(300, 'a');
        // The 1.5 row shows a comma as the decimal separator.
        QTest::newRow("line feed in a number column") << "Nr" << 5 << 8 << Variant(1.5) << "1,5";
        QTest::newRow("null text") << "Naam" << 202 << 50 << Variant::null() << "";
        // The nine-digit id shows with no grouping and no exponent.
        QTest::newRow("long number") << "AdresID" << 3 << 4 << Variant(qint64(101234567)) << "101234567";
    }

    void cellText() {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(Variant, value);
        QFETCH(QString, text);
        QCOMPARE(GridCellRule::cellText(field(name, type, size), value), text);
    }

    void markCellsShowACheckMarkInBold() {
        FlexGrid grid;
        grid.setRows(3);
        grid.setCols(2);
        const Field mark = field("Markering_PC1", 202, 5);
        // Row 1 gets a marked value and row 2 a null one; both cells still get the bold font
        // checked below.
        GridCellRule::fill(grid, 1, 1, mark, Variant("X"));
        GridCellRule::fill(grid, 2, 1, mark, Variant::null());
        QCOMPARE(grid.textMatrix(1, 1), QString("P")); // hosts tell marked rows by a non-empty cell
        QCOMPARE(grid.textMatrix(2, 1), QString());
        // The model shows a single check-mark character where the stored text is P.
        QCOMPARE(grid.gridModel()->displayText(1, 1), QString(QChar(0x2714)));
        const QFont f = grid.gridModel()->cellFont(1, 1, grid.font());
        QVERIFY(f.bold());
        // QFontInfo reports the font actually matched, so this needs a DejaVu family installed
        // where the test runs.
        QVERIFY(QFontInfo(f).family().contains("DejaVu"));
        QVERIFY(grid.gridModel()->cellFont(2, 1, grid.font()).bold());
    }

    void storedTextKeptWhenAsked() {
        FlexGrid grid;
        grid.setRows(2);
        // KeepStoredText stores the raw X instead of P, but the cell still gets the check-mark
        // font name.
        GridCellRule::fill(grid, 1, 1, field("Sel", 202, 5), Variant("X"), GridCellRule::Marks::KeepStoredText);
        QCOMPARE(grid.textMatrix(1, 1), QString("X"));
        QCOMPARE(grid.gridModel()->format(1, 1).fontName, FlexGridModel::checkMarkFontName());
    }
};

QUORVEL_TEST_MAIN(TestGridCellRule)
#include "tst_gridcellrule.moc"
