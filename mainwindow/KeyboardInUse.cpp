#include "mainwindow/KeyboardInUse.h"

#include "platform/ui/DialogSeam.h"
#include "platform/vb/Clock.h"

#include <QApplication>
#include <QEvent>

KeyboardInUse::KeyboardInUse(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

KeyboardInUse::~KeyboardInUse() {
    qApp->removeEventFilter(this);
}

bool KeyboardInUse::now() const {
    if (PlatformDialogOpen() || QApplication::activeModalWidget())
        return true;
    // Read from the program's clock, so that the moment a key went down and the poll's moment are alike.
    return m_lastKey.isValid() && m_lastKey.secsTo(Clock::now()) < kTypingPauseSeconds;
}

bool KeyboardInUse::eventFilter(QObject* watched, QEvent* event) {
    // The receiver is asked first: an event to another object may be a queued signal that a worker thread made.
    if (watched->isWidgetType() && event->type() == QEvent::KeyPress)
        m_lastKey = Clock::now();
    return false;
}

#include "moc_KeyboardInUse.cpp"
