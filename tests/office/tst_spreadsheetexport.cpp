/*
 * Tests the spreadsheet export against a fresh LetterBook for each test: a test fills rows, calls
 * ExportExcel with a query or an open RecordSet and the index of the first column to write, then
 * reads the semicolon-separated file left under g_sTempPad. It also checks the files handed to
 * DesktopOpenerSeam and the boxes recorded by MessageBoxSeam. initTestCase and init put both seams
 * on automatic and clear their records, so no test waits on a user and each sees only what its own
 * export did. One SpreadsheetHandler serves the whole test case, and tests that need none or a
 * watched one make their own. The value rows are checked under the running locale and run again
 * under a Dutch one.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "office/mdlExcel.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "shared/BoxRoads.h"
#include "shared/FileContent.h"
#include "shared/MainListStandIn.h"
#include "shared/OtherLocale.h"
#include "shared/TestMain.h"
#include "support/LetterBook.h"
#include "support/SpreadsheetHandler.h"

#include <QDir>
#include <QProgressBar>
#include <QSemaphore>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#endif

namespace {
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Flattens each recorded box to title|buttons|prompt so one QCOMPARE checks all three; an empty
// list means no box was shown since init cleared the record.
QStringList exportBoxes() {
    QStringList lines;
    for (const MessageBoxSeam::Shown& s : MessageBoxSeam::shown())
        lines.append(s.title + QLatin1Char('|') + QString::number(s.buttons) + QLatin1Char('|') + s.prompt);
    return lines;
}

// Hidden files are listed too, so a lock file such as ".~lock.Export.1.csv#" counts; sorting by
// name gives the fixed order the expected lists are written in ('.' sorts before 'E').
QStringList temporaryFiles() {
    return QDir(g_sTempPad).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The main window as far as the export uses it: its progress bar over its status bar.
class MainStandIn : public MainListStandIn {
public:
    MainStandIn() {
        setObjectName(QStringLiteral("mdiMain"));
        status = new QStatusBar(this);
        status->setObjectName(QStringLiteral("StatusBar"));
        for (int i = 0; i < 3; ++i)
            status->addWidget(new QWidget(status));
        progress = new QProgressBar(this);
        progress->setObjectName(QStringLiteral("Progress"));
        progress->hide();
    }
};
} // namespace

// Each test starts on an empty LetterBook with no boxes or opened files recorded; expected file
// contents are exact bytes, header line first and every line ending in CR LF.
class TestSpreadsheetExport : public QObject {
    Q_OBJECT

    std::unique_ptr<LetterBook> m_book;
    // The spreadsheet program the desktop names, one for the whole test: the desktop's answer is then looked up once.
    std::unique_ptr<SpreadsheetHandler> m_handler;

    Connection& db() { return m_book->db(); }

    // Names are zero-padded to three digits so a sort by name equals number order; odd numbers
    // live in Zwolle and even ones in Kampen, e.g. i=3 gives "Adres 003", Zwolle, "8003 AB".
    void addAddresses(int count) {
        for (int i = 1; i <= count; ++i)
            m_book->addAdres({{"Adresnaam", QStringLiteral("Adres %1").arg(i, 3, 10, QLatin1Char('0'))},
                              {"Plaats", i % 2 ? "Zwolle" : "Kampen"},
                              {"Postcode", QStringLiteral("80%1 AB").arg(i, 2, 10, QLatin1Char('0'))}});
    }

private slots:
    // The whole case stops if OtherLocale cannot set things up, and why says what failed; boxes
    // answer themselves so an export never blocks on one.
    void initTestCase() {
        QString why;
        QVERIFY2(OtherLocale::asAsked(&why), qPrintable(why));
        MessageBoxSeam::setAutomatic(true);
        m_handler = std::make_unique<SpreadsheetHandler>();
    }
    void cleanupTestCase() { m_handler.reset(); }

    // The opener goes back to automatic for every test, since theDesktopOpensTheFileWithItsProgram
    // turns it off.
    void init() {
        m_book = std::make_unique<LetterBook>();
        MessageBoxSeam::clear();
        DesktopOpenerSeam::setAutomatic(true);
        DesktopOpenerSeam::clear();
    }

    void cleanup() { m_book.reset(); }

    // Each row stores one value through an SQL expression and gives the bytes its value line must
    // hold: texts are quoted with inner quotes doubled, a null text is "" while null numbers and
    // dates are empty, dates are day-month-year with only the time for the 1899-12-30 day, and
    // -1/0 become True/False.
    void valuesAsTheFileWritesThem_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored"); // an SQL expression
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("text") << "Tekst"
                              << "'Bakkerij Jansen'" << QByteArray("\"Bakkerij Jansen\"");
        QTest::newRow("null text") << "Tekst"
                                   << "NULL" << QByteArray("\"\"");
        QTest::newRow("null number") << "Getal"
                                     << "NULL" << QByteArray("");
        QTest::newRow("null date") << "Datum"
                                   << "NULL" << QByteArray("");
        QTest::newRow("quote") << "Tekst"
                               << "'12\" monitor'" << QByteArray("\"12\"\" monitor\"");
        QTest::newRow("semicolon") << "Tekst"
                                   << "'Jansen; Zonen'" << QByteArray("\"Jansen; Zonen\"");
        // A CR LF pair inside a memo is written as a lone LF, while the next row shows lone CR and
        // LF kept as they are.
        QTest::newRow("CR LF") << "Memo"
                               << "'regel 1' || char(13, 10) || 'regel 2'" << QByteArray("\"regel 1\nregel 2\"");
        QTest::newRow("lone CR and LF") << "Memo"
                                        << "'a' || char(13) || 'b' || char(10) || 'c'" << QByteArray("\"a\rb\nc\"");
        // The doubled quote in '' is SQL escaping, so the stored text holds the rich-text escape
        // \'e9; the text is reduced to plain characters, the inner \par becomes CR LF and the
        // closing \par is dropped.
        QTest::newRow("rich text") << "Memo"
                                   << "'{\\RTF1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Tahoma;}}' || char(13, 10) || "
                                      "'\\f0 Caf\\''e9 \"De Zon\"\\par Tweede; regel\\par}'"
                                   << QByteArray("\"Caf\xc3\xa9 \"\"De Zon\"\"\r\nTweede; regel\"");
        QTest::newRow("rich text after plain text") << "Memo"
                                                    << "'Notitie: {\\rtf1 vet\\par}'" << QByteArray("\"Notitie: vet\"");
        QTest::newRow("accents and other scripts") << "Tekst" << QString::fromUtf8("'Zoë Ελλάδα 東京'")
                                                   << QByteArray("\"Zo\xc3\xab \xce\x95\xce\xbb\xce\xbb"
                                                                 "\xce\xac\xce\xb4\xce\xb1 \xe6\x9d\xb1"
                                                                 "\xe4\xba\xac\"");
        QTest::newRow("date and time") << "Datum"
                                       << "'2024-03-05 14:30:00'" << QByteArray("05-03-2024 14:30:00");
        QTest::newRow("date") << "Datum"
                              << "'2024-03-05 00:00:00'" << QByteArray("05-03-2024");
        QTest::newRow("time of day") << "Datum"
                                     << "'1899-12-30 09:05:00'" << QByteArray("09:05:00");
        QTest::newRow("midnight of the time-of-day day") << "Datum"
                                                         << "'1899-12-30 00:00:00'" << QByteArray("00:00:00");
        // Texts a spreadsheet would read as a formula are led by an apostrophe; telephone numbers and signed
        // numbers as texts stay as they are.
        QTest::newRow("formula") << "Tekst"
                                 << "'=1+1'" << QByteArray("\"'=1+1\"");
        QTest::newRow("link formula") << "Tekst"
                                      << "'=HYPERLINK(\"http://x.nl\";\"klik\")'"
                                      << QByteArray("\"'=HYPERLINK(\"\"http://x.nl\"\";\"\"klik\"\")\"");
        QTest::newRow("at-sign formula") << "Tekst"
                                         << "'@SUM(1)'" << QByteArray("\"'@SUM(1)\"");
        QTest::newRow("sum after a sign") << "Tekst"
                                          << "'+1+1'" << QByteArray("\"'+1+1\"");
        QTest::newRow("command after a sign")
            << "Tekst"
            << "'-2+3+cmd|''/C calc''!A0'" << QByteArray("\"'-2+3+cmd|'/C calc'!A0\"");
        QTest::newRow("tab before a formula") << "Tekst"
                                              << "char(9) || '=1'" << QByteArray("\"'\t=1\"");
        QTest::newRow("rich text formula") << "Memo"
                                           << "'{\\rtf1 =1+1\\par}'" << QByteArray("\"'=1+1\"");
        QTest::newRow("telephone number") << "Tekst"
                                          << "'+31 20 1234567'" << QByteArray("\"+31 20 1234567\"");
        QTest::newRow("telephone number with dashes")
            << "Tekst"
            << "'+31 (0)20-123 45 67'" << QByteArray("\"+31 (0)20-123 45 67\"");
        QTest::newRow("negative number as text") << "Tekst"
                                                 << "'-5'" << QByteArray("\"-5\"");
        QTest::newRow("equals sign inside") << "Tekst"
                                            << "'a=b'" << QByteArray("\"a=b\"");
        QTest::newRow("double") << "Getal"
                                << "1234.5" << QByteArray("1234.5");
        QTest::newRow("negative fraction") << "Getal"
                                           << "-0.125" << QByteArray("-0.125");
        QTest::newRow("whole double") << "Getal"
                                      << "3.0" << QByteArray("3");
        QTest::newRow("currency") << "Bedrag"
                                  << "12.75" << QByteArray("12.75");
        QTest::newRow("integer") << "Aantal"
                                 << "42" << QByteArray("42");
        QTest::newRow("yes") << "Vlag"
                             << "-1" << QByteArray("True");
        QTest::newRow("no") << "Vlag"
                            << "0" << QByteArray("False");
    }
    // Native execution passes the stored expression (char(), ||) to the engine as written;
    // exporting from column 1 skips ID, so the file holds only the tested column, e.g.
    // "Aantal\r\n42\r\n".
    void valuesAsTheFileWritesThem() {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QByteArray, written);
        QVERIFY(db().execute("CREATE TABLE tblWaarden (ID INT PRIMARY KEY, Tekst nvarchar(50) NULL, Memo ntext NULL, "
                             "Getal FLOAT NULL, Bedrag CURRENCY NULL, Aantal INT NULL, Datum DATETIME NULL, "
                             "Vlag BIT NULL)"));
        QVERIFY(
            db().executeNative(QStringLiteral("INSERT INTO tblWaarden (ID, %1) VALUES (1, %2)").arg(column, stored)));
        ExportExcel(QStringLiteral("SELECT ID, %1 FROM tblWaarden").arg(column), nullptr, 1);
        QCOMPARE(exportBoxes(), QStringList());
        const QString path = g_sTempPad + "Export.1.csv";
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList{path});
        // Numbers with the computer's decimal separator, for the spreadsheet program on that computer.
        if (column == "Getal" || column == "Bedrag")
            written.replace('.', QLocale::system().decimalPoint().toUtf8());
        // Getal and Bedrag expect the system decimal point, so under nl_NL "1234.5" is compared as
        // "1234,5".
        QCOMPARE(fileContent(path), column.toUtf8() + "\r\n" + written + "\r\n");
    }
    // Runs valuesAsTheFileWritesThem again in a separate run under nl_NL.UTF-8 and passes only if
    // that run passed, printing its output otherwise.
    void valuesOnADutchComputer() {
        const OtherLocale::Run dutch = OtherLocale::run("nl_NL.UTF-8", {"valuesAsTheFileWritesThem"});
        QVERIFY2(dutch.passed, qPrintable(dutch.output));
    }

    // first is the index of the first written column; mid(10) cuts the nine-digit ID and its
    // semicolon from each row, and 3 leaves only Postcode.
    void headerFromTheFirstColumn_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<QByteArray>("content");
        const QByteArray rows[] = {"120000001;\"Adres 001\";\"Zwolle\";\"8001 AB\"\r\n",
                                   "120000002;\"Adres 002\";\"Kampen\";\"8002 AB\"\r\n"};
        QTest::newRow("0") << 0 << "AdresID;Adresnaam;Plaats;Postcode\r\n" + rows[0] + rows[1];
        QTest::newRow("1") << 1 << "Adresnaam;Plaats;Postcode\r\n" + rows[0].mid(10) + rows[1].mid(10);
        QTest::newRow("3") << 3 << QByteArray("Postcode\r\n\"8001 AB\"\r\n\"8002 AB\"\r\n");
    }
    void headerFromTheFirstColumn() {
        QFETCH(int, first);
        QFETCH(QByteArray, content);
        addAddresses(2);
        ExportExcel("SELECT AdresID, Adresnaam, Plaats, Postcode FROM tblAdres ORDER BY AdresID", nullptr, first);
        // UTF-8 without byte-order mark, every line ending in CR LF.
        QCOMPARE(fileContent(g_sTempPad + "Export.1.csv"), content);
    }

    // An empty result still writes the header line and opens the file, with no box.
    void noRowsGiveTheHeaderOnlyAndStillOpen() {
        ExportExcel("SELECT AdresID, Adresnaam, Plaats FROM tblAdres WHERE Plaats = 'Nergenshuizen'", nullptr, 1);
        QCOMPARE(fileContent(g_sTempPad + "Export.1.csv"), QByteArray("Adresnaam;Plaats\r\n"));
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList{g_sTempPad + "Export.1.csv"});
        QCOMPARE(exportBoxes(), QStringList());
    }

    // Every export gets a name of its own: earlier ones stay until the program quits, in use or not.
    void earlierExportsStay_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("made");
        QTest::addColumn<QStringList>("after");
        // The lock file of an open export does not change the choice, and in the last row neither
        // Export.csv, a .bak nor other names count, so number 1 is free although 3 is taken.
        QTest::newRow("closed: the next number")
            << QStringList{"Export.1.csv"} << "Export.2.csv" << QStringList{"Export.1.csv", "Export.2.csv"};
        QTest::newRow("in use: the next number")
            << QStringList{"Export.1.csv", ".~lock.Export.1.csv#"} << "Export.2.csv"
            << QStringList{".~lock.Export.1.csv#", "Export.1.csv", "Export.2.csv"};
        QTest::newRow("the first free number")
            << QStringList{"Export.csv", "Export.3.csv", "Mailing.1.docx", "Export.3.csv.bak", "Notities.txt"}
            << "Export.1.csv" << QStringList{"Export.1.csv", "Export.3.csv",   "Export.3.csv.bak",
                                             "Export.csv",   "Mailing.1.docx", "Notities.txt"};
    }
    // The folder must hold exactly the expected names afterwards, so the export adds one file and
    // deletes none, and every file but the new one still holds "oud".
    void earlierExportsStay() {
        QFETCH(QStringList, before);
        QFETCH(QString, made);
        QFETCH(QStringList, after);
        for (const QString& name : before)
            writeFile(g_sTempPad + name, "oud");
        ExportExcel("SELECT AdresID, Adresnaam FROM tblAdres", nullptr, 1);
        QCOMPARE(temporaryFiles(), after);
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList{g_sTempPad + made});
        QCOMPARE(fileContent(g_sTempPad + made), QByteArray("Adresnaam\r\n"));
        for (const QString& name : after)
            if (name != made)
                QCOMPARE(fileContent(g_sTempPad + name), QByteArray("oud"));
    }

    // Of six addresses the Zwolle ones are 1, 3 and 5; the descending sort gives 005, 003, 001,
    // and position 2 is Adres 003. The export writes the set as filtered and sorted, and the set
    // keeps its position, current row and count.
    void aRecordSetInItsFilterAndSortOrderStaysWhereItStands() {
        addAddresses(6);
        RecordSet rows(db());
        QVERIFY(rows.open("SELECT AdresID, Adresnaam, Plaats FROM tblAdres ORDER BY AdresID"));
        QVERIFY(rows.setFilter("Plaats = 'Zwolle'"));
        QVERIFY(rows.setSort("Adresnaam DESC"));
        QVERIFY(rows.setAbsolutePosition(2));
        // An empty query makes the export read the record set that is passed.
        ExportExcel(QString(), &rows, 1);
        QCOMPARE(fileContent(g_sTempPad + "Export.1.csv"),
                 QByteArray("Adresnaam;Plaats\r\n\"Adres 005\";\"Zwolle\"\r\n\"Adres 003\";\"Zwolle\"\r\n"
                            "\"Adres 001\";\"Zwolle\"\r\n"));
        QCOMPARE(rows.absolutePosition(), 2);
        QCOMPARE(rows.value(1).toString(), QString("Adres 003"));
        QCOMPARE(rows.recordCount(), 3);
    }

    // A query on a missing table gives one OK-only box whose prompt holds the failure text, the
    // error number, the engine's message naming the table and where it was raised; nothing is
    // opened and the temp folder stays empty.
    void aRefusedQueryShowsTheExportBox() {
        ExportExcel("SELECT Nergens FROM tblBestaatNiet", nullptr, 1);
        const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].prompt.startsWith(g_sMsgExcelMislukt + "\r\nError -2147217900 (") &&
                     shown[0].prompt.contains("tblBestaatNiet") &&
                     shown[0].prompt.endsWith(") in mdlExcel -> ExportExcel"),
                 qPrintable(shown[0].prompt));
        QCOMPARE(shown[0].buttons, int(Vb::OKOnly));
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList());
        QCOMPARE(temporaryFiles(), QStringList());
    }

    // A plain file named Bestand stands where the folder path needs a directory, so the export
    // file cannot be made; the box names the path and nothing is opened.
    void anUnwritableFolderShowsTheExportBox() {
        writeFile(g_sUserPad + "Bestand", "geen map");
        g_clsConfig->TempPad = g_sUserPad + "Bestand/Temp/";
        ExportExcel("SELECT AdresID, Adresnaam FROM tblAdres", nullptr, 1);
        const QStringList shown = exportBoxes();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains("|0|" + g_sMsgExcelMislukt + "\r\nError 75 (") &&
                     shown[0].contains("Bestand/Temp/Export.1.csv) in mdlExcel -> ExportExcel"),
                 qPrintable(shown[0]));
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList());
    }

    // With no spreadsheet program the file is written and left, nothing is opened, and the box
    // tells the path and that the file goes when the program quits.
    void withoutSpreadsheetProgramTheFileStays() {
        SpreadsheetHandler handler(false);
        addAddresses(1);
        ExportExcel("SELECT AdresID, Adresnaam FROM tblAdres", nullptr, 1);
        // The file stays until the program quits, and the message says where and that it goes then.
        QCOMPARE(exportBoxes(), QStringList{"Melding|48|Het document is gemaakt.\r\n" + g_sMsgBestandTijdelijk + " " +
                                            g_sTempPad + "Export.1.csv\r\n" + g_sMsgTijdelijkVerwijderd});
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList());
        QCOMPARE(fileContent(g_sTempPad + "Export.1.csv"), QByteArray("Adresnaam\r\n\"Adres 001\"\r\n"));
    }

    // Without a spreadsheet program each export's box says that the file stays until the program quits; answered
    // as a user does, the next export leaves it where it was, with what it held.
    void eachExportStaysAsItsBoxSays_data() {
        QTest::addColumn<QString>("road");
        for (const char* road : {"Return", "Space", "Esc", "OK"})
            QTest::newRow(road) << road;
    }
    // BoxRoads answers both boxes the same way, with the extra argument given only for Return;
    // each box must name its own file, and afterwards the Zwolle export holds Adres 001 and the
    // Kampen export Adres 002.
    void eachExportStaysAsItsBoxSays() {
        QFETCH(QString, road);
        SpreadsheetHandler handler(false);
        addAddresses(2);
        const QString first = g_sTempPad + "Export.1.csv";
        const QString second = g_sTempPad + "Export.2.csv";
        const auto stays = [](const QString& path) {
            return "Het document is gemaakt.\r\n" + g_sMsgBestandTijdelijk + " " + path + "\r\n" +
                   g_sMsgTijdelijkVerwijderd;
        };
        {
            BoxRoads answer({road, road}, road == "Return" ? "export_blijft.png" : QString());
            ExportExcel("SELECT AdresID, Adresnaam FROM tblAdres WHERE Plaats = 'Zwolle'", nullptr, 1);
            ExportExcel("SELECT AdresID, Adresnaam FROM tblAdres WHERE Plaats = 'Kampen'", nullptr, 1);
            QTRY_VERIFY(answer.done());
            QCOMPARE(answer.answered(), (QStringList{stays(first), stays(second)}));
        }
        QCOMPARE(fileContent(first), QByteArray("Adresnaam\r\n\"Adres 001\"\r\n"));
        QCOMPARE(fileContent(second), QByteArray("Adresnaam\r\n\"Adres 002\"\r\n"));
    }

    // Missing desktop tools fail the test naming the tool rather than skipping it; with the opener
    // not automatic the file really goes to the desktop, and the handler must receive its path
    // within 30 seconds.
    void theDesktopOpensTheFileWithItsProgram() {
        for (const char* program : {"xdg-open", "xdg-mime", "mimetype"})
            if (QStandardPaths::findExecutable(program).isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1 is not installed (scripts/setup installs it)").arg(program)));
        SpreadsheetHandler handler;
        QCOMPARE(GetExcelPath(), handler.programFolder());
        addAddresses(1);
        DesktopOpenerSeam::setAutomatic(false);
        ExportExcel("SELECT AdresID, Adresnaam FROM tblAdres", nullptr, 1);
        QCOMPARE(exportBoxes(), QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(handler.received(), QStringList{g_sTempPad + "Export.1.csv"}, 30000);
    }

    void theProgressBarFollowsTheRows_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("last");
        QTest::newRow("one row stays at 0") << 1 << 0;
        QTest::newRow("several rows reach 100") << 40 << 100;
    }
    // The bar is set to 57 first, so a first recorded value of 0 shows the export reset it; values
    // must never fall, end at 0 for one row and 100 for 40, be visible at every change and hidden
    // afterwards.
    void theProgressBarFollowsTheRows() {
        QFETCH(int, rows);
        QFETCH(int, last);
        addAddresses(rows);
        Forms::registerForm("mdiMain", [] { return new MainStandIn; });
        QWidget* main = Forms::load("mdiMain");
        auto* bar = main->findChild<QProgressBar*>("Progress");
        bar->setValue(57);
        QList<int> values;
        bool shownWhileMoving = true;
        connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
            values.append(value);
            shownWhileMoving = shownWhileMoving && !bar->isHidden();
        });
        ExportExcel("SELECT AdresID, Adresnaam FROM tblAdres", nullptr, 1);
        const bool hiddenAfter = bar->isHidden();
        Forms::unload(main);
        QCOMPARE(values.first(), 0);
        QCOMPARE(values.last(), last);
        QVERIFY(std::is_sorted(values.begin(), values.end()));
        QVERIFY(shownWhileMoving);
        QVERIFY(hiddenAfter);
    }

    // A zero-interval timer releases a permit on each pass of the user-interface thread's event
    // loop. The callback first drains the permits already there and then needs a new one within 30
    // seconds, which only comes if that thread keeps running while the callback waits.
    void windowsGoOnWhileTheRowsAreWritten() {
        addAddresses(3);
        QSemaphore ticked;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ticked.release(); });
        timer.start(0);
        bool tickedMeanwhile = false;
        // The file is closed on the worker; the user-interface thread is meanwhile free to run its timer.
        ExportExcel("SELECT AdresID, Adresnaam FROM tblAdres", nullptr, 1, [&](const QString&) {
            ticked.acquire(ticked.available());
            tickedMeanwhile = ticked.tryAcquire(1, 30000);
        });
        QVERIFY(tickedMeanwhile);
        // Four line ends: the header and the three rows.
        QCOMPARE(fileContent(g_sTempPad + "Export.1.csv").count("\r\n"), 4);
    }
};

QUORVEL_TEST_MAIN(TestSpreadsheetExport)
#include "tst_spreadsheetexport.moc"
