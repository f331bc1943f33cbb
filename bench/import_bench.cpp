// A spreadsheet import of 10,000 rows of 30 columns (texts, a number with thousands, a number as digits, a date)
// written by openpyxl, into an address book of 50,000 addresses; every second row names an existing address by its
// internal number in another letter case, the others add addresses. import_parse_10k_ms reads the workbook into
// the texts its cells show; import_10k_ms runs the import from the call to its completion (marks cleared, link
// file written); floor_import_10k_ms writes the same rows through plain prepared statements in one transaction,
// without the import's record layers. import_lock_wait_max_ms is the longest a second connection waited for its write,
// one write every 50 ms while an import ran. Every run starts from a fresh copy of the address book.
#include "bench/BenchApp.h"
#include "bench/BenchFolders.h"
#include "bench/BenchMeasure.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlSettings.h"
#include "framework/BarProgress.h"
#include "framework/ShowOutcome.h"
#include "office/ImportLinkFile.h"
#include "office/SpreadsheetImport.h"
#include "office/support/OfficePeers.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/formats/Workbook.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <thread>

// Named for this benchmark: the benchmarks are compiled together.
namespace import_bench {

// The address count of the generated book; the check after each import expects this plus the half
// of the rows that add addresses, 50,000 + 10,000 / 2 = 55,000.
constexpr int kAddresses = 50000;
// Data rows of the workbook; with its header row the parsed sheet must end at row 10,001.
constexpr int kRows = 10000;

// Sheet header, address column.
const std::pair<const char*, const char*> kColumns[] = {
    {"Naam", "Adresnaam"},
    {"Klantnummer", "InternNummer"},
    {"Voornaam", "Voornaam"},
    {"Tussenvoegsel", "Tussenvoegsel"},
    {"Achternaam", "Achternaam"},
    {"Voorletters", "Voorletters"},
    {"Titel", "Titel"},
    {"Geslacht", "Geslacht"},
    {"Contactpersoon", "Contactpersoon"},
    {"Postadres", "Postadres"},
    {"Postcode", "Postcode"},
    {"Plaats", "Plaats"},
    {"Land", "Land"},
    {"Bezoekadres", "Bezoekadres"},
    {"Bezoekpostcode", "BezoekPostcode"},
    {"Bezoekplaats", "BezoekPlaats"},
    {"Bezoekland", "Bezoekland"},
    {"Factuuradres", "Factuuradres"},
    {"Factuurpostcode", "Factuurpostcode"},
    {"Factuurplaats", "Factuurplaats"},
    {"Factuurland", "Factuurland"},
    {"Afleveradres", "Afleveradres"},
    {"Afleverpostcode", "Afleverpostcode"},
    {"Afleverplaats", "Afleverplaats"},
    {"Telefoon", "Telefoon1"},
    {"Mobiel", "GSM"},
    {"E-mail", "Email"},
    {"Website", "Webadres"},
    {"Geboortedatum", "Geboortedatum"},
    {"Omzet", "Tav"},
};

// Fills the copied template's tblAdres with addresses 1 to 50,000, each with AdresID 120000000 + i
// and InternNummer 'K-' with i in six digits, so i = 4 gets 120000004 and 'K-000004'. A failed
// open or write returns false.
bool generate(const QString& path) {
    Connection book;
    const char* sql =
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
        "INSERT INTO tblAdres (AdresID, Adresnaam, Achternaam, Postadres, Postcode, Plaats, Land, Telefoon1, Email, "
        "InternNummer) SELECT 120000000 + i, 'Relatie ' || i, 'Vries ' || i, 'Dorpsstraat ' || (i % 300 + 1), "
        "(1000 + i % 9000) || ' AB', CASE i % 3 WHEN 0 THEN 'Zwolle' WHEN 1 THEN 'Utrecht' ELSE 'Delft' END, "
        "'Nederland', '038-' || (4000000 + i), 'relatie' || i || '@example.nl', printf('K-%06d', i) FROM n;"
        "COMMIT;";
    return book.open(path) && book.executeNative(QString::fromUtf8(sql));
}

// Writes the workbook through a Python run of openpyxl and returns its problem text, which the
// caller takes as success when empty. Even rows r carry the key 'k-' with 2r in six digits, so r =
// 2 names 'k-000004', an existing address in lower case, and the highest, 20,000, stays within the
// 50,000. Odd rows carry 'N-' keys that match nothing and add addresses. Each row has 2 + 22 + 6 =
// 30 cells, one per entry of kColumns.
QString writeWorkbook(const QString& path) {
    QStringList header;
    for (const auto& [sheet, column] : kColumns)
        header.append(QString::fromLatin1(sheet));
    // The script's arguments are the file, the header joined by commas and the row count; the
    // formats '0', 'dd-mm-yyyy' and '#,##0.00' make the cells show digits, a date and a number
    // with thousands.
    return OfficePeers::python(
        QStringLiteral("import sys, datetime, openpyxl\n"
                       "from openpyxl.cell import WriteOnlyCell\n"
                       "wb = openpyxl.Workbook(write_only=True)\n"
                       "ws = wb.create_sheet()\n"
                       "ws.append(sys.argv[2].split(','))\n"
                       "def cell(v, fmt):\n"
                       "    c = WriteOnlyCell(ws, value=v)\n"
                       "    c.number_format = fmt\n"
                       "    return c\n"
                       "for r in range(1, int(sys.argv[3]) + 1):\n"
                       "    key = 'k-%06d' % (2 * r) if r % 2 == 0 else 'N-%06d' % r\n"
                       "    row = ['Bakkerij De Korenaar %d' % r, key]\n"
                       "    row += ['Veld %d-%d' % (c, r) for c in range(2, 24)]\n"
                       "    row += [cell(380000000 + r, '0'), cell(612000000 + r, '0'), 'info%d@bakkerij.nl' % r,\n"
                       "            'www.bakkerij%d.nl' % r,\n"
                       "            cell(datetime.date(1950 + r % 50, 1 + r % 12, 1 + r % 28), 'dd-mm-yyyy'),\n"
                       "            cell(r * 1234.56, '#,##0.00')]\n"
                       "    ws.append(row)\n"
                       "wb.save(sys.argv[1])\n"),
        {path, header.join(QLatin1Char(',')), QString::number(kRows)});
}

// The rows as the import writes them, by prepared statements in one transaction: the floor of the import.
bool writeFloor(const QString& bookPath, const Workbook& sheet) {
    Connection db;
    if (!db.open(bookPath))
        return false;
    // The insert lists AdresID, DatumWijziging and Status before the 30 columns, 33 marks in all;
    // the update sets the 30 columns first, then those two, with AdresID last for its WHERE, and
    // the values below are built in these two orders.
    QStringList sets, names{QStringLiteral("AdresID"), QStringLiteral("DatumWijziging"), QStringLiteral("Status")},
        marks{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    for (const auto& [sheetName, column] : kColumns) {
        sets.append(QString::fromLatin1(column) + QStringLiteral("=?"));
        names.append(QString::fromLatin1(column));
        marks.append(QStringLiteral("?"));
    }
    // BEGIN IMMEDIATE takes the write lock at once, so the whole floor runs as one write
    // transaction.
    bool ok = db.executeNative(QStringLiteral("BEGIN IMMEDIATE"));
    Statement lookup = db.prepareNative(
        QStringLiteral("SELECT AdresID FROM tblAdres WHERE InternNummer = ? ORDER BY AdresID LIMIT 1"));
    Statement up = db.prepareNative(
        QStringLiteral("UPDATE tblAdres SET %1,DatumWijziging=?,Status=? WHERE AdresID=?").arg(sets.join(',')));
    Statement in =
        db.prepareNative(QStringLiteral("INSERT INTO tblAdres(%1)VALUES(%2)").arg(names.join(','), marks.join(',')));
    ok = ok && lookup && up && in;
    const int columns = int(std::size(kColumns));
    const QString changed = QStringLiteral("2024-03-05 00:00:00");
    const QString status = QStringLiteral("IMPORT");
    // New keys count up from 130000001, above the generated 120000001 to 120050000, so an insert
    // never meets an existing key.
    qint64 next = 130000001;
    QList<Variant> values;
    // Row 1 holds the header; sheet columns are numbered from 1, so column c of kColumns is read
    // at c + 1 and the key at column 2. The loop stops at the first failing write.
    for (int r = 2; ok && r <= sheet.lastRow(); ++r) {
        lookup.reset();
        // The key cell is lowered before the lookup; reset comes first so the statement can be
        // bound and stepped again for this row.
        lookup.bind({sheet.text(r, 2).toLower()});
        const bool found = lookup.step() == Statement::Step::Row;
        // A found row is updated under its own AdresID; an unknown key takes the next new number.
        const qint64 id = found ? lookup.integer(0) : next++;
        values.clear();
        if (!found)
            values << id << changed << status;
        for (int c = 0; c < columns; ++c)
            values.append(sheet.text(r, c + 1));
        if (found)
            values << changed << status << id;
        ok = (found ? up : in).run(values);
    }
    // Resets the lookup so no step of it is left open while the commit runs.
    lookup.reset();
    // Closing without the commit rolls back what was written.
    return ok && db.executeNative(QStringLiteral("COMMIT"));
}

} // namespace import_bench

static int importBench(int argc, char** argv) {
    using namespace import_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Bench::useFoldersWithIni(dir);
    // XDG_CONFIG_HOME points the user's configuration folder into the temporary directory, so
    // settings written during the runs land there.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString master = dir.filePath(QStringLiteral("Master.db3"));
    // The master holds the template with the generated addresses; every run copies it afresh, so
    // each import and each floor starts from the same 50,000 rows.
    if (!Bench::copyFromBinDir(QStringLiteral("AdresboekTemplate.db3"), master))
        return 1;
    if (!generate(master)) {
        std::fprintf(stderr, "could not generate the address book\n");
        return 1;
    }
    const QString workbook = dir.filePath(QStringLiteral("Klanten.xlsx"));
    const QString problem = writeWorkbook(workbook);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }

