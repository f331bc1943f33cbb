// DYMO labels: 1,000 and 5,000 addresses sent as one job to a LabelWriter queue (the driver's LabelWriter 450 with
// its 30252 Address labels) of a printing system of the benchmark's own, which keeps the jobs without printing them
// (paused), so that no driver runs meanwhile: the time until the queue has taken the whole job, and the growth of the
// resident size at its peak, against the raster alone: as many pages of one label's picture, drawn once, encoded and
// sent to the queue the same way.
#include "bench/BenchApp.h"
#include "bench/BenchMeasure.h"
#include "core/DymoLabelText.h"
#include "platform/print/CupsQueue.h"
#include "platform/print/DriverRaster.h"
#include "platform/print/DymoLabelWriter.h"
#include "platform/print/support/PrivateCups.h"
#include "printing/support/DutchAddresses.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <cups/cups.h>

// Named for this benchmark: the benchmarks are compiled together.
namespace dymo_bench {
const QString kQueue = QStringLiteral("Etiketten");
constexpr int kRuns = 5;

QStringList labelsOf(int count) {
    QStringList labels;
    for (int n = 0; n < count; ++n) {
        const DutchAddresses::Address a = DutchAddresses::make(n);
        DymoAddress address;
        address.adresnaam = a.adresnaam;
        address.contactpersoon = a.contactpersoon;
        address.geslacht = a.geslacht;
        address.bedrijf = a.bedrijf ? QStringLiteral("X") : QString();
        address.postadres = a.postadres;
        address.postcode = a.postcode;
        address.plaats = a.plaats;
        address.land = a.land;
        labels << DymoLabelText(address, {});
    }
    return labels;
}

struct Run {
    double ms = 0;
    double peakMb = 0;
    bool sent = false;
};

// One run: its time and the growth of the resident size at its peak; the jobs kept are dropped after it.
Run measured(const std::function<bool()>& work) {
    Run run;
    Bench::resetPeakResident();
    const qint64 before = Bench::statusKb("VmRSS:");
    run.ms = Bench::millis([&] { run.sent = work(); });
    run.peakMb = (Bench::statusKb("VmHWM:") - before) / 1024.0;
    cupsCancelJob2(CUPS_HTTP_DEFAULT, kQueue.toUtf8().constData(), CUPS_JOBID_ALL, 1);
    return run;
}

// The raster alone: the pages of one picture, encoded and sent as the labels' job is.
bool sendRaster(const DriverRaster& raster, const QImage& picture, int pages) {
    CupsQueue::Options options;
    options.colour = false;
    options.media = QStringLiteral("w79h252");
    options.format = QStringLiteral("application/vnd.cups-raster");
    CupsQueue::StreamedJob job;
    QString reason;
    if (!job.open(kQueue, options, reason))
        return false;
    const bool written = raster.write(
        pages,
        [&picture](QImage& page, int) { std::memcpy(page.bits(), picture.constBits(), size_t(picture.sizeInBytes())); },
        [&job](const char* data, std::size_t length) { return job.write(data, length); }, reason);
    return written && job.finish(reason);
}

double median(const std::vector<Run>& runs, double Run::*field) {
    std::vector<double> values;
    for (const Run& r : runs)
        values.push_back(r.*field);
    return Bench::median(values);
}
} // namespace dymo_bench

static int dymoBench(int argc, char** argv) {
    using namespace dymo_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    QString problem;
    PrivateCups::Queue queue{kQueue, PrivateCups::dymoPpd("lw450", problem, QStringLiteral("w79h252"))};
    queue.paused = true;
    PrivateCups cups({queue});
    if (!problem.isEmpty() || !cups.isReady()) {
        std::fprintf(stderr, "no LabelWriter queue: %s%s\n", qPrintable(problem), qPrintable(cups.problem()));
        return 1;
    }
    QString reason;
    const std::optional<QPageLayout> page = DymoLabelWriter::labelPage(kQueue, QString(), reason);
    const std::optional<DriverRaster> raster = DriverRaster::forQueue(kQueue, QStringLiteral("w79h252"), reason);
    if (!page || !raster) {
        std::fprintf(stderr, "the queue's label cannot be read: %s\n", qPrintable(reason));
        return 1;
    }
    QImage picture = raster->blankPage();
    DymoLabelWriter::drawOnRaster(picture, *page, labelsOf(1).first());

    bool allSent = true;
    for (const int count : {1000, 5000}) {
        const QStringList labels = labelsOf(count);
        std::vector<Run> figures, floors;
        for (int i = 0; i < (count > 1000 ? 3 : kRuns); ++i) {
            const auto figure = [&] {
                figures.push_back(measured([&] {
                    QString why;
                    return DymoLabelWriter::sendToQueue(kQueue, *page, labels, 1, why) == DymoLabelWriter::Sent::Taken;
                }));
            };
            const auto floor = [&] { floors.push_back(measured([&] { return sendRaster(*raster, picture, count); })); };
            Bench::inTurn(i, figure, floor);
            allSent = allSent && figures.back().sent && floors.back().sent;
        }
        const QByteArray n = QByteArray::number(count);
        Bench::print(("dymo_labels_" + n + "_ms").constData(), median(figures, &Run::ms), 0);
        Bench::print(("floor_dymo_raster_" + n + "_ms").constData(), median(floors, &Run::ms), 0);
        Bench::print(count == 1000 ? "dymo_labels_rss_mb" : "dymo_labels_5000_rss_mb", median(figures, &Run::peakMb),
                     2);
        Bench::print(count == 1000 ? "floor_dymo_raster_rss_mb" : "floor_dymo_raster_5000_rss_mb",
                     median(floors, &Run::peakMb), 2);
    }
    return allSent ? 0 : 1;
}

QUORVEL_TEST_ENTRY(dymoBench)
