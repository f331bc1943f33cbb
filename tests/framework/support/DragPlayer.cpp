/*
 * Replaces ListDrag's drag runner with play() for the player's lifetime. Each drag takes the
 * oldest script that script() queued and records the drag count, the formats and the offered
 * actions first. It then sends enter, move and drop events straight to the list viewports.
 */
#include "framework/support/DragPlayer.h"

#include "framework/ListDrag.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

DragPlayer::DragPlayer() {
    // The lambda captures `this`, so the destructor resets the runner to keep ListDrag from
    // calling a destroyed player.
    ListDrag::setRunner([this](QDrag& drag, Qt::DropActions allowed) { return play(drag, allowed); });
}

DragPlayer::~DragPlayer() {
    ListDrag::setRunner({});
}

void DragPlayer::script(QList<Step> path, Qt::KeyboardModifiers dropModifiers, std::function<void()> during) {
    m_scripts.append({std::move(path), dropModifiers, std::move(during)});
}

Qt::DropAction DragPlayer::play(QDrag& drag, Qt::DropActions offered) {
    // The counters are set before the empty check, so a drag with no script is still counted and
    // returns IgnoreAction.
    ++drags;
    formats = drag.mimeData()->formats();
    allowed = offered;
    if (m_scripts.isEmpty())
        return Qt::IgnoreAction;
    const Script script = m_scripts.takeFirst();
    if (script.during)
        script.during();
    QWidget* over = nullptr;
    bool taken = false; // the widget under the pointer took the drag at its last move
    QPoint point;
    for (const Step& step : script.path) {
        QWidget* viewport = step.list->viewport();
        point = step.point();
        QCursor::setPos(viewport->mapToGlobal(point));
        // A platform delivers drag events only to a widget that accepts drops.
        if (!viewport->acceptDrops()) {
            over = nullptr;
            taken = false;
            continue;
        }
        // A viewport newly under the pointer gets an enter event first. If it refuses, no move is
        // sent and `taken` stays false until a later step.
        if (viewport != over) {
            QDragEnterEvent enter(point, offered, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &enter);
            over = viewport;
            taken = enter.isAccepted();
            if (!taken)
                continue;
        }
        QDragMoveEvent move(point, offered, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        taken = move.isAccepted();
    }
    // No drop is sent when no viewport accepting drops was reached or the last one refused the
    // drag. The drop goes to the last point with the script's modifiers.
    if (!over || !taken)
        return Qt::IgnoreAction;
    QDropEvent drop(point, offered, drag.mimeData(), Qt::NoButton, script.modifiers);
    QCoreApplication::sendEvent(over, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}
