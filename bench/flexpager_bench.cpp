// The paged grid over a million addresses: how long the first page, a page turn, finding the last record and a
// header sort take, against the floor of reading the keys straight from SQLite, and what memory it holds.
#include "controls/ZirbFlexPager.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int AddressCount = 1000000;
const char* const KeyQuery = "SELECT tblAdres.AdresID FROM tblAdres ORDER BY Naam";

double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void makeAddresses(sqlite3* db) {
    const char* first[] = {"Jan",  "Anna", "Pieter", "Sanne", "Kees", "Fleur",   "Willem", "Lotte",
                           "Bram", "Eva",  "Joost",  "Femke", "Daan", "Hendrik", "Iris",   "Noor"};
    const char* last[] = {"de Vries", "Jansen", "van den Berg", "Bakker", "Visser",   "Smit",       "Meijer",
                          "de Boer",  "Mulder", "de Groot",     "Bos",    "Vos",      "Peters",     "Hendriks",
                          "van Dijk", "Dekker", "Brouwer",      "de Wit", "Dijkstra", "van Leeuwen"};
    const char* streets[] = {"Kerkstraat",    "Dorpsstraat", "Schoolstraat", "Molenweg",     "Stationsweg",
                             "Julianastraat", "Beatrixlaan", "Nieuwstraat",  "Kastanjelaan", "Prinsengracht"};
    const char* places[] = {"Amsterdam",  "Utrecht",  "Zwolle", "Groningen", "Haarlem",
                            "Leeuwarden", "Nijmegen", "Delft",  "Apeldoorn", "Enschede"};
    sqlite3_exec(db,
                 "CREATE TABLE tblAdres (AdresID INTEGER PRIMARY KEY, Naam nvarchar(50) COLLATE NOCASE, "
                 "Straat nvarchar(50) COLLATE NOCASE, Postcode nvarchar(7), Plaats nvarchar(50) COLLATE NOCASE, "
                 "Markering_PC nvarchar(5))",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tblAdres VALUES (?, ?, ?, ?, ?, ?)", -1, &insert, nullptr);
    QRandomGenerator random(11);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    char name[80], street[80], postcode[8];
    for (int i = 1; i <= AddressCount; ++i) {
        std::snprintf(name, sizeof name, "%s %s", first[random.bounded(16)], last[random.bounded(20)]);
        std::snprintf(street, sizeof street, "%s %d", streets[random.bounded(10)], 1 + random.bounded(200));
        std::snprintf(postcode, sizeof postcode, "%04d %c%c", 1000 + random.bounded(8999), 'A' + random.bounded(26),
                      'A' + random.bounded(26));
        sqlite3_bind_int64(insert, 1, 100000000 + i);
        sqlite3_bind_text(insert, 2, name, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, street, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, postcode, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, places[random.bounded(10)], -1, SQLITE_STATIC);
        if (i % 7 == 0)
            sqlite3_bind_text(insert, 6, "X", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(insert, 6);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT; CREATE INDEX idxNaam ON tblAdres (Naam)", nullptr, nullptr, nullptr);
}

// The floor: the same key query straight through SQLite, every key into a vector.
std::vector<qint64> rawKeys(sqlite3* db, double& ms) {
    QElapsedTimer t;
    t.start();
    std::vector<qint64> keys;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, KeyQuery, -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    ms = t.nsecsElapsed() / 1e6;
    return keys;
}

void click(QWidget* target, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(target, &release);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageBoxSeam::setAutomatic(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Adresboek.db3"));
    Connection cnn;
    if (!cnn.open(path, Connection::OpenMode::CreateIfMissing))
        return 1;
    makeAddresses(cnn.handle());

    double rawMs = 0;
    rawKeys(cnn.handle(), rawMs); // a first read brings the file into the page cache for both contenders
    const std::vector<qint64> keys = rawKeys(cnn.handle(), rawMs);

    QWidget window;
    window.resize(1000, 640);
    auto* pager = new ZirbFlexPager(&window);
    pager->setGeometry(0, 0, 1000, 640);
    pager->CNN = &cnn;
    window.show();
    QApplication::processEvents();

    const double rssBefore = residentMb();
    QElapsedTimer t;
    t.start();
    pager->LoadData(
        QStringLiteral("SELECT tblAdres.AdresID, Naam, Straat, Postcode, Plaats, Markering_PC FROM tblAdres "
                       "ORDER BY Naam"),
        QStringLiteral("tblAdres.AdresID"));
    const double firstPageMs = t.nsecsElapsed() / 1e6;

    std::vector<double> turns;
    for (int i = 0; i < 100; ++i) {
        t.restart();
        pager->VScroll1->setValue(pager->VScroll1->value() + 1); // the user steps the page bar on
        turns.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(turns.begin(), turns.end());

    t.restart();
    const bool found = pager->FindRecord(QString::number(keys.back()));
    const double findMs = t.nsecsElapsed() / 1e6;

    QHeaderView* header = pager->g_MSHFlexGrid->horizontalHeader();
    t.restart();
    click(header->viewport(), QPoint(header->sectionViewportPosition(2) + 4, 4));
    const double sortMs = t.nsecsElapsed() / 1e6;
    const double rssGrowth = residentMb() - rssBefore;

    std::printf("rows=%d\n", pager->RecordCount);
    std::printf("raw_key_query_ms=%.1f\n", rawMs);
    std::printf("first_page_ms=%.1f\n", firstPageMs);
    std::printf("page_turn_ms=%.2f\n", turns[turns.size() / 2]);
    std::printf("find_last_ms=%.1f\n", findMs);
    std::printf("sort_ms=%.1f\n", sortMs);
    std::printf("rss_mb=%.1f\n", rssGrowth);
    std::printf("page_size=%d\n", pager->pageSize());
    std::printf("find_last_found=%d\n", found ? 1 : 0);
    std::printf("sorted_by=%s\n", qPrintable(pager->m_OrderByClick));
    return 0;
}
