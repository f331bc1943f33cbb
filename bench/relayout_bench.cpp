// A window of 100 controls of mixed kinds set up by the framework with resizing and its gradient on, shown on the
// offscreen platform: the time from a resize of the window to the framework's Resized, over 200 resizes between
// 800 x 600 and 960 x 720 pixels, the median of each run's median. The floor is the same resize of the same window
// without the framework, timed to its resize event.
#include "BenchAddressBook.h"
#include "BenchApp.h"
#include "BenchFolders.h"
#include "BenchMeasure.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "framework/clsForm.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <vector>

// Named for this benchmark: the benchmarks are compiled together.
namespace relayout_bench {
constexpr int kControls = 100;
constexpr int kResizes = 200;

// 100 controls in rows of five, of the kinds the program's windows hold, on a window of the address card's size.
void fill(QWidget* window) {
    const std::vector<std::function<QWidget*(QWidget*)>> kinds = {
        [](QWidget* p) { return new QLabel(QStringLiteral("Plaats"), p); },
        [](QWidget* p) {
            auto* box = new QLineEdit(QStringLiteral("Zwolle"), p);
            box->setProperty("Tag", QStringLiteral("|Plaats|*Verplicht*"));
            return box;
        },
        [](QWidget* p) { return new ZirbText(p); },
        [](QWidget* p) { return new QLabel(QStringLiteral("Telefoon"), p); },
        [](QWidget* p) {
            auto* drop = new ZirbDrop(p);
            drop->setProperty("Tag", QStringLiteral("|Aanhef|#SELECT Aanhef FROM tblAanhef#"));
            return drop;
        },
        [](QWidget* p) {
            auto* b = new ZirbButton(p);
            b->setCaption(QStringLiteral("Opslaan"));
            return b;
        },
        [](QWidget* p) { return new QCheckBox(QStringLiteral("Actief"), p); },
        [](QWidget* p) {
            auto* box = new QLineEdit(p);
            box->setProperty("Tag", QStringLiteral("*Locked*"));
            return box;
        },
        [](QWidget* p) { return new QPlainTextEdit(QStringLiteral("Opmerking"), p); },
        [](QWidget* p) { return new QComboBox(p); },
        [](QWidget* p) { return new QTreeWidget(p); },
        [](QWidget* p) { return new FlexGrid(p); },
        [](QWidget* p) { return new QGroupBox(QStringLiteral("Kader"), p); },
    };
    for (int i = 0; i < kControls; ++i) {
        QWidget* control = kinds[size_t(i) % kinds.size()](window);
        control->setObjectName(QStringLiteral("ctl%1").arg(i));
        control->setGeometry(10 + (i % 5) * 156, 10 + (i / 5) * 28, 150, 24);
    }
}

// The median time of the resizes from the call until `done` runs (microseconds), alternating between two sizes.
double timeResizes(QWidget& window, std::function<void()>& done) {
    QElapsedTimer clock;
    double last = 0;
    done = [&] { last = double(clock.nsecsElapsed()) / 1000.0; };
    std::vector<double> samples;
    const QSize small(800, 600);
    const QSize large(960, 720);
    for (int i = 0; i < kResizes; ++i) {
        last = -1;
        clock.start();
        window.resize(i % 2 ? large : small);
        if (last >= 0)
            samples.push_back(last);
        QCoreApplication::processEvents();
    }
    done = nullptr;
    return Bench::median(samples);
}

// Calls `done` at each resize event of the window.
class ResizeWatch : public QObject {
public:
    std::function<void()> done;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize && done)
            done();
        return false;
    }
};
} // namespace relayout_bench

static int relayoutBench(int argc, char** argv) {
    using namespace relayout_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageBoxSeam::setAutomatic(true);
    QTemporaryDir dir;
    Bench::useFolders(dir);
    const QString book = dir.filePath(QStringLiteral("Adresboek.db3"));
    {
        Connection schema;
        if (!schema.open(book, Connection::OpenMode::CreateIfMissing) ||
            !schema.execute(QStringLiteral("CREATE TABLE tblSystem(Item nvarchar(50) PRIMARY KEY, Waarde NTEXT)")))
            return 1;
    }
    if (!Bench::openAddressBook(book))
        return 1;
    Bench::useConfig();
    g_clsConfig->lBackColor = 0xDCD5CE;
    g_clsConfig->lBackColor2 = 0xF9F6F1;

    // The floor: the same window without the framework.
    QWidget bare;
    fill(&bare);
    bare.resize(960, 720);
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return 1;
    ResizeWatch watch;
    bare.installEventFilter(&watch);

    QWidget window;
    window.setObjectName(QStringLiteral("frmBench"));
    fill(&window);
    window.resize(960, 720);
    clsForm form;
    form.SetForm(&window, false, true, true, false);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::function<void()> resized;
    QObject::connect(&form, &clsForm::Resized, &form, [&] {
        if (resized)
            resized();
    });

    const Bench::Compared times = Bench::alternated(
        Bench::Runs, [&] { return timeResizes(window, resized); }, [&] { return timeResizes(bare, watch.done); });
    std::printf("controls=%d\nresizes_per_run=%d\nruns=%d\n", kControls, kResizes, Bench::Runs);
    Bench::print("relayout_100_controls_us", times.figure, 0);
    Bench::print("floor_resize_event_us", times.floor, 0);
    std::printf("target_relayout_us=2000\n");
    delete g_clsConfig;
    g_clsConfig = nullptr;
    delete g_clsConnection;
    g_clsConnection = nullptr;
    return 0;
}

QUORVEL_TEST_ENTRY(relayoutBench)
