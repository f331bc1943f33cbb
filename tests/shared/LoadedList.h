#pragma once

#include "controls/ZirbFlexPager.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

// A paged grid reads its keys on a worker and its list comes in from the event loop: a test that looks at the list a
// command loaded waits for it. False when it did not come in (a grid that went counts as done).
inline bool listLoaded(ZirbFlexPager* pager, int timeoutMs = 60000) {
    const QPointer<ZirbFlexPager> grid(pager);
    return QTest::qWaitFor([grid] { return !grid || !grid->loading(); }, timeoutMs);
}

// The same for every paged grid of the program: a test that looks at the windows as the user finds them once what
// was asked for has come in. Runs no event when no list is being read.
inline bool listsLoaded(int timeoutMs = 60000) {
    return QTest::qWaitFor(
        [] {
            const QWidgetList widgets = QApplication::allWidgets();
            return std::none_of(widgets.cbegin(), widgets.cend(), [](QWidget* widget) {
                const auto* pager = qobject_cast<ZirbFlexPager*>(widget);
                return pager && pager->loading();
            });
        },
        timeoutMs);
}

// LoadData, and the wait for the list it loads; a failure of the test when it does not come in.
template <typename... Args> void loadList(ZirbFlexPager* pager, Args&&... args) {
    pager->LoadData(std::forward<Args>(args)...);
    if (!listLoaded(pager))
        QTest::qFail("the list did not come in", __FILE__, __LINE__);
}
