// The main window's address list of 1,000,000 Dutch addresses sorted by a click on a column header, offscreen at
// 1366x768, by place ascending and descending in turn:
// - sort_stall_ms: the longest pause between the ticks of a 10 ms timer on the window's thread, from the click until
//   the list shows its first page in the new order, and 50 ms more; the median of the sorts, the worst beside it;
// - sort_stall_floor_ms: the same watch over the idle window for as long as a sort took, taking turns with the sorts;
// - sort_s: the seconds from the click until the list shows the sorted page;
// - floor_sorted_keys_ms: the list's key query in that order read bare into a vector, as a plain prepared statement
//   on one thread: what the window would wait for if it sorted on its own thread.
// Whether the list showed "Laden..." while it sorted, and whether its keys stand in the bare query's order at both
// ends of the list, are printed too.
#include "bench/BenchApp.h"
#include "bench/BenchMeasure.h"
#include "bench/MainListBench.h"
#include "bench/TickWatch.h"
#include "controls/ZirbFlexPager.h"
#include "core/clsConnection.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbTimer.h"
#include "shared/ColumnDrag.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

// Named for this benchmark: the benchmarks are compiled together.
namespace addresssort_bench {
constexpr int kAddresses = 1000000;
constexpr int kSorts = 6;

// The key query in the order the user chose, read bare into a vector.
double floorSortedKeys(bool ascending, std::vector<qint64>& keys) {
    const QString sql = JetSql::translate(QStringLiteral("SELECT tblAdres.AdresID FROM tblAdres ORDER BY [Plaats] ") +
                                          (ascending ? QStringLiteral("ASC") : QStringLiteral("DESC")))
                            .sql;
    keys.clear();
    return Bench::millis([&] {
        Statement statement = g_clsConnection->Connection()->prepareNative(sql);
        while (statement.step() == Statement::Step::Row)
            keys.push_back(statement.integer(0));
    });
}

// The list's keys in the order of the bare query, its first and last thousand.
bool inOrder(const RecordSet& keySet, const std::vector<qint64>& keys) {
    if (size_t(keySet.recordCount()) != keys.size())
        return false;
    for (int i = 0; i < 1000; ++i) {
        const size_t last = keys.size() - 1 - size_t(i);
        if (keySet.valueAt(i + 1, 0).toLong() != keys[size_t(i)] ||
            keySet.valueAt(int(last) + 1, 0).toLong() != keys[last])
            return false;
    }
    return true;
}
} // namespace addresssort_bench

static int addresssortBench(int argc, char** argv) {
    using namespace addresssort_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    Bench::exportBinDir();
    MainWindowFixture fixture;
    mdiMain* main = Bench::openMainList(fixture, kAddresses);
    if (!main)
        return 1;
    ZirbFlexPager* pager = MainControls::AdresZirbFlexPager(main);
    FlexGrid* grid = pager->grid();
    const int place = Bench::columnNamed(grid, QStringLiteral("Plaats"));
    if (place < 0 || pager->recordCount() != kAddresses) {
        std::fprintf(stderr, "the list has no column Plaats or not every address (%d)\n", pager->recordCount());
        return 1;
    }

    Bench::TickWatch watch(main);
    bool loadingShown = true;
    bool sortedRight = true;
    std::vector<double> stalls, floors, seconds, bare;
    for (int i = 0; i < kSorts; ++i) {
        const auto sort = [&] {
            bool loading = false;
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, main, [&] {
                loading = loading ||
                          (pager->infoBox()->isVisible() && pager->infoBox()->text() == QStringLiteral("Laden..."));
            });
            look.start(20);
            watch.start();
            clickColumnHeader(grid, place);
            if (!QTest::qWaitFor([pager] { return !pager->loading(); }, 600000))
                std::fprintf(stderr, "a sort did not end\n");
            grid->viewport()->repaint();
            seconds.push_back(watch.elapsedMs() / 1000.0);
            stalls.push_back(watch.stopAfter(int(watch.elapsedMs()) + 50));
            loadingShown = loadingShown && loading;
        };
        const auto idle = [&] {
            watch.start();
            floors.push_back(watch.stopAfter(int(seconds.back() * 1000) + 50));
        };
        if (i % 2 == 0) {
            sort();
            idle();
        } else {
            // The floor needs a sort's length: the first sort's.
            idle();
            sort();
        }
        std::vector<qint64> keys;
        bare.push_back(floorSortedKeys(pager->sortByClick().ascending, keys));
        sortedRight =
            sortedRight && pager->sortByClick().column == QStringLiteral("Plaats") && inOrder(*pager->keySet(), keys);
    }

    Bench::print("addresses", kAddresses, 0);
    Bench::print("sort_stall_ms", Bench::median(stalls), 1);
    Bench::print("sort_stall_worst_ms", *std::max_element(stalls.begin(), stalls.end()), 1);
    Bench::print("sort_stall_floor_ms", Bench::median(floors), 1);
    Bench::print("sort_s", Bench::median(seconds), 2);
    Bench::print("floor_sorted_keys_ms", Bench::median(bare), 1);
    std::printf("loading_shown=%d\n", loadingShown ? 1 : 0);
    std::printf("sorted_in_order=%d\n", sortedRight ? 1 : 0);
    std::printf("errors=%d\n", int(MessageBoxSeam::shown().size()));
    return loadingShown && sortedRight && MessageBoxSeam::shown().isEmpty() ? 0 : 1;
}

QUORVEL_TEST_ENTRY(addresssortBench)
