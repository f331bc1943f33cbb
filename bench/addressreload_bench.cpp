// The roads that read the main window's address list of 1,000,000 Dutch addresses again, offscreen at 1366x768, each
// taken as a user takes it:
// - refresh: a click on "Data verversen";
// - search: "dam" typed in the search box over the column Plaats, and Enter;
// - filter: that rule taken away again with "Wissen";
// - select_all: "Alle selecteren" of the list's popup menu (its marks written, the list read again), and
//   deselect_all, "Alle deselecteren", after it;
// - selection_count: the selection window counting the criterion "Adresnaam NIET zzzz" (every address).
// For each road:
// - <road>_stall_ms: the longest pause between the ticks of a 10 ms timer on the window's thread, from the command
//   until the list, or the count, shows its result, and 50 ms more; the median of the runs, the worst beside it;
// - <road>_stall_floor_ms: the same watch over the idle window for as long as the road took, taking turns with it;
// - <road>_s: the seconds from the command until the result shows.
// floor_<road>_keys_ms is the road's key query read bare into a vector, as a plain prepared statement on one thread:
// what the window would wait for if it read its keys on its own thread. Whether every road showed "Laden..." while it
// read, and whether the counts shown equal those of the bare queries, are printed too.
#include "bench/BenchApp.h"
#include "bench/BenchMeasure.h"
#include "bench/MainListBench.h"
#include "bench/TickWatch.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/clsConnection.h"
#include "framework/Forms.h"
#include "framework/ListHelpers.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbTimer.h"
#include "shared/CardParts.h"
#include "shared/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

// Named for this benchmark: the benchmarks are compiled together.
namespace addressreload_bench {
constexpr int kAddresses = 1000000;
constexpr int kRuns = 4;
constexpr const char* kSearched = "dam";

// The key query as the list reads it, translated and stepped bare; the keys it read.
double floorKeys(const QString& jetSql, const QList<Variant>& values, size_t& count) {
    const QString sql = JetSql::translate(jetSql).sql;
    std::vector<qint64> keys;
    const double ms = Bench::millis([&] {
        Statement statement = g_clsConnection->Connection()->prepareNative(sql, values);
        while (statement.step() == Statement::Step::Row)
            keys.push_back(statement.integer(0));
    });
    count = keys.size();
    return ms;
}

void clickCell(FlexGrid* grid, int row, int col) {
    const QModelIndex index = grid->gridModel()->index(row - grid->fixedRows(), col);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

struct Road {
    std::vector<double> stalls, floors, seconds;
    bool loadingShown = true;
};

// Runs the command under the watch until `done`, and then the idle window for as long; in turns which goes first.
void measure(Bench::TickWatch& watch, Road& road, int run, const std::function<void()>& command,
             const std::function<bool()>& done, ZirbFlexPager* pager) {
    const auto timed = [&] {
        bool loading = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, pager, [&] {
            loading =
                loading || (pager->infoBox()->isVisible() && pager->infoBox()->text() == QStringLiteral("Laden..."));
        });
        look.start(20);
        watch.start();
        command();
        if (!QTest::qWaitFor(done, 600000))
            std::fprintf(stderr, "a road did not end\n");
        road.seconds.push_back(watch.elapsedMs() / 1000.0);
        road.stalls.push_back(watch.stopAfter(int(watch.elapsedMs()) + 50));
        road.loadingShown = road.loadingShown && loading;
    };
    const auto idle = [&] {
        watch.start();
        road.floors.push_back(watch.stopAfter(int(road.seconds.back() * 1000) + 50));
    };
    if (run % 2 == 0 || road.seconds.empty()) {
        timed();
        idle();
    } else {
        idle();
        timed();
    }
}

void print(const char* name, const Road& road) {
    const std::string prefix(name);
    Bench::print((prefix + "_stall_ms").c_str(), Bench::median(road.stalls), 1);
    Bench::print((prefix + "_stall_worst_ms").c_str(), *std::max_element(road.stalls.begin(), road.stalls.end()), 1);
    Bench::print((prefix + "_stall_floor_ms").c_str(), Bench::median(road.floors), 1);
    Bench::print((prefix + "_s").c_str(), Bench::median(road.seconds), 2);
    std::printf("%s_loading_shown=%d\n", name, road.loadingShown ? 1 : 0);
}

// The selection window's field of that column chosen, as a click on it does.
void chooseField(frmSelectie* window, const QString& column) {
    QTreeWidget* list = CardParts::part<QTreeWidget>(window, "lvAdres");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->data(0, ListItemTagRole).toString().section(QLatin1Char('\t'), 0, 0) != column)
            continue;
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        return;
    }
}
} // namespace addressreload_bench

