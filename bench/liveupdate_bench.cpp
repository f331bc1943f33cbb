// The start-up time that the live-update check adds when the update server cannot be had, against a start with
// live update off (the floor, measured the same way in the same run): once with the address refused (no server
// on the port) and once with a server that takes the connection and never answers. Each is the median of 5
// starts, the three kinds taking turns; offline_start_delay_ms is the larger of the two differences.
#include "bench/BenchMeasure.h"
#include "bench/ProgramHome.h"
#include "shared/TestMain.h"

#include <QTcpServer>

// Named for this benchmark: the benchmarks are compiled together.
namespace liveupdate_bench {
const int kStarts = 5;

QString address(quint16 port) {
    return QStringLiteral("http://127.0.0.1:%1/AutoUpdates/Quorvel2/Update_Quorvel3.txt").arg(port);
}
} // namespace liveupdate_bench

static int liveupdateBench(int argc, char** argv) {
    using namespace liveupdate_bench;
    QCoreApplication app(argc, argv);
    // Taken and never answered: the connections wait in the listening socket's queue.
    QTcpServer stalled;
    QTcpServer refused;
    if (!stalled.listen(QHostAddress::LocalHost) || !refused.listen(QHostAddress::LocalHost))
        return 1;
    const quint16 refusedPort = refused.serverPort();
    refused.close();

    ProgramHome off, refusing, stalling;
    if (!off.prepare({{"settings", "DisableLiveUpdate", "True"}}) ||
        !refusing.prepare({{"settings", "LiveUpdateURL", address(refusedPort)}}) ||
        !stalling.prepare({{"settings", "LiveUpdateURL", address(stalled.serverPort())}})) {
        std::fprintf(stderr, "could not prepare the user folders\n");
        return 1;
    }
    ProgramHome* homes[] = {&off, &refusing, &stalling};
    for (ProgramHome* home : homes) // the first start of a home makes its folders: not measured
        if (home->startMs() < 0)
            return 1;

    std::vector<double> samples[3];
    for (int run = 0; run < kStarts; ++run)
        for (int i = 0; i < 3; ++i) {
            const int which = (run + i) % 3;
            const double ms = homes[which]->startMs();
            if (ms < 0)
                return 1;
            samples[which].push_back(ms);
        }
    const double floor = Bench::median(samples[0]);
    const double refusedMs = Bench::median(samples[1]);
    const double stalledMs = Bench::median(samples[2]);
    Bench::print("start_ms_live_update_off", floor);
    Bench::print("start_ms_address_refused", refusedMs);
    Bench::print("start_ms_server_stalled", stalledMs);
    Bench::print("offline_start_delay_ms", std::max(refusedMs - floor, stalledMs - floor));
    return 0;
}

QUORVEL_TEST_ENTRY(liveupdateBench)
