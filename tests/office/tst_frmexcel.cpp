/*
 * Tests the export chooser that the selection window opens for its result. Before each test,
 * SelectionBook fills a database with four addresses and five contact persons and opens a
 * frmSelectie. A test adds a criterion, clicks the window's export button to get the chooser, and
 * moves fields between lvFields and lvExport with buttons and double clicks. It then checks the
 * CSV written to g_sTempPad, the boxes recorded by MessageBoxSeam, the file handed to
 * DesktopOpenerSeam and the g_bBezig flag. A data table drives frmExcel::ExportQuery, which the
 * tests call directly without any window.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "core/Globals.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/ListHelpers.h"
#include "framework/support/ThemeFixture.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/SelectionBook.h"
#include "office/frmExcel.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "records/support/BoxAnswer.h"
#include "shared/CardParts.h"
#include "shared/FileContent.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"
#include "support/SpreadsheetHandler.h"

#include <QTest>
#include <QTreeWidget>
#include <memory>
#endif

using CardParts::part;

namespace {
QStringList texts(const QTreeWidget* list) {
    QStringList items;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        items << list->topLevelItem(i)->text(0);
    return items;
}

// findItems searches column 0. With several exact matches, the first is used; with none, the
// result is nullptr.
QTreeWidgetItem* fieldItem(QTreeWidget* list, const QString& text) {
    const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// On a missing item, QVERIFY2 records the failure and returns from this helper only; the calling
// test goes on.
void select(QTreeWidget* list, const QString& text) {
    QTreeWidgetItem* item = fieldItem(list, text);
    QVERIFY2(item, qPrintable(text));
    // Sets both the current item and the selection, so code that reads either one finds the item.
    list->setCurrentItem(item);
    item->setSelected(true);
}

void doubleClick(QTreeWidget* list, const QString& text) {
    QTreeWidgetItem* item = fieldItem(list, text);
    QVERIFY2(item, qPrintable(text));
    // An item scrolled out of view has no clickable rectangle inside the viewport, so it is
    // brought into view first.
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    // A user's double click: the first click, then the second that makes it a double one.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}
} // namespace

class TestFrmExcel : public QObject {
    Q_OBJECT

    std::unique_ptr<SelectionBook> m_book;
    frmSelectie* m_selection = nullptr;

    // The chooser as the selection window opens it for the result on screen, shown.
    frmExcel* openChooser() {
        QTest::mouseClick(part<ZirbButton>(m_selection, "cmdExportExcel"), Qt::LeftButton);
        auto* excel = qobject_cast<frmExcel*>(Forms::find("frmExcel"));
        if (excel)
            excel->show();
        return excel;
    }

private slots:
    void init() {
        // Every test gets a new book. The Functie criterion "medewerker" matches three persons at
        // the bakery and Anna at De Vries, but not Sjoerd ("directeur").
        m_book = std::make_unique<SelectionBook>();
        m_book->add(QList<SelectionBook::Address>{
            {100000001, "Bakkerij Van der Meulen B.V.", "Doorn", "info@vandermeulen.nl", true},
            {100000002, "De Vries, Jan", "Doornspijk", "jan@devries.nl"},
            {100000003, "Garage Sneek", "Sneek", "garage@sneek.nl", true},
            {100000004, "Jansen, Petra", "Doornenburg", ""},
        });
        m_book->add(QList<SelectionBook::Person>{
            {100000001, "Jan", "de Vries", "medewerker verkoop"},
            {100000001, "Petra", "Smit", "medewerker"},
            {100000001, "Kees", "Bakker", "medewerker inkoop"},
            {100000002, "Anna", "de Vries", "medewerker"},
            {100000003, "Sjoerd", "Hoekstra", "directeur"},
        });
        // The seams are emptied so each test's counts and lists start from zero.
        MessageBoxSeam::clear();
        ShowSeam::clear();
        m_selection = m_book->open();
        QVERIFY(m_selection);
    }

    void cleanup() { m_book.reset(); }

    void offersTextAndNumberFieldsOnly() {
        addCriterion(m_selection, "tblAdres.Plaats", "Doorn");
        frmExcel* excel = openChooser();
        QVERIFY(excel);
        const QStringList offered = texts(part<QTreeWidget>(excel, "lvFields"));
        for (const char* field : {"Adresnaam", "Plaats", "Postcode", "Email", "Bedrijf"})
            QVERIFY2(offered.contains(field), field);
        QCOMPARE(part<QTreeWidget>(excel, "lvExport")->topLevelItemCount(), 0);

        // Of a query with every kind of column: no key, date, memo or workstation's mark column.
        RecordSet columns(m_book->db());
        // No address has ID 0, so only the column list is read. The mark column's name is found
        // there rather than written out.
        QVERIFY(columns.open("SELECT * FROM tblAdres WHERE AdresID=0"));
        QString markColumn;
        for (const Field& f : columns.fields())
            if (f.name.startsWith("Markering_"))
                markColumn = f.name;
        QVERIFY(!markColumn.isEmpty());
        // The list is emptied first, so it shows only what exportResult offers for this query.
        part<QTreeWidget>(excel, "lvFields")->clear();
        excel->exportResult({"SELECT tblAdres.AdresID, Adresnaam, Invoerdatum, Geboortedatum, Memo, " + markColumn +
                                 ", Bedrijf, Plaats FROM tblAdres WHERE Plaats <> ?",
                             {Variant("Sneek")}});
        // Of the eight selected columns, only three are offered. The key, both dates, Memo and the
        // mark column are left out, and the query's order is kept.
        QCOMPARE(texts(part<QTreeWidget>(excel, "lvFields")), (QStringList{"Adresnaam", "Bedrijf", "Plaats"}));
        // A field's tag is "table.column", a tab and a length: 50 for Plaats.
        QCOMPARE(part<QTreeWidget>(excel, "lvFields")->topLevelItem(2)->data(0, ListItemTagRole).toString(),
                 QString("tblAdres.Plaats\t50"));
    }

    void theExportQuery_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("query");
        // The values, which the result query binds in its WHERE part only, stay as they are.
        QTest::addColumn<QStringList>("values");
        // The result's columns after AdresID are replaced by the tags' columns in tag order, with
        // the length and the alias dropped. From FROM onward, the text is kept character for
        // character, double spaces included.
        QTest::newRow("the selection builder's example")
            << "SELECT tblAdres.AdresID,tblAdres.Adresnaam AS [Adresnaam],tblAdres.Plaats AS [Plaats], "
               "tblAdres.Bedrijf FROM tblAdres LEFT JOIN tblPersoon ON tblAdres.AdresID = tblPersoon.Nummer  WHERE "
               "tblAdres.AdresID > 0  AND (tblAdres.Plaats LIKE ? OR tblPersoon.Functie LIKE ?) ORDER BY "
               "tblAdres.Adresnaam"
            << QStringList{"tblAdres.Plaats\t50", "tblAdres.Adresnaam\t100"}
            << "SELECT tblAdres.AdresID,tblAdres.Plaats,tblAdres.Adresnaam FROM tblAdres LEFT JOIN tblPersoon ON "
               "tblAdres.AdresID = tblPersoon.Nummer  WHERE tblAdres.AdresID > 0  AND (tblAdres.Plaats LIKE ? "
               "OR tblPersoon.Functie LIKE ?) ORDER BY tblAdres.Adresnaam"
            << QStringList{"%utr%", "%dir%"};
        // The lower-case "select" becomes "SELECT", while "from" and "where" stay as written. The
        // bracketed [tblAdres].[Email] comes out as tblAdres.Email.
        QTest::newRow("from in lower case")
            << "select tblAdres.AdresID,[tblAdres].[Email] AS [Email] from tblAdres where tblAdres.AdresID > 0"
            << QStringList{"tblAdres.Email\t100"}
            << "SELECT tblAdres.AdresID,tblAdres.Email from tblAdres where tblAdres.AdresID > 0" << QStringList{};
        // DISTINCT stays. Postcode, which the result never selected, is exported, and Bedrijf,
        // which no tag names, is dropped.
        QTest::newRow("one row per address")
            << "SELECT DISTINCT tblAdres.AdresID,[tblAdres].[Plaats] AS [Plaats], tblAdres.Bedrijf FROM tblAdres "
               "LEFT JOIN tblPersoon ON tblAdres.AdresID = tblPersoon.Nummer  WHERE tblAdres.AdresID > 0  AND "
               "(tblPersoon.Functie LIKE ?) ORDER BY tblAdres.Adresnaam"
            << QStringList{"tblAdres.Postcode\t15", "tblAdres.Plaats\t50"}
            << "SELECT DISTINCT tblAdres.AdresID,tblAdres.Postcode,tblAdres.Plaats FROM tblAdres LEFT JOIN tblPersoon "
               "ON tblAdres.AdresID = tblPersoon.Nummer  WHERE tblAdres.AdresID > 0  AND (tblPersoon.Functie LIKE ?) "
               "ORDER BY tblAdres.Adresnaam"
            << QStringList{"%'s-Hertogenbosch%"};
    }
    void theExportQuery() {
        QFETCH(QString, result);
        QFETCH(QStringList, tags);
        QFETCH(QString, query);
        QFETCH(QStringList, values);
        QList<Variant> params;
        for (const QString& value : values)
            params.append(Variant(value));
        // Every row of the table expects a query back; the parameters must come out equal to those
        // passed in.
        const std::optional<BoundQuery> exported = frmExcel::ExportQuery({result, params}, tags);
        QVERIFY(exported);
        QCOMPARE(exported->sql, query);
        QCOMPARE(exported->params, params);
    }

    void theSelectionsRowsWithTheChosenFieldsInOrder() {
        SpreadsheetHandler handler;
        // A row per matching contact person: the bakery has three.
        addCriterion(m_selection, "tblPersoon.Functie", "medewerker");
        frmExcel* excel = openChooser();
        select(part<QTreeWidget>(excel, "lvFields"), "Adresnaam");
        // After the button and two double clicks, lvExport holds Adresnaam, Telefoon1, Plaats. Two
        // Ups then bring Plaats to the top.
        QTest::mouseClick(part<ZirbButton>(excel, "cmdAdd"), Qt::LeftButton);
        doubleClick(part<QTreeWidget>(excel, "lvFields"), "Telefoon1");
        doubleClick(part<QTreeWidget>(excel, "lvFields"), "Plaats");
        select(part<QTreeWidget>(excel, "lvExport"), "Plaats");
        QTest::mouseClick(part<ZirbButton>(excel, "Up"), Qt::LeftButton); // the selection follows it
        QTest::mouseClick(part<ZirbButton>(excel, "Up"), Qt::LeftButton);
        QCOMPARE(texts(part<QTreeWidget>(excel, "lvExport")), (QStringList{"Plaats", "Adresnaam", "Telefoon1"}));
        QTest::mouseClick(part<ZirbButton>(excel, "cmdExportExcel"), Qt::LeftButton);
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        // Exactly one file, the CSV, is handed to the desktop to open.
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList{g_sTempPad + "Export.1.csv"});
        // The header is unquoted and every value is quoted, including an empty telephone as "".
        // Fields are separated by ";" and lines end with CR LF. The bakery repeats once for each
        // of its three matching persons.
        QCOMPARE(fileContent(g_sTempPad + "Export.1.csv"),
                 QByteArray("Plaats;Adresnaam;Telefoon1\r\n" +
                            QByteArray("\"Doorn\";\"Bakkerij Van der Meulen B.V.\";\"\"\r\n").repeated(3) +
                            "\"Doornspijk\";\"De Vries, Jan\";\"\"\r\n"));
        QVERIFY(!g_bBezig);
        QVERIFY(excel->isVisible()); // the window stays for another export
    }

    // A value with a quote is bound in the export as in the result: the export holds the result's rows.
    void aQuoteInACriterionExportsTheResultsRows() {
        SpreadsheetHandler handler;
        // The two places differ only by the leading apostrophe. The second does not contain the
        // criterion text, so only Bosch Installatie belongs in the result.
        m_book->add(QList<SelectionBook::Address>{
            {100000005, "Bosch Installatie", "'s-Hertogenbosch", "", true},
            {100000006, "Hertog Bouw", "s-Hertogenbosch", "", true},
        });
        addCriterion(m_selection, "tblAdres.Plaats", "'s-Hertogenbosch");
        frmExcel* excel = openChooser();
        doubleClick(part<QTreeWidget>(excel, "lvFields"), "Adresnaam");
        doubleClick(part<QTreeWidget>(excel, "lvFields"), "Plaats");
        QTest::mouseClick(part<ZirbButton>(excel, "cmdExportExcel"), Qt::LeftButton);
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        QCOMPARE(fileContent(g_sTempPad + "Export.1.csv"),
                 QByteArray("Adresnaam;Plaats\r\n\"Bosch Installatie\";\"'s-Hertogenbosch\"\r\n"));
    }

    // On a desktop without a spreadsheet program the box, answered in its own loop, says where the file is and
    // that it is temporary: it goes with the temporary folder when the program quits, and the box says so.
    void withoutASpreadsheetProgramTheBoxSaysTheFileIsTemporary() {
        // As the comment above says, this handler stands for a desktop with no spreadsheet
        // program.
        SpreadsheetHandler handler(false);
        addCriterion(m_selection, "tblAdres.Plaats", "Doorn");
        frmExcel* excel = openChooser();
        doubleClick(part<QTreeWidget>(excel, "lvFields"), "Adresnaam");
        doubleClick(part<QTreeWidget>(excel, "lvFields"), "Plaats");
        bool pictured = false;
        // The box is answered with "OK". The callback pictures the modal box the first time it
        // runs, and pictured stops a second screenshot.
        BoxAnswer answer({"OK"}, [&] {
            if (!pictured)
                pictured = saveScreenshot(QApplication::activeModalWidget(), "frmExcel_tijdelijk.png");
            return true;
        });
        QTest::mouseClick(part<ZirbButton>(excel, "cmdExportExcel"), Qt::LeftButton);
        // QTRY_VERIFY keeps the event loop running until the box has been answered or the wait
        // times out.
        QTRY_VERIFY(answer.done());
        const QString file = g_sTempPad + "Export.1.csv";
        // The message uses CR LF breaks and embeds the full path of the CSV.
        QCOMPARE(answer.answered(),
                 QStringList{"Het document is gemaakt.\r\nEr is geen programma gevonden om het te openen. Het bestand "
                             "staat tijdelijk in: " +
                             file +
                             "\r\nHet wordt verwijderd wanneer het programma wordt afgesloten. Kopieer het naar een "
                             "andere map als u het wilt bewaren."});
        QVERIFY(pictured);
        // The file is still there after the box; removal is left to when the program quits.
        QVERIFY(QFile::exists(file));
    }

    void theButtonsAndDoubleClicksMoveFields() {
        addCriterion(m_selection, "tblAdres.Plaats", "Doorn");
        frmExcel* excel = openChooser();
        const QStringList offered = texts(part<QTreeWidget>(excel, "lvFields"));
        // cmdAddAll moves every offered field, in order, and leaves lvFields empty.
        QTest::mouseClick(part<ZirbButton>(excel, "cmdAddAll"), Qt::LeftButton);
        QCOMPARE(texts(part<QTreeWidget>(excel, "lvExport")), offered);
        QCOMPARE(part<QTreeWidget>(excel, "lvFields")->topLevelItemCount(), 0);
        select(part<QTreeWidget>(excel, "lvExport"), "Plaats");
        QTest::mouseClick(part<ZirbButton>(excel, "cmdDel"), Qt::LeftButton);
        doubleClick(part<QTreeWidget>(excel, "lvExport"), "Email");
        // Plaats went back first and Email second, yet Email is listed before Plaats.
        QCOMPARE(texts(part<QTreeWidget>(excel, "lvFields")), (QStringList{"Email", "Plaats"}));
        QCOMPARE(part<QTreeWidget>(excel, "lvExport")->topLevelItem(2)->text(0), QString("Adresnaam"));
        select(part<QTreeWidget>(excel, "lvExport"), "Adresnaam");
        QTest::mouseClick(part<ZirbButton>(excel, "Down"), Qt::LeftButton);
        // Down moves Adresnaam from index 2 to index 3.
        QCOMPARE(part<QTreeWidget>(excel, "lvExport")->topLevelItem(3)->text(0), QString("Adresnaam"));
        QTest::mouseClick(part<ZirbButton>(excel, "cmdClear"), Qt::LeftButton);
        QCOMPARE(part<QTreeWidget>(excel, "lvExport")->topLevelItemCount(), 0);
        // cmdClear returns every field, so lvFields holds as many as were first offered.
        QCOMPARE(texts(part<QTreeWidget>(excel, "lvFields")).size(), offered.size());
        // The Tags travel with the texts.
        QCOMPARE(fieldItem(part<QTreeWidget>(excel, "lvFields"), "Plaats")->data(0, ListItemTagRole).toString(),
                 QString("tblAdres.Plaats\t50"));
    }

    void nothingChosenNothingExported() {
        SpreadsheetHandler handler;
        addCriterion(m_selection, "tblAdres.Plaats", "Doorn");
        frmExcel* excel = openChooser();
        QTest::mouseClick(part<ZirbButton>(excel, "cmdExportExcel"), Qt::LeftButton);
        // With nothing in lvExport, one information box titled "Melding" shows g_sMsgGeenItem, and
        // the temporary folder stays without files.
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown()[0].prompt, g_sMsgGeenItem);
        QCOMPARE(MessageBoxSeam::shown()[0].buttons, int(Vb::Information));
        QCOMPARE(MessageBoxSeam::shown()[0].title, QString("Melding"));
        QCOMPARE(QDir(g_sTempPad).entryList(QDir::Files), QStringList());
        QVERIFY(!g_bBezig);
    }

    void noClosingWhileBusyThenTheSelectionShowsAgain() {
        addCriterion(m_selection, "tblAdres.Plaats", "Doorn");
        frmExcel* excel = openChooser();
        // While the chooser is open, the main window is disabled.
        QVERIFY(!m_book->main->isEnabled());
        // A set busy flag makes close() refuse. The form stays visible and stays registered under
        // its name.
        g_bBezig = true;
        QVERIFY(!excel->close());
        QVERIFY(excel->isVisible());
        QCOMPARE(Forms::find("frmExcel"), excel);
        g_bBezig = false;
        // The selection is hidden first, so that its visibility after unload shows the chooser
        // brought it back and enabled the main window again.
        m_selection->hide();
        QVERIFY(Forms::unload(excel));
        QVERIFY(!Forms::find("frmExcel"));
        QVERIFY(m_selection->isVisible());
        QVERIFY(m_book->main->isEnabled());
    }

    void picture() {
        addCriterion(m_selection, "tblPersoon.Functie", "medewerker");
        frmExcel* excel = openChooser();
        // Six fields are chosen and Plaats is selected, so the screenshot shows a filled export
        // list with one row highlighted.
        for (const char* field : {"Adresnaam", "Postadres", "Postcode", "Plaats", "Telefoon1", "Email"})
            doubleClick(part<QTreeWidget>(excel, "lvFields"), field);
        select(part<QTreeWidget>(excel, "lvExport"), "Plaats");
        QVERIFY(saveScreenshot(excel, "frmExcel.png"));
    }
};

QUORVEL_TEST_MAIN(TestFrmExcel)
#include "tst_frmexcel.moc"
