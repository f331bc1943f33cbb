// One type-ahead step of the drop-down list over a table of 100,000 rows: from the timer's tick that acts to the
// list filled with the rows that contain the typed text.
#include "controls/ZirbDrop.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <vector>

// Named for this benchmark: the benchmarks are compiled together.
namespace dropdown_bench {

constexpr int kSteps = 25;

// Starts the clock at each tick of the type-ahead timer; the last tick before the timer stops is the one that acts.
class TickClock : public QObject {
public:
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer)
            clock.start();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace dropdown_bench

static int dropdownBench(int argc, char** argv) {
    using namespace dropdown_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageBoxSeam::setAutomatic(true);
    QTemporaryDir dir;
    Connection cnn;
    if (!cnn.open(dir.filePath(QStringLiteral("Adresboek.db3")), Connection::OpenMode::CreateIfMissing))
        return 1;
    const char* fill = "CREATE TABLE tblAdres (AdresID INTEGER PRIMARY KEY, Naam nvarchar(50) COLLATE NOCASE, "
                       "Plaats nvarchar(50) COLLATE NOCASE);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                       "INSERT INTO tblAdres SELECT i, printf('Relatie %06d', (i * 7919) % 1000003), "
                       "printf('Plaats %d', i % 500) FROM n;";
    if (!cnn.executeNative(QString::fromUtf8(fill)))
        return 1;

    QWidget host;
    host.resize(600, 400);
    auto* drop = new ZirbDrop(&host);
    drop->setGeometry(20, 20, 200, 22);
    drop->setCnn(&cnn);
    drop->setFirstColumnIndex(true);
    drop->setSqlSearch(QStringLiteral("SELECT AdresID, Naam, Plaats FROM tblAdres"));
    host.show();
    drop->txtInput()->setFocus();
    // The first opening loads and counts the whole table once.
    drop->setText(QStringLiteral("Relatie 00"));
    drop->cmdDropdown()->click();

    TickClock ticks;
    drop->TimerChange()->installEventFilter(&ticks);
    std::vector<double> steps;
    std::vector<int> rows;
    for (int i = 0; i < kSteps; ++i) {
        // Typed texts of four digits, each found in a few hundred of the names.
        const QString typed = QString::number(1000 + (i * 379) % 9000);
        drop->txtInput()->selectAll();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + typed.at(0).digitValue(), Qt::NoModifier, typed.left(1));
        QApplication::sendEvent(drop->txtInput(), &press); // a key arms the type-ahead
        drop->txtInput()->setText(typed);
        while (drop->TimerChange()->isActive())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        steps.push_back(double(ticks.clock.nsecsElapsed()) / 1e6);
        rows.push_back(drop->MSHFlexGrid1()->rows() - 2);
    }
    std::sort(steps.begin(), steps.end());
    std::sort(rows.begin(), rows.end());
    std::printf("rows=%lld\n",
                static_cast<long long>(cnn.scalar(QStringLiteral("SELECT count(*) FROM tblAdres")).toLong()));
    std::printf("typeahead_rows_median=%d\n", rows[rows.size() / 2]);
    std::printf("typeahead_ms=%.1f\n", steps[steps.size() / 2]);
    std::printf("typeahead_max_ms=%.1f\n", steps.back());
    std::printf("errors=%d\n", int(MessageBoxSeam::shown().size()));
    return 0;
}

QUORVEL_TEST_ENTRY(dropdownBench)