    MessageBoxSeam::setAutomatic(true);
    clsConfig config; // without a connection: it reads nothing, only its number is used
    config.lWerkPlekNr = 12;
    g_clsConfig = &config;
    // The imports write only for a user who may add and edit addresses.
    clsUser user;
    user.bNew = user.bEdit = true;
    g_clsUser = &user;
    const QString bookPath = dir.filePath(QStringLiteral("Adresboek.db3"));

    Workbook sheet;
    bool ok = true;
    // Each run reads the same workbook into the one sheet; the last read stays for the floor,
    // which therefore writes without parsing.
    const double parseMs =
        Bench::medianOf(Bench::Runs, [&] { return Bench::millis([&] { ok = ok && sheet.read(workbook); }); });
    ok = ok && sheet.lastRow() == kRows + 1;

    SpreadsheetImport::Request request;
    request.workbook = workbook;
    QStringList links;
    // Each link joins an address column to a sheet header, both in lower case, as
    // 'adresnaam=naam'; the same texts go to the link file the import writes.
    for (const auto& [sheetName, column] : kColumns)
        links.append(QString::fromLatin1(column).toLower() + QLatin1Char('=') +
                     QString::fromLatin1(sheetName).toLower());
    for (const QString& l : links)
        request.links.append(ImportLink::fromText(l));
    request.linkFile.workbook = workbook;
    request.linkFile.links = links;
    request.completedMessage = QStringLiteral("Import voltooid.");
    // Nothing here sets cancel, so an import ends only by completing or failing.
    std::atomic<bool> cancel{false};
    request.cancel = &cancel;
    QProgressBar bar;
    BarProgress progress(&bar);
    request.progress = &progress;

