/*
 * Tests the spreadsheet import end to end. Each case builds a fresh address book through
 * LetterBook and writes a workbook, either as CSV or through OfficePeers. It then builds a Request
 * with links and a link file, calls SpreadsheetImport::run, and checks four things: the returned
 * End, the boxes MessageBoxSeam recorded, the rows of tblAdres, and whether the link file was
 * written. init and cleanup reset the seams and the shared globals (g_bBezig, the translation)
 * around every case. The same program also serves as the child of the read-only-folder case: when
 * QUORVEL_IMPORT_CASE is set, the entry point runs runImportCase instead of the test class. The
 * child drives the wizard under another account and talks to the parent through READY on stdout
 * and one line on stdin.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "core/Globals.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "core/mdlText.h"
#include "framework/BarProgress.h"
#include "framework/ShowOutcome.h"
#include "office/ImportCell.h"
#include "office/ImportLinkFile.h"
#include "office/SpreadsheetImport.h"
#include "office/frmImportXLS.h"
#include "platform/db/Connection.h"
#include "platform/db/LockWait.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WorkerWait.h"
#include "platform/vb/Clock.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/CardParts.h"
#include "shared/OtherAccount.h"
#include "shared/TestMain.h"
#include "support/FuseFolder.h"
#include "support/LetterBook.h"
#include "support/OfficePeers.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <future>
#include <iostream>
#include <thread>
#include <unistd.h>
#endif

namespace {

using Rows = QList<QStringList>;
using End = SpreadsheetImport::End;

// Sectioned link file text. request parses it and then replaces its workbook and links with the
// case's own, so only the rest of the parsed content is shared by every request.
const QString kLinkFileText = QStringLiteral("C:/Adressen/klanten.xlsx\r\n"
                                             "<-DB->\r\n"
                                             "achternaam\r\n"
                                             "postcode\r\n"
                                             "<-XLS->\r\n"
                                             "opmerking\r\n"
                                             "<-IMPORT->\r\n"
                                             "adresnaam=naam\r\n"
                                             "plaats=woonplaats\r\n");

// Writes each row as cells joined by ';' with CRLF line ends, in UTF-8. The result only says
// whether the file could be opened. Cells are written without quoting, so the test data keeps
// semicolons out of its cells.
bool writeCsv(const QString& path, const Rows& rows) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QStringList& row : rows)
        file.write(row.join(QLatin1Char(';')).toUtf8() + "\r\n");
    return true;
}

// Converts each link text through ImportLink::fromText, keeping their order. In the cases the left
// side names a tblAdres column in lower case and the right side a sheet header, as in
// "plaats=woonplaats".
QList<ImportLink> links(const QStringList& texts) {
    QList<ImportLink> list;
    for (const QString& t : texts)
        list.append(ImportLink::fromText(t));
    return list;
}

// Renders every box MessageBoxSeam recorded as "prompt | title | buttons", one per line in the
// order shown, so a case can compare all boxes with one string. The result is an empty string when
// no box was shown.
QString shownBoxes() {
    QStringList lines;
    for (const MessageBoxSeam::Shown& s : MessageBoxSeam::shown())
        lines.append(s.prompt + QStringLiteral(" | ") + s.title + QStringLiteral(" | ") + QString::number(s.buttons));
    return lines.join(QLatin1Char('\n'));
}

// Gives the field description of one tblAdres column, which ImportCell::forColumn needs for its
// type and size rules. The name is put into the SQL between brackets, so it must be a plain column
// name.
Field columnOf(Connection& db, const QString& name) {
    RecordSet rs(db);
    rs.open(QStringLiteral("SELECT [%1] FROM tblAdres WHERE AdresID=0").arg(name));
    return rs.fields().value(0);
}

// The account the import runs under when its folder turns read-only: root may write in any folder.
constexpr uint kOtherAccount = 65534;
// The sheet row at which the folder turns read-only, of rows 2 to 3001.
constexpr int kTurnRow = 1000;

// The import of the second process: the workbook into the shared book through the wizard, its fields linked by
// "Smartlink", its boxes shown and answered from their own modal loops. At the row it prints READY, with a
// transaction open or, after "Annuleren", while the question is up once the rows before it are committed; then it
// waits for a line on its input before it goes on ("Nee" to the question). Prints each box answered.
int runImportCase(int argc, char** argv) {
    // Fields in the order the parent joins them: book path, workbook path, then "open" or
    // "between". Neither path may contain '|'.
    const QStringList job = qEnvironmentVariable("QUORVEL_IMPORT_CASE").split(QLatin1Char('|'));
    const bool betweenTransactions = job.at(2) == QLatin1String("between");
    QApplication app(argc, argv);
    LetterBook letters;
    // The global connection is pointed at the shared book before the wizard is created and
    // clicked.
    g_clsConnection->sDB = job.at(0);
    // A promise set once, from the reader thread. It is shared so the row callback can block on it
    // and the box callback can poll it.
    std::promise<void> go;
    const std::shared_future<void> goSaid = go.get_future().share();
    // stdin is read on its own thread so the main thread is never stuck in getline. set_value runs
    // after any line and also at end of input, because getline returns then as well.
    std::thread input([&go] {
        std::string line;
        std::getline(std::cin, line);
        go.set_value();
    });
    // Flushed at once: stdout to a pipe is buffered, and the parent reads until it sees "READY\n".
    const auto ready = [] {
        std::printf("READY\n");
        std::fflush(stdout);
    };
    frmImportXLS wizard;
    wizard.show();
    // Scripts the next file dialog to return the workbook, so the click on cmdExcelbestand picks
    // it without a user.
    DialogSeam::scriptFiles({true, {job.at(1)}, 0});
    // Clicked in the wizard's order: choose the workbook, go to step 2, link the fields. Step 3 is
    // clicked only after the row and box hooks below are in place.
    for (const char* button : {"cmdExcelbestand", "cmdStap2", "cmdSmartLink"})
        CardFixture::click(CardParts::part<ZirbButton>(&wizard, button));
    // DirectConnection runs the lambda inside the import, in the emitting call, so blocking in it
    // holds the import at that row.
    QObject::connect(
        &wizard, &frmImportXLS::rowImported, &wizard,
        [&](int row) {
            if (row != kTurnRow)
                return;
            // In the between case the run is not held here. Cancel is clicked from
            // AskWindowThread, and the cancel question then comes up as a box, whose callback
            // prints READY.
            if (betweenTransactions) {
                AskWindowThread([&] { CardFixture::click(CardParts::part<ZirbButton>(&wizard, "cmdCancelImport")); });
                return;
            }
            // In the open case the import stops in the middle of its transaction until the
            // parent's line arrives. The parent makes the folder read-only in that window.
            ready();
            goSaid.wait();
        },
        Qt::DirectConnection);
    // asked makes READY print only on the first poll of the first box, not on every poll.
    bool asked = false;
    // Buttons are answered in order: in the between case "Nee" to the cancel question and then
    // "OK" to the failure box; in the open case only "OK". The callback returns true only once the
    // parent's line has come, so the question stays up while the folder turns read-only.
    // wait_for(0) checks without blocking.
    BoxAnswer answer(betweenTransactions ? QStringList{"Nee", "OK"} : QStringList{"OK"}, [&] {
        if (betweenTransactions && !asked) {
            asked = true;
            ready();
        }
        return goSaid.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // Starts the import. Once the click returns, answered() lists the box texts in the order they
    // were answered.
    CardFixture::click(CardParts::part<ZirbButton>(&wizard, "cmdStap3"));
    // Only '\n' is replaced, so each box fits on one "BOX " line for the parent to filter. A
    // "\r\n" in a box becomes "\r " there, which the parent's check after the book path relies on.
    for (QString text : answer.answered())
        std::printf("BOX %s\n", qPrintable(text.replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::fflush(stdout);
    // The reader thread ends after one line or end of input; the parent closes its write channel
    // after "go", so this join returns.
    input.join();
    return 0;
}

} // namespace

// Runs each case against its own LetterBook, recreated in init. One progress bar and one cancel
// flag are shared by every request; the cancel flag is atomic because the run reads it while
// afterRow sets it.
class TestSpreadsheetImport : public QObject {
    Q_OBJECT

    std::unique_ptr<LetterBook> m_book;
    // A real widget, so cases can check that the run hides it again through BarProgress.
    QProgressBar m_progress;
    BarProgress m_shownProgress{&m_progress};
    std::atomic<bool> m_cancel{false};

    // Builds a request for the workbook and links. The link file is parsed from kLinkFileText,
    // then its workbook and links are overwritten with the case's own; cases compare the file the
    // run writes with r.linkFile.toBytes(). Example: request(wb, {"adresnaam=naam"}) has one
    // ImportLink, and its link file lists just "adresnaam=naam".
    SpreadsheetImport::Request request(const QString& workbook, const QStringList& linkTexts) {
        SpreadsheetImport::Request r;
        r.workbook = workbook;
        r.links = links(linkTexts);
        r.linkFile = ImportLinkFile::parse(kLinkFileText.toUtf8()).value;
        r.linkFile.workbook = workbook;
        r.linkFile.links = linkTexts;
        r.completedMessage = QStringLiteral("Import voltooid.");
        r.progress = &m_shownProgress;
        r.cancel = &m_cancel;
        return r;
    }

    // The condition is appended as it stands; the default "1=1" counts every address.
    qint64 count(const QString& where = QStringLiteral("1=1")) {
        return m_book->db().scalar(QStringLiteral("SELECT count(*) FROM tblAdres WHERE ") + where).toLong();
    }
    // A column of an address as stored; "<null>" for Null.
    QString adres(qint64 id, const QString& column) {
        return m_book->db()
            .scalar(QStringLiteral("SELECT IFNULL([%1], '<null>') FROM tblAdres WHERE AdresID=?").arg(column), {id})
            .toString();
    }

private slots:
    // Boxes are recorded instead of waiting for a user, and the clock is fixed so the change date
    // written by the import is known.
    void initTestCase() {
        MessageBoxSeam::setAutomatic(true);
        Clock::set(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    }

    // The link file is removed so a case can tell whether its own run wrote it. g_bBezig and the
    // bar are reset so the checks after a run show what that run left.
    void init() {
        MessageBoxSeam::clear();
        m_book = std::make_unique<LetterBook>();
        QFile::remove(ImportLinkFile::path());
        m_progress.setValue(0);
        m_progress.setVisible(false);
        g_bBezig = false;
    }

    // Translation is switched off and cleared because runInEnglish loads one; otherwise later
    // cases would run translated.
    void cleanup() {
        m_book.reset();
        g_bVertalen = false;
        ClearVertaling();
    }

    void addsAndUpdatesByInternalNumber() {
        const qint64 delft = m_book->addAdres({{"Adresnaam", "Oud"}, {"Plaats", "Delft"}, {"InternNummer", "K-100"}});
        const qint64 firstSmit =
            m_book->addAdres({{"Adresnaam", "Smit 1"}, {"Plaats", "Ede"}, {"InternNummer", "k-200"}});
        const qint64 secondSmit =
            m_book->addAdres({{"Adresnaam", "Smit 2"}, {"Plaats", "Ede"}, {"InternNummer", "K-200"}});
        // A mark left behind by a run that did not complete.
        const qint64 earlier = m_book->addAdres({{"Adresnaam", "Eerder"}, {"Status", "IMPORT"}});
        const QString workbook = m_book->path("klanten.xlsx");
        // writeSheet returns an empty string on success and otherwise the problem. The fourth data
        // row is blank on purpose.
        const QString problem = OfficePeers::writeSheet(workbook, {{"Naam", "Woonplaats", "Nummer"},
                                                                   {"Bakkerij Jansen", "Utrecht", "k-100"},
                                                                   {"Smit & Zn", "", "K-200"},
                                                                   {"", "", ""},
                                                                   {"Nieuw BV", "Gouda", "K-300"},
                                                                   {"De Vries", "Zwolle", ""}});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        const SpreadsheetImport::Request r =
            request(workbook, {"adresnaam=naam", "plaats=woonplaats", "internnummer=nummer"});
        // Each link text pairs a tblAdres column with a sheet header; "internnummer=nummer" is the
        // link that matches sheet rows to existing addresses.
        QCOMPARE(SpreadsheetImport::run(r), End::Completed);

        QCOMPARE(shownBoxes(), QStringLiteral("Import voltooid. | Melding | 64"));
        QVERIFY(!g_bBezig);
        QVERIFY(!m_progress.isVisible());
        // Found in any letter case; the number written back as the cell shows it.
        QCOMPARE(adres(delft, "Adresnaam"), QStringLiteral("Bakkerij Jansen"));
        QCOMPARE(adres(delft, "Plaats"), QStringLiteral("Utrecht"));
        QCOMPARE(adres(delft, "InternNummer"), QStringLiteral("k-100"));
        // Only the day is stored, with midnight as the time, not the clock's time of day.
        QCOMPARE(adres(delft, "DatumWijziging"), QStringLiteral("2024-03-05 00:00:00"));
        // Of two addresses with one number, the lowest key; an empty cell empties its column.
        QCOMPARE(adres(firstSmit, "Adresnaam"), QStringLiteral("Smit & Zn"));
        QCOMPARE(adres(firstSmit, "Plaats"), QStringLiteral("<null>"));
        QCOMPARE(adres(secondSmit, "Adresnaam"), QStringLiteral("Smit 2"));
        // New addresses take the workstation's next record numbers; the blank row added none.
        QCOMPARE(count(), qint64(6));
        // With four addresses already stored, the new ones get the fifth and sixth numbers. An
        // empty book starts at 120000001, as refusedRowsAreNamed shows.
        QCOMPARE(adres(120000005, "Adresnaam"), QStringLiteral("Nieuw BV"));
        QCOMPARE(adres(120000005, "InternNummer"), QStringLiteral("K-300"));
        QCOMPARE(adres(120000006, "Adresnaam"), QStringLiteral("De Vries"));
        QCOMPARE(adres(120000006, "InternNummer"), QStringLiteral("<null>"));
        // Every mark cleared, the earlier one too.
        QCOMPARE(count("Status IS NOT NULL"), qint64(0));
        QCOMPARE(adres(earlier, "Adresnaam"), QStringLiteral("Eerder"));

        // A completed run writes the request's link file, byte for byte.
        QFile written(ImportLinkFile::path());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), r.linkFile.toBytes());
    }

    // A sheet with only its header row still counts as completed: no rows, the completion box, and
    // the link file written.
    void headerOnlySheetCompletes() {
        const QString workbook = m_book->path("leeg.csv");
        QVERIFY(writeCsv(workbook, {{"Naam", "Woonplaats"}}));
        QCOMPARE(SpreadsheetImport::run(request(workbook, {"adresnaam=naam"})), End::Completed);
        QCOMPARE(count(), qint64(0));
        QCOMPARE(shownBoxes(), QStringLiteral("Import voltooid. | Melding | 64"));
        QVERIFY(QFile::exists(ImportLinkFile::path()));
    }

    void cellRules_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("written");
        // The cell actions are compared as ints so they fit in a data column.
        const int unchanged = int(ImportCell::Action::Unchanged), null = int(ImportCell::Action::Null),
                  write = int(ImportCell::Action::Write);
        // Day comes before month: "5-3-1970" is the fifth of March.
        QTest::newRow("date") << "Geboortedatum"
                              << "5-3-1970" << write << "1970-03-05 00:00:00";
        QTest::newRow("date and time") << "Geboortedatum"
                                       << "05-03-1970 14:30" << write << "1970-03-05 14:30:00";
        // An impossible day leaves the stored date alone instead of emptying it.
        QTest::newRow("no date") << "Geboortedatum"
                                 << "31-2-1970" << unchanged << "";
        QTest::newRow("number with separators in a date") << "Geboortedatum"
                                                          << "1.234,56" << unchanged << "";
        // An empty date cell leaves the column unchanged, while an empty text or selection cell
        // writes Null.
        QTest::newRow("empty date") << "Geboortedatum"
                                    << "" << unchanged << "";
        QTest::newRow("empty text") << "Plaats"
                                    << "" << null << "";
        // Yes-words match in any letter case, and a selection column stores "X" for them.
        for (const char* yes : {"Ja", "JA", "yes", "True", "1", "-1"})
            QTest::newRow(qPrintable(QStringLiteral("selection %1").arg(yes))) << "Bedrijf" << yes << write << "X";
        // "X", the stored mark itself, is not a yes-word.
        for (const char* no : {"nee", "0", "X"})
            QTest::newRow(qPrintable(QStringLiteral("selection %1").arg(no))) << "Bedrijf" << no << unchanged << "";
        QTest::newRow("empty selection") << "Bedrijf"
                                         << "" << null << "";
        // The cell is cut to the column's size: "1234 AB Utrecht" is 15 characters, the size of
        // Postcode here.
        QTest::newRow("cut to the column's size") << "Postcode"
                                                  << "1234 AB Utrecht Centrum" << write << "1234 AB Utrecht";
        // A text column takes the cell as shown, without reading it as a number.
        QTest::newRow("thousands as shown") << "Plaats"
                                            << "1.234,56" << write << "1.234,56";
    }
    void cellRules() {
        QFETCH(QString, column);
        QFETCH(QString, cell);
        QFETCH(int, action);
        QFETCH(QString, written);
        // Given in lower case; the data rows show they still match "JA" and "True".
        const QStringList yesWords{"yes", "1", "-1", "true", "ja"};
        const ImportCell::Value v = ImportCell::forColumn(columnOf(m_book->db(), column), cell, yesWords);
        QCOMPARE(int(v.action), action);
        QCOMPARE(v.text, written);
    }

    void cancelAnsweredNoThenYes() {
        const QString workbook = m_book->path("lang.csv");
        // One header row and data rows 2 to 7, six rows in all.
        Rows rows{{"Naam", "Woonplaats"}};
        for (int i = 2; i <= 7; ++i)
            rows.append({QStringLiteral("Adres %1").arg(i), QStringLiteral("Plaats %1").arg(i)});
        QVERIFY(writeCsv(workbook, rows));
        SpreadsheetImport::Request r = request(workbook, {"adresnaam=naam", "plaats=woonplaats"});
        int refused = 0;
        // Counts each "No" to the cancel question.
        r.cancelRefused = [&] { ++refused; };
        // The user clicks "Annuleren" during rows 3 and 5: the question comes at rows 4 and 6.
        r.afterRow = [&](int row) {
            if (row == 3 || row == 5)
                m_cancel = true;
        };
        // Answers are used in order: No to the question at row 4, Yes at row 6.
        MessageBoxSeam::scriptAnswer(Vb::No);
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        // An accepted cancel takes the run back to the links step, not to completion.
        QCOMPARE(SpreadsheetImport::run(r), End::BackToLinks);

        const QString question = QStringLiteral("Weet u zeker dat u wilt annuleren? | Melding | ") +
                                 QString::number(Vb::YesNo | Vb::Question | Vb::DefaultButton2);
        // Exactly two questions, both with No as the default button.
        QCOMPARE(shownBoxes(), question + QLatin1Char('\n') + question);
        QCOMPARE(refused, 1);
        QVERIFY(!g_bBezig);
        QVERIFY(!m_progress.isVisible());
        // Rows 2 to 5 written, none left marked; row 6, in progress, and row 7 are not written.
        QCOMPARE(count(), qint64(4));
        QCOMPARE(count("Status IS NOT NULL"), qint64(0));
        QCOMPARE(count("Adresnaam='Adres 5'"), qint64(1));
        QCOMPARE(count("Adresnaam='Adres 6'"), qint64(0));
        // A cancelled run writes no link file.
        QVERIFY(!QFile::exists(ImportLinkFile::path()));
    }

    // The address book refuses the run's writes: the user is told which file and why (another workstation that held
    // the book, in the program's words), the run is not reported as completed, and no address is left with the run's
    // mark.
    void aFailedWriteIsNoCompletedImport_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a lock held past the wait") << "lock"
                                                   << "Er is geen rij van het werkblad geïmporteerd.";
        QTest::newRow("a read-only file") << "read-only"
                                          << "read-only";
        QTest::newRow("the marks cannot be cleared") << "trigger"
                                                     << "marks stay";
    }
    void aFailedWriteIsNoCompletedImport() {
        QFETCH(QString, cause);
        QFETCH(QString, reason);
        // Root ignores file modes, so a read-only book for root needs a read-only mount.
        QVERIFY2(::geteuid() == 0, "a read-only file for root takes a read-only mount");
        const QString workbook = m_book->path("klanten.csv");
        QVERIFY(writeCsv(workbook, {{"Naam", "Woonplaats"}, {"Een", "Delft"}, {"Twee", "Gouda"}, {"Drie", "Ede"}}));
        QString book = g_clsConnection->sDB;
        std::unique_ptr<QProcess> holder;
        QTemporaryDir mount;
        // sqlite3 holds a write lock through BEGIN IMMEDIATE. Waiting for the SELECT's output
        // makes sure the lock is taken before the run starts.
        if (cause == "lock") {
            // Another workstation's writer that keeps the lock until told; the wait is made short.
            holder = std::make_unique<QProcess>();
            holder->start("sqlite3", {book});
            holder->write(".timeout 20000\nBEGIN IMMEDIATE;\nSELECT 'houdt vast';\n");
            QVERIFY(holder->waitForReadyRead(20000));
            // The run's lock wait is cut so it gives up quickly. It is set back with -1 after the
            // run in every case.
            setLockWaitMs(200);
        } else if (cause == "read-only") {
            // The same file, reached through a mount that may only be read.
            QCOMPARE(QProcess::execute("mount", {"--bind", "-o", "ro", QFileInfo(book).path(), mount.path()}), 0);
            book = mount.filePath("Adresboek.db3");
            g_clsConnection->sDB = book;
        } else {
            // Aborts any update that sets Status to Null, so the run cannot clear its marks.
            QVERIFY(m_book->db().executeNative("CREATE TRIGGER bewaar BEFORE UPDATE OF Status ON tblAdres WHEN "
                                               "NEW.Status IS NULL BEGIN SELECT RAISE(ABORT, 'marks stay'); END"));
        }
        const End end = SpreadsheetImport::run(request(workbook, {"adresnaam=naam", "plaats=woonplaats"}));
        setLockWaitMs(-1);
        if (holder) {
            // Releases the lock so the holder exits and the book can be removed.
            holder->write("ROLLBACK;\n.quit\n");
            QVERIFY(holder->waitForFinished(20000));
        }
        if (cause == "read-only") {
            // The path is restored before umount so later cases use the writable book.
            g_clsConnection->sDB = QFileInfo(m_book->path("Adresboek.db3")).filePath();
            QCOMPARE(QProcess::execute("umount", {mount.path()}), 0);
        }
        QCOMPARE(end, End::BackToLinks);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const QString prompt = MessageBoxSeam::shown().first().prompt;
        // The lock case is told in the program's words. The other cases start with the
        // write-failure text, the book path and CRLF.
        const QString told = cause == "lock" ? "Deze werkplek heeft gewacht op een andere werkplek die het adresboek "
                                               "bezet houdt, maar het bleef bezet."
                                             : g_sMsgSchrijvenMislukt + " " + book + "\r\n";
        QVERIFY2(prompt.startsWith(told), qPrintable(prompt));
        // SQLite's own wording, such as "locked" or a SQL statement, must not reach the user.
        QVERIFY2(!prompt.contains("locked") && !prompt.contains("BEGIN"), qPrintable(prompt));
        QVERIFY2(prompt.contains(reason), qPrintable(prompt));
        QVERIFY(!prompt.contains("voltooid"));
        QCOMPARE(count("Status IS NOT NULL"), qint64(0));
        // No address remains, even when only clearing the marks failed.
        QCOMPARE(count(), qint64(0));
        QVERIFY(!QFile::exists(ImportLinkFile::path()));
        QVERIFY(!g_bBezig);
    }

    // Another workstation imports into a book shared through a folder that turns read-only midway: the run stops at
    // the first write that fails, names the book, the reason and the last row written, and never says it completed;
    // the rows up to that one are in the book, none is left marked, and the book is sound.
    void aFolderTurnedReadOnlyMidImport_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("reason");
        QTest::newRow("while a transaction is open") << "open"
                                                     << "disk I/O error";
        QTest::newRow("between two transactions") << "between"
                                                  << "attempt to write a readonly database";
    }
    void aFolderTurnedReadOnlyMidImport() {
        QFETCH(QString, moment);
        QFETCH(QString, reason);
        QVERIFY2(::geteuid() == 0, "the shared folder is a FUSE mount and the import runs under another account");
        QTemporaryDir root;
        // The temporary root is owner rwx and others r-x, so the other account can reach the files
        // below it without writing there.
        QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther));
        // The shared folder is a FUSE mount of root's contents. Its source is what is given to the
        // account and made read-only later.
        const FuseFolder share(root.path());
        QVERIFY2(share.error().isEmpty(), qPrintable(share.error()));
        const QString book = share.path() + QStringLiteral("/Adresboek.db3");
        QVERIFY(QFile::copy(programFolder() + QStringLiteral("/AdresboekTemplate.db3"), book));
        {
            Connection db;
            QVERIFY(db.open(book));
            // With the DELETE journal the rollback journal is a file beside the book, so writes
            // need the folder to be writable.
            QCOMPARE(db.journalMode(), QStringLiteral("DELETE"));
        }
        const QString workbook = root.filePath(QStringLiteral("klanten.csv"));
        Rows rows{{"Adresnaam", "Plaats"}};
        // 3000 data rows, so row kTurnRow comes well inside the run.
        for (int r = 2; r <= 3001; ++r)
            rows.append({QStringLiteral("Adres %1").arg(r), QStringLiteral("Plaats %1").arg(r)});
        QVERIFY(writeCsv(workbook, rows));
        // A home of its own, with config and runtime folders, for the account the child runs
        // under.
        const QString home = root.filePath(QStringLiteral("thuis"));
        QVERIFY(QDir().mkpath(home + QStringLiteral("/run")));
        QVERIFY(OtherAccount::giveTo(share.source(), kOtherAccount));
        QVERIFY(OtherAccount::giveTo(home, kOtherAccount));
        QString why;
        // The account runs a copy of this program placed under root, with its reason reported if
        // copying fails.
        const QString program = OtherAccount::copyOfThisTestProgram(root.filePath(QStringLiteral("programma")), &why);
        QVERIFY2(!program.isEmpty(), qPrintable(why));

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QUORVEL_MESSAGE_LOG"));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
        // Points at the bin folder beside the copy.
        environment.insert(QStringLiteral("QUORVEL_BIN_DIR"), QFileInfo(program).path() + QStringLiteral("/../bin"));
        // Read back by runImportCase, split on '|'.
        environment.insert(QStringLiteral("QUORVEL_IMPORT_CASE"), QStringList{book, workbook, moment}.join('|'));
        child.setProcessEnvironment(environment);
        const QStringList command =
            OtherAccount::runAs(kOtherAccount, QStringList{program} + TestMain::childArguments());
        child.start(command.first(), command.mid(1));
        QByteArray output;
        // Reads until READY, or until 300 seconds pass with no output.
        while (!output.contains("READY\n") && child.waitForReadyRead(300000))
            output += child.readAllStandardOutput();
        QVERIFY2(output.contains("READY\n"), output + child.readAllStandardError());
        // The folder turns read-only for the account, then the import goes on.
        QVERIFY(QFile::setPermissions(share.source(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        // Closing the channel after "go" gives end of input, so the child's reader thread can end.
        child.write("go\n");
        child.closeWriteChannel();
        QVERIFY(child.waitForFinished(300000));
        output += child.readAllStandardOutput();
        // Write permission is restored so the temporary folders can be removed.
        QVERIFY(QFile::setPermissions(share.source(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                          QFile::ReadOther | QFile::ExeOther));
        const QString shown = QString::fromUtf8(output);
        QVERIFY2(child.exitCode() == 0, qPrintable(shown + child.readAllStandardError()));

        // Between: the cancel question and the failure box. Open: only the failure box.
        const QStringList boxes = shown.split(QLatin1Char('\n')).filter(QStringLiteral("BOX "));
        QCOMPARE(boxes.size(), moment == QLatin1String("between") ? 2 : 1);
        const QString failure = boxes.last();
        // "\r" follows the book path because the child turned the "\r\n" after it into "\r ".
        QVERIFY2(failure.startsWith("BOX " + g_sMsgSchrijvenMislukt + " " + book + "\r"), qPrintable(failure));
        QVERIFY2(failure.contains(reason), qPrintable(failure));
        QVERIFY2(!shown.contains("voltooid"), qPrintable(shown));
        // The row number is read from the end of the failure box.
        const QRegularExpressionMatch lastRow =
            QRegularExpression(QRegularExpression::escape(g_sMsgLaatsteRijGeimporteerd) + " (\\d+)$").match(failure);
        QVERIFY2(lastRow.hasMatch(), qPrintable(failure));
        const int last = lastRow.captured(1).toInt();
        // Between: rows up to kTurnRow were committed before the question, so that row is the last
        // written. Open: the rows of the interrupted transaction are lost, so the last written row
        // is earlier.
        if (moment == QLatin1String("between"))
            QCOMPARE(last, kTurnRow);
        else
            QVERIFY2(last < kTurnRow, qPrintable(failure));

        // The book as the next workstation finds it.
        Connection db;
        QVERIFY(db.open(book));
        QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        // Sheet rows begin at 2, so rows 2 to last are last - 1 addresses; for last 1000 that is
        // 999.
        QCOMPARE(db.scalar("SELECT count(*) FROM tblAdres").toLong(), qint64(last - 1));
        QCOMPARE(db.scalar("SELECT count(*) FROM tblAdres WHERE Adresnaam = ?", {QStringLiteral("Adres %1").arg(last)})
                     .toLong(),
                 qint64(1));
        QCOMPARE(db.scalar("SELECT count(*) FROM tblAdres WHERE Status IS NOT NULL").toLong(), qint64(0));
    }

    void linkErrors_data() {
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("linkTexts");
        QTest::addColumn<QString>("box");
        QTest::newRow("a column the table no longer has")
            << QStringList{"Naam", "Woonplaats", "Fax"} << QStringList{"adresnaam=naam", "faxnummer=fax"}
            << "fax: Item cannot be found in the collection corresponding to the requested name or ordinal.\r\n"
               "Rij: 2, Kolom: 3";
        // An empty header cell ends the header, so "Email" counts as missing; the box names row 1,
        // column 0.
        QTest::newRow("a field after an empty header cell")
            << QStringList{"Naam", "Woonplaats", "", "Email"} << QStringList{"adresnaam=naam", "email=email"}
            << "email: Dit veld staat niet in de eerste rij van het werkblad.\r\nRij: 1, Kolom: 0";
        // AdresID is set by the run itself, so linking it fails like a column that does not exist.
        QTest::newRow("a column the run sets itself")
            << QStringList{"Naam", "Sleutel"} << QStringList{"adresnaam=naam", "adresid=sleutel"}
            << "sleutel: Item cannot be found in the collection corresponding to the requested name or ordinal.\r\n"
               "Rij: 2, Kolom: 2";
    }
    void linkErrors() {
        QFETCH(QStringList, header);
        QFETCH(QStringList, linkTexts);
        QFETCH(QString, box);
        const QString workbook = m_book->path("fout.csv");
        QStringList data;
        for (int i = 0; i < header.size(); ++i)
            data.append(QStringLiteral("waarde %1").arg(i));
        // Header and two identical data rows. The errors are reported at data row 2, so the second
        // row is never reached.
        QVERIFY(writeCsv(workbook, {header, data, data}));
        QCOMPARE(SpreadsheetImport::run(request(workbook, linkTexts)), End::BackToLinks);
        // A link error is shown as one critical box.
        QCOMPARE(shownBoxes(), box + QStringLiteral(" | Melding | ") + QString::number(Vb::Critical));
        QCOMPARE(count(), qint64(0));
        QVERIFY(!QFile::exists(ImportLinkFile::path()));
        QVERIFY(!g_bBezig);
    }

    void workbookThatCannotBeRead() {
        const QString missing = m_book->path("weg.xlsx");
        // A missing workbook ends before the run starts, with no box and no busy flag left set.
        QCOMPARE(SpreadsheetImport::run(request(missing, {"adresnaam=naam"})), End::NotStarted);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QVERIFY(!g_bBezig);

        const QString text = m_book->path("tekst.xlsx");
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("geen werkmap");
        file.close();
        // A file that is not a workbook is reported as error 1004 from RunImport, and the run goes
        // back to the links step.
        QCOMPARE(SpreadsheetImport::run(request(text, {"adresnaam=naam"})), End::BackToLinks);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY2(MessageBoxSeam::shown().first().prompt.startsWith("Error 1004 ("), qPrintable(shownBoxes()));
        QVERIFY(MessageBoxSeam::shown().first().prompt.endsWith(") in frmImportXLS -> RunImport"));
        QVERIFY(!g_bBezig);
    }

    void refusedRowsAreNamed() {
        // Refuses any insert with Plaats "Nergens", so four of the seven rows fail.
        QVERIFY(
            m_book->db().executeNative("CREATE TRIGGER weiger BEFORE INSERT ON tblAdres WHEN NEW.Plaats = 'Nergens' "
                                       "BEGIN SELECT RAISE(ABORT, 'plaats geweigerd'); END"));
        const QString workbook = m_book->path("deels.csv");
        QVERIFY(writeCsv(workbook, {{"Naam", "Woonplaats"},
                                    {"Een", "Delft"},
                                    {"Twee", "Nergens"},
                                    {"Drie", "Gouda"},
                                    {"Vier", "Nergens"},
                                    {"Vijf", "Nergens"},
                                    {"Zes", "Nergens"},
                                    {"Zeven", "Ede"}}));
        // Refused rows do not stop the run; it still completes.
        QCOMPARE(SpreadsheetImport::run(request(workbook, {"adresnaam=naam", "plaats=woonplaats"})), End::Completed);
        // The refused sheet rows 3, 5, 6 and 7 are listed with runs joined, "3, 5-7", followed by
        // the database's reason.
        QCOMPARE(shownBoxes(),
                 QStringLiteral("Import voltooid, maar deze rijen van het werkblad zijn niet ge\u00efmporteerd: "
                                "3, 5-7\r\nplaats geweigerd | Melding | ") +
                     QString::number(Vb::Exclamation));
        QCOMPARE(count(), qint64(3));
        QCOMPARE(count("Status IS NOT NULL"), qint64(0));
        // A refused row takes no record number.
        QCOMPARE(adres(120000001, "Adresnaam"), QStringLiteral("Een"));
        QCOMPARE(adres(120000002, "Adresnaam"), QStringLiteral("Drie"));
        QCOMPARE(adres(120000003, "Adresnaam"), QStringLiteral("Zeven"));
        // A run that completed with refused rows still writes the link file.
        QVERIFY(QFile::exists(ImportLinkFile::path()));
    }

    void runInEnglish() {
        // Under another language the links still name the columns; the yes-word is the translated one.
        QVERIFY(m_book->db().execute(
            "INSERT INTO tblTekst(ID_Taal,Standaard,NL,ENG)VALUES(900,'InternNummer','InternNummer','Internal "
            "number')"));
        // Under English the yes-word "Ja" becomes "Sure".
        QVERIFY(m_book->db().execute("UPDATE tblTekst SET ENG='Sure' WHERE Standaard='Ja'"));
        QVERIFY(ShowOutcome(LoadVertalingTable(m_book->db(), "ENG")));
        g_bVertalen = true;
        const qint64 known = m_book->addAdres({{"Adresnaam", "Bekend"}, {"InternNummer", "A1"}});
        const QString workbook = m_book->path("english.csv");
        // "a1" finds the stored "A1" in any letter case. "Ja" is no yes-word under English, so the
        // new row's Bedrijf stays Null.
        QVERIFY(writeCsv(workbook, {{"Number", "City", "Company"}, {"a1", "Leeds", "Sure"}, {"B2", "York", "Ja"}}));
        QCOMPARE(SpreadsheetImport::run(request(workbook, {"internnummer=number", "plaats=city", "bedrijf=company"})),
                 End::Completed);
        QCOMPARE(shownBoxes(), QStringLiteral("Import voltooid. | Melding | 64"));
        QCOMPARE(adres(known, "Plaats"), QStringLiteral("Leeds"));
        QCOMPARE(adres(known, "Bedrijf"), QStringLiteral("X"));
        QCOMPARE(count("InternNummer='B2' AND Plaats='York' AND Bedrijf IS NULL"), qint64(1));
    }
};

// A set QUORVEL_IMPORT_CASE means this process is the child of aFolderTurnedReadOnlyMidImport, so
// the test class is not run.
static int runTestSpreadsheetImport(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QUORVEL_IMPORT_CASE"))
        return runImportCase(argc, argv);
    QApplication app(argc, argv);
    TestSpreadsheetImport test;
    return QTest::qExec(&test, argc, argv);
}
QUORVEL_TEST_ENTRY(runTestSpreadsheetImport)
#include "tst_spreadsheetimport.moc"
