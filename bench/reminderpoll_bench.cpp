// The reminder poll's count over 100,000 actions spread over ten years, a third of them flagged for a reminder
// and about half of those due at the benchmark's moment; against the same SQL as one plain prepared statement.
#include "bench/BenchMeasure.h"
#include "core/ActionStore.h"
#include "core/clsConnection.h"
#include "mainwindow/DueReminders.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "shared/TestMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

// Named for this benchmark: the benchmarks are compiled together.
namespace reminderpoll_bench {
constexpr int kRuns = 21;
} // namespace reminderpoll_bench

static int reminderpollBench(int argc, char** argv) {
    using namespace reminderpoll_bench;
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Adresboek.db3"));
    if (!Bench::copyFromBinDir(QStringLiteral("AdresboekTemplate.db3"), path))
        return 1;
    Connection db;
    if (!db.open(path))
        return 1;
    // One action every 53 minutes from the start of 2020 on (ten years); every third one flagged, with its
    // reminder at the action's own moment.
    const QString generate =
        QStringLiteral("BEGIN;"
                       "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
                       "INSERT INTO tblBijzondereDagen (BijzondereDagenID, AdresID, DatumAgendapunt, Starttijd, "
                       "Eindtijd, Omschrijving, Herinneren, Herinnerdatum) "
                       "SELECT 100000000 + i, 100000000 + i % 5000, "
                       "strftime('%Y-%m-%d 00:00:00', '2020-01-01', '+' || (i * 53) || ' minutes'), "
                       "strftime('1899-12-30 %H:%M:00', '2020-01-01', '+' || (i * 53) || ' minutes'), "
                       "strftime('1899-12-30 %H:%M:00', '2020-01-01', '+' || (i * 53 + 60) || ' minutes'), "
                       "'Afspraak ' || i, CASE WHEN i % 3 = 0 THEN -1 ELSE 0 END, "
                       "strftime('%Y-%m-%d %H:%M:00', '2020-01-01', '+' || (i * 53) || ' minutes') FROM n;"
                       "COMMIT;");
    if (!db.executeNative(generate))
        return 1;
    g_iTrue = -1;
    g_sDateDelimiter = QStringLiteral("#");
    const QDateTime now(QDate(2025, 1, 1), QTime(9, 5, 37));

    double due = 0;
    const BoundQuery query = ActionStore::dueCountQuery(now);
    const QString native = JetSql::translate(query.sql).sql;
    const QString minute = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:00"));
    qint64 floorDue = 0;
    const Bench::Compared measured = Bench::alternated(
        kRuns, [&] { return Bench::millis([&] { due = DueReminders::count(&db, now).value; }); },
        [&] {
            return Bench::millis([&] {
                Statement statement = db.prepareNative(native, {minute});
                if (statement.step() == Statement::Step::Row)
                    floorDue = statement.integer(0);
            });
        });

    Bench::print("reminder_poll_actions", 100000, 0);
    Bench::print("reminder_poll_due", due, 0);
    Bench::print("reminder_poll_ms", measured.figure, 3);
    Bench::print("floor_reminder_count_ms", measured.floor, 3);
    return due == double(floorDue) && due > 0 ? 0 : 1;
}

QUORVEL_TEST_ENTRY(reminderpollBench)
