// The spreadsheet export of a generated table of 100,000 rows of 20 columns (texts, numbers, dates, a Yes/No column
// and a memo that holds text in one row in ten and rich text in one in a hundred). export_100k_ms runs from the
// call to the export file closed; floor_export_ms steps the same query as one plain prepared statement and writes every
// value's text with the same separators and line ends into a file the same way, without any conversion.
// export_100k_rss_mb is the resident growth from the call to the highest point during an export, the largest of the
// runs.
#include "bench/BenchAddressBook.h"
#include "bench/BenchApp.h"
#include "bench/BenchFolders.h"
#include "bench/BenchMeasure.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "office/mdlExcel.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

// Named for this benchmark: the benchmarks are compiled together.
namespace export_bench {

constexpr int kRows = 100000;
const char* const kQuery = "SELECT * FROM tblExport ORDER BY ID";

bool generate(Connection& book) {
    const char* sql =
        "CREATE TABLE tblExport (ID INT PRIMARY KEY, Naam nvarchar(50) NULL, Contact nvarchar(50) NULL, "
        "Adres nvarchar(50) NULL, Postcode nvarchar(10) NULL, Plaats nvarchar(50) NULL, Land nvarchar(50) NULL, "
        "Telefoon nvarchar(20) NULL, Mobiel nvarchar(20) NULL, Email nvarchar(100) NULL, Website nvarchar(100) NULL, "
        "Categorie nvarchar(30) NULL, Notitie ntext NULL, Bedrag FLOAT NULL, Korting FLOAT NULL, Aantal INT NULL, "
        "Datum DATETIME NULL, Gewijzigd DATETIME NULL, Actief BIT NULL, Code nvarchar(20) NULL);"
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "INSERT INTO tblExport SELECT i, 'Bedrijf ' || i || ' B.V.', 'J. de Vries', 'Dorpsstraat ' || (i % 300 + 1), "
        "(1000 + i % 9000) || ' AB', CASE i % 4 WHEN 0 THEN 'Zwolle' WHEN 1 THEN 'Utrecht' WHEN 2 THEN "
        "'s-Hertogenbosch' "
        "ELSE 'Delft' END, 'Nederland', '038-' || (4000000 + i), '06-' || (10000000 + i), 'relatie' || i || "
        "'@example.nl', 'https://www.bedrijf' || i || '.nl', 'Klant', "
        "CASE WHEN i % 100 = 0 THEN '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}' || char(13, 10) "
        "|| '\\viewkind4\\uc1\\pard\\f0\\fs17 Afspraak met \\''e9\\''e9n \"klant\" over de offerte\\par Bellen na '"
        " || 'de vakantie; daarna \\b bevestigen\\b0\\par}' "
        "WHEN i % 10 = 0 THEN 'Gebeld op ' || i || ' over de levering van 12\" monitoren;' || char(13, 10) || "
        "'terugbellen na overleg met de inkoper. Offerte volgt per e-mail, prijs onder voorbehoud.' ELSE NULL END, "
        "(i % 10000) / 4.0, 0.15, i % 50, '2024-' || printf('%02d', i % 12 + 1) || '-' || printf('%02d', i % 28 + 1) "
        "|| ' 00:00:00', '2023-11-' || printf('%02d', i % 28 + 1) || ' ' || printf('%02d', i % 24) || ':15:00', "
        "CASE WHEN i % 3 = 0 THEN 0 ELSE -1 END, 'K' || i FROM n;"
        "COMMIT;";
    return book.executeNative(QString::fromUtf8(sql));
}

// The same query's text values with the same separators, read as one plain statement into a file written the same way.
bool floorExport(const QString& database, const QString& path) {
    Connection db;
    if (!db.open(database, Connection::OpenMode::Inspect))
        return false;
    Statement statement = db.prepareNative(QString::fromUtf8(kQuery));
    bool ok = bool(statement);
    QFile file(path);
    ok = ok && file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray buffer;
    buffer.reserve(256 * 1024 + 4096);
    const int columns = statement.columnCount();
    for (int i = 1; i < columns; ++i) {
        if (i > 1)
            buffer.append(';');
        buffer.append(statement.columnName(i).toUtf8());
    }
    buffer.append("\r\n", 2);
    while (ok && statement.step() == Statement::Step::Row) {
        for (int i = 1; i < columns; ++i) {
            if (i > 1)
                buffer.append(';');
            buffer.append(statement.utf8(i));
        }
        buffer.append("\r\n", 2);
        if (buffer.size() >= 256 * 1024) {
            ok = file.write(buffer) == buffer.size();
            buffer.resize(0);
        }
    }
    ok = ok && file.write(buffer) == buffer.size();
    file.close();
    return ok;
}

qint64 lineCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 count = 0;
    while (!file.atEnd())
        count += file.read(1 << 20).count("\r\n");
    return count;
}

} // namespace export_bench

static int exportBench(int argc, char** argv) {
    using namespace export_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QTemporaryDir dir;
    Bench::useFolders(dir, QStringLiteral("app/"));
    MessageBoxSeam::setAutomatic(true);
    clsConfig config; // without a connection: it reads nothing, only its folder is used
    config.TempPad = g_sTempPad;
    g_clsConfig = &config;
    if (!Bench::openAddressBookCopy(dir, generate)) {
        std::fprintf(stderr, "could not generate the table\n");
        return 1;
    }
    const QString bookPath = g_clsConnection->sDB;

    bool ok = true;
    QString exported;
    std::vector<double> growth;
    const Bench::Compared times = Bench::alternated(
        Bench::Runs,
        [&] {
            Bench::resetPeakResident();
            const qint64 before = Bench::statusKb("VmRSS:");
            QElapsedTimer clock;
            double ms = 0;
            clock.start();
            ExportExcel(QString::fromLatin1(kQuery), nullptr, 1, [&](const QString& path) {
                ms = clock.nsecsElapsed() / 1e6;
                exported = path;
            });
            growth.push_back((Bench::statusKb("VmHWM:") - before) / 1024.0);
            ok = ok && ms > 0;
            return ms;
        },
        [&] {
            return Bench::millis([&] { ok = ok && floorExport(bookPath, dir.filePath(QStringLiteral("floor.csv"))); });
        });
    const qint64 lines = lineCount(exported);
    if (!ok || lines < kRows + 1) {
        std::fprintf(stderr, "an export failed (%lld lines)\n", lines);
        return 1;
    }
    std::printf("rows=%d\n", kRows);
    std::printf("export_file_kb=%lld\n", QFileInfo(exported).size() / 1024);
    Bench::print("export_100k_ms", times.figure);
    Bench::print("floor_export_ms", times.floor);
    // The largest of the runs: the first, before freed memory is reused, grows most.
    Bench::print("export_100k_rss_mb", *std::max_element(growth.begin(), growth.end()));
    delete g_clsConnection;
    g_clsConnection = nullptr;
    g_clsConfig = nullptr;
    return 0;
}

QUORVEL_TEST_ENTRY(exportBench)
