// The paged grid over a million addresses: how long the first page takes on a fresh connection (cold) and on one
// that has read the list before (warm), each against the floor of reading the same keys by a plain prepared
// statement in the same way; a page turn, finding the last record and a header sort; and the heap the loaded grid
// holds. Times are medians of several runs. Ctrl+End and Ctrl+Home go to the ends of the whole list, beside the page
// turn as their floor.
#include "bench/BenchApp.h"
#include "bench/BenchMeasure.h"
#include "controls/ZirbFlexPager.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/GridQueryForTests.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

// Named for this benchmark: the benchmarks are compiled together.
namespace flexpager_bench {

constexpr int AddressCount = 1000000;
const char* const KeyQuery = "SELECT tblAdres.AdresID FROM tblAdres ORDER BY Naam";

void makeAddresses(Connection& db) {
    const char* first[] = {"Jan",  "Anna", "Pieter", "Sanne", "Kees", "Fleur",   "Willem", "Lotte",
                           "Bram", "Eva",  "Joost",  "Femke", "Daan", "Hendrik", "Iris",   "Noor"};
    const char* last[] = {"de Vries", "Jansen", "van den Berg", "Bakker", "Visser",   "Smit",       "Meijer",
                          "de Boer",  "Mulder", "de Groot",     "Bos",    "Vos",      "Peters",     "Hendriks",
                          "van Dijk", "Dekker", "Brouwer",      "de Wit", "Dijkstra", "van Leeuwen"};
    const char* streets[] = {"Kerkstraat",    "Dorpsstraat", "Schoolstraat", "Molenweg",     "Stationsweg",
                             "Julianastraat", "Beatrixlaan", "Nieuwstraat",  "Kastanjelaan", "Prinsengracht"};
    const char* places[] = {"Amsterdam",  "Utrecht",  "Zwolle", "Groningen", "Haarlem",
                            "Leeuwarden", "Nijmegen", "Delft",  "Apeldoorn", "Enschede"};
    db.executeNative(
        QStringLiteral("CREATE TABLE tblAdres (AdresID INTEGER PRIMARY KEY, Naam nvarchar(50) COLLATE NOCASE, "
                       "Straat nvarchar(50) COLLATE NOCASE, Postcode nvarchar(7), Plaats nvarchar(50) COLLATE NOCASE, "
                       "Markering_PC nvarchar(5))"));
    Statement insert = db.prepareNative(QStringLiteral("INSERT INTO tblAdres VALUES (?, ?, ?, ?, ?, ?)"));
    QRandomGenerator random(11);
    db.executeNative(QStringLiteral("BEGIN"));
    char name[80], street[80], postcode[8];
    for (int i = 1; i <= AddressCount; ++i) {
        std::snprintf(name, sizeof name, "%s %s", first[random.bounded(16)], last[random.bounded(20)]);
        std::snprintf(street, sizeof street, "%s %d", streets[random.bounded(10)], 1 + random.bounded(200));
        std::snprintf(postcode, sizeof postcode, "%04d %c%c", 1000 + random.bounded(8999), 'A' + random.bounded(26),
                      'A' + random.bounded(26));
        insert.run({qint64(100000000) + i, name, street, postcode, places[random.bounded(10)],
                    i % 7 == 0 ? Variant("X") : Variant::null()});
    }
    db.executeNative(QStringLiteral("COMMIT; CREATE INDEX idxNaam ON tblAdres (Naam)"));
}

// The floor: the same key query as a plain prepared statement, every key into a vector.
std::vector<qint64> rawKeys(Connection& db, double& ms) {
    std::vector<qint64> keys;
    const QString query = QString::fromLatin1(KeyQuery);
    ms = Bench::millis([&] {
        Statement s = db.prepareNative(query);
        while (s.step() == Statement::Step::Row)
            keys.push_back(s.integer(0));
    });
    return keys;
}

void click(QWidget* target, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(target, &release);
}

void press(QWidget* target, Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::ControlModifier);
    QApplication::sendEvent(target, &up);
}

const QString PageSql =
    QStringLiteral("SELECT tblAdres.AdresID, Naam, Straat, Postcode, Plaats, Markering_PC FROM tblAdres ORDER BY Naam");
const QString Key = QStringLiteral("tblAdres.AdresID");

ZirbFlexPager* newPager(QWidget& window, Connection& cnn) {
    auto* pager = new ZirbFlexPager(&window);
    pager->setGeometry(0, 0, 1000, 640);
    pager->setCnn(&cnn);
    pager->show();
    return pager;
}

} // namespace flexpager_bench

