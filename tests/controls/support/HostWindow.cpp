/*
 * Shows the window, activates it and waits until Qt reports it active.
 */
#include "controls/support/HostWindow.h"

#include <QtTest>

bool showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}
