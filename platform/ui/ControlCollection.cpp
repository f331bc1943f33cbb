/*
 * Walks a window's controls in pre-order and maps any widget back to the control it belongs to.
 * contentsOf decides what a container holds: tab pages, splitter panes, a scroll area's widget, or
 * plain child widgets. It holds nothing for library controls and for Qt widgets with parts of
 * their own. collect recurses through contentsOf, skipping other windows and widgets marked as
 * parts. markAsPartOf sets the dynamic property that both collect and controlOf honour.
 * findControl rebuilds the full walk on each call, and activeControl builds on controlOf.
 */
#include "platform/ui/ControlCollection.h"

#include "platform/ui/ControlKind.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

namespace {
// A dynamic property holding the owning control as a QObject*. Its presence alone, even with a
// null owner, excludes the widget from the walk.
const char* const kPartOf = "partOfControl";

// Widgets whose child widgets are their own parts, never controls of the window.
bool hasOwnParts(const QWidget* w) {
    // QScrollArea is also a QAbstractScrollArea, but contentsOf handles it before this check, so
    // its widget is still walked.
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w) ||
           qobject_cast<const QStatusBar*>(w) || qobject_cast<const QProgressBar*>(w);
}

QList<QWidget*> directChildren(const QWidget* w) {
    QList<QWidget*> out;
    for (QObject* child : w->children())
        if (child->isWidgetType())
            out.append(static_cast<QWidget*>(child));
    return out;
}

// The controls a container holds directly; null entries stand for nothing.
QList<QWidget*> contentsOf(QWidget* container) {
    // Tab pages and splitter panes come from the containers' own lists, in index order. Their
    // direct children are internal widgets (a stack and bar, or handles), not the pages.
    if (auto* tabs = qobject_cast<QTabWidget*>(container)) {
        QList<QWidget*> pages;
        for (int i = 0; i < tabs->count(); ++i)
            pages.append(tabs->widget(i));
        return pages;
    }
    if (auto* splitter = qobject_cast<QSplitter*>(container)) {
        QList<QWidget*> panes;
        for (int i = 0; i < splitter->count(); ++i)
            panes.append(splitter->widget(i));
        return panes;
    }
    if (auto* area = qobject_cast<QScrollArea*>(container))
        return {area->widget()};
    if (isLibraryControl(container) || hasOwnParts(container))
        return {};
    return directChildren(container);
}

void collect(QWidget* container, QList<QWidget*>& out) {
    for (QWidget* child : contentsOf(container)) {
        // A top-level child, such as a dialog parented to a control, is skipped together with
        // everything it holds.
        if (!child || child->isWindow() || child->property(kPartOf).isValid())
            continue;
        out.append(child);
        collect(child, out);
    }
}
} // namespace

QList<QWidget*> controlsInOrder(QWidget* window) {
    QList<QWidget*> out;
    if (!window)
        return out;
    // A main window contributes the contents of its central widget but not the central widget
    // itself. Without a central widget it yields an empty list; its menu bar and tool bars are
    // never walked.
    auto* main = qobject_cast<QMainWindow*>(window);
    if (main && main->centralWidget())
        collect(main->centralWidget(), out);
    else if (!main)
        collect(window, out);
    return out;
}

void markAsPartOf(QWidget* part, QWidget* control) {
    if (part)
        part->setProperty(kPartOf, QVariant::fromValue(static_cast<QObject*>(control)));
}

int controlIndex(const QWidget* control) {
    if (!control)
        return -1;
    bool ok = false;
    // A missing or non-numeric Index gives -1, since toInt then reports failure.
    const int index = control->property("Index").toInt(&ok);
    return ok ? index : -1;
}

QWidget* findControl(QWidget* window, const QString& name, int index) {
    // Any index below -1 is treated as -1. For example, findControl(w, name, -5) looks for a
    // control that is in no array.
    for (QWidget* control : controlsInOrder(window))
        if (control->objectName() == name && controlIndex(control) == qMax(index, -1))
            return control;
    return nullptr;
}

QWidget* controlOf(QWidget* widget) {
    QWidget* window = widget ? widget->window() : nullptr;
    if (!widget || widget == window)
        return nullptr;
    // The outermost library control or Qt widget with parts of its own around the widget speaks for it, and a
    // part a library control moved onto the window for that control.
    QWidget* control = widget;
    // Climbs from the widget to just below the window, and the last match wins, so the outermost
    // owner is returned. For example, a line edit inside a spin box inside a library control gives
    // the spin box first, then the library control in its place.
    for (QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        // A marked part jumps straight to its owner, which may sit elsewhere in the window. The
        // climb then continues from the owner's parent.
        if (auto* owner = qobject_cast<QWidget*>(w->property(kPartOf).value<QObject*>())) {
            control = owner;
            w = owner;
        } else if (w != widget && (isLibraryControl(w) || (hasOwnParts(w) && !qobject_cast<QScrollArea*>(w)))) {
            control = w;
        }
    }
    return control;
}

QWidget* activeControl(QWidget* window) {
    if (!window)
        return nullptr;
    QWidget* focus = window->focusWidget();
    // Only a focus widget whose own top-level window is this window counts.
    if (!focus || focus->window() != window)
        return nullptr;
    return controlOf(focus);
}
