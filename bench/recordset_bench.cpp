// Key sets as the paged grid opens them: one column of 1,000,000 rows read into a static record set, on a fresh
// connection (cold) and on the one that wrote them (warm), each against the floor of reading the same rows
// by a plain prepared statement; searched and sorted; the same query opened
// asynchronously; and the same rows read through a forward-only cursor. Times are medians of several runs.
#include "bench/BenchMeasure.h"
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/RecordSet.h"
#include "shared/TestMain.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <vector>

// Named for this benchmark: the benchmarks are compiled together.
namespace recordset_bench {

constexpr int kRows = 1000000;
const char* const kKeyQuery = "SELECT AdresID FROM tblAdres ORDER BY AdresID";

// Processor time of this process, which a busy machine does not inflate as it does the wall clock.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The floor of every open: the same query prepared as it stands and stepped, every key into a vector.
double rawKeysMs(Connection& db, const char* sql) {
    std::vector<qint64> keys;
    keys.reserve(kRows);
    const QString text = QString::fromLatin1(sql);
    return Bench::millis([&] {
        Statement s = db.prepareNative(text);
        while (s.step() == Statement::Step::Row)
            keys.push_back(s.integer(0));
    });
}

} // namespace recordset_bench

static int recordsetBench(int argc, char** argv) {
    using namespace recordset_bench;
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Adresboek.db3"));
    Connection db;
    if (!db.open(path, Connection::OpenMode::CreateIfMissing))
        return 1;
    if (!db.execute(QStringLiteral("CREATE TABLE tblAdres (AdresID INTEGER PRIMARY KEY, Naam nvarchar(50) NULL)")) ||
        !db.executeNative(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                           "INSERT INTO tblAdres (AdresID, Naam) SELECT i, 'Naam ' || i FROM n"))) {
        std::fprintf(stderr, "the rows could not be written\n");
        return 1;
    }
    std::printf("rows=%lld\n",
                static_cast<long long>(db.scalar(QStringLiteral("SELECT count(*) FROM tblAdres")).toLong()));
    const QString keyQuery = QString::fromLatin1(kKeyQuery);

    // Cold: a connection of its own on the file just written for every run.
    const Bench::Compared cold = Bench::alternated(
        Bench::Runs,
        [&] {
            Connection fresh;
            fresh.open(path);
            RecordSet keys(fresh);
            return Bench::millis([&] { keys.open(keyQuery); });
        },
        [&] {
            Connection fresh;
            fresh.open(path);
            return rawKeysMs(fresh, kKeyQuery);
        });
    Bench::print("open_1m_integer_keys_cold_ms", cold.figure);
    Bench::print("raw_1m_integer_keys_cold_ms", cold.floor);

    double cpu = 0;
    const Bench::Compared open = Bench::alternated(
        Bench::Runs,
        [&] {
            RecordSet keys(db);
            const double cpuBefore = cpuMs();
            const double ms = Bench::millis([&] { keys.open(keyQuery); });
            cpu = cpuMs() - cpuBefore;
            return ms;
        },
        [&] { return rawKeysMs(db, kKeyQuery); });
    Bench::print("open_1m_integer_keys_ms", open.figure);
    Bench::print("raw_1m_integer_keys_ms", open.floor);
    Bench::print("open_1m_integer_keys_cpu_ms", cpu);

    {
        const qint64 before = Bench::heapBytes();
        RecordSet keys(db);
        keys.open(keyQuery);
        Bench::print("bytes_per_integer_row", double(Bench::heapBytes() - before) / kRows);
        std::printf("record_count=%d\n", keys.recordCount());

        keys.moveLast();
        const QString lastKey = keys.value(0).toString();
        const double findLast = Bench::medianOf(Bench::Runs, [&] {
            return Bench::millis(
                [&] { keys.find(QStringLiteral("AdresID=") + lastKey, 0, true, RecordSet::FindStart::First); });
        });
        Bench::print("find_last_key_ms", findLast);
        std::printf("found_position=%d\n", keys.absolutePosition());

        Bench::print("find_missing_key_ms", Bench::medianOf(Bench::Runs, [&] {
                         return Bench::millis(
                             [&] { keys.find(QStringLiteral("AdresID=0"), 0, true, RecordSet::FindStart::First); });
                     }));

        int sorts = 0;
        Bench::print("sort_1m_integer_keys_ms", Bench::medianOf(Bench::Runs, [&] {
                         const QString order = ++sorts % 2 ? QStringLiteral("AdresID DESC") : QStringLiteral("AdresID");
                         return Bench::millis([&] { keys.setSort(order); });
                     }));
    }

    const char* const keyAndText = "SELECT AdresID, Naam FROM tblAdres";
    const Bench::Compared openText = Bench::alternated(
        Bench::Runs,
        [&] {
            RecordSet keys(db);
            return Bench::millis([&] { keys.open(QString::fromLatin1(keyAndText)); });
        },
        [&] { return rawKeysMs(db, keyAndText); });
    Bench::print("open_1m_key_and_text_ms", openText.figure);
    Bench::print("raw_1m_key_and_text_ms", openText.floor);
    {
        RecordSet keys(db);
        keys.open(QString::fromLatin1(keyAndText));
        Bench::print("find_text_key_like_ms", Bench::medianOf(Bench::Runs, [&] {
                         return Bench::millis([&] {
                             keys.find(QStringLiteral("Naam LIKE 'naam 999999'"), 0, true, RecordSet::FindStart::First);
                         });
                     }));
    }

    // The same query as the synchronous open, until the record set reports that it holds every row.
    int asyncRows = 0;
    Bench::print("open_async_1m_integer_keys_ms", Bench::medianOf(Bench::Runs, [&] {
                     RecordSet keys(db);
                     keys.setFetchBatchSize(5000);
                     QSignalSpy complete(&keys, &RecordSet::fetchComplete);
                     const double ms = Bench::millis([&] {
                         keys.openAsync(keyQuery);
                         complete.wait(60000);
                     });
                     asyncRows = keys.recordCount();
                     return ms;
                 }));
    std::printf("async_record_count=%d\n", asyncRows);

    qint64 sum = 0;
    const Bench::Compared forward = Bench::alternated(
        Bench::Runs,
        [&] {
            ForwardCursor cursor(db);
            sum = 0;
            return Bench::millis([&] {
                for (cursor.open(keyQuery); !cursor.eof(); cursor.moveNext())
                    sum += cursor.value(0).toLong();
            });
        },
        [&] { return rawKeysMs(db, kKeyQuery); });
    Bench::print("forward_cursor_1m_rows_ms", forward.figure);
    Bench::print("raw_1m_rows_ms", forward.floor);
    std::printf("checksum=%lld\n", static_cast<long long>(sum));
    return 0;
}

QUORVEL_TEST_ENTRY(recordsetBench)
