// The memory a live update takes while it downloads: the growth of the highest resident size while the live-update
// control fetches an update from a server on loopback that sends without end (no length announced), until the
// control refuses it at the largest size an update may have (200 MB), against the growth while it fetches and saves
// a 1 MB update (the floor, measured the same way in the same run). Each is the median of 3 runs, the two taking
// turns at going first.
#include "bench/BenchApp.h"
#include "config/ZirbUpdate.h"
#include "config/support/LiveUpdateFixture.h"
#include "platform/ui/MessageBox.h"
#include "shared/CardParts.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPushButton>

// Named for this benchmark: the benchmarks are compiled together.
namespace updatedownload_bench {
const int kRuns = 3;

// The growth in MB of the highest resident size while the control fetches what the fixture offers; negative when
// the download did not end as expected within two minutes.
double peakGrowthMb(LiveUpdateFixture& f, bool refused, qint64* bytes) {
    ZirbUpdate control;
    control.setConfigFileURL(f.server.url(UpdateServer::kDescription));
    control.setVersion(QStringLiteral("3.15"));
    control.setOutFile(QStringLiteral("Update_Quorvel2"));
    bool ended = false;
    bool failed = false;
    QObject::connect(&control, &ZirbUpdate::ErrorRaised, [&] { ended = failed = true; });
    MessageBoxSeam::clear();
    MessageBoxSeam::scriptAnswer(Vb::Yes);
    Bench::resetPeakResident();
    const qint64 before = Bench::statusKb("VmRSS:");
    control.DownloadConfig();
    const QDeadlineTimer deadline(120000);
    const QPushButton* close = CardParts::part<QPushButton>(&control, "cmdCANCEL");
    while (!ended && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ended = ended || close->text() == QLatin1String("Finish");
    }
    const double growth = (Bench::statusKb("VmHWM:") - before) / 1024.0;
    *bytes = QFileInfo(f.app + control.outFile()).size();
    control.discardDownload();
    return ended && failed == refused ? growth : -1;
}
} // namespace updatedownload_bench

static int updatedownloadBench(int argc, char** argv) {
    using namespace updatedownload_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    LiveUpdateFixture f;
    if (!f.failure().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(f.failure()));
        return 1;
    }
    std::vector<double> endless, floor;
    for (int run = 0; run < kRuns; ++run) {
        for (int i = 0; i < 2; ++i) {
            const bool refused = (run + i) % 2 == 0;
            f.publish(QStringLiteral("3.16"), LiveUpdateFixture::updateOfSize(1000 * 1000),
                      refused ? QStringLiteral("endless/") : QString());
            qint64 bytes = 0;
            const double mb = peakGrowthMb(f, refused, &bytes);
            if (mb < 0 || (!refused && bytes != 1000 * 1000)) {
                std::fprintf(stderr, "the %s download did not end as it should\n", refused ? "endless" : "1 MB");
                return 1;
            }
            (refused ? endless : floor).push_back(mb);
        }
    }
    std::printf("update_limit_mb=%lld\n", ZirbUpdate::kMaxUpdateBytes / (1000 * 1000));
    Bench::print("update_refused_at_limit_peak_growth_mb", Bench::median(endless));
    Bench::print("update_1mb_peak_growth_mb", Bench::median(floor));
    return 0;
}

QUORVEL_TEST_ENTRY(updatedownloadBench)
