#include "platform/ui/FirstPaintWatch.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstPaintWatch::FirstPaintWatch(QWidget* widget, std::function<void()> done)
    : QObject(widget), m_done(std::move(done)) {
    widget->installEventFilter(this);
}

void FirstPaintWatch::after(QWidget* widget, std::function<void()> done) {
    new FirstPaintWatch(widget, std::move(done));
}

bool FirstPaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // Queued, so that the paint pass this event begins (the children, the frame) is done first.
        QTimer::singleShot(0, this, [this] {
            m_done();
            deleteLater();
        });
    }
    return false;
}
