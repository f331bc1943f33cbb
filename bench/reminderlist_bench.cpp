// The reminder window over 20,000 Dutch addresses with 100,000 actions spread over five years, 300 of them due at
// the benchmark's moment and more flagged for later:
// - reminder_list_ms: LoadReminders on the shown window (offscreen) until the grid's first page is filled, 20
//   times;
// - floor_reminder_list_ms: the window's query, translated, run straight through sqlite3 with every row read, taking
//   turns with the loads.
#include "bench/BenchApp.h"
#include "bench/BenchMeasure.h"
#include "controls/ZirbFlexPager.h"
#include "framework/Forms.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/DateText.h"
#include "platform/db/JetSql.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Clock.h"
#include "records/frmReminder.h"
#include "shared/CardParts.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <sqlite3.h>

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
bool addActions(sqlite3* db) {
    constexpr qint64 step = 5LL * 365 * 24 * 3600 / kActions;
    const qint64 firstAfter = kStart.secsTo(kNow) / step + 1;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tblBijzondereDagen(BijzondereDagenID,AdresID,DatumAgendapunt,Starttijd,Einddatum,"
                       "Eindtijd,Omschrijving,Herinneren,Herinnerdatum)VALUES(?,?,?,?,?,?,?,?,?)",
                       -1, &insert, nullptr);
    const char* const subjects[] = {"Offerte nabellen",    "Jaargesprek",     "Levering bespreken",
                                    "Factuur controleren", "Bezoek showroom", "Contract verlengen"};
    bool ok = true;
    for (qint64 i = 0; i < kActions && ok; ++i) {
        const QDateTime at = kStart.addSecs(i * step);
        const bool flagged = (i >= firstAfter - kDue && i < firstAfter) || (i >= firstAfter && i % 50 == 0);
        const QByteArray day = at.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        const QByteArray start = at.toString(QStringLiteral("1899-12-30 hh:mm:00")).toUtf8();
        const QByteArray end = at.addSecs(3600).toString(QStringLiteral("1899-12-30 hh:mm:00")).toUtf8();
        const QByteArray moment = at.toString(QStringLiteral("yyyy-MM-dd hh:mm:00")).toUtf8();
        const QByteArray subject =
            (QString::fromLatin1(subjects[i % 6]) + QStringLiteral(" ") + QString::number(i)).toUtf8();
        sqlite3_bind_int64(insert, 1, 200000000 + i);
        sqlite3_bind_int64(insert, 2, 100000001 + i % kAddresses);
        sqlite3_bind_text(insert, 3, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, start.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 6, end.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 7, subject.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 8, flagged ? -1 : 0);
        sqlite3_bind_text(insert, 9, moment.constData(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

// The rows of the window's query, its moments bound as stored text, every column of every row read.
qint64 readAll(sqlite3* db, const QByteArray& sql, const QList<Variant>& values) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray text =
            values[i].isDate() ? canonicalDateText(values[i].toDateTime()).toUtf8() : values[i].toString().toUtf8();
        sqlite3_bind_text(statement, i + 1, text.constData(), -1, SQLITE_TRANSIENT);
    }
    qint64 rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            sqlite3_column_text(statement, c);
        ++rows;
    }
    sqlite3_finalize(statement);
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
    if (!addActions(fixture.db().handle())) {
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
    QByteArray native;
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
                         .sql.toUtf8();
            values = CardParts::part<ZirbFlexPager>(window, "ReminderZirbFlexPager")->values();
            return ms;
        },
        [&] { return Bench::millis([&] { floorRows = readAll(fixture.db().handle(), native, values); }); });

    Bench::print("reminder_list_actions", kActions, 0);
    Bench::print("reminder_list_due", listed, 0);
    Bench::print("reminder_list_page_rows", pageRows, 0);
    Bench::print("reminder_list_ms", measured.figure, 3);
    Bench::print("floor_reminder_list_ms", measured.floor, 3);
    Forms::unload(window);
    return listed == kDue && floorRows == kDue ? 0 : 1;
}

QUORVEL_TEST_ENTRY(reminderlistBench)
