/*
 * Finds the loaded main window through Forms; loadedWindow cross-casts it to QWidget, null when
 * none.
 */
#include "framework/MainListWindow.h"

#include "framework/Forms.h"

#include <QWidget>

MainListWindow* MainListWindow::loaded() {
    return Forms::loadedAs<MainListWindow>();
}

QWidget* MainListWindow::loadedWindow() {
    return dynamic_cast<QWidget*>(loaded());
}
