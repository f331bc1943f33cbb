/*
 * Helpers that find the program's windows by name, through the Forms registry or among the
 * application's top-level widgets, and act on them. The helpers that need the main window or the
 * menu-bar window look it up again on each call. When it is missing they log to quorvel.windows
 * and either do nothing or return null.
 */
#include "core/WindowHelpers.h"

#include "core/ByName.h"
#include "core/Forms.h"

#include "platform/ui/DialogSeam.h"
#include "platform/ui/ImageList.h"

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
    // Only names the registry does not know reach this point; they must match a top-level widget's
    // object name exactly, case included.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->objectName() == name)
            return true;
    return false;
}

void SetTopMost(QWidget* window) {
    if (!window)
        return;
    // These are taken before the flag change, so the window goes back to the same place and is
    // shown again only if it was visible before.
    const bool visible = window->isVisible();
    const QRect geometry = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Changing the flags hides the window and may move it.
    window->setGeometry(geometry);
    if (visible)
        window->show();
}

void SetMainWindowEnabled(bool enabled) {
    QWidget* main = Forms::find(QStringLiteral("mdiMain"));
    if (!main) {
        qCInfo(lcWindowHelpers) << "No main window to" << (enabled ? "enable" : "disable");
        return;
    }
    main->setEnabled(enabled);
}

bool EnableMainTimer(const QString& timer) {
    QWidget* main = Forms::find(QStringLiteral("mdiMain"));
    QObject* found = main ? ByName::child(main, timer) : nullptr;
    return found && ByName::set(found, "Enabled", true);
}

void CentreOnOwner(QWidget* window, const QWidget* owner) {
    if (!window)
        return;
    // The area is the owner's top-level frame, or else the usable area of the window's screen;
    // with neither, the window stays where it is.
    QRect area;
    if (owner)
        area = owner->window()->frameGeometry();
    else if (const QScreen* screen = window->screen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    const QRect frame = window->frameGeometry();
    // With an area centred at (500,400) and a 200×100 frame, the window moves to (400,350).
    window->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

const ImageList* MenuImageList() {
    QWidget* toolbar = Forms::find(QStringLiteral("frmToolbar"));
    if (!toolbar) {
        qCInfo(lcWindowHelpers) << "No menu-bar window to take the pictures from";
        return nullptr;
    }
    return qobject_cast<const ImageList*>(ByName::child(toolbar, QStringLiteral("ilsIcons")));
}
