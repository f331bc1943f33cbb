/*
 * Watches one window's events and passes each to the listeners of EventReceived, which can stop
 * the event by clearing its flag. A property on the window names its current watcher, so Subclass
 * can take the window from a previous one. UnSubclass, also run by the destructor, removes the
 * filter and clears the property only while it still names this watcher.
 */
#include "framework/clsSubclasser.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {
// The window's current watcher, so that a new one can take the window over.
const char* const kWatcher = "clsSubclasser";

clsSubclasser* watcherOf(const QWidget* window) {
    return qobject_cast<clsSubclasser*>(window->property(kWatcher).value<QObject*>());
}
} // namespace

clsSubclasser::clsSubclasser(QObject* parent) : QObject(parent) {}

clsSubclasser::~clsSubclasser() {
    UnSubclass();
}

void clsSubclasser::Subclass(QWidget* hwnd) {
    // Taking a new window first releases the old one.
    if (m_hwnd)
        UnSubclass();
    if (!hwnd)
        return;
    if (clsSubclasser* other = watcherOf(hwnd))
        other->UnSubclass();
    m_hwnd = hwnd;
    hwnd->installEventFilter(this);
    hwnd->setProperty(kWatcher, QVariant::fromValue(static_cast<QObject*>(this)));
    m_destroyed = connect(hwnd, &QObject::destroyed, this, &clsSubclasser::windowDestroyed);
}

void clsSubclasser::UnSubclass() {
    if (!m_hwnd)
        return;
    disconnect(m_destroyed);
    m_hwnd->removeEventFilter(this);
    if (watcherOf(m_hwnd) == this)
        m_hwnd->setProperty(kWatcher, QVariant());
    m_hwnd = nullptr;
}

void clsSubclasser::windowDestroyed() {
    // The window is past the point where it takes calls.
    disconnect(m_destroyed);
    m_hwnd = nullptr;
}

bool clsSubclasser::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_hwnd)
        return false;
    bool process_event = true;
    emit EventReceived(event, process_event);
    // A true result stops the event before the window receives it.
    return !process_event;
}

#include "moc_clsSubclasser.cpp"
