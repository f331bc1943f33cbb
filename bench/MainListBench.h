#pragma once

// What the benchmarks of the address list settle around: the main window over a book of Dutch addresses.
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/VbTimer.h"

#include <QString>
#include <QTest>

namespace Bench {

// The main window over that many addresses, at a laptop screen's size, once its first look for the mouse is over;
// null when that look never ends.
inline mdiMain* openMainList(MainWindowFixture& fixture, int addresses) {
    addDutchAddresses(fixture.db(), addresses);
    mdiMain* main = fixture.open();
    main->resize(1366, 768);
    if (!QTest::qWaitFor([main] { return !MainControls::tTimerMouse(main)->isActive(); }))
        return nullptr;
    return main;
}

// The grid's column under that caption; -1 when it has none.
inline int columnNamed(FlexGrid* grid, const QString& name) {
    for (int c = 0; c < grid->cols(); ++c)
        if (grid->textMatrix(0, c) == name)
            return c;
    return -1;
}

} // namespace Bench
