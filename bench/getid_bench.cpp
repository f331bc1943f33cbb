// Median time of one record number on a table of 1,000,000 rows numbered by several workstations, taken in the write
// transaction of its row, and of that save, beside the same save with a key of its own.
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "framework/ShowOutcome.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

static int getidBench(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Adresboek.db3"));
    qint64 rows = 0;
    {
        Connection setup;
        // Ten workstations, 100,000 rows each, plus a few keys carried over from older data.
        if (!setup.open(path, Connection::OpenMode::CreateIfMissing) ||
            !setup.execute(QStringLiteral("CREATE TABLE tblAdres (AdresID INT PRIMARY KEY, Naam nvarchar(50) NULL)")) ||
            !setup.executeNative(QStringLiteral(
                "BEGIN;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
                "INSERT INTO tblAdres (AdresID, Naam) SELECT (10 + i % 10) * 10000000 + 1 + i / 10, 'x' FROM n;"
                "INSERT INTO tblAdres (AdresID) VALUES (12), (1234), (123456);"
                "COMMIT;"))) {
            std::fprintf(stderr, "the rows could not be written\n");
            return 1;
        }
        rows = setup.scalar(QStringLiteral("SELECT count(*) FROM tblAdres")).toLong();
    }
    // The configuration record made without a database reads nothing: only its workstation number is used.
    MessageBoxSeam::setAutomatic(true);
    clsConfig config;
    g_clsConfig = &config;
    clsConnection connection;
    connection.ConnectionString = ConnectionStringFor(path);
    ShowOutcome(connection.cOpen());
    if (!connection.bConnected)
        return 1;

    // As a save takes it: in the write transaction of the row. The floor is the same write with a key of its own.
    Connection& db = *connection.Connection();
    std::vector<double> getid, save, floor;
    const int rounds = 2000;
    qint64 sink = 0;
    for (int i = 0; i < rounds; ++i) {
        config.lWerkPlekNr = 10 + i % 12; // also two workstations without numbers yet
        QElapsedTimer timer;
        timer.start();
        if (!db.beginTransaction())
            return 1;
        QElapsedTimer taking;
        taking.start();
        const qint64 key = connection.GetID(QStringLiteral("tblAdres"), QStringLiteral("AdresID"));
        getid.push_back(taking.nsecsElapsed() / 1000.0);
        if (!db.execute(QStringLiteral("INSERT INTO tblAdres (AdresID, Naam) VALUES (?, 'y')"), {key}) || !db.commit())
            return 1;
        save.push_back(timer.nsecsElapsed() / 1000.0);
        sink += key;

        timer.restart();
        if (!db.beginTransaction() ||
            !db.execute(QStringLiteral("INSERT INTO tblAdres (AdresID, Naam) VALUES (?, 'z')"),
                        {qint64(5000000) + i}) ||
            !db.commit())
            return 1;
        floor.push_back(timer.nsecsElapsed() / 1000.0);
    }
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("getid_us=%.1f\n", median(getid));
    std::printf("save_with_getid_us=%.1f\n", median(save));
    std::printf("floor_save_us=%.1f\n", median(floor));
    std::printf("getid_rows=%lld\n", static_cast<long long>(rows));
    return sink > 0 ? 0 : 1;
}

QUORVEL_TEST_ENTRY(getidBench)
