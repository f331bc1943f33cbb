// Median time of one record number on a table of 1,000,000 rows numbered by several workstations.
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

    std::vector<double> micros;
    const int rounds = 2000;
    qint64 sink = 0;
    for (int i = 0; i < rounds; ++i) {
        config.lWerkPlekNr = 10 + i % 12; // also two workstations without numbers yet
        QElapsedTimer timer;
        timer.start();
        sink += connection.GetID(QStringLiteral("tblAdres"), QStringLiteral("AdresID"));
        micros.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    std::printf("getid_us=%.1f\n", micros[micros.size() / 2]);
    std::printf("getid_rows=%lld\n", static_cast<long long>(rows));
    return sink > 0 ? 0 : 1;
}

QUORVEL_TEST_ENTRY(getidBench)
