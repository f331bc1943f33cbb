/*
 * Tests Workbook, which reads .xlsx, .xls and .csv files into cells and shows each one as text the
 * way a Dutch spreadsheet would. Fixtures come from three sources: openpyxl or xlwt scripts run
 * through OfficePeers::python, package parts written by hand through DocxFixture, and CSV bytes
 * handed straight to CsvReader::parse. Each case then reads the file and checks book.text(row,
 * column) with 1-based row and column, lastRow and endOfRegionRight, or error() when the file is
 * refused. CsvWriter::nameLine is checked by reading its output back through CsvReader.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/formats/CsvReader.h"
#include "platform/formats/CsvWriter.h"
#include "platform/formats/Workbook.h"
#include "shared/TestMain.h"
#include "support/DocxFixture.h"
#include "support/OfficePeers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#endif

namespace {

// One cell per case in column A of a workbook written by openpyxl: a Python value, the number format set on
// the cell (none: the cell keeps General, or openpyxl's own date format), and the text it shows.
struct FormatCase {
    const char* name;
    // A Python expression that the script evals. It may be a call such as datetime.date(2024, 3,
    // 5) or a sum such as 1.5 + 1/86400; a quoted one such as '0612345678' gives a text cell.
    const char* value;
    // The number format set on the cell; nullptr leaves whatever openpyxl sets by itself.
    const char* format;
    // The expected text, with decimal comma, dot as thousands separator, and Dutch month, day and
    // Boolean names.
    const char* shown;
};

// The order of this table is the sheet's row order: case i is written to row i + 1, and the test
// reads row i + 1 for it. Inserting a case shifts every later row in both places at once.
const FormatCase kFormats[] = {
    {"General, fraction", "1234.5", nullptr, "1234,5"},
    {"General, 11 significant digits", "1/3", nullptr, "0,33333333333"},
    {"General, sum of binary fractions", "0.1+0.2", nullptr, "0,3"},
    {"General, large", "123456789012", nullptr, "1,23457E+11"},
    {"General, negative small", "-0.000125", nullptr, "-0,000125"},
    {"0 rounds half away from zero", "2.5", "0", "3"},
    {"0 negative", "-1234.567", "0", "-1235"},
    {"0.00 on the spreadsheet's 15 digits", "1234.565", "0.00", "1234,57"},
    {"#,##0", "1234567.891", "#,##0", "1.234.568"},
    {"#,##0.00", "1234.56", "#,##0.00", "1.234,56"},
    {"#,##0.00 negative", "-1234.56", "#,##0.00", "-1.234,56"},
    {"#,##0.00 below one", "0.5", "#,##0.00", "0,50"},
    {"0%", "0.1234", "0%", "12%"},
    {"0.00%", "0.12345", "0.00%", "12,35%"},
    {"@ on a text keeps its zero", "'0612345678'", "@", "0612345678"},
    {"@ on a number", "612345678", "@", "612345678"},
    {"currency with its locale tag", "1234.5", "[$\u20ac-413] #,##0.00", "\u20ac 1.234,50"},
    {"second section for negatives", "-42", "0.0;(0.0)", "(42,0)"},
    {"literal text after the number", "12.5", "0.0 \"kg\"", "12,5 kg"},
    {"built-in short date (14)", "datetime.date(2024, 3, 5)", "mm-dd-yy", "5-3-2024"},
    {"openpyxl's own date format", "datetime.datetime(2024, 3, 5, 14, 7, 9)", nullptr, "2024-03-05 14:07:09"},
    {"built-in d-mmm-yy (15)", "datetime.date(2024, 3, 5)", "d-mmm-yy", "5-mrt-24"},
    {"built-in date and time (22)", "datetime.datetime(2024, 3, 5, 14, 7)", "m/d/yy h:mm", "5-3-2024 14:07"},
    {"built-in h:mm (20)", "datetime.time(14, 7)", "h:mm", "14:07"},
    {"built-in h:mm AM/PM (18)", "datetime.time(14, 7)", "h:mm AM/PM", "2:07 PM"},
    {"built-in [h]:mm:ss (46)", "1.5 + 1/86400", "[h]:mm:ss", "36:00:01"},
    {"custom dd-mm-yyyy", "datetime.date(2024, 3, 5)", "dd-mm-yyyy", "05-03-2024"},
    {"custom month and day names", "datetime.date(2024, 3, 5)", "dddd d mmmm yyyy", "dinsdag 5 maart 2024"},
    {"custom short names", "datetime.date(2024, 10, 6)", "ddd d mmm yy", "zo 6 okt 24"},
    {"custom minutes after hours", "datetime.datetime(2024, 3, 5, 9, 5, 30)", "hh:mm:ss", "09:05:30"},
    {"seconds rounded as shown", "datetime.datetime(2024, 3, 5, 9, 5, 59, 600000)", "d-m-yyyy hh:mm:ss",
     "5-3-2024 09:06:00"},
    {"Boolean", "True", nullptr, "WAAR"},
};

// Writes the cases to column A with openpyxl. argv[1] is the path, argv[2] the cases as compact
// JSON pairs of Python expression and format, and argv[3] "1" for the 1904 date epoch. The script
// evals each value and sets a format only when one is given. OfficePeers::python's text is
// returned as is; callers treat an empty text as success.
QString writeFormatsWorkbook(const QString& path, bool date1904) {
    QJsonArray cases;
    for (const FormatCase& c : kFormats)
        cases.append(QJsonArray{QString::fromUtf8(c.value), c.format ? QString::fromUtf8(c.format) : QString()});
    return OfficePeers::python(QStringLiteral("import sys, json, datetime, openpyxl\n"
                                              "from openpyxl.utils.datetime import CALENDAR_MAC_1904\n"
                                              "wb = openpyxl.Workbook()\n"
                                              "if sys.argv[3] == '1': wb.epoch = CALENDAR_MAC_1904\n"
                                              "ws = wb.active\n"
                                              "for i, (value, fmt) in enumerate(json.loads(sys.argv[2]), start=1):\n"
                                              "    c = ws.cell(row=i, column=1, value=eval(value))\n"
                                              "    if fmt: c.number_format = fmt\n"
                                              "wb.save(sys.argv[1])\n"),
                               {path, QString::fromUtf8(QJsonDocument(cases).toJson(QJsonDocument::Compact)),
                                date1904 ? QStringLiteral("1") : QStringLiteral("0")});
}

// A workbook of one sheet written by hand: its rows, and the styles (cellXfs and numFmts) and shared texts (<si>
// items) when given, each part as written.
DocxFixture::Parts handWrittenSheet(const QByteArray& rows, const QByteArray& styles = QByteArray(),
                                    const QByteArray& strings = QByteArray()) {
    // The namespace attribute given to the root element of the sheet, workbook, styles and strings
    // parts.
    const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    // The prefix of each relationship's Type up to its last path segment; each use appends the
    // type name, the closing quote and the rest of the element.
    const QByteArray relationship = "<Relationship Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                    "relationships/";
    DocxFixture::Parts parts;
    parts["_rels/.rels"] = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                           relationship + "officeDocument\" Id=\"rId1\" Target=\"xl/workbook.xml\"/></Relationships>";
    parts["xl/workbook.xml"] = "<workbook " + main +
                               " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                               "<sheets><sheet name=\"Blad1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    parts["xl/_rels/workbook.xml.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + relationship +
        "worksheet\" Id=\"rId1\" Target=\"sheet.xml\"/>" + relationship +
        "styles\" Id=\"rId2\" Target=\"styles.xml\"/>" + relationship +
        "sharedStrings\" Id=\"rId3\" Target=\"strings.xml\"/></Relationships>";
    parts["xl/sheet.xml"] = "<worksheet " + main + "><sheetData>" + rows + "</sheetData></worksheet>";
    // A null styles argument, the default, gives an empty but valid style sheet. QByteArray("") is
    // empty yet not null, so it is written as an empty part, which the empty-styles row relies on.
    parts["xl/styles.xml"] = styles.isNull() ? "<styleSheet " + main + "/>" : styles;
    parts["xl/strings.xml"] = strings.isNull() ? "<sst " + main + "/>" : strings;
    return parts;
}

// Joins the texts of columns 1 to columns in row with '|', empty cells included. A row holding
// Naam, nothing, Plaats and naam, read over 5 columns, gives "Naam||Plaats|naam|".
QString rowTexts(const Workbook& book, int row, int columns) {
    QStringList texts;
    for (int c = 1; c <= columns; ++c)
        texts.append(book.text(row, c));
    return texts.join(QLatin1Char('|'));
}

} // namespace

// m_dir is removed with the test object, taking every fixture file with it. The two format
// workbooks are filled once in initTestCase and shared by every row of the format test; the other
// cases build their own file.
class TestWorkbook : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The same cases read from a workbook with the default epoch and from one with the 1904 epoch.
    Workbook m_formats;
    Workbook m_formats1904;

private slots:
    void initTestCase() {
        // Builds and reads both workbooks from kFormats. A failed script or read stops the whole
        // class, since Qt Test runs nothing after a failing initTestCase.
        for (bool date1904 : {false, true}) {
            const QString path = m_dir.filePath(date1904 ? "formats1904.xlsx" : "formats.xlsx");
            const QString problem = writeFormatsWorkbook(path, date1904);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            Workbook& book = date1904 ? m_formats1904 : m_formats;
            QVERIFY2(book.read(path), qPrintable(book.error()));
        }
    }

    void xlsxShowsCellsAsADutchSpreadsheet_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        // Row i + 1 of the sheet holds kFormats[i], in the order writeFormatsWorkbook wrote them.
        for (int i = 0; i < int(std::size(kFormats)); ++i)
            QTest::newRow(kFormats[i].name) << i + 1 << QString::fromUtf8(kFormats[i].shown);
    }
    void xlsxShowsCellsAsADutchSpreadsheet() {
        QFETCH(int, row);
        QFETCH(QString, shown);
        // Some worked cases from the table. 1/3 under General shows 11 significant digits,
        // 0,33333333333. 2.5 under "0" gives 3, rounding half away from zero. 1.5 + 1/86400 days
        // under [h]:mm:ss is 36 hours and one second, 36:00:01. 9:05:59.6 under hh:mm:ss rounds
        // the seconds up and carries into the minute, 09:06:00.
        QCOMPARE(m_formats.text(row, 1), shown);
        // Dates are counted from 1904 in such a workbook; what a cell shows is the same.
        QCOMPARE(m_formats1904.text(row, 1), shown);
    }

    void xlsxReadsTheActiveSheetAndItsLastUsedRow() {
        const QString path = m_dir.filePath(QStringLiteral("actief.xlsx"));
        // The first sheet holds text that must not be read. wb.active = 1 makes Adressen the
        // active sheet, and A9 gets a number format but no value.
        const QString problem =
            OfficePeers::python(QStringLiteral("import sys, openpyxl\n"
                                               "wb = openpyxl.Workbook()\n"
                                               "wb.active.append(['Niet', 'deze'])\n"
                                               "ws = wb.create_sheet('Adressen')\n"
                                               "ws.append(['Naam', None, 'Plaats', 'naam'])\n"
                                               "ws.append(['Bakkerij De Gouden Korst', 'x', 'Utrecht', 'tweede'])\n"
                                               "ws['A9'].number_format = '0.00'\n"
                                               "wb.active = 1\n"
                                               "wb.save(sys.argv[1])\n"),
                                {path});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        Workbook book;
        QVERIFY2(book.read(path), qPrintable(book.error()));
        // B1 was written as None and stays empty, and a fifth column that was never written also
        // reads as empty.
        QCOMPARE(rowTexts(book, 1, 5), QStringLiteral("Naam||Plaats|naam|"));
        QCOMPARE(rowTexts(book, 2, 4), QStringLiteral("Bakkerij De Gouden Korst|x|Utrecht|tweede"));
        // A cell with formatting only is a used cell.
        QCOMPARE(book.lastRow(), 9);
        // A1 is filled and B1 is empty, so the region ends at the next filled cell, C1, column 3,
        // as in the endOfRegionRight rows.
        QCOMPARE(book.endOfRegionRight(), 3);
    }

    void xlsxTextsWrittenByHand() {
        // What other programs write: inline texts, rich texts in pieces, escaped characters, formula results,
        // errors and cells without references.
        DocxFixture::Parts parts;
        parts["[Content_Types].xml"] =
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
        parts["_rels/.rels"] =
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
        // Elements carry the x: prefix instead of a default namespace, so the parts can only be
        // found by namespace, not by prefix.
        parts["xl/workbook.xml"] =
            "<x:workbook xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
            "<x:sheets><x:sheet name=\"Blad1\" sheetId=\"1\" r:id=\"rId1\"/></x:sheets></x:workbook>";
        // The worksheet target is absolute, starting with /, while the shared strings target is
        // relative to xl/.
        parts["xl/_rels/workbook.xml.rels"] =
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "worksheet\" Target=\"/xl/worksheets/blad1.xml\"/>"
            "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "sharedStrings\" Target=\"strings.xml\"/></Relationships>";
        // The first item is rich text in three runs plus a phonetic rPh part. The runs join as
        // "Van den Berg" and the phonetic text is left out. The second item uses the _x000D_
        // escape, which reads back as a carriage return.
        parts["xl/strings.xml"] =
            "<x:sst xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<x:si><x:r><x:t>Van </x:t></x:r><x:r><x:t xml:space=\"preserve\">den </x:t></x:r><x:r><x:t>Berg</x:t>"
            "</x:r><x:rPh><x:t>fonetisch</x:t></x:rPh></x:si><x:si><x:t>regel_x000D_</x:t></x:si></x:sst>";
        // Row 1 has no r attribute and its cells no references, so they fill A1, B1 and C1 in
        // order. In row 3, B3 is a formula whose cached text is shown, the error cell without a
        // reference follows as C3, and E3 is a Boolean 0, leaving D3 empty.
        parts["xl/worksheets/blad1.xml"] =
            "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
            "<x:row><x:c t=\"s\"><x:v>0</x:v></x:c><x:c t=\"inlineStr\"><x:is><x:t> Delft </x:t></x:is></x:c>"
            "<x:c t=\"s\"><x:v>1</x:v></x:c></x:row>"
            "<x:row r=\"3\"><x:c r=\"B3\" t=\"str\"><x:f>A1</x:f><x:v>Van den Berg</x:v></x:c>"
            "<x:c t=\"e\"><x:v>#DIV/0!</x:v></x:c><x:c r=\"E3\" t=\"b\"><x:v>0</x:v></x:c></x:row>"
            "</x:sheetData></x:worksheet>";
        const QString path = m_dir.filePath(QStringLiteral("hand.xlsx"));
        QVERIFY(DocxFixture::write(path, parts));
        Workbook book;
        QVERIFY2(book.read(path), qPrintable(book.error()));
        // The inline text keeps its surrounding spaces.
        QCOMPARE(rowTexts(book, 1, 3), QStringLiteral("Van den Berg| Delft |regel\r"));
        // ONWAAR is the Dutch false, as WAAR is the true of the Boolean format case.
        QCOMPARE(rowTexts(book, 3, 5), QStringLiteral("|Van den Berg|#DIV/0!||ONWAAR"));
        QCOMPARE(book.lastRow(), 3);
    }

    void xlsWrittenByXlwt() {
        const QString path = m_dir.filePath(QStringLiteral("oud.xls"));
        const QString problem = OfficePeers::python(
            QStringLiteral("import sys, datetime, xlwt\n"
                           "wb = xlwt.Workbook()\n"
                           "ws = wb.add_sheet('Adressen')\n"
                           "for c, v in enumerate(['Naam', 'Nummer', 'Bedrag', 'Datum']): ws.write(0, c, v)\n"
                           "ws.write(1, 0, 'Jos\u00e9 de Ruyter')\n"
                           "ws.write(1, 1, 42)\n"
                           "ws.write(1, 2, 1234.5)\n"
                           "ws.write(1, 3, datetime.date(2024, 3, 5), xlwt.easyxf(num_format_str='DD-MM-YYYY'))\n"
                           "wb.add_sheet('Tweede').write(0, 0, 'niet gelezen')\n"
                           "wb.save(sys.argv[1])\n"),
            {path});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        Workbook book;
        QVERIFY2(book.read(path), qPrintable(book.error()));
        QCOMPARE(rowTexts(book, 1, 4), QStringLiteral("Naam|Nummer|Bedrag|Datum"));
        // 42 shows without decimals, 1234.5 with a decimal comma, and the date under its
        // DD-MM-YYYY format as 5-3-2024.
        QCOMPARE(rowTexts(book, 2, 4), QStringLiteral("Jos\u00e9 de Ruyter|42|1234,5|5-3-2024"));
        QCOMPARE(book.lastRow(), 2);
    }

    void csv_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("rows"); // each row's first three cells, joined by "|"
        QTest::newRow("semicolons, CR LF")
            << QByteArray("naam;plaats\r\nJan;Delft\r\n") << QStringList{"naam|plaats|", "Jan|Delft|"};
        QTest::newRow("commas, quoted separator")
            << QByteArray("naam,plaats\nJan,\"Delft, Zuid\"\n") << QStringList{"naam|plaats|", "Jan|Delft, Zuid|"};
        // Semicolons in the header outnumber commas two to one, so the semicolon is the separator
        // and "adres, nummer" stays one cell.
        QTest::newRow("the header's more frequent separator") << QByteArray("naam;adres, nummer;plaats\nA;B, 1;C")
                                                              << QStringList{"naam|adres, nummer|plaats", "A|B, 1|C"};
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xEF\xBB\xBFnaam;plaats\r\nJos\xC3\xA9;\xC3\x86r\xC3\xB8\r\n")
            << QStringList{"naam|plaats|", "Jos\u00e9|\u00c6r\u00f8|"};
        QTest::newRow("UTF-8 without its mark")
            << QByteArray("naam\r\nJos\xC3\xA9\r\n") << QStringList{"naam||", "Jos\u00e9||"};
        // Bytes that are not valid UTF-8 are read as Windows-1252, which yields the euro sign
        // expected in the second cell.
        QTest::newRow("Windows-1252") << QByteArray("naam;bedrag\r\nJos\xE9;\x80 5\r\n")
                                      << QStringList{"naam|bedrag|", "Jos\u00e9|\u20ac 5|"};
        // A doubled quote inside quotes is one quote, a CR LF inside quotes stays in the cell, and
        // "" is an empty third cell; the whole text is a single row.
        QTest::newRow("doubled quotes and a line break in quotes")
            << QByteArray("\"a\"\"b\";\"regel1\r\nregel2\";\"\"\r\n") << QStringList{"a\"b|regel1\r\nregel2|"};
        // An empty line still counts as a row of empty cells, and the last line is read without a
        // line end, so lastRow is 3.
        QTest::newRow("empty line in between, none at the end")
            << QByteArray("a;b\n\nc;d") << QStringList{"a|b|", "||", "c|d|"};
    }
    void csv() {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, rows);
        Workbook book;
        CsvReader::parse(data, book);
        // lastRow must equal the number of expected rows, so a final line end adds no row.
        QCOMPARE(book.lastRow(), int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            QCOMPARE(rowTexts(book, r + 1, 3), rows.at(r));
    }

    // The names the program writes into its own files come back as written, quoted only where they must be.
    void writtenNamesReadBack_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain names stay bare")
            << QStringList{"AdresID", "Adresnaam", "Tav"} << QByteArray("AdresID;Adresnaam;Tav\r\n");
        // A name holding the separator, a quote or a line break is quoted and its quotes doubled.
        // The CR LF inside becomes a bare LF, while the line itself still ends in CR LF.
        QTest::newRow("separator, quote and line break")
            << QStringList{"Plaats; stad", "12\" scherm", "regel1\r\nregel2"}
            << QByteArray("\"Plaats; stad\";\"12\"\" scherm\";\"regel1\nregel2\"\r\n");
    }
    void writtenNamesReadBack() {
        QFETCH(QStringList, names);
        QFETCH(QByteArray, line);
        QCOMPARE(CsvWriter::nameLine(names), line);
        Workbook book;
        CsvReader::parse(line, book);
        QCOMPARE(book.lastRow(), 1);
        for (int c = 0; c < names.size(); ++c)
            QCOMPARE(book.text(1, c + 1), QString(names.at(c)).replace("\r\n", "\n"));
    }

    // Each row parses a one-line header and asks how far its region reaches to the right from A1.
    void endOfRegionRight_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("column");
        QTest::newRow("A1 and B1 filled: end of their run") << QByteArray("a;b;;d") << 2;
        QTest::newRow("B1 empty: the next filled cell") << QByteArray("a;;c;d") << 3;
        QTest::newRow("A1 empty: the first filled cell") << QByteArray(";b;c") << 2;
        // With only A1 filled and nothing after it, the answer is Workbook::kColumns.
        QTest::newRow("nothing to the right: the last column") << QByteArray("a") << Workbook::kColumns;
    }
    void endOfRegionRight() {
        QFETCH(QByteArray, header);
        QFETCH(int, column);
        Workbook book;
        CsvReader::parse(header, book);
        QCOMPARE(book.endOfRegionRight(), column);
    }

    // A cell of a date format shows a date only when it holds one: any other value stays the text it is, a
    // moment rounded past the last day a sheet shows stays a number.
    void dateFormattedCells_data() {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QString>("shown");
        // 45000 is the serial day of 15 March 2023; the short date format shows the day only and
        // drops the .5 of noon.
        QTest::newRow("a serial number") << QByteArray("<v>45000.5</v>") << "15-3-2023";
        // Hexadecimal, a decimal comma and a number followed by letters are no plain decimal
        // numbers, so each one stays the text it is.
        QTest::newRow("hexadecimal") << QByteArray("<v>0x10</v>") << "0x10";
        QTest::newRow("a decimal comma") << QByteArray("<v>1,5</v>") << "1,5";
        QTest::newRow("a number and more") << QByteArray("<v>12abc</v>") << "12abc";
        // Serial 2958465 is the last day a sheet shows. The 0.999999 of a day rounds up past it,
        // so the cell shows the plain number 2958466 instead of a date.
        QTest::newRow("the last moment of 9999") << QByteArray("<v>2958465.999999</v>") << "2958466";
        // A t="d" cell holds an ISO 8601 date and time, shown through the cell's date format.
        QTest::newRow("a date written as such") << QByteArray("t=\"d\"><v>2023-03-15T12:00:00</v>") << "15-3-2023";
        QTest::newRow("no date written as a date") << QByteArray("t=\"d\"><v>geen datum</v>") << "geen datum";
        // An ISO date before the first day a serial number counts stays the text as written.
        QTest::newRow("a date before the first day") << QByteArray("t=\"d\"><v>1850-06-01</v>") << "1850-06-01";
    }
    void dateFormattedCells() {
        QFETCH(QByteArray, cell);
        QFETCH(QString, shown);
        // A cell of type "d" carries its type before its value.
        const QByteArray written =
            cell.startsWith("t=") ? "<c r=\"A1\" s=\"1\" " + cell + "</c>" : "<c r=\"A1\" s=\"1\">" + cell + "</c>";
        // Style index 1 uses the built-in number format 14, a short date, and s="1" gives the test
        // cell that style.
        const QByteArray styles = "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                  "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
        const QString path = m_dir.filePath(QStringLiteral("datums.xlsx"));
        QVERIFY(DocxFixture::write(path, handWrittenSheet("<row r=\"1\">" + written + "</row>", styles)));
        Workbook book;
        QVERIFY2(book.read(path), qPrintable(book.error()));
        QCOMPARE(book.text(1, 1), shown);
    }

    // A part that the workbook names but that cannot be read refuses the whole workbook, naming the part.
    void unreadablePartsRefuseTheWorkbook_data() {
        QTest::addColumn<QByteArray>("styles");
        QTest::addColumn<QByteArray>("strings");
        QTest::addColumn<QString>("error");
        const QByteArray sst = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
        // The <t> is never closed, so the shared texts are not well-formed XML.
        QTest::newRow("shared texts that are no XML") << QByteArray() << sst + "<si><t>Jansen</si></sst>"
                                                      << "xl/strings.xml is no XML document";
        // 300 nested <r> elements go deeper than the reader takes.
        QTest::newRow("shared texts nested 300 deep")
            << QByteArray()
            << sst + "<si>" + QByteArray("<r>").repeated(300) + QByteArray("</r>").repeated(300) + "</si></sst>"
            << "xl/strings.xml nests deeper than a workbook does";
        // QByteArray("") is written as an empty styles part rather than the default style sheet.
        QTest::newRow("an empty styles part") << QByteArray("") << QByteArray() << "xl/styles.xml is no XML document";
        // 2 << 20 is 2,097,152 characters in one text.
        QTest::newRow("a text of two million characters")
            << QByteArray() << sst + "<si><t>" + QByteArray(2 << 20, 'x') + "</t></si></sst>"
            << "xl/strings.xml holds a text or a tag longer than a workbook does";
    }
    void unreadablePartsRefuseTheWorkbook() {
        QFETCH(QByteArray, styles);
        QFETCH(QByteArray, strings);
        QFETCH(QString, error);
        const QString path = m_dir.filePath(QStringLiteral("deel.xlsx"));
        QVERIFY(DocxFixture::write(
            path, handWrittenSheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>", styles, strings)));
        Workbook book;
        // readHeader alone already refuses the workbook, and error() must name the part and say
        // why.
        QVERIFY(!book.readHeader(path));
        QVERIFY2(book.error().contains(error), qPrintable(book.error()));
    }

    // Of the rows below the header a read keeps the columns asked for; the header alone reads no further.
    void aReadKeepsWhatIsAskedFor() {
        const QString path = m_dir.filePath(QStringLiteral("kolommen.csv"));
        QVERIFY(DocxFixture::writeFile(path, "naam;plaats;land\r\nJan;Delft;NL\r\nPiet;Ede;NL\r\n"));
        Workbook book;
        // The selector sees the header row and returns the columns to keep below it, here column 2
        // when its header is plaats; the header row itself is kept whole.
        QVERIFY(book.read(path, [](const Workbook& header) -> std::optional<QList<int>> {
            return header.text(1, 2) == QLatin1String("plaats") ? std::optional(QList<int>{2}) : std::nullopt;
        }));
        QCOMPARE(rowTexts(book, 1, 3), QStringLiteral("naam|plaats|land"));
        // Row 3 keeps only column 2, leaving out Piet and NL.
        QCOMPARE(rowTexts(book, 3, 3), QStringLiteral("|Ede|"));
        QCOMPARE(book.lastRow(), 3);
        // readHeader on the same book reads the header alone and replaces what the previous read
        // left, so row 2 is empty and lastRow is 1.
        QVERIFY(book.readHeader(path));
        QCOMPARE(rowTexts(book, 1, 3), QStringLiteral("naam|plaats|land"));
        QCOMPARE(rowTexts(book, 2, 3), QStringLiteral("||"));
        QCOMPARE(book.lastRow(), 1);
    }

    void unreadableFilesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text named .xlsx") << "tekst.xlsx" << QByteArray("geen werkmap");
        QTest::newRow("text named .xls") << "tekst.xls" << QByteArray("geen werkmap");
        QTest::newRow("another kind of file") << "adressen.txt" << QByteArray("naam;plaats");
        // Empty content writes no file, so the path does not exist.
        QTest::newRow("missing") << "weg.csv" << QByteArray();
        const QString text = QStringLiteral("naam;plaats\r\n");
        // The string's UTF-16 code units, copied in the host's byte order.
        const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        // Both UTF-16 rows, with or without the mark, must be refused with an error.
        QTest::newRow("UTF-16 with its mark") << "unicode.csv" << QByteArray("\xFF\xFE") + utf16;
        QTest::newRow("UTF-16 without its mark") << "unicode.csv" << utf16;
    }
    void unreadableFilesAreRefused() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString path = m_dir.filePath(name);
        if (!content.isEmpty())
            QVERIFY(DocxFixture::writeFile(path, content));
        Workbook book;
        QVERIFY(!book.read(path));
        QVERIFY(!book.error().isEmpty());
        // A refused read leaves no rows behind.
        QCOMPARE(book.lastRow(), 0);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
