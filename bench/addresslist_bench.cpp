// The main window's address list over 100,000 Dutch addresses, offscreen at 1366x768: the list's reload without
// and with a contains rule, each against its key query read as a plain prepared statement into a vector; a mark toggled
// with its page read again; marking and clearing every address from the popup menu, against the same UPDATE
// run as it stands; and a row change until the detail panel is filled. Medians of runs that take turns with their
// floors.
#include "bench/BenchApp.h"
#include "bench/BenchMeasure.h"
#include "bench/MainListBench.h"
#include "controls/ZirbFlexPager.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "mainwindow/AddressList.h"
#include "mainwindow/FilterRules.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbTimer.h"
#include "shared/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <vector>

// Named for this benchmark: the benchmarks are compiled together.
namespace addresslist_bench {
constexpr int kAddresses = 100000;
constexpr int kRuns = 11;

Connection& database() {
    return *g_clsConnection->Connection();
}

// The key query as the grid runs it, translated and prepared as it stands, every key into a vector; a text value
// bound to its "?" when it has one.
double floorKeys(const QString& jetSql, size_t& count, const QString& value = QString()) {
    const QString sql = JetSql::translate(jetSql).sql;
    const QList<Variant> bound = value.isNull() ? QList<Variant>() : QList<Variant>{value};
    std::vector<qint64> keys;
    const double ms = Bench::millis([&] {
        Statement statement = database().prepareNative(sql, bound);
        while (statement.step() == Statement::Step::Row)
            keys.push_back(statement.integer(0));
    });
    count = keys.size();
    return ms;
}

double floorCommand(const QString& jetSql) {
    const QString sql = JetSql::translate(jetSql).sql;
    return Bench::millis([&] { database().executeNative(sql); });
}

// Until the page is on the screen.
void shown(mdiMain* main) {
    MainControls::AdresZirbFlexPager(main)->grid()->viewport()->repaint();
}
} // namespace addresslist_bench

static int addresslistBench(int argc, char** argv) {
    using namespace addresslist_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    Bench::exportBinDir();
    MainWindowFixture fixture;
    mdiMain* main = Bench::openMainList(fixture, kAddresses);
    if (!main)
        return 1;
    FlexGrid* grid = MainControls::AdresZirbFlexPager(main)->grid();
    const QString mark = QStringLiteral("Markering_") + g_sComputerNaam;

    size_t floorRows = 0;
    const Bench::Compared list = Bench::alternated(
        kRuns,
        [&] {
            return Bench::millis([&] {
                main->LoadGridResult();
                shown(main);
            });
        },
        [&] { return floorKeys(QStringLiteral("SELECT tblAdres.AdresID FROM tblAdres"), floorRows); });
    const int listed = MainControls::AdresZirbFlexPager(main)->recordCount();

    const QString pattern = QStringLiteral("%utr%");
    const AddressListQuery::FilterRule rule{AddressListQuery::FilterRule::Test::Contains, QStringLiteral("Plaats"),
                                            AdoType::VarWChar, QStringLiteral("utr")};
    FilterRules::addRule(MainControls::lvFilter(main), QStringLiteral("Plaats bevat: utr"), rule);
    size_t floorContains = 0;
    const Bench::Compared contains = Bench::alternated(
        kRuns,
        [&] {
            return Bench::millis([&] {
                main->LoadGridResult();
                shown(main);
            });
        },
        [&] {
            // The condition of the list's own query, which the figure's first run has loaded.
            return floorKeys(QStringLiteral("SELECT tblAdres.AdresID FROM tblAdres WHERE ") +
                                 main->addressList()->listQuery().statement().section(QStringLiteral(" WHERE "), 1),
                             floorContains, pattern);
        });
    const int containing = MainControls::AdresZirbFlexPager(main)->recordCount();
    MainControls::lvFilter(main)->clear();
    main->LoadGridResult();

    // A mark toggled on rows of the first page, each twice (set and cleared), until the page is shown again.
    std::vector<double> toggles;
    for (int i = 0; i < 2 * kRuns; ++i) {
        grid->setRow(3 + (i / 2) % 10);
        grid->setCol(2);
        MainControls::AdresZirbFlexPager(main)->setRecordIndex(grid->textMatrix(grid->row(), 0).trimmed());
        toggles.push_back(Bench::millis([&] {
            main->AdresZirbFlexPager_DblClick();
            shown(main);
        }));
    }

    // Every address marked from none, and cleared from all, by the menu and by the bare UPDATE in turn.
    const QString markAll = QStringLiteral("UPDATE tblAdres SET ") + mark + QStringLiteral("='X'");
    const QString clearAll = QStringLiteral("UPDATE tblAdres SET ") + mark + QStringLiteral("= Null");
    floorCommand(clearAll);
    std::vector<double> selects, deselects, floorSelects, floorDeselects;
    QAction* selectAll = MainControls::mnuSelectieSelectAll(main);
    QAction* deselectAll = MainControls::mnuSelectieDeselect(main);
    const auto byMenu = [&] {
        selects.push_back(Bench::millis([&] {
            selectAll->trigger();
            shown(main);
        }));
        deselects.push_back(Bench::millis([&] {
            deselectAll->trigger();
            shown(main);
        }));
    };
    const auto bare = [&] {
        floorSelects.push_back(floorCommand(markAll));
        floorDeselects.push_back(floorCommand(clearAll));
    };
    for (int i = 0; i < kRuns; ++i) {
        if (i % 2 == 0) {
            byMenu();
            bare();
        } else {
            bare();
            byMenu();
        }
    }

    // The user steps down and up the first page; each step fills the detail panel.
    grid->setCol(3);
    grid->setRow(4);
    grid->setFocus();
    std::vector<double> rowChanges;
    QString shownName;
    for (int i = 0; i < 2 * kRuns; ++i) {
        const Qt::Key key = i % 2 == 0 ? Qt::Key_Down : Qt::Key_Up;
        rowChanges.push_back(Bench::millis([&] { QTest::keyClick(grid, key); }));
        if (shownName.isEmpty())
            shownName = MainControls::txtNaam(main)->text();
    }

    std::printf("rows=%d\n", kAddresses);
    std::printf("listed_rows=%d\n", listed);
    std::printf("floor_rows=%d\n", int(floorRows));
    std::printf("contains_rows=%d\n", containing);
    std::printf("floor_contains_rows=%d\n", int(floorContains));
    Bench::print("list_first_page_ms", list.figure, 2);
    Bench::print("floor_list_ms", list.floor, 2);
    Bench::print("list_contains_rule_ms", contains.figure, 2);
    Bench::print("floor_contains_ms", contains.floor, 2);
    Bench::print("mark_toggle_ms", Bench::median(toggles), 2);
    Bench::print("select_all_ms", Bench::median(selects), 2);
    Bench::print("floor_select_all_ms", Bench::median(floorSelects), 2);
    Bench::print("deselect_all_ms", Bench::median(deselects), 2);
    Bench::print("floor_deselect_all_ms", Bench::median(floorDeselects), 2);
    Bench::print("row_change_ms", Bench::median(rowChanges), 2);
    std::printf("detail_panel_filled=%d\n", shownName.isEmpty() ? 0 : 1);
    std::printf("errors=%d\n", int(MessageBoxSeam::shown().size()));
    return listed == kAddresses && containing == int(floorContains) && !shownName.isEmpty() ? 0 : 1;
}

QUORVEL_TEST_ENTRY(addresslistBench)