static int flexpagerBench(int argc, char** argv) {
    using namespace flexpager_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    MessageBoxSeam::setAutomatic(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Adresboek.db3"));
    {
        Connection setup;
        if (!setup.open(path, Connection::OpenMode::CreateIfMissing))
            return 1;
        makeAddresses(setup);
    }
    QWidget window;
    window.resize(1000, 640);
    window.show();
    QApplication::processEvents();

    // Cold: every run opens a connection of its own on the file just written, as the program does at its start;
    // the first run of all is the first query of the process.
    const GridQuery list = gridQuery(PageSql, Key);
    const Bench::Compared cold = Bench::alternated(
        Bench::Runs,
        [&] {
            Connection cnn;
            cnn.open(path);
            std::unique_ptr<ZirbFlexPager> pager(newPager(window, cnn));
            return Bench::millis([&] { pager->LoadData(list); });
        },
        [&] {
            Connection cnn;
            cnn.open(path);
            double ms = 0;
            rawKeys(cnn, ms);
            return ms;
        });

    // Warm: one connection that has read the keys before, as on every later load of the list.
    Connection cnn;
    if (!cnn.open(path))
        return 1;
    double rawMs = 0;
    const std::vector<qint64> keys = rawKeys(cnn, rawMs);
    ZirbFlexPager* pager = newPager(window, cnn);
    const qint64 heapBefore = Bench::heapBytes();
    pager->LoadData(list);
    const Bench::Compared warm = Bench::alternated(
        Bench::Runs, [&] { return Bench::millis([&] { pager->LoadData(list); }); },
        [&] {
            double ms = 0;
            rawKeys(cnn, ms);
            return ms;
        });

    std::vector<double> turns;
    for (int i = 0; i < 100; ++i) // the user steps the page bar on
        turns.push_back(Bench::millis([&] { pager->scrollBar()->setValue(pager->scrollBar()->value() + 1); }));

    bool found = true;
    const double findMs = Bench::medianOf(Bench::Runs, [&] {
        pager->FindRecord(QString::number(keys.front())); // back to the first page
        double ms = Bench::millis([&] { found = pager->FindRecord(QString::number(keys.back())) && found; });
        return ms;
    });

    // Ctrl+End and Ctrl+Home as the user presses them on the grid: the last record of the whole list, on its last
    // page, and the first again.
    bool atTheEnds = true;
    std::vector<double> ends, homes;
    for (int i = 0; i < Bench::Runs; ++i) {
        ends.push_back(Bench::millis([&] { press(pager->grid(), Qt::Key_End); }));
        RecordSet* keySet = pager->keySet();
        atTheEnds = atTheEnds && pager->scrollBar()->value() == keySet->pageCount() &&
                    pager->grid()->textMatrix(pager->grid()->row() + 1, 0).trimmed().isEmpty();
        homes.push_back(Bench::millis([&] { press(pager->grid(), Qt::Key_Home); }));
        atTheEnds = atTheEnds && keySet->absolutePage() == 1 && pager->recordIndex() == QString::number(keys.front());
    }

    // Each click on the header sorts the whole list again, ascending and descending in turn.
    QHeaderView* header = pager->grid()->horizontalHeader();
    const double sortMs = Bench::medianOf(Bench::Runs, [&] {
        return Bench::millis([&] { click(header->viewport(), QPoint(header->sectionViewportPosition(2) + 4, 4)); });
    });
    const double heldMb = (Bench::heapBytes() - heapBefore) / (1024.0 * 1024.0);

    std::printf("rows=%d\n", pager->recordCount());
    std::printf("raw_rows=%d\n", int(keys.size()));
    Bench::print("first_page_cold_ms", cold.figure);
    Bench::print("raw_key_query_cold_ms", cold.floor);
    Bench::print("first_page_warm_ms", warm.figure);
    Bench::print("raw_key_query_warm_ms", warm.floor);
    Bench::print("page_turn_ms", Bench::median(turns), 2);
    Bench::print("find_last_ms", findMs);
    Bench::print("ctrl_end_ms", Bench::median(ends));
    Bench::print("ctrl_home_ms", Bench::median(homes));
    Bench::print("sort_ms", sortMs);
    Bench::print("heap_held_mb", heldMb);
    std::printf("page_size=%d\n", pager->pageSize());
    std::printf("find_last_found=%d\n", found ? 1 : 0);
    std::printf("ctrl_end_home_reached=%d\n", atTheEnds ? 1 : 0);
    std::printf("sorted_by=%s\n", qPrintable(pager->sortByClick().text()));
    std::printf("errors=%d\n", int(MessageBoxSeam::shown().size()));
    return 0;
}

QUORVEL_TEST_ENTRY(flexpagerBench)
