// The reminder window over 20,000 Dutch addresses with 100,000 actions spread over five years, 300 of them due at
// the benchmark's moment and more flagged for later:
// - reminder_list_ms: LoadReminders on the shown window (offscreen) until the grid's first page is filled, 20
//   times;
// - floor_reminder_list_ms: the window's query, translated, run as one plain prepared statement with every row
//   read, taking turns with the loads.
#include "bench/BenchApp.h"
#include "bench/BenchMeasure.h"
#include "controls/ZirbFlexPager.h"
#include "framework/Forms.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Clock.h"
#include "records/frmReminder.h"
#include "shared/CardParts.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QTest>
#include <cstdio>

// Named for this benchmark: the benchmarks are compiled together.
namespace reminderlist_bench {
constexpr int kAddresses = 20000;
constexpr int kActions = 100000;
constexpr int kDue = 300;
constexpr int kRuns = 20;
const QDateTime kStart(QDate(2021, 1, 1), QTime(0, 0));
const QDateTime kNow(QDate(2023, 7, 3), QTime(9, 5, 0));

// The actions in order of their moment, one every 26 minutes 17 seconds (five years); the 300 just before the
// benchmark's moment and every 50th after it are flagged, each reminding at its own start.
bool addActions(Connection& db) {
    constexpr qint64 step = 5LL * 365 * 24 * 3600 / kActions;
    const qint64 firstAfter = kStart.secsTo(kNow) / step + 1;
    db.executeNative(QStringLiteral("BEGIN"));
    Statement insert = db.prepareNative(
        QStringLiteral("INSERT INTO tblBijzondereDagen(BijzondereDagenID,AdresID,DatumAgendapunt,Starttijd,Einddatum,"
                       "Eindtijd,Omschrijving,Herinneren,Herinnerdatum)VALUES(?,?,?,?,?,?,?,?,?)"));
    const char* const subjects[] = {"Offerte nabellen",    "Jaargesprek",     "Levering bespreken",
                                    "Factuur controleren", "Bezoek showroom", "Contract verlengen"};
    bool ok = true;
    for (qint64 i = 0; i < kActions && ok; ++i) {
        const QDateTime at = kStart.addSecs(i * step);
        const bool flagged = (i >= firstAfter - kDue && i < firstAfter) || (i >= firstAfter && i % 50 == 0);
        const QString day = at.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        ok = insert.run({200000000 + i, 100000001 + i % kAddresses, day,
                         at.toString(QStringLiteral("1899-12-30 hh:mm:00")), day,
                         at.addSecs(3600).toString(QStringLiteral("1899-12-30 hh:mm:00")),
                         QString::fromLatin1(subjects[i % 6]) + QStringLiteral(" ") + QString::number(i),
                         flagged ? -1 : 0, at.toString(QStringLiteral("yyyy-MM-dd hh:mm:00"))});
    }
    db.executeNative(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    return ok;
}

// The rows of the window's query, its moments bound as stored text, every column of every row read.
qint64 readAll(Connection& db, const QString& sql, const QList<Variant>& values) {
    Statement statement = db.prepareNative(sql, values);
    qint64 rows = 0;
    while (statement.step() == Statement::Step::Row) {
        for (int c = 0; c < statement.columnCount(); ++c)
            statement.utf8(c);
        ++rows;
    }
    return rows;
}
} // namespace reminderlist_bench

static int reminderlistBench(int argc, char** argv) {
    using namespace reminderlist_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    Bench::exportBinDir();
    MainWindowFixture fixture;
    addDutchAddresses(fixture.db(), kAddresses);
    if (!addActions(fixture.db())) {
        std::fprintf(stderr, "the actions could not be written\n");
        return 1;
    }
    Clock::set(kNow);

    auto* window = qobject_cast<frmReminder*>(Forms::load(QStringLiteral("frmReminder")));
    window->show();
    window->activateWindow();
    if (!QTest::qWaitFor(
            [window] { return CardParts::part<ZirbFlexPager>(window, "ReminderZirbFlexPager")->recordCount() > 0; }))
        return 1;
    const FlexGrid* grid = CardParts::part<ZirbFlexPager>(window, "ReminderZirbFlexPager")->grid();
    int listed = 0;
    int pageRows = 0;
    qint64 floorRows = 0;
    QString native;
    QList<Variant> values;
    const Bench::Compared measured = Bench::alternated(
        kRuns,
        [&] {
            const double ms = Bench::millis([&] {
                window->LoadReminders();
                if (grid->rows() <= 2)
                    QTest::qWaitFor([grid] { return grid->rows() > 2; });
            });
            listed = CardParts::part<ZirbFlexPager>(window, "ReminderZirbFlexPager")->recordCount();
            pageRows = grid->rows();
            native = JetSql::translate(CardParts::part<ZirbFlexPager>(window, "ReminderZirbFlexPager")->statement() +
                                       CardParts::part<ZirbFlexPager>(window, "ReminderZirbFlexPager")->orderBy())
                         .sql;
            values = CardParts::part<ZirbFlexPager>(window, "ReminderZirbFlexPager")->values();
            return ms;
        },
        [&] { return Bench::millis([&] { floorRows = readAll(fixture.db(), native, values); }); });

    Bench::print("reminder_list_actions", kActions, 0);
    Bench::print("reminder_list_due", listed, 0);
    Bench::print("reminder_list_page_rows", pageRows, 0);
    Bench::print("reminder_list_ms", measured.figure, 3);
    Bench::print("floor_reminder_list_ms", measured.floor, 3);
    Forms::unload(window);
    return listed == kDue && floorRows == kDue ? 0 : 1;
}

QUORVEL_TEST_ENTRY(reminderlistBench)
