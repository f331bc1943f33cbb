#pragma once

#include <QTest>
#include <QWidget>

// Shows a window and waits until it is the active one, so that keys, focus and shortcuts reach it.
inline bool showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}
