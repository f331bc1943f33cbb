// Time from process start to the main window painted (the program notes it after the window's first paint), on
// an address book of 100,000 addresses with live update off; the median of 5 starts.
#include "bench/ProgramHome.h"
#include "shared/TestMain.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

// Named for this benchmark: the benchmarks are compiled together.
namespace startup_bench {
const int kAddresses = 100000;
const int kStarts = 5;

bool prepare(ProgramHome& home) {
    if (!home.prepare({{"settings", "DisableLiveUpdate", "True"}}))
        return false;
    Connection book;
    if (!book.open(home.user() + "Adresboek.db3") || !book.beginTransaction())
        return false;
    static const char* streets[] = {"Dorpsstraat", "Kerkstraat", "Schoolstraat", "Molenweg", "Stationsweg"};
    static const char* places[] = {"Amsterdam", "Utrecht", "Zwolle", "Groningen", "Eindhoven", "Delft"};
    for (int i = 1; i <= kAddresses; ++i) {
        const QString name = QStringLiteral("Relatie %1").arg(i);
        if (!book.execute(
                "INSERT INTO tblAdres (AdresID, Adresnaam, Postadres, Postcode, Plaats) VALUES (?, ?, ?, ?, ?)",
                {qint64(100000000 + i), name, QString("%1 %2").arg(streets[i % 5]).arg(i % 300 + 1),
                 QString("%1 AB").arg(1000 + i % 9000), QString(places[i % 6])}))
            return false;
    }
    return book.commit();
}
} // namespace startup_bench

static int startupBench(int argc, char** argv) {
    using namespace startup_bench;
    QCoreApplication app(argc, argv);
    ProgramHome home;
    if (!prepare(home)) {
        std::fprintf(stderr, "could not prepare the address book\n");
        return 1;
    }
    QList<double> times;
    for (int run = 0; run < kStarts; ++run) {
        const double ms = home.startMs();
        if (ms < 0)
            return 1;
        times.append(ms);
    }
    std::sort(times.begin(), times.end());
    Connection book;
    if (!book.open(home.user() + "Adresboek.db3"))
        return 1;
    std::printf("addresses=%lld\nstartup_ms=%.1f\n",
                static_cast<long long>(book.scalar("SELECT count(*) FROM tblAdres").toLong()), times[kStarts / 2]);
    return 0;
}

QUORVEL_TEST_ENTRY(startupBench)
