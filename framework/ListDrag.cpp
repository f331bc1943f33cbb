/*
 * Runs each list drag through one call that a settable runner can replace, and converts between Qt
 * drop actions and numeric effects in which bit 1 means copy and bit 2 means move. The runner
 * lives in a function-local static, shared by every caller.
 */
#include "framework/ListDrag.h"

#include <QAbstractScrollArea>
#include <QDrag>
#include <QMimeData>
#include <QWidget>
#include <algorithm>

namespace {
ListDrag::Runner& runner() {
    static ListDrag::Runner r;
    return r;
}
} // namespace

namespace ListDrag {

Qt::DropAction exec(QWidget* source, QMimeData* data, Qt::DropActions allowed) {
    // The platform's drag manager disposes of the drag it ran; one the runner played goes here.
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    // An empty runner lets the platform run the drag.
    if (!runner())
        return drag->exec(allowed);
    const Qt::DropAction action = runner()(*drag, allowed);
    drag->deleteLater();
    return action;
}

void setRunner(Runner r) {
    runner() = std::move(r);
}

void rewatch(QObject* filter, QAbstractScrollArea* old, QAbstractScrollArea* now,
             std::initializer_list<const QAbstractScrollArea*> held) {
    // When another slot still holds the old list, the filter stays on that list's viewport.
    if (old && std::find(held.begin(), held.end(), old) == held.end())
        old->viewport()->removeEventFilter(filter);
    if (now)
        now->viewport()->installEventFilter(filter);
}

void setAcceptsDrops(QAbstractScrollArea* list, bool on) {
    if (!list)
        return;
    list->setAcceptDrops(on);
    list->viewport()->setAcceptDrops(on);
}

int effectOf(Qt::DropActions actions) {
    return (actions.testFlag(Qt::CopyAction) ? 1 : 0) | (actions.testFlag(Qt::MoveAction) ? 2 : 0);
}

Qt::DropActions actionsOf(int effect) {
    Qt::DropActions actions;
    if (effect & 1)
        actions |= Qt::CopyAction;
    if (effect & 2)
        actions |= Qt::MoveAction;
    return actions;
}

Qt::DropAction actionOf(int effect) {
    // Effect 3 gives MoveAction, 1 gives CopyAction and 0 gives IgnoreAction.
    return effect & 2 ? Qt::MoveAction : effect & 1 ? Qt::CopyAction : Qt::IgnoreAction;
}

} // namespace ListDrag
