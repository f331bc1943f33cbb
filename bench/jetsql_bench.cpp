// Time of one Jet translation of the texts the program runs most, and of a LIKE scan through the Unicode like().
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "shared/TestMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

// Named for this benchmark: the benchmarks are compiled together.
namespace jetsql_bench {
double medianMicros(const QString& jet, int rounds) {
    std::vector<double> micros;
    micros.reserve(rounds);
    qsizetype sink = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        sink += JetSql::translate(jet).sql.size();
        micros.push_back(t.nsecsElapsed() / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    return sink > 0 ? micros[micros.size() / 2] : -1;
}
} // namespace jetsql_bench

static int jetsqlBench(int argc, char** argv) {
    using namespace jetsql_bench;
    QCoreApplication app(argc, argv);

    // A page of the address list: forty keys of the key set, the caller's condition and its order.
    QStringList keys;
    for (int i = 0; i < 40; ++i)
        keys.append(QString::number(120000001 + i));
    const QString page = QStringLiteral("SELECT tblAdres.AdresID, tblAdres.AdresID AS ID, Markering_PC1 AS Markering, "
                                        "[Adresnaam], [Plaats], [Telefoon1], [Email] FROM tblAdres WHERE "
                                        "tblAdres.AdresID IN(%1) AND (Plaats LIKE '%%ams%%' OR Bedrijf = 'X') "
                                        " ORDER BY Adresnaam")
                             .arg(keys.join(QLatin1Char(',')));
    const QString keySet = QStringLiteral("SELECT TOP 500 tblAdres.AdresID FROM tblAdres WHERE Herinnerdatum <= "
                                          "#2027-01-05 09:05:00# AND Herinneren = True  ORDER BY Adresnaam");
    const QString create = QStringLiteral("CREATE TABLE tblVeldindeling(VeldindelingID INT IDENTITY(1,1) PRIMARY "
                                          "KEY,Computernaam nvarchar(255) NULL, VeldindelingAdresboek NTEXT NULL)");
    std::printf("translate_page_query_40_keys_us=%.2f\n", medianMicros(page, 20000));
    std::printf("translate_top_and_date_us=%.2f\n", medianMicros(keySet, 20000));
    std::printf("translate_create_table_us=%.2f\n", medianMicros(create, 20000));

    // LIKE '%…%' over 100,000 names, half of them with accents, as the type-ahead runs it.
    QTemporaryDir dir;
    Connection db;
    if (!db.open(dir.filePath(QStringLiteral("like.db3")), Connection::OpenMode::CreateIfMissing))
        return 1;
    db.execute(QStringLiteral("CREATE TABLE t (Naam nvarchar(100) NULL)"));
    db.executeNative(QStringLiteral(
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
        "INSERT INTO t (Naam) SELECT CASE i % 2 WHEN 0 THEN 'Jansen ' || i ELSE 'École ' || i END FROM n;"
        "COMMIT;"));
    std::vector<double> millis;
    for (int round = 0; round < 9; ++round) {
        QElapsedTimer t;
        t.start();
        db.scalar(QStringLiteral("SELECT count(*) FROM t WHERE Naam LIKE '%ÉCO%'"));
        millis.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(millis.begin(), millis.end());
    std::printf("like_scan_100000_rows_ms=%.2f\n", millis[millis.size() / 2]);
    return 0;
}

QUORVEL_TEST_ENTRY(jetsqlBench)
