#pragma once

#include <QString>
#include <Qt>
#include <functional>
#include <initializer_list>

class QAbstractScrollArea;
class QDrag;
class QMimeData;
class QObject;
class QWidget;

// Every drag of the framework's list controls starts here, in one call of QDrag::exec, which returns when the
// drag has ended. A platform without a drag loop of its own (the offscreen one ends every drag at once) has a
// stand-in: a runner receives the drag and plays the drag events a platform would deliver to the lists.
namespace ListDrag {
using Runner = std::function<Qt::DropAction(QDrag& drag, Qt::DropActions allowed)>;

// Starts a drag from the source carrying the data (the drag takes it) and offering the actions; the action that
// ended it, Qt::IgnoreAction when nothing took the drop.
Qt::DropAction exec(QWidget* source, QMimeData* data, Qt::DropActions allowed);
// The stand-in for QDrag::exec; an empty runner gives the platform's drag back.
void setRunner(Runner runner);

// A control's slot that held the old list now holds the new one: the control's filter leaves the old list's
// viewport (unless another of its slots still holds that list) and watches the new one's.
void rewatch(QObject* filter, QAbstractScrollArea* old, QAbstractScrollArea* now,
             std::initializer_list<const QAbstractScrollArea*> held);

// A list accepts drops or refuses them; they arrive at its viewport, which follows it.
void setAcceptsDrops(QAbstractScrollArea* list, bool on);

// The drop effects of the list events as numbers: 1 copy, 2 move, 3 either.
int effectOf(Qt::DropActions actions);
Qt::DropActions actionsOf(int effect);
// The one action an effect stands for: move when it allows a move.
Qt::DropAction actionOf(int effect);
} // namespace ListDrag
