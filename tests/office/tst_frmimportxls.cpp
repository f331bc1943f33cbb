/*
 * Tests the Excel import wizard end to end over a real main window and address book. Each test
 * gets a fresh main-window fixture, a scripted file dialog and message boxes, a fixed clock and no
 * link file. Workbooks are written into a temporary folder. The wizard is loaded through Forms and
 * driven by clicking its buttons by object name: step 1 chooses the workbook, step 2 links
 * database columns to sheet headers, and step 3 runs the import. Assertions read the wizard's
 * lists and frames, the prompts shown, the rows in tblAdres and the link file at
 * ImportLinkFile::path().
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/mdlText.h"
#include "framework/BookBusyNotice.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/ImportLinkFile.h"
#include "office/OfficeForms.h"
#include "office/frmImportXLS.h"
#include "platform/db/Connection.h"
#include "platform/db/LockWait.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/LockWaitNotice.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WorkerWait.h"
#include "platform/vb/Clock.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/CardParts.h"
#include "shared/ListTexts.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"
#include "shared/UserLogIn.h"
#include "support/OfficePeers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#endif

using CardParts::part;

namespace {
// A click on the window's button of that name.
void click(const QWidget* window, const char* button) {
    // Finds the button by object name inside the window and clicks it through the card fixture;
    // the tests read the wizard's state straight after, so each step is driven one click at a
    // time.
    CardFixture::click(part<ZirbButton>(window, button));
}

// Selects the entry with that text, the first from the top.
void pickField(QListWidget* list, const QString& text) {
    // The match is exact and case-sensitive, and the wizard lists headers in lower case, so
    // callers pass "naam" for a header written as "Naam".
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    // A failed QVERIFY2 returns only from this helper; the calling test goes on to click with
    // whatever was selected before, and the failure is still recorded.
    QVERIFY2(!found.isEmpty(), qPrintable(text + " is not in " + list->objectName()));
    list->setCurrentItem(found.first());
}

// One header row and three data rows of eight columns. "Klantnummer" is the column that tests link
// to internnummer; K-1002 matches a row that one test inserts beforehand as 'k-1002'.
const QList<QStringList> kCustomers = {
    {"Bedrijfsnaam", "Contactpersoon", "Adres", "Postcode", "Plaats", "Telefoon", "E-mail", "Klantnummer"},
    {"Bakkerij De Korenaar", "Jan de Boer", "Kerkstraat 12", "3511 LK", "Utrecht", "030-2314455", "info@korenaar.nl",
     "K-1001"},
    {"Garage Van Dijk", "Petra van Dijk", "Industrieweg 4", "8601 CD", "Sneek", "0515-412233", "petra@garagevandijk.nl",
     "K-1002"},
    {"Hoveniersbedrijf 't Groene Hart", "Kees Visser", "Dorpsstraat 88", "2451 AB", "Leimuiden", "0172-506070",
     "kees@groenehart.nl", "K-1003"},
};
} // namespace

// Drives frmImportXLS through its three steps, checking list contents, frame visibility, prompts,
// rights, cancelling, lock waits, translation and the link file it reads and writes.
class TestFrmImportXLS : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // The fixture's main window; the tests check that it is disabled while the wizard is loaded
    // and enabled again after an import.
    mdiMain* m_main = nullptr;
    // Lives as long as the test object, so each test rewrites the workbook it needs, often under
    // the same name such as "klanten.xlsx".
    QTemporaryDir m_dir;

    Connection& db() { return m_fixture->db(); }
    // Loads the wizard by form name; after Forms::unload the next call gives a wizard that reads
    // the link file again on load.
    frmImportXLS* window() { return qobject_cast<frmImportXLS*>(Forms::load("frmImportXLS")); }

    // Returns the workbook's path, or an empty string after logging the writer's problem, so that
    // callers can check the result with isEmpty().
    QString sheet(const QString& name, const QList<QStringList>& rows) {
        const QString path = m_dir.filePath(name);
        const QString problem = OfficePeers::writeSheet(path, rows);
        if (!problem.isEmpty())
            qWarning("%s", qPrintable(problem));
        return problem.isEmpty() ? path : QString();
    }
    // The wizard on step 2 with the workbook's header read.
    frmImportXLS* onStepTwo(const QString& workbook) {
        // Script an accepted file dialog with the workbook, so cmdExcelbestand fills in the path
        // without a real dialog; cmdStap2 then reads the header into lstExcelVelden.
        frmImportXLS* w = window();
        DialogSeam::scriptFiles({true, {workbook}, 0});
        click(w, "cmdExcelbestand");
        click(w, "cmdStap2");
        return w;
    }

private slots:
    void initTestCase() {
        // The workbooks come from openpyxl: without it every test would fail for that one reason.
        const QString problem = OfficePeers::writeSheet(m_dir.filePath("peer.xlsx"), {{"Naam"}});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Each test starts on a new fixture, so rows inserted by one test never reach the next.
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        // The office forms are registered before any test calls Forms::load("frmImportXLS").
        registerOfficeForms();
        m_main = m_fixture->open();
        DialogSeam::setAutomatic(true);
        DialogSeam::clear();
        MessageBoxSeam::clear();
        // With no link file the wizard opens empty; theLinkFileFillsTheWizard writes one to see
        // the other case.
        QFile::remove(ImportLinkFile::path());
        // Fixed moment: the cancel test finds its imported rows by DatumWijziging LIKE
        // '2025-03-10%'.
        Clock::set(QDateTime(QDate(2025, 3, 10), QTime(14, 25)));
        g_bBezig = false;
    }
    // The wizard is unloaded while the fixture still exists, and translation is switched off
    // because englishListsLinkByColumn switches it on.
    void cleanup() {
        g_bBezig = false;
        Forms::unload("frmImportXLS");
        m_fixture.reset();
        g_bVertalen = false;
        ClearVertaling();
    }

    // A freshly loaded wizard shows only step 1, with empty spreadsheet and link lists and no
    // workbook path.
    void windowAsItOpens() {
        frmImportXLS* w = window();
        // Loading the wizard disables the main window.
        QVERIFY(!m_main->isEnabled());
        QCOMPARE(w->windowTitle(), QString("Import Microsoft Excel"));
        QVERIFY(!part<QFrame>(w, "Stap1")->isHidden());
        QVERIFY(part<QFrame>(w, "Stap2")->isHidden());
        QVERIFY(part<QFrame>(w, "Stap3")->isHidden());
        // The completion text comes from this button's tag; the import test expects the same text
        // as its only prompt.
        QCOMPARE(part<ZirbButton>(w, "cmdStap3")->tag(), QString("Import voltooid."));
        // The text columns of the address table, sorted, without the mark columns.
        const QStringList columns = itemTexts(part<QListWidget>(w, "lstDBVelden"));
        QStringList sorted = columns;
        sorted.sort();
        QCOMPARE(columns, sorted);
        for (const char* present : {"adresnaam", "plaats", "internnummer", "bedrijf", "email"})
            QVERIFY2(columns.contains(present), present);
        // Nor the columns the run sets itself or the calendar keeps its key in.
        for (const char* absent :
             {"memo", "geboortedatum", "adresid", "datumwijziging", "status", "geboortedatumentryid"})
            QVERIFY2(!columns.contains(absent), absent);
        QVERIFY(columns.filter("markering").isEmpty());
        QVERIFY(part<QListWidget>(w, "lstExcelVelden")->count() == 0 &&
                part<QListWidget>(w, "lstImport")->count() == 0);
        QVERIFY(part<QLineEdit>(w, "Excelbestand")->text().isEmpty());
    }

    void stepOneChoosesTheWorkbookAndStepTwoReadsItsHeader() {
        // An empty cell sits between the headers, and "Naam" and "naam" differ only in case, so
        // the list shows "naam" twice, sorted and in lower case.
        const QString workbook = sheet("klanten.xlsx", {{"Naam", "Woonplaats", "", "Email", "naam"}});
        QVERIFY(!workbook.isEmpty());
        frmImportXLS* w = window();
        // A cancelled dialog leaves the path field empty.
        DialogSeam::scriptFiles({false, {}, 0});
        click(w, "cmdExcelbestand");
        QVERIFY(part<QLineEdit>(w, "Excelbestand")->text().isEmpty());
        DialogSeam::scriptFiles({true, {workbook}, 0});
        click(w, "cmdExcelbestand");
        QCOMPARE(part<QLineEdit>(w, "Excelbestand")->text(), workbook);
        const DialogSeam::FileRequest request = DialogSeam::fileRequests().last();
        // The dialog asks for an existing single file of type xlsx, xls or csv, to open rather
        // than to save, and with no caption.
        QCOMPARE(request.nameFilters, QStringList{"(*.xlsx;*.xls;*.csv) (*.xlsx *.xls *.csv)"});
        QVERIFY(request.mustExist && !request.multiSelect && !request.save);
        QVERIFY(request.caption.isEmpty());

        click(w, "cmdStap2");
        QVERIFY(part<QFrame>(w, "Stap1")->isHidden());
        QVERIFY(!part<QFrame>(w, "Stap2")->isHidden());
        // Both sides of an empty header cell, and equal texts as often as they stand.
        QCOMPARE(itemTexts(part<QListWidget>(w, "lstExcelVelden")),
                 QStringList({"email", "naam", "naam", "woonplaats"}));
        // cmdStap1 goes back to step 1, so that step 2 can be tried again below.
        click(w, "cmdStap1");
        QVERIFY(!part<QFrame>(w, "Stap1")->isHidden());

        // A workbook that is no longer there: "Stap 2" does nothing.
        QFile::remove(workbook);
        // With the file gone, step 2 neither moves on nor shows a message box.
        click(w, "cmdStap2");
        QVERIFY(part<QFrame>(w, "Stap2")->isHidden());
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')), QString());
    }

    void linkUnlinkSmartLinkAndReset() {
        // "Plaats" and "plaats" both appear as "plaats", which lets smart link use one of the two
        // headers.
        const QString workbook = sheet("klanten.xlsx", {{"Plaats", "Naam", "plaats", "Email", "Telefoon"}});
        frmImportXLS* w = onStepTwo(workbook);
        pickField(part<QListWidget>(w, "lstDBVelden"), "adresnaam");
        pickField(part<QListWidget>(w, "lstExcelVelden"), "naam");
        // A link shows as "<database column>=<header>", and both linked names leave their own
        // lists.
        click(w, "cmdLink");
        QCOMPARE(itemTexts(part<QListWidget>(w, "lstImport")), QStringList{"adresnaam=naam"});
        QVERIFY(part<QListWidget>(w, "lstDBVelden")->findItems("adresnaam", Qt::MatchExactly).isEmpty());
        QCOMPARE(itemTexts(part<QListWidget>(w, "lstExcelVelden")),
                 QStringList({"email", "plaats", "plaats", "telefoon"}));
        // Nothing happens with one side alone.
        pickField(part<QListWidget>(w, "lstExcelVelden"), "telefoon");
        // With only the spreadsheet side selected, cmdLink adds nothing.
        part<QListWidget>(w, "lstDBVelden")->clearSelection();
        click(w, "cmdLink");
        QCOMPARE(part<QListWidget>(w, "lstImport")->count(), 1);

        // Unlinked, both names return to their sorted places.
        part<QListWidget>(w, "lstImport")->setCurrentRow(0);
        click(w, "cmdDeleteLink");
        QCOMPARE(part<QListWidget>(w, "lstImport")->count(), 0);
        const QStringList columns = itemTexts(part<QListWidget>(w, "lstDBVelden"));
        QStringList sorted = columns;
        sorted.sort();
        QCOMPARE(columns, sorted);
        QVERIFY(columns.contains("adresnaam"));
        QCOMPARE(itemTexts(part<QListWidget>(w, "lstExcelVelden")),
                 QStringList({"email", "naam", "plaats", "plaats", "telefoon"}));

        // Equal names link, one of two equal headers.
        click(w, "cmdSmartLink");
        QCOMPARE(itemTexts(part<QListWidget>(w, "lstImport")), QStringList({"plaats=plaats", "email=email"}));
        QCOMPARE(itemTexts(part<QListWidget>(w, "lstExcelVelden")), QStringList({"naam", "plaats", "telefoon"}));

        // Reset: the link file goes, the lists are read again.
        QVERIFY(ImportLinkFile().write(ImportLinkFile::path()).value);
        click(w, "cmdResetImport");
        QVERIFY(!QFile::exists(ImportLinkFile::path()));
        QCOMPARE(part<QListWidget>(w, "lstImport")->count(), 0);
        // After the reset the database list equals the sorted list taken after the unlink.
        QCOMPARE(itemTexts(part<QListWidget>(w, "lstDBVelden")), columns);
        QCOMPARE(itemTexts(part<QListWidget>(w, "lstExcelVelden")),
                 QStringList({"email", "naam", "plaats", "plaats", "telefoon"}));
        // Without a link it does nothing, even with an empty spreadsheet list.
        part<QListWidget>(w, "lstExcelVelden")->clear();
        click(w, "cmdResetImport");
        QCOMPARE(part<QListWidget>(w, "lstExcelVelden")->count(), 0);
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')), QString());
    }

    void theLinkFileFillsTheWizard() {
        const QString workbook = sheet("klanten.xlsx", kCustomers);
        // Link file layout: the workbook path, then the <-DB->, <-XLS-> and <-IMPORT-> sections,
        // one entry per CRLF line.
        const CoreOutcome<ImportLinkFile> file =
            ImportLinkFile::parse(QString(workbook + "\r\n<-DB->\r\npostcode\r\n<-XLS->\r\nopmerking\r\n<-IMPORT->\r\n"
                                                     "plaats=woonplaats\r\nfaxnummer=fax\r\n")
                                      .toUtf8());
        QVERIFY(!file.failed());
        // Written to the shared path, so the next wizard loaded fills itself from this file.
        QVERIFY(file.value.write(ImportLinkFile::path()).value);
        frmImportXLS* w = window();
        QCOMPARE(part<QLineEdit>(w, "Excelbestand")->text(), workbook);
        QCOMPARE(itemTexts(part<QListWidget>(w, "lstImport")), QStringList({"plaats=woonplaats", "faxnummer=fax"}));
        // A database column used in a link is missing from lstDBVelden, while "postcode" from the
        // <-DB-> section is present.
        QVERIFY(part<QListWidget>(w, "lstDBVelden")->findItems("plaats", Qt::MatchExactly).isEmpty());
        QVERIFY(!part<QListWidget>(w, "lstDBVelden")->findItems("postcode", Qt::MatchExactly).isEmpty());
        // While the file exists, step 2 does not read the header again.
        click(w, "cmdStap2");
        // Step 2 keeps the file's single header "opmerking" instead of the workbook's eight.
        QCOMPARE(itemTexts(part<QListWidget>(w, "lstExcelVelden")), QStringList{"opmerking"});
        Forms::unload(w);

        // A zero-byte link file: loading it reports VB error 62 from LoadLastImport and leaves the
        // path empty.
        QVERIFY(ImportLinkFile().write(ImportLinkFile::path()).value && QFile::resize(ImportLinkFile::path(), 0));
        MessageBoxSeam::clear();
        w = window();
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')),
                 QString("Error 62 (Input past end of file) in frmImportXLS -> LoadLastImport"));
        QVERIFY(part<QLineEdit>(w, "Excelbestand")->text().isEmpty());
    }

    void importFromTheWizardClosesItAndReloadsTheList() {
        // The test fails if the main list logs that it has no LoadGridResult while it reloads
        // after the import.
        QTest::failOnWarning(QRegularExpression("has no LoadGridResult"));
        // Existing row with internal number 'k-1002': the import later gives it the name "Garage
        // Van Dijk" from K-1002, so the match ignores case.
        QVERIFY(db().execute("INSERT INTO tblAdres(AdresID,Adresnaam,InternNummer)VALUES(100000001,'Oud','k-1002')"));
        // A QPointer, because the wizard closes itself after the import and QTRY_VERIFY(!w) waits
        // for it to be deleted.
        QPointer<frmImportXLS> w = onStepTwo(sheet("klanten.xlsx", kCustomers));
        for (const auto& [column, field] : {std::pair{"adresnaam", "bedrijfsnaam"},
                                            {"contactpersoon", "contactpersoon"},
                                            {"plaats", "plaats"},
                                            {"internnummer", "klantnummer"}}) {
            pickField(part<QListWidget>(w, "lstDBVelden"), column);
            pickField(part<QListWidget>(w, "lstExcelVelden"), field);
            click(w, "cmdLink");
        }
        click(w, "cmdStap3");
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')), QString("Import voltooid."));
        QTRY_VERIFY(!w);
        QVERIFY(m_main->isEnabled());
        QCOMPARE(ListDriver::field(db(), "Adresnaam", 100000001).toString(), QString("Garage Van Dijk"));
        // Trace: one existing row is updated and K-1001 and K-1003 are added, so 1 + 2 = 3 rows.
        QCOMPARE(db().scalar("SELECT count(*) FROM tblAdres").toLong(), 3);
        const qint64 added = db().scalar("SELECT AdresID FROM tblAdres WHERE InternNummer='K-1001'").toLong();
        // The new address is in the main window's list, so the list was reloaded after the import.
        QVERIFY(ListDriver::rowOf(m_main, added) >= 0);
        const CoreOutcome<ImportLinkFile> read = ImportLinkFile::read(ImportLinkFile::path());
        QVERIFY(!read.failed());
        const ImportLinkFile& written = read.value;
        QCOMPARE(written.links, QStringList({"adresnaam=bedrijfsnaam", "contactpersoon=contactpersoon", "plaats=plaats",
                                             "internnummer=klantnummer"}));
        // The <-XLS-> section keeps the headers left unlinked: eight headers minus the four linked
        // ones gives four, lower case and sorted.
        QCOMPARE(written.excelFields, QStringList({"adres", "e-mail", "postcode", "telefoon"}));
        QVERIFY(!written.databaseFields.contains("plaats") && written.databaseFields.contains("postcode"));
    }

    // A user of business use without the right to add (the list's Nieuw is grey) imports nothing, and is told which
    // right is missing before anything is written; with the internal number linked, the right to edit as well.
    void aUserWithoutTheRightToAddImportsNothing_data() {
        // Each row gives the user's two rights, whether the internal number is linked, and the
        // lines expected in the refusal.
        QTest::addColumn<bool>("toevoegen");
        QTest::addColumn<bool>("bewerken");
        QTest::addColumn<bool>("internalNumber");
        QTest::addColumn<QString>("missing");
        QTest::newRow("Toevoegen off") << false << true << false
                                       << "U heeft niet het recht om gegevens toe te voegen (recht \"Toevoegen\").";
        QTest::newRow("no rights, internal number linked")
            << false << false << true
            << "U heeft niet het recht om gegevens toe te voegen (recht \"Toevoegen\").\r\nU heeft niet het recht om "
               "gegevens te wijzigen (recht \"Bewerken\").";
        // "Toevoegen" is ticked, and adding needs "Bewerken" as well: that is the right named.
        QTest::newRow("only Toevoegen") << true << false << false
                                        << "U heeft het recht \"Toevoegen\", maar toevoegen vraagt ook het recht om "
                                           "gegevens te wijzigen (recht \"Bewerken\"), en dat heeft u niet.";
    }
    void aUserWithoutTheRightToAddImportsNothing() {
        QFETCH(bool, toevoegen);
        QFETCH(bool, bewerken);
        QFETCH(bool, internalNumber);
        QFETCH(QString, missing);
        // 200 rows with AdresID 100000001 to 100000200 and internal numbers K-1001 to K-1200, so
        // the workbook's K-1001 to K-1003 match existing rows.
        QVERIFY(
            db().executeNative("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200) INSERT INTO "
                               "tblAdres(AdresID,Adresnaam,Plaats,InternNummer) SELECT 100000000+i, 'Relatie ' || i, "
                               "'Zwolle', 'K-' || (1000+i) FROM n"));
        // Logs in "Piet" with the row's Toevoegen and Bewerken flags; in every row the list's
        // Nieuw right stays off.
        QVERIFY(logInWithRights(db(), "Piet", toevoegen, bewerken, true));
        QVERIFY(!userMay(&clsUser::bNew));
        const QString before = ListDriver::field(db(), "Adresnaam", 100000002).toString();
        frmImportXLS* w = onStepTwo(sheet("klanten.xlsx", kCustomers));
        pickField(part<QListWidget>(w, "lstDBVelden"), "adresnaam");
        pickField(part<QListWidget>(w, "lstExcelVelden"), "bedrijfsnaam");
        click(w, "cmdLink");
        if (internalNumber) {
            pickField(part<QListWidget>(w, "lstDBVelden"), "internnummer");
            pickField(part<QListWidget>(w, "lstExcelVelden"), "klantnummer");
            click(w, "cmdLink");
        }
        // Shown modeless and exposed, so the refusal box appears over a visible wizard and can be
        // captured.
        Forms::show(w, Forms::Modality::Modeless, m_main);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Answers the box with OK, saves the screenshot and returns the box's text.
        const QString told = answerShownBox("OK", "frmImportXLS_geen_recht.png", [&] {
            QTest::mouseClick(part<ZirbButton>(w, "cmdStap3"), Qt::LeftButton);
        });
        QCOMPARE(told, "Er is niets geïmporteerd.\r\n" + missing +
                           "\r\nEen beheerder van het adresboek kan u rechten geven onder Instellingen, op de pagina "
                           "Gebruikers.");
        // Still the 200 rows, and row 100000002 keeps its name: nothing was written before the
        // refusal.
        QCOMPARE(db().scalar("SELECT count(*) FROM tblAdres").toLong(), 200);
        QCOMPARE(ListDriver::field(db(), "Adresnaam", 100000002).toString(), before);
        // Back on the links, which stay for a user who gets the right.
        QVERIFY(!part<QFrame>(w, "Stap2")->isHidden());
        QVERIFY(part<QFrame>(w, "Stap3")->isHidden());
        // A refused run writes no link file.
        QVERIFY(!QFile::exists(ImportLinkFile::path()));
        QCOMPARE(part<QListWidget>(w, "lstImport")->count(), internalNumber ? 2 : 1);
        QVERIFY(!g_bBezig);
    }

    void cancelDuringTheRunReturnsToStepTwo() {
        // A header and six data rows; smart link links only "plaats".
        QList<QStringList> rows{{"Naam", "Plaats"}};
        for (int i = 1; i <= 6; ++i)
            rows << QStringList{QString("Relatie %1").arg(i), "Zwolle"};
        frmImportXLS* w = onStepTwo(sheet("lang.xlsx", rows));
        click(w, "cmdSmartLink");
        QCOMPARE(itemTexts(part<QListWidget>(w, "lstImport")), QStringList{"plaats=plaats"});
        // Starts true, so the check after the run shows that close() was called and refused.
        bool closed = true;
        // A direct connection runs the handler as each row is reported; at row 3 the close and the
        // cancel run through AskWindowThread on the window's side.
        connect(
            w, &frmImportXLS::rowImported, w,
            [&](int row) {
                if (row != 3)
                    return;
                AskWindowThread([&] {
                    closed = w->close(); // refused while the import runs
                    click(w, "cmdCancelImport");
                });
            },
            Qt::DirectConnection);
        // The scripted Yes answers the question whether to cancel.
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        click(w, "cmdStap3");
        QVERIFY(!closed);
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')), QString("Weet u zeker dat u wilt annuleren?"));
        QVERIFY(!part<QFrame>(w, "Stap2")->isHidden());
        QVERIFY(part<QFrame>(w, "Stap3")->isHidden());
        // Back on step 2, the cancel button is enabled again and the busy flag is cleared.
        QVERIFY(part<ZirbButton>(w, "cmdCancelImport")->isEnabled());
        QVERIFY(!g_bBezig);
        // The rows before the cancel stay written, none of them left marked.
        QCOMPARE(db().scalar("SELECT count(*) FROM tblAdres WHERE Status='IMPORT'").toLong(), 0);
        QCOMPARE(
            db().scalar("SELECT count(*) FROM tblAdres WHERE Plaats='Zwolle' AND DatumWijziging LIKE '2025-03-10%'")
                .toLong(),
            2);
        QVERIFY(!QFile::exists(ImportLinkFile::path()));
        QCOMPARE(itemTexts(part<QListWidget>(w, "lstImport")), QStringList{"plaats=plaats"});
    }

    // Another workstation holds the address book while the wizard imports: a notice over the wizard says so and counts
    // down, and the windows keep taking input meanwhile, so that the import can be stopped. Freed, the import
    // completes; held past the wait, the import stops and says in Dutch that another workstation held the book, with
    // what was imported.
    void anImportWaitingForAnotherWorkstationShowsTheNotice_data() {
        QTest::addColumn<bool>("freed");
        QTest::newRow("freed during the wait") << true;
        QTest::newRow("held past the wait") << false;
    }
    void anImportWaitingForAnotherWorkstationShowsTheNotice() {
        QFETCH(bool, freed);
        QPointer<frmImportXLS> w = onStepTwo(sheet("klanten.xlsx", kCustomers));
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        pickField(part<QListWidget>(w, "lstDBVelden"), "adresnaam");
        pickField(part<QListWidget>(w, "lstExcelVelden"), "bedrijfsnaam");
        click(w, "cmdLink");
        // A second connection with an open transaction holds the book as another workstation
        // would.
        Connection other; // the other workstation, holding the book
        QVERIFY(other.open(db().path()));
        QVERIFY(other.beginTransaction());
        LockWaitNotice& notice = ShowBookBusyWaits();
        // In the held case the limit is set to 1500 ms so that the wait runs out and the import
        // stops; it is set back to -1 after the click.
        setLockWaitMs(freed ? -1 : 1500);
        QString text;
        QPointer<QWidget> over;
        bool takesInput = false;
        // The click blocks until the import ends, so this timer checks every 10 ms for the notice
        // and records its text, parent and input state the first time it is visible.
        QTimer look;
        look.setInterval(10);
        connect(&look, &QTimer::timeout, this, [&] {
            QLabel* panel = notice.shownForWorker();
            if (!panel || !text.isEmpty() || !panel->isVisible())
                return;
            text = panel->text();
            over = panel->parentWidget();
            takesInput = w && w->isEnabled() && !QApplication::activeModalWidget();
            saveScreenshot(w, "import_book_busy_waiting.png");
            // In the freed case the book is released from inside the wait, so the import can go
            // on.
            if (freed)
                QVERIFY(other.rollback());
        });
        look.start();
        const QString box = answerShownBox("OK", "import_book_busy.png", [&] { click(w, "cmdStap3"); });
        setLockWaitMs(-1);
        look.stop();
        if (!freed)
            QVERIFY(other.rollback());
        // The countdown uses "1 seconde" for one second and "N seconden" for more.
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(
                                        "Het adresboek is bezet door een andere werkplek\\. Even wachten… \\(nog "
                                        "(1 seconde|\\d+ seconden)\\)"))
                     .match(text)
                     .hasMatch(),
                 qPrintable(text));
        // The notice hangs over the wizard, not over the main window.
        QCOMPARE(over.data(), static_cast<QWidget*>(w.data()));
        QVERIFY(takesInput);
        // The notice goes away once the wait is over.
        QTRY_VERIFY(!notice.shownForWorker());
        if (freed) {
            QCOMPARE(box, QString("Import voltooid."));
            // All three data rows of kCustomers were added to the empty table.
            QCOMPARE(db().scalar("SELECT count(*) FROM tblAdres").toLong(), 3);
            return;
        }
        QCOMPARE(box,
                 "Deze werkplek heeft gewacht op een andere werkplek die het adresboek bezet houdt, maar het bleef "
                 "bezet. De import is daarom gestopt; wat al was geïmporteerd, blijft in het adresboek. Probeer "
                 "het over enkele ogenblikken opnieuw.\r\nEr is geen rij van het werkblad geïmporteerd.");
        // Held past the wait: no row imported, and the wizard stays open.
        QCOMPARE(db().scalar("SELECT count(*) FROM tblAdres").toLong(), 0);
        QVERIFY(w);
    }

    void englishListsLinkByColumn() {
        // Translation row that shows the column InternNummer as "Customer number".
        QVERIFY(db().execute("INSERT INTO tblTekst(ID_Taal,Standaard,NL,ENG)VALUES(9001,'InternNummer','InternNummer',"
                             "'Customer number')"));
        // The language is set and the table loaded before translation is switched on.
        g_clsConfig->sLanguage = "ENG";
        QVERIFY(ShowOutcome(LoadVertalingTable(db(), "ENG")));
        g_bVertalen = true;
        // Existing 'c-7': the header "Customer number" matches C-7 to this row, so its Plaats
        // becomes York.
        QVERIFY(db().execute("INSERT INTO tblAdres(AdresID,Adresnaam,InternNummer)VALUES(100000001,'Old','c-7')"));
        QPointer<frmImportXLS> w =
            onStepTwo(sheet("customers.xlsx", {{"Name", "City", "Customer number"}, {"Mill Ltd", "York", "C-7"}}));
        QVERIFY(!part<QListWidget>(w, "lstDBVelden")->findItems("city", Qt::MatchExactly).isEmpty());
        click(w, "cmdSmartLink");
        QStringList links = itemTexts(part<QListWidget>(w, "lstImport"));
        links.sort();
        // With translation on, smart link matches the translated column names to the English
        // headers, and both sides read in English.
        QCOMPARE(links, QStringList({"city=city", "customer number=customer number", "name=name"}));
        click(w, "cmdStap3");
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')), QString("Import voltooid."));
        QTRY_VERIFY(!w);
        QCOMPARE(ListDriver::field(db(), "Plaats", 100000001).toString(), QString("York"));
        const CoreOutcome<ImportLinkFile> read = ImportLinkFile::read(ImportLinkFile::path());
        QVERIFY(!read.failed());
        const ImportLinkFile& written = read.value;
        links = written.links;
        links.sort();
        // The link file stores the database's own column names on the left, whatever language is
        // shown.
        QCOMPARE(links, QStringList({"adresnaam=name", "internnummer=customer number", "plaats=city"}));
        // Offered again in English.
        w = window();
        links = itemTexts(part<QListWidget>(w, "lstImport"));
        links.sort();
        QCOMPARE(links, QStringList({"city=city", "customer number=customer number", "name=name"}));
    }

    void screenshots() {
        QList<QStringList> rows = kCustomers;
        const QStringList places = {"Utrecht", "Sneek", "Leimuiden", "Zwolle", "Delft", "Eindhoven"};
        // 2000 more rows after kCustomers, cycling through the six places, with empty contact,
        // phone and email cells.
        for (int i = 0; i < 2000; ++i)
            rows << QStringList{QString("Relatie %1 B.V.").arg(i + 1),
                                "",
                                QString("Dorpsstraat %1").arg(i + 1),
                                QString("%1 AB").arg(3500 + i),
                                places.at(i % places.size()),
                                "",
                                "",
                                QString("K-%1").arg(2000 + i)};
        const QString workbook = sheet("Klanten 2025.xlsx", rows);
        frmImportXLS* w = window();
        DialogSeam::scriptFiles({true, {workbook}, 0});
        click(w, "cmdExcelbestand");
        // Shown modeless and exposed before the first screenshot.
        Forms::show(w, Forms::Modality::Modeless, m_main);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(saveScreenshot(w, "frmImportXLS_stap1.png"));

        // Smart link first, then three links it does not make, so the step-2 picture shows a mix.
        click(w, "cmdStap2");
        click(w, "cmdSmartLink");
        pickField(part<QListWidget>(w, "lstDBVelden"), "adresnaam");
        pickField(part<QListWidget>(w, "lstExcelVelden"), "bedrijfsnaam");
        click(w, "cmdLink");
        pickField(part<QListWidget>(w, "lstDBVelden"), "postadres");
        pickField(part<QListWidget>(w, "lstExcelVelden"), "adres");
        click(w, "cmdLink");
        pickField(part<QListWidget>(w, "lstDBVelden"), "internnummer");
        pickField(part<QListWidget>(w, "lstExcelVelden"), "klantnummer");
        click(w, "cmdLink");
        // Row 2 is made current and the list scrolled to the top, only for the picture.
        part<QListWidget>(w, "lstDBVelden")->setCurrentRow(2);
        part<QListWidget>(w, "lstDBVelden")->scrollToTop();
        QVERIFY(saveScreenshot(w, "frmImportXLS_stap2.png"));

        bool shot = false;
        connect(
            w, &frmImportXLS::rowImported, w,
            [&](int row) {
                // At row 1200 of the 2003 data rows, posted events are delivered first so that the
                // wizard shows its current progress in the step-3 picture.
                if (row == 1200)
                    AskWindowThread([&] {
                        QCoreApplication::sendPostedEvents();
                        QVERIFY(saveScreenshot(w, "frmImportXLS_stap3.png"));
                        // Holds true only if the progress bar was visible during the run.
                        shot = part<QProgressBar>(w, "Progress")->isVisible();
                    });
            },
            Qt::DirectConnection);
        click(w, "cmdStap3");
        QVERIFY(shot);
    }
};

QUORVEL_TEST_MAIN(TestFrmImportXLS)
#include "tst_frmimportxls.moc"