static int addressreloadBench(int argc, char** argv) {
    using namespace addressreload_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    Bench::exportBinDir();
    MainWindowFixture fixture;
    mdiMain* main = Bench::openMainList(fixture, kAddresses);
    if (!main)
        return 1;
    ZirbFlexPager* pager = MainControls::AdresZirbFlexPager(main);
    FlexGrid* grid = pager->grid();
    ZirbButton* refresh = MainControls::cmdRefresh(main);
    ZirbText* search = MainControls::txtFilter(main);
    QTreeWidget* rules = MainControls::lvFilter(main);
    ZirbButton* wissen = MainControls::cmdDel_Filterregel(main);
    QAction* selectAll = MainControls::mnuSelectieSelectAll(main);
    QAction* deselectAll = MainControls::mnuSelectieDeselect(main);
    const int place = Bench::columnNamed(grid, QStringLiteral("Plaats"));
    if (place < 0 || pager->recordCount() != kAddresses) {
        std::fprintf(stderr, "the list has no column Plaats or not every address (%d)\n", pager->recordCount());
        return 1;
    }
    const auto listIn = [pager] { return !pager->loading(); };

    Bench::TickWatch watch(main);
    std::map<std::string, Road> roads;
    std::map<std::string, std::vector<double>> bare;
    std::map<std::string, bool> counted;
    const auto countIs = [&](const std::string& road, qint64 shown, size_t bareCount) {
        counted.try_emplace(road, true);
        counted[road] = counted[road] && shown == qint64(bareCount);
    };
    const QString markColumn = QStringLiteral("Markering_") + g_sComputerNaam;
    for (int run = 0; run < kRuns; ++run) {
        size_t count = 0;
        measure(
            watch, roads["refresh"], run, [&] { QTest::mouseClick(refresh, Qt::LeftButton); }, listIn, pager);
        bare["refresh"].push_back(floorKeys(QStringLiteral("SELECT tblAdres.AdresID FROM tblAdres"), {}, count));
        countIs("refresh", pager->recordCount(), count);

        measure(
            watch, roads["search"], run,
            [&] {
                clickCell(grid, 3, place);
                search->setText(QString());
                QTest::keyClicks(search->txtInput(), QString::fromLatin1(kSearched));
                QTest::keyClick(search->txtInput(), Qt::Key_Return);
            },
            listIn, pager);
        bare["search"].push_back(floorKeys(QStringLiteral("SELECT tblAdres.AdresID FROM tblAdres WHERE "
                                                          "tblAdres.Plaats LIKE ?"),
                                           {QStringLiteral("%dam%")}, count));
        countIs("search", pager->recordCount(), count);

        measure(
            watch, roads["filter"], run,
            [&] {
                rules->setCurrentItem(rules->topLevelItem(0));
                QTest::mouseClick(wissen, Qt::LeftButton);
            },
            listIn, pager);
        bare["filter"].push_back(floorKeys(QStringLiteral("SELECT tblAdres.AdresID FROM tblAdres"), {}, count));
        countIs("filter", pager->recordCount(), count);

        measure(
            watch, roads["select_all"], run, [&] { selectAll->trigger(); }, listIn, pager);
        countIs(
            "select_all",
            g_clsConnection->Connection()
                ->scalar(QStringLiteral("SELECT count(*) FROM tblAdres WHERE ") + markColumn + QStringLiteral("='X'"))
                .toLong(),
            size_t(kAddresses));
        measure(
            watch, roads["deselect_all"], run, [&] { deselectAll->trigger(); }, listIn, pager);
        countIs(
            "deselect_all",
            g_clsConnection->Connection()
                ->scalar(QStringLiteral("SELECT count(*) FROM tblAdres WHERE ") + markColumn + QStringLiteral("='X'"))
                .toLong(),
            0);
    }

    // The selection window over the main window, counting every address.
    auto* selection = qobject_cast<frmSelectie*>(Forms::load(QStringLiteral("frmSelectie")));
    if (!selection)
        return 1;
    selection->show();
    ZirbFlexPager* result = CardParts::part<ZirbFlexPager>(selection, "ZirbFlexPager1");
    QLabel* shownCount = CardParts::part<QLabel>(selection, "lblNoTranslation");
    for (int run = 0; run < kRuns; ++run) {
        QTest::mouseClick(CardParts::part<ZirbButton>(selection, "cmdResetCriteria"), Qt::LeftButton);
        chooseField(selection, QStringLiteral("tblAdres.Adresnaam"));
        CardParts::part<ZirbText>(selection, "txtInput")->setText(QStringLiteral("zzzz"));
        CardParts::part<QRadioButton>(selection, "optBevat", 1)->setChecked(true);
        QApplication::processEvents();
        measure(
            watch, roads["selection_count"], run,
            [&] { QTest::mouseClick(CardParts::part<ZirbButton>(selection, "cmdAddCriteria"), Qt::LeftButton); },
            [&] { return !result->loading(); }, result);
        const BoundQuery query = selection->resultQuery();
        size_t count = 0;
        bare["selection_count"].push_back(floorKeys(query.sql, query.params, count));
        countIs("selection_count", shownCount->text().toLongLong(), count);
    }

    Bench::print("addresses", kAddresses, 0);
    for (const char* road : {"refresh", "search", "filter", "select_all", "deselect_all", "selection_count"}) {
        print(road, roads[road]);
        if (bare.count(road))
            Bench::print((std::string("floor_") + road + "_keys_ms").c_str(), Bench::median(bare[road]), 1);
        std::printf("%s_count_ok=%d\n", road, counted[road] ? 1 : 0);
    }
    std::printf("errors=%d\n", int(MessageBoxSeam::shown().size()));
    bool ok = MessageBoxSeam::shown().isEmpty();
    for (const auto& [name, road] : roads)
        ok = ok && road.loadingShown && counted[name];
    return ok ? 0 : 1;
}

QUORVEL_TEST_ENTRY(addressreloadBench)
