/*
 * Tests reading and writing the import link file, whose first line names the workbook and whose
 * later lines fall under the <-DB->, <-XLS-> and <-IMPORT-> markers. The data rows feed raw bytes
 * to ImportLinkFile::parse and compare the workbook, the spreadsheet fields, the link lines and
 * which of four column names no link names. Two more tests check the failure on empty input and a
 * byte-exact round trip through a file in the configuration folder.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "office/ImportLinkFile.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

class TestImportLinkFile : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the raw bytes of a link file and what parse should make of them; lines under
    // <-DB-> are never compared, so these rows only show that such lines stay out of the other
    // lists.
    void parse_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("workbook");
        QTest::addColumn<QStringList>("excelFields");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("unlinked"); // of Adresnaam, Plaats, Postcode, InternNummer
        // The last column follows from the links' left sides, compared without regard to case:
        // adresnaam and plaats are linked, so Postcode and InternNummer remain, in the order the
        // names are passed.
        QTest::newRow("every section, CR LF")
            << QByteArray("/home/els/klanten.xlsx\r\n<-DB->\r\npostcode\r\n<-XLS->\r\nopmerking\r\ntelefoon\r\n"
                          "<-IMPORT->\r\nadresnaam=naam\r\nplaats=woonplaats\r\n")
            << "/home/els/klanten.xlsx" << QStringList{"opmerking", "telefoon"}
            << QStringList{"adresnaam=naam", "plaats=woonplaats"} << QStringList{"Postcode", "InternNummer"};
        // A line ended by LF alone still counts as a line, and the final line is read even without
        // any ending.
        QTest::newRow("lines ending in LF alone, the last without")
            << QByteArray("k.csv\n<-XLS->\nfax\n<-IMPORT->\nplaats=stad") << "k.csv" << QStringList{"fax"}
            << QStringList{"plaats=stad"} << QStringList{"Adresnaam", "Postcode", "InternNummer"};
        // Under <-XLS-> the line <-xls-> is dropped, not listed; under <-IMPORT-> the line
        // <-Import-> is dropped but <-xls-> stays as a link, so a marker in another case switches
        // no section.
        QTest::newRow("the open section's marker in another case is passed over")
            << QByteArray("k.xlsx\r\n<-XLS->\r\na\r\n<-xls->\r\nb\r\n<-IMPORT->\r\n<-Import->\r\n<-xls->\r\n")
            << "k.xlsx" << QStringList{"a", "b"} << QStringList{"<-xls->"}
            << QStringList{"Adresnaam", "Plaats", "Postcode", "InternNummer"};
        QTest::newRow("no spreadsheet section")
            << QByteArray("k.xlsx\r\n<-DB->\r\nplaats\r\n<-IMPORT->\r\ninternnummer=nr\r\n") << "k.xlsx"
            << QStringList() << QStringList{"internnummer=nr"} << QStringList{"Adresnaam", "Plaats", "Postcode"};
        QTest::newRow("only line 1") << QByteArray("k.xlsx\r\n") << "k.xlsx" << QStringList() << QStringList()
                                     << QStringList{"Adresnaam", "Plaats", "Postcode", "InternNummer"};
        // A left side naming none of the columns links nothing; a line without = still counts as a
        // link by its whole text, which removes Postcode here.
        QTest::newRow("a link naming no column, a link without =")
            << QByteArray("k.xlsx\r\n<-IMPORT->\r\nfaxnummer=fax\r\npostcode\r\n") << "k.xlsx" << QStringList()
            << QStringList{"faxnummer=fax", "postcode"} << QStringList{"Adresnaam", "Plaats", "InternNummer"};
        QTest::newRow("lines before the first marker")
            << QByteArray("k.xlsx\r\nlos\r\n<-XLS->\r\nnaam\r\n") << "k.xlsx" << QStringList{"naam"} << QStringList()
            << QStringList{"Adresnaam", "Plaats", "Postcode", "InternNummer"};
    }
    void parse() {
        QFETCH(QByteArray, data);
        QFETCH(QString, workbook);
        QFETCH(QStringList, excelFields);
        QFETCH(QStringList, links);
        QFETCH(QStringList, unlinked);
        const CoreOutcome<ImportLinkFile> parsed = ImportLinkFile::parse(data);
        QVERIFY(!parsed.failed());
        const ImportLinkFile& file = parsed.value;
        QCOMPARE(file.workbook, workbook);
        QCOMPARE(file.excelFields, excelFields);
        QCOMPARE(file.links, links);
        QCOMPARE(file.unlinkedColumns({"Adresnaam", "Plaats", "Postcode", "InternNummer"}), unlinked);
    }

    void anEmptyFileCannotBeRead() {
        const CoreOutcome<ImportLinkFile> parsed = ImportLinkFile::parse(QByteArray());
        QVERIFY(parsed.failed());
        QCOMPARE(parsed.failure->number, 62L);
        QCOMPARE(parsed.failure->description, QStringLiteral("Input past end of file"));
    }

    // The UTF-8 letters in the path, the empty spreadsheet line and the CR LF endings must all
    // come back unchanged through toBytes, the written file and read.
    void writtenAndReadBackByteForByte() {
        const QByteArray data("/home/els/Documenten/klanten \xC3\xA9\xC3\xA9n.xlsx\r\n<-DB->\r\nachternaam\r\n"
                              "postcode\r\n<-XLS->\r\nopmerking\r\n\r\n<-IMPORT->\r\nadresnaam=naam\r\n"
                              "internnummer=klantnummer\r\n");
        const CoreOutcome<ImportLinkFile> parsed = ImportLinkFile::parse(data);
        QVERIFY(!parsed.failed());
        const ImportLinkFile& file = parsed.value;
        QCOMPARE(file.toBytes(), data);
        // In the user's configuration folder, not the program folder.
        QVERIFY(ImportLinkFile::path().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + QLatin1Char('/')));
        QVERIFY(file.write(ImportLinkFile::path()).value);
        QFile written(ImportLinkFile::path());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), data);
        const CoreOutcome<ImportLinkFile> again = ImportLinkFile::read(ImportLinkFile::path());
        QVERIFY(!again.failed());
        QCOMPARE(again.value.toBytes(), data);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestImportLinkFile)
#include "tst_importlinkfile.moc"
