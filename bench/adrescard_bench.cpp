// The address card over 100,000 Dutch addresses in a temporary address book, with the real main window:
// - card_fill_ms: ID set and LoadAdres called until the card has handled RecordsLoaded (header lines, tabs, the
//   selection list and the company switch), over 100 different addresses;
// - card_open_ms: a card loaded, shown and bound until it has handled RecordsLoaded, for fresh cards (reported);
// - floor_select_ms: the card's SELECT of one address by its key read straight through sqlite3, taking turns with
//   the fills.
#include "bench/BenchMeasure.h"
#include "core/Forms.h"
#include "core/clsConnection.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbTimer.h"
#include "records/frmAdres.h"

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr int kAddresses = 100000;
constexpr int kSamples = 100;
constexpr int kOpens = 7;
constexpr qint64 kFirstKey = 100000001;

// Milliseconds from `start` until the card has handled its next RecordsLoaded; -1 when it never came.
double untilLoaded(frmAdres* card, const std::function<void()>& start) {
    QEventLoop loop;
    QElapsedTimer clock;
    double ms = -1;
    // Connected after the card's own handler, so it runs once the card is done.
    const QMetaObject::Connection done = QObject::connect(card->oNav.get(), &clsNavigation::RecordsLoaded, &loop, [&] {
        ms = clock.nsecsElapsed() / 1e6;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    clock.start();
    start();
    if (ms < 0)
        loop.exec();
    QObject::disconnect(done);
    return ms;
}

// The card's row read straight through sqlite3: every column of the one address.
double floorSelect(qint64 key) {
    sqlite3* db = g_clsConnection->Connection()->handle();
    return Bench::millis([&] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM tblAdres WHERE AdresID=? ORDER BY tblAdres.AdresID", -1, &statement,
                           nullptr);
        sqlite3_bind_int64(statement, 1, key);
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                sqlite3_column_value(statement, i);
        sqlite3_finalize(statement);
    });
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qputenv("QUORVEL_BIN_DIR", Bench::binDir().toUtf8());
    MainWindowFixture fixture;
    addDutchAddresses(fixture.db(), kAddresses);
    mdiMain* main = fixture.open();
    main->resize(1366, 768);
    if (!QTest::qWaitFor([main] { return !main->tTimerMouse->isActive(); }))
        return 1;

    std::vector<double> opens;
    for (int i = 0; i < kOpens; ++i) {
        const qint64 key = kFirstKey + 7919 * (i + 1);
        frmAdres* card = nullptr;
        QElapsedTimer clock;
        clock.start();
        card = qobject_cast<frmAdres*>(Forms::load(QStringLiteral("frmAdres")));
        Forms::show(card, Forms::Modality::Modeless, main);
        const double bound = untilLoaded(card, [&] {
            card->ID = double(key);
            card->LoadAdres();
        });
        if (bound < 0)
            return 1;
        opens.push_back(clock.nsecsElapsed() / 1e6);
        Forms::unload(card);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    auto* card = qobject_cast<frmAdres*>(Forms::load(QStringLiteral("frmAdres")));
    Forms::show(card, Forms::Modality::Modeless, main);
    if (untilLoaded(card, [] {}) < 0)
        return 1;
    int filled = 0;
    int sample = 0;
    const Bench::Compared fill = Bench::alternated(
        kSamples,
        [&] {
            const qint64 key = kFirstKey + (qint64(sample++) * 997) % kAddresses;
            const double ms = untilLoaded(card, [&] {
                card->ID = double(key);
                card->LoadAdres();
            });
            filled += card->oNav->g_dCurrentIndex == double(key);
            return ms;
        },
        [&] { return floorSelect(kFirstKey + (qint64(sample) * 997) % kAddresses); });

    std::printf("rows=%d\n", kAddresses);
    std::printf("cards_filled=%d\n", filled);
    Bench::print("card_fill_ms", fill.figure, 2);
    Bench::print("floor_select_ms", fill.floor, 3);
    Bench::print("card_open_ms", Bench::median(opens), 2);
    std::printf("errors=%d\n", int(MessageBoxSeam::shown().size()));
    return filled == kSamples && MessageBoxSeam::shown().isEmpty() ? 0 : 1;
}
