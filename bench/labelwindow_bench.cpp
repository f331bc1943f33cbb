// The label print window over an address book of 100,000 addresses that this workstation marked: how long the window
// goes without taking its events (the longest pause between the ticks of a 10 ms timer) while
// - labelwindow_stall_markering_100k_ms: the source "Markering" is chosen, its pages listed and its first sheet drawn;
// - labelwindow_stall_preview_100k_ms: "Afdrukvoorbeeld" reads the source again and draws its first sheet;
// - labelwindow_stall_selection_100k_ms: the window opens on the selection window's result of those addresses;
// - labelwindow_stall_print_100k_ms: "Afdrukken" prints all 4,167 sheets (to a recording printer), its progress
//   shown; labelwindow_print_100k_ms is how long that run takes.
// Each is the median of 5 runs, the print of 3. The floors are the same steps in the same window and book on a source
// of one sheet (24 addresses ticked in a selection column, and a selection of them; its one sheet printed), taking
// turns with the figures: what the window costs whatever the source holds. The target is 100 ms.
#include "bench/BenchApp.h"
#include "bench/BenchMeasure.h"
#include "bench/TickWatch.h"
#include "controls/ZirbButton.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowHandovers.h"
#include "platform/db/Connection.h"
#include "printing/frmPrintEtiket.h"
#include "printing/support/DutchAddresses.h"
#include "printing/support/LabelSheetFixture.h"
#include "shared/CardParts.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>

