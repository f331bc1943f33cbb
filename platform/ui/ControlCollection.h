#pragma once

#include <QList>
#include <QString>

class QWidget;

// A window's control collection as the program's rules walk it: every control, depth-first in pre-order
// (a container before the controls it holds), in the order of creation (Qt's child order; raise() and lower()
// move a widget within it).
//
// The walk goes into containers (frames, picture boxes, tab pages, a main window's central area, which is
// itself no control) but never into a library control, nor into a Qt widget's own parts (a view's viewport
// and scroll bars, a combo box's edit, a spin box's editor), nor into other windows. Widgets a library control
// moved onto the window (a drop-down's list) stay its own parts: it marks them with markAsPartOf.
QList<QWidget*> controlsInOrder(QWidget* window);

void markAsPartOf(QWidget* part, QWidget* control);

// The element number of a control in its control array (the elements share their object name); -1 when the
// control is in no array.
int controlIndex(const QWidget* control);

// The window's control of that name: with index -1 one that is in no array, else element `index`.
QWidget* findControl(QWidget* window, const QString& name, int index = -1);

// The window's active control: the control that holds the window's keyboard focus, a library control as a whole
// when the focus is in one of its parts. Null when nothing in the window has the focus.
QWidget* activeControl(QWidget* window);
// The control a widget of a window belongs to, as activeControl finds it for the focus; null for the window itself.
QWidget* controlOf(QWidget* widget);
