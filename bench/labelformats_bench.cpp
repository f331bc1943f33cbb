// The label print dialog opened with each of a table of stored formats, as another workstation or an earlier version
// may have saved them: from loading the window until it is shown, active and has drawn its preview of 30 marked
// addresses, for formats with no columns, rows below 0, no height, a width below 0, 1 x 1, the template's 3 x 8,
// 100 x 100 and 1000 x 1000 labels of 63,5 x 33,9 mm, and the densest sheet a format may describe (labels of half a
// centimetre filling A3). floor_open_ms: the same dialog with a format name no row carries, taking turns with each.
#include "bench/BenchApp.h"
#include "bench/BenchMeasure.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "platform/db/Connection.h"
#include "printing/frmPrintEtiket.h"
#include "printing/support/DutchAddresses.h"
#include "printing/support/LabelSheetFixture.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QTest>
#include <cstdio>

// Named for this benchmark: the benchmarks are compiled together.
namespace labelformats_bench {
constexpr int kRuns = 5;

struct Format {
    const char* name;
    double margins; // top and left
    double gap;     // across
    double height;
    double width;
    qint64 columns;
    qint64 rows;
};

const Format kFormats[] = {
    {"no_columns", 1.29, 0.25, 3.39, 6.35, 0, 8},  {"rows_below_0", 1.29, 0.25, 3.39, 6.35, 3, -8},
    {"no_height", 1.29, 0.25, 0, 6.35, 3, 8},      {"width_below_0", 1.29, 0.25, 3.39, -6.35, 3, 8},
    {"1x1", 1.29, 0.25, 3.39, 6.35, 1, 1},         {"3x8", 1.29, 0.25, 3.39, 6.35, 3, 8},
    {"100x100", 1.29, 0.25, 3.39, 6.35, 100, 100}, {"1000x1000", 1.29, 0.25, 3.39, 6.35, 1000, 1000},
    {"densest", 0, 0, 0.5, 0.5, 59, 84},
};

// Milliseconds from loading the dialog on the stored format until it is active with its preview drawn; -1 when it
// did not open.
double openWith(const QString& format) {
    ShowOutcome(WriteSetting(SettingKeys::EtiketFormaat(QString()), format));
    QElapsedTimer clock;
    clock.start();
    QWidget* dialog = Forms::load(QStringLiteral("frmPrintEtiket"));
    if (!dialog)
        return -1;
    dialog->show();
    dialog->activateWindow();
    const bool active = QTest::qWaitForWindowActive(dialog);
    const double ms = clock.nsecsElapsed() / 1e6;
    Forms::unload(dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return active ? ms : -1;
}
} // namespace labelformats_bench

static int labelformatsBench(int argc, char** argv) {
    using namespace labelformats_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    Bench::exportBinDir();
    LabelSheetFixture fixture;
    if (!fixture.program().open() || !DutchAddresses::add(fixture.db(), 30, QStringLiteral("Kerstkaart")))
        return 1;
    ShowOutcome(WriteSetting(SettingKeys::EtiketBron(QString()), QStringLiteral("Kerstkaart")));
    qint64 key = 100000100;
    for (const Format& f : kFormats) {
        if (!fixture.db().execute(
                QStringLiteral("INSERT INTO tblEtiketFormaat(Id,Naam,Doorlopend,Topmarge,Linkermarge,"
                               "HorizontaleRuimte,VerticaleRuimte,Hoogte,Breedte,Aantal_Kolommen,Aantal_Rijen)"
                               "VALUES(?,?,0,?,?,?,0,?,?,?,?)"),
                {Variant(key++), Variant(QString::fromLatin1(f.name)), Variant(f.margins), Variant(f.margins),
                 Variant(f.gap), Variant(f.height), Variant(f.width), Variant(f.columns), Variant(f.rows)})) {
            std::fprintf(stderr, "the format %s could not be stored\n", f.name);
            return 1;
        }
    }
    bool opened = true;
    for (const Format& f : kFormats) {
        const Bench::Compared open = Bench::alternated(
            kRuns, [&] { return openWith(QString::fromLatin1(f.name)); },
            [&] { return openWith(QStringLiteral("Geen formaat")); });
        opened = opened && open.figure >= 0 && open.floor >= 0;
        Bench::print(qPrintable(QStringLiteral("print_dialog_open_%1_ms").arg(QLatin1String(f.name))), open.figure, 1);
        Bench::print(qPrintable(QStringLiteral("floor_open_%1_ms").arg(QLatin1String(f.name))), open.floor, 1);
    }
    return opened ? 0 : 1;
}

QUORVEL_TEST_ENTRY(labelformatsBench)