    std::vector<double> lockWaits;
    double worstWait = 0;
    int writes = 0;
    // The first lambda is the measured import, the second the floor; the two take turns for
    // Bench::Runs rounds.
    const Bench::Compared import = Bench::alternated(
        Bench::Runs,
        [&] {
            // A fresh copy before each import, since the previous import or floor added and
            // changed the rows that the check below counts.
            ok = ok && Bench::freshCopy(master, bookPath);
            clsConnection connection;
            connection.sDB = bookPath;
            connection.ConnectionString = ConnectionStringFor(bookPath);
            ShowOutcome(connection.cOpen());
            // The import works through the global connection; it is cleared before the lambda
            // returns, as the clsConnection dies with it.
            g_clsConnection = &connection;
            // Another workstation writing every 50 ms meanwhile.
            std::atomic<bool> stop{false};
            double longest = 0;
            // The peer thread keeps its own connection and times each UPDATE, which writes a row
            // without changing its value; the longest wait of this run goes into lockWaits once
            // the thread is joined. If its open fails it returns without writing.
            std::thread other([&] {
                Connection peer;
                if (!peer.open(bookPath))
                    return;
                while (!stop) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    longest = std::max(longest, Bench::millis([&] {
                                           ok = peer.execute(QStringLiteral(
                                                    "UPDATE tblSystem SET Waarde = Waarde WHERE Item = 'VERSION'")) &&
                                                ok;
                                       }));
                    ++writes;
                }
            });
            MessageBoxSeam::clear();
            SpreadsheetImport::End end = SpreadsheetImport::End::NotStarted;
            const double ms = Bench::millis([&] { end = SpreadsheetImport::run(request); });
            stop = true;
            other.join();
            // The run counts only if the import completed, the one message shown is the completion
            // message set in the request, and the book holds 55,000 addresses: 50,000 plus the
            // 5,000 odd rows added.
            ok = ok && end == SpreadsheetImport::End::Completed && MessageBoxSeam::shown().size() == 1 &&
                 MessageBoxSeam::shown().first().prompt == QLatin1String("Import voltooid.") &&
                 connection.Connection()->scalar(QStringLiteral("SELECT count(*) FROM tblAdres")).toLong() ==
                     kAddresses + kRows / 2;
            lockWaits.push_back(longest);
            worstWait = std::max(worstWait, longest);
            g_clsConnection = nullptr;
            return ms;
        },
        [&] {
            ok = ok && Bench::freshCopy(master, bookPath);
            // The floor writes the rows of the sheet parsed above into its own fresh copy, with no
            // other connection writing meanwhile.
            return Bench::millis([&] { ok = writeFloor(bookPath, sheet) && ok; });
        });
    if (!ok) {
        std::fprintf(stderr, "an import failed\n");
        return 1;
    }
    std::printf("addresses=%d\n", kAddresses);
    std::printf("rows=%d\n", kRows);
    std::printf("columns=%d\n", int(std::size(kColumns)));
    std::printf("other_workstation_writes=%d\n", writes);
    Bench::print("import_parse_10k_ms", parseMs);
    Bench::print("import_10k_ms", import.figure);
    Bench::print("floor_import_10k_ms", import.floor);
    // The median over the runs of each run's longest wait; the single worst wait of all runs is
    // printed beside it.
    Bench::print("import_lock_wait_max_ms", Bench::median(lockWaits));
    Bench::print("import_lock_wait_worst_ms", worstWait);
    // config and user are locals of this function, so the globals are cleared before they go out
    // of scope.
    g_clsUser = nullptr;
    g_clsConfig = nullptr;
    return 0;
}

QUORVEL_TEST_ENTRY(importBench)