// Named for this benchmark: the benchmarks are compiled together.
namespace labelwindow_bench {
constexpr int kAddresses = 100000;
constexpr int kOneSheet = 24;
constexpr int kRuns = 5;
constexpr int kPrintRuns = 3;

// The selection window with its result: the addresses ticked in a column, as its grid counted them.
class TickedSelection : public QWidget, public SelectionResultWindow {
public:
    TickedSelection(const QString& column, int count) : m_column(column), m_count(count) {}
    BoundQuery resultQuery() const override {
        return {
            QStringLiteral("SELECT tblAdres.AdresID FROM tblAdres WHERE tblAdres.[%1]='X' ORDER BY tblAdres.AdresID")
                .arg(m_column),
            {}};
    }
    int resultCount() const override { return m_count; }

private:
    QString m_column;
    int m_count;
};

frmPrintEtiket* openWindow() {
    auto* window = qobject_cast<frmPrintEtiket*>(Forms::load(QStringLiteral("frmPrintEtiket")));
    if (!window)
        return nullptr;
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

void closeWindow(QWidget* window) {
    Forms::unload(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The longest pause of the window thread while `step` runs, milliseconds.
double stall(QObject* owner, const std::function<void()>& step) {
    Bench::TickWatch watch(owner);
    watch.start();
    step();
    return watch.stop();
}

// The window on the source, then the source chosen again and the preview asked for: the two pauses.
struct Stalls {
    double source = 0;
    double preview = 0;
    int pages = 0; // listed for the source
};
Stalls chosenAndPreviewed(QObject* owner, const QString& source) {
    Stalls stalls;
    frmPrintEtiket* window = openWindow();
    if (!window)
        return {-1, -1};
    stalls.source = stall(owner, [&] { window->chooseSource(source); });
    stalls.pages = CardParts::part<QListWidget>(window, "list_Pagina")->count();
    stalls.preview =
        stall(owner, [&] { QTest::mouseClick(CardParts::part<ZirbButton>(window, "cmdPrint"), Qt::LeftButton); });
    closeWindow(window);
    return stalls;
}

// The pause while every sheet of the source is printed, as "Afdrukken" prints them, and the run's milliseconds.
std::pair<double, double> printedWhole(QObject* owner, const QString& source) {
    frmPrintEtiket* window = openWindow();
    if (!window)
        return {-1, -1};
    window->chooseSource(source);
    QElapsedTimer clock;
    clock.start();
    const double ms =
        stall(owner, [&] { QTest::mouseClick(CardParts::part<ZirbButton>(window, "cmdAfdrukken"), Qt::LeftButton); });
    const double run = clock.nsecsElapsed() / 1e6;
    closeWindow(window);
    return {ms, run};
}

// The pause while the window opens on a selection's result.
double openedOnSelection(QObject* owner, const QString& column, int count) {
    Forms::registerForm(QStringLiteral("frmSelectie"), [column, count] { return new TickedSelection(column, count); });
    QWidget* selection = Forms::load(QStringLiteral("frmSelectie"));
    QWidget* window = nullptr;
    const double ms = stall(owner, [&] { window = openWindow(); });
    if (window)
        closeWindow(window);
    closeWindow(selection);
    return window ? ms : -1;
}
} // namespace labelwindow_bench

static int labelwindowBench(int argc, char** argv) {
    using namespace labelwindow_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    Bench::exportBinDir();
    LabelSheetFixture fixture;
    fixture.db().setStatementLogging(false);
    if (!fixture.program().open() || !DutchAddresses::add(fixture.db(), kAddresses, QStringLiteral("Markering_PC1")) ||
        !DutchAddresses::add(fixture.db(), kOneSheet, QStringLiteral("Kerstkaart"), 200000001)) {
        std::fprintf(stderr, "the address book could not be made: %s\n", qPrintable(fixture.db().lastError()));
        return 1;
    }
    ShowOutcome(WriteSetting(SettingKeys::EtiketFormaat(QString()), kFormat3x8));
    QObject owner;
    std::vector<double> markering, preview, oneSheet, onePreview;
    int pages = 0;
    for (int i = 0; i < kRuns; ++i) {
        const auto figure = [&] {
            const Stalls s = chosenAndPreviewed(&owner, QStringLiteral("Markering"));
            markering.push_back(s.source);
            preview.push_back(s.preview);
            pages = s.pages;
        };
        const auto floor = [&] {
            const Stalls s = chosenAndPreviewed(&owner, QStringLiteral("Kerstkaart"));
            oneSheet.push_back(s.source);
            onePreview.push_back(s.preview);
        };
        Bench::inTurn(i, figure, floor);
    }
    const Bench::Compared selection = Bench::alternated(
        kRuns, [&] { return openedOnSelection(&owner, QStringLiteral("Markering_PC1"), kAddresses); },
        [&] { return openedOnSelection(&owner, QStringLiteral("Kerstkaart"), kOneSheet); });

    std::vector<double> printStall, printFloor, printRun;
    for (int i = 0; i < kPrintRuns; ++i) {
        const auto [stalled, ms] = printedWhole(&owner, QStringLiteral("Markering"));
        printStall.push_back(stalled);
        printRun.push_back(ms);
        printFloor.push_back(printedWhole(&owner, QStringLiteral("Kerstkaart")).first);
    }

    Bench::print("labelwindow_stall_markering_100k_ms", Bench::median(markering), 1);
    Bench::print("floor_labelwindow_stall_source_24_ms", Bench::median(oneSheet), 1);
    Bench::print("labelwindow_stall_preview_100k_ms", Bench::median(preview), 1);
    Bench::print("floor_labelwindow_stall_preview_24_ms", Bench::median(onePreview), 1);
    Bench::print("labelwindow_stall_selection_100k_ms", selection.figure, 1);
    Bench::print("labelwindow_stall_print_100k_ms", Bench::median(printStall), 1);
    Bench::print("floor_labelwindow_stall_print_24_ms", Bench::median(printFloor), 1);
    Bench::print("labelwindow_print_100k_ms", Bench::median(printRun), 0);
    Bench::print("labelwindow_pages_100k", pages, 0);
    Bench::print("floor_labelwindow_stall_selection_24_ms", selection.floor, 1);
    const bool ran = *std::min_element(markering.begin(), markering.end()) >= 0 && selection.figure >= 0 &&
                     pages == (kAddresses + 23) / 24;
    return ran ? 0 : 1;
}

QUORVEL_TEST_ENTRY(labelwindowBench)
