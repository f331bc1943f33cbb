// The spreadsheet export and the rich-text conversion against LibreOffice: the export file read by LibreOffice Calc
// and its workbook read back by python3-openpyxl, and LibreOffice Writer's own rich text compared with its own
// plain text.
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/Globals.h"
#include "core/RtfText.h"
#include "office/mdlExcel.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "shared/OtherLocale.h"
#include "shared/TestMain.h"
#include "support/LetterBook.h"
#include "support/OfficePeers.h"
#include "support/SpreadsheetHandler.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#endif

namespace {

// Returns the whole file decoded as UTF-8. If the file cannot be opened, it returns a text naming
// the path, so a missing file shows up as a failed comparison or as JSON that won't parse (an
// empty array) rather than as an empty string.
QString readUtf8(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                          : QStringLiteral("(no file %1)").arg(path);
}

// Line ends aside: CR LF and CR as LF, without the line end that closes the text.
QString lines(QString text) {
    // CR LF must become LF before a lone CR does. In the other order, "a\r\nb" would become
    // "a\n\nb" instead of "a\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Drops every trailing LF, so "x\n\n" becomes "x". An empty text stays empty.
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// Every cell of the active sheet as "type:value", a row a list.
const char* const kReadWorkbook = R"(
import json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).active
rows = [[type(v).__name__ + ':' + (v.isoformat() if hasattr(v, 'isoformat') else str(v)) for v in row]
        for row in sheet.iter_rows(values_only=True)]
with open(sys.argv[2], 'w', encoding='utf-8') as out:
    json.dump(rows, out, ensure_ascii=False)
)";

} // namespace

class TestExportPeers : public QObject {
    Q_OBJECT

private slots:
    // Fails the whole run, with the reason, when the other locale is not available. Both seams are
    // set to automatic before any test, and later checks read MessageBoxSeam::shown().
    void initTestCase() {
        QString why;
        QVERIFY2(OtherLocale::asAsked(&why), qPrintable(why));
        MessageBoxSeam::setAutomatic(true);
        DesktopOpenerSeam::setAutomatic(true);
    }

