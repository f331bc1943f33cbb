// Key sets as the paged grid opens them: one column of 1,000,000 rows read into a static record set, searched,
// sorted and paged; and the same rows read through a forward-only cursor.
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/RecordSet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

constexpr int kRows = 1000000;

qint64 residentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

void print(const char* name, double value) {
    std::printf("%s=%.1f\n", name, value);
}

// Processor time of this process, which a busy machine does not inflate as it does the wall clock.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Connection db;
    if (!db.open(dir.filePath(QStringLiteral("Adresboek.db3")), Connection::OpenMode::CreateIfMissing))
        return 1;
    db.execute(QStringLiteral("CREATE TABLE tblAdres (AdresID INTEGER PRIMARY KEY, Naam nvarchar(50) NULL)"));
    sqlite3_exec(db.handle(),
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                 "INSERT INTO tblAdres (AdresID, Naam) SELECT i, 'Naam ' || i FROM n",
                 nullptr, nullptr, nullptr);

    QElapsedTimer timer;
    {
        // The first read after the bulk insert finds its pages in the write-ahead log.
        RecordSet first(db);
        timer.start();
        first.open(QStringLiteral("SELECT AdresID FROM tblAdres ORDER BY AdresID"));
        print("open_1m_integer_keys_first_read_ms", timer.nsecsElapsed() / 1e6);
    }
    {
        const qint64 before = residentBytes();
        RecordSet keys(db);
        const double cpuBefore = cpuMs();
        timer.start();
        keys.open(QStringLiteral("SELECT AdresID FROM tblAdres ORDER BY AdresID"));
        print("open_1m_integer_keys_ms", timer.nsecsElapsed() / 1e6);
        print("open_1m_integer_keys_cpu_ms", cpuMs() - cpuBefore);
        print("bytes_per_integer_row", double(residentBytes() - before) / kRows);
        std::printf("record_count=%d\n", keys.recordCount());

        timer.start();
        keys.find(QStringLiteral("AdresID=999999"), 0, true, RecordSet::FindStart::First);
        print("find_last_key_ms", timer.nsecsElapsed() / 1e6);
        std::printf("found_position=%d\n", keys.absolutePosition());

        timer.start();
        keys.find(QStringLiteral("AdresID=0"), 0, true, RecordSet::FindStart::First);
        print("find_missing_key_ms", timer.nsecsElapsed() / 1e6);

        keys.setPageSize(31);
        timer.start();
        for (int page = 1; page <= keys.pageCount(); page += 97)
            keys.setAbsolutePage(page);
        print("page_turns_ms", timer.nsecsElapsed() / 1e6);

        timer.start();
        keys.setSort(QStringLiteral("AdresID DESC"));
        print("sort_1m_integer_keys_ms", timer.nsecsElapsed() / 1e6);
    }
    {
        RecordSet keys(db);
        timer.start();
        keys.open(QStringLiteral("SELECT AdresID, Naam FROM tblAdres"));
        print("open_1m_key_and_text_ms", timer.nsecsElapsed() / 1e6);
        timer.start();
        keys.find(QStringLiteral("Naam LIKE 'naam 999999'"), 0, true, RecordSet::FindStart::First);
        print("find_text_key_like_ms", timer.nsecsElapsed() / 1e6);
    }
    {
        RecordSet keys(db);
        keys.setFetchBatchSize(5000);
        QSignalSpy complete(&keys, &RecordSet::fetchComplete);
        timer.start();
        keys.openAsync(QStringLiteral("SELECT AdresID FROM tblAdres"));
        complete.wait(60000);
        print("open_async_1m_integer_keys_ms", timer.nsecsElapsed() / 1e6);
    }
    {
        ForwardCursor cursor(db);
        qint64 sum = 0;
        timer.start();
        for (cursor.open(QStringLiteral("SELECT AdresID FROM tblAdres")); !cursor.eof(); cursor.moveNext())
            sum += cursor.value(0).toLong();
        print("forward_cursor_1m_rows_ms", timer.nsecsElapsed() / 1e6);
        std::printf("checksum=%lld\n", static_cast<long long>(sum));
    }
    return 0;
}
