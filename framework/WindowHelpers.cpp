#include "framework/WindowHelpers.h"

#include "framework/Forms.h"

#include "framework/MainListWindow.h"
#include "framework/WindowHandovers.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QWidget>

Q_LOGGING_CATEGORY(lcWindowHelpers, "quorvel.windows")

QString BrowseForFolder(QWidget* owner, const QString& caption, QString& startFolder, bool includeFiles, bool) {
    // The root folder keeps its "/": without it there would be no start folder left.
    if (startFolder.size() > 1 && startFolder.endsWith(QLatin1Char('/')))
        startFolder.chop(1);
    return ShowFolderDialog(owner, caption, startFolder, includeFiles);
}

bool FormLoaded(const QString& name) {
    // The program's own windows are known by name to the registry, which forgets them as soon as they unload.
    if (Forms::isRegistered(name))
        return Forms::find(name) != nullptr;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->objectName() == name)
            return true;
    return false;
}

void SetTopMost(QWidget* window) {
    if (!window)
        return;
    const bool visible = window->isVisible();
    const QRect geometry = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Changing the flags hides the window and may move it.
    window->setGeometry(geometry);
    if (visible)
        window->show();
}

void SetMainWindowEnabled(bool enabled) {
    QWidget* main = MainListWindow::loadedWindow();
    if (!main) {
        qCInfo(lcWindowHelpers) << "No main window to" << (enabled ? "enable" : "disable");
        return;
    }
    main->setEnabled(enabled);
}

bool EnableMainTimer(MainListWindow::Timer which) {
    MainListWindow* main = MainListWindow::loaded();
    return main && main->runTimer(which);
}

void CentreOnOwner(QWidget* window, const QWidget* owner) {
    if (!window)
        return;
    QRect area;
    if (owner)
        area = owner->window()->frameGeometry();
    else if (const QScreen* screen = window->screen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    const QRect frame = window->frameGeometry();
    const QRect centred(area.center() - QPoint(frame.width() / 2, frame.height() / 2), frame.size());
    // A window wider or higher than its owner stays wholly on the owner's screen.
    const QRect screen = owner ? WindowPlacement::screenAreaOf(area) : area;
    window->move(WindowPlacement::inside(centred, screen).topLeft());
}

const ImageList* MenuImageList() {
    const MenuBarWindow* toolbar = Forms::loadedAs<MenuBarWindow>();
    if (!toolbar) {
        qCInfo(lcWindowHelpers) << "No menu-bar window to take the pictures from";
        return nullptr;
    }
    return toolbar->menuIcons();
}
