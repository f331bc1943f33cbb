#pragma once

#include <QPointer>
#include <QWidget>

// Stops a window from redrawing while the guard lives, so that a pass over many controls paints once at the
// end; redrawing comes back on however the pass ends.
class RedrawLock {
public:
    explicit RedrawLock(QWidget* window) : m_window(window) {
        if (m_window && m_window->updatesEnabled())
            m_window->setUpdatesEnabled(false);
        else
            m_window = nullptr; // someone else holds it off; leave it to them
    }
    ~RedrawLock() {
        if (m_window)
            m_window->setUpdatesEnabled(true);
    }
    RedrawLock(const RedrawLock&) = delete;
    RedrawLock& operator=(const RedrawLock&) = delete;

private:
    QPointer<QWidget> m_window;
};