    // A Dutch computer: the export and the spreadsheet program both write and read its decimal comma.
    void theSpreadsheetProgramReadsTheExportBack() {
        // When runUnder yields a result, the test has run under nl_NL.UTF-8 elsewhere, and only
        // its passed flag and output count here. When it yields none, the body below does the
        // work.
        if (const auto dutch = OtherLocale::runUnder("nl_NL.UTF-8")) {
            QVERIFY2(dutch->passed, qPrintable(dutch->output));
            return;
        }
        LetterBook book;
        SpreadsheetHandler handler;
        // The columns cover text, memo, float and int, plus three DATETIME columns: a date at
        // midnight, a date with a time, and a time stored on 1899-12-30. The expected row reads
        // that last one back as a bare time.
        QVERIFY(book.db().execute(
            "CREATE TABLE tblExport (ID INT PRIMARY KEY, Naam nvarchar(50) NULL, Notitie ntext NULL, "
            "Telefoon nvarchar(20) NULL, Bedrag FLOAT NULL, Aantal INT NULL, Datum DATETIME NULL, Tijdstip DATETIME "
            "NULL, Tijd DATETIME NULL)"));
        // This memo is RTF with cp1252 escapes and \par breaks. The expected third row shows it
        // arriving in the sheet as two lines of plain text with curly quotes.
        const QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Tahoma;}}\\f0 Eerste regel\\par "
                                           "Tweede \\'93regel\\'94\\par}");
        // Row 1 carries a double quote and a ";" (the separator) in the name, a CR LF inside the
        // memo, and a telephone number with a leading zero that must stay text.
        QVERIFY(
            book.db().execute("INSERT INTO tblExport VALUES (1, ?, ?, '0612345678', 1234.5, 42, '2024-03-05 00:00:00', "
                              "'2024-03-05 14:30:00', '1899-12-30 09:05:00')",
                              {QStringLiteral("Monitor 12\" breed; zwart"), QStringLiteral("regel 1\r\nregel 2")}));
        // Row 2 mixes several scripts and the RTF memo, with NULL in every other column. Each NULL
        // comes back as an empty cell (NoneType).
        QVERIFY(book.db().execute("INSERT INTO tblExport VALUES (2, ?, ?, NULL, -0.25, NULL, NULL, NULL, NULL)",
                                  {QString::fromUtf8("Zoë «Łódź» Ελλάδα 東京"), rtf}));
        ExportExcel("SELECT ID, Naam, Notitie, Telefoon, Bedrag, Aantal, Datum, Tijdstip, Tijd FROM tblExport "
                    "ORDER BY ID",
                    nullptr, 1);
        // No message box means the export reported nothing wrong.
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        const QString csv = g_sTempPad + "Export.1.csv";

        QTemporaryDir out;
        // ";" separated, '"' quoted, UTF-8, from line 1, Dutch, quoted fields as text, dates and times recognised.
        const QString problem = OfficePeers::convert({csv}, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), out.path(),
                                                     {QStringLiteral("--infilter=CSV:59,34,76,1,,1043,true,true")});
        // convert returns an empty text on success and the problem text otherwise. The CSV's base
        // name is kept, so Export.1.csv becomes Export.1.xlsx.
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QString json = out.filePath("cellen.json");
        const QString read =
            OfficePeers::python(QString::fromUtf8(kReadWorkbook), {out.filePath("Export.1.xlsx"), json});
        QVERIFY2(read.isEmpty(), qPrintable(read));
        // Three rows: the header plus the two inserted records.
        const QJsonArray rows = QJsonDocument::fromJson(readUtf8(json).toUtf8()).array();
        QCOMPARE(rows.size(), 3);
        // The "type:value" strings of row r, in column order.
        const auto row = [&](int r) {
            QStringList cells;
            for (const QJsonValue& cell : rows.at(r).toArray())
                cells.append(cell.toString());
            return cells;
        };
        // The query selects nine columns, but every expected row holds eight and starts at Naam:
        // the ID column does not reach the sheet.
        QCOMPARE(row(0), (QStringList{"str:Naam", "str:Notitie", "str:Telefoon", "str:Bedrag", "str:Aantal",
                                      "str:Datum", "str:Tijdstip", "str:Tijd"}));
        // 1234.5 arrives as a float even though the Dutch run writes and reads it with a decimal
        // comma. The 1899-12-30 time comes back as "time", while both 2024 values come back as
        // "datetime".
        QCOMPARE(row(1), (QStringList{"str:Monitor 12\" breed; zwart", "str:regel 1\nregel 2", "str:0612345678",
                                      "float:1234.5", "int:42", "datetime:2024-03-05T00:00:00",
                                      "datetime:2024-03-05T14:30:00", "time:09:05:00"}));
        QCOMPARE(row(2),
                 (QStringList{QString::fromUtf8("str:Zoë «Łódź» Ελλάδα 東京"),
                              QString::fromUtf8("str:Eerste regel\nTweede “regel”"), "NoneType:None", "float:-0.25",
                              "NoneType:None", "NoneType:None", "NoneType:None", "NoneType:None"}));
    }

    // Calc with the settings the README gives (";", '"', UTF-8) and nothing else: texts that it would take as
    // formulas stay texts, telephone numbers, signed numbers and dates arrive as they always did.
    void noTextBecomesAFormula() {
        LetterBook book;
        SpreadsheetHandler handler;
        QVERIFY(book.db().execute("CREATE TABLE tblExport (ID INT PRIMARY KEY, Tekst nvarchar(80) NULL, Datum DATETIME "
                                  "NULL)"));
        // Each text starts with "=", "@", "+" or "-", which Calc can take as the start of a
        // formula or number.
        const QStringList texts{"=1+1", "=HYPERLINK(\"http://example.nl\";\"klik\")", "@SUM(1)", "+31 20 1234567",
                                "-5"};
        // IDs run from 1 to 5 and follow the order of texts, which the ORDER BY and the expected
        // list rely on.
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY(book.db().execute("INSERT INTO tblExport VALUES (?, ?, '2024-03-05 00:00:00')",
                                      {Variant(qint64(i + 1)), Variant(texts.at(i))}));
        ExportExcel("SELECT ID, Tekst, Datum FROM tblExport ORDER BY ID", nullptr, 1);
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        QTemporaryDir out;
        // Only the separator, quote, encoding and start-line settings are given. Nothing tells
        // Calc to treat quoted fields as text.
        const QString problem =
            OfficePeers::convert({g_sTempPad + "Export.1.csv"}, QStringLiteral("xlsx:Calc MS Excel 2007 XML"),
                                 out.path(), {QStringLiteral("--infilter=CSV:59,34,76,1")});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QString json = out.filePath("cellen.json");
        // This script reports openpyxl's data_type ("s" for string, "n" for number) instead of the
        // Python type. It also reads the header row.
        const QString read = OfficePeers::python(QStringLiteral(R"(
import json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).active
rows = [[c.data_type + ':' + str(c.value) for c in row] for row in sheet.iter_rows()]
json.dump(rows, open(sys.argv[2], 'w', encoding='utf-8'), ensure_ascii=False)
)"),
                                                 {out.filePath("Export.1.xlsx"), json});
        QVERIFY2(read.isEmpty(), qPrintable(read));
        const QJsonArray rows = QJsonDocument::fromJson(readUtf8(json).toUtf8()).array();
        QStringList cells;
        // Starting at r = 1 skips the header row.
        for (int r = 1; r < rows.size(); ++r)
            for (const QJsonValue& cell : rows.at(r).toArray())
                cells << cell.toString();
        // Two cells per row, Tekst then Datum. The three formula-like texts come back as strings
        // with a leading apostrophe, "+31 20 1234567" as a string, and "-5" as a number. Without
        // the date recognition flag, every date stays the text "05-03-2024".
        QCOMPARE(cells, (QStringList{"s:'=1+1", "s:05-03-2024", "s:'=HYPERLINK(\"http://example.nl\";\"klik\")",
                                     "s:05-03-2024", "s:'@SUM(1)", "s:05-03-2024", "s:+31 20 1234567", "s:05-03-2024",
                                     "n:-5", "s:05-03-2024"}));
    }

    void richTextAsLibreOfficeReadsIt() {
        // The letters hold what RTF must escape or encode: braces, backslashes, tabs, runs of
        // blank lines, quotes of several kinds, non-Latin scripts and a character outside the
        // Basic Multilingual Plane.
        const QStringList texts{
            QStringLiteral("Geachte heer Jansen,\n\nHierbij de offerte voor 12\" monitoren; levering in week 12.\n"
                           "Met vriendelijke groet,\nPiet de Vries"),
            QString::fromUtf8("Café «Zürich» – prijs € 12,50\tper stuk\nŁódź, Ελλάδα, 東京, Москва\n"
                              "“dubbel” en ‘enkel’ aangehaald"),
            QString::fromUtf8("{accolades} en \\backslash\\ en een tab\tna\n\n\nna drie lege regels 😀 klaar"),
        };
        QTemporaryDir dir;
        QStringList sources;
        // mkpath succeeds when the folder already exists, so repeating it on every pass does no
        // harm.
        for (int i = 0; i < texts.size(); ++i) {
            QDir().mkpath(dir.filePath("tekst"));
            const QString path = dir.filePath(QStringLiteral("tekst/brief%1.txt").arg(i + 1));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Written as UTF-8 without a BOM and with LF line ends only, which matches the
            // "UTF8,LF" input filter below.
            file.write(texts[i].toUtf8());
            sources.append(path);
        }
        QDir().mkpath(dir.filePath("rtf"));
        // Writer turns each text file into RTF. A second call turns that RTF back into plain text,
        // giving a reference made by Writer itself.
        QString problem = OfficePeers::convert(sources, QStringLiteral("rtf:Rich Text Format"), dir.filePath("rtf"),
                                               {QStringLiteral("--infilter=Text (encoded):UTF8,LF,,")});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QStringList rtfFiles;
        // completeBaseName keeps the name up to the last dot, so brief1.txt becomes
        // rtf/brief1.rtf.
        for (const QString& source : sources)
            rtfFiles.append(dir.filePath("rtf/" + QFileInfo(source).completeBaseName() + ".rtf"));
        QDir().mkpath(dir.filePath("plat"));
        problem = OfficePeers::convert(rtfFiles, QStringLiteral("txt:Text (encoded):UTF8"), dir.filePath("plat"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        for (int i = 0; i < rtfFiles.size(); ++i) {
            const QString rtf = readUtf8(rtfFiles[i]);
            // On failure, the first 200 characters show what was written instead of RTF.
            QVERIFY2(rtf.startsWith("{\\rtf"), qPrintable(rtf.left(200)));
            const QString libreOffice =
                readUtf8(dir.filePath("plat/" + QFileInfo(rtfFiles[i]).completeBaseName() + ".txt"));
            // Writer's plain text may begin with a U+FEFF byte order mark, which is removed.
            // lines() evens out line ends and trailing breaks on both sides before RtfToText's
            // result is compared with Writer's.
            QCOMPARE(lines(RtfToText(rtf)), lines(libreOffice).remove(QChar(0xFEFF)));
            // The original texts have LF ends and no trailing break, so they need no lines() of
            // their own.
            QCOMPARE(lines(RtfToText(rtf)), texts[i]);
        }
    }
};

QUORVEL_TEST_MAIN(TestExportPeers)
#include "tst_exportpeers.moc"
