#include "framework/MainListWindow.h"

#include "framework/Forms.h"
#include "platform/ui/VbTimer.h"

#include <QWidget>

MainListWindow* MainListWindow::loaded() {
    return Forms::loadedAs<MainListWindow>();
}

QWidget* MainListWindow::loadedWindow() {
    return dynamic_cast<QWidget*>(loaded());
}

void MainListWindow::stopRowFollower() {
    if (VbTimer* follower = timer(Timer::RowChange))
        follower->setEnabled(false);
}
