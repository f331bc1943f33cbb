#include "platform/ui/CloseReason.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {
QHash<const QWidget*, UnloadMode>& announced() {
    static QHash<const QWidget*, UnloadMode> reasons;
    return reasons;
}
} // namespace

bool closeWindow(QWidget* window, UnloadMode reason) {
    if (!window)
        return true;
    // A close handler may close the window again (or another one) for its own reason; the outer one comes back.
    const bool hadOuter = announced().contains(window);
    const UnloadMode outer = announced().value(window);
    announced().insert(window, reason);
    QPointer<QWidget> guard(window);
    const bool closed = window->close();
    if (hadOuter)
        announced().insert(window, outer);
    else
        announced().remove(window);
    return closed || !guard;
}

UnloadMode unloadModeOf(const QWidget* window) {
    return announced().value(window, UnloadMode::ControlMenu);
}
