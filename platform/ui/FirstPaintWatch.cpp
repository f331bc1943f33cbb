/*
 * Runs a callback once, on the event loop pass after a widget's first paint event. The watch is
 * the widget's child, so it goes if the widget goes first, and it deletes itself once the callback
 * has run. waitFor builds on after with a local event loop that the callback or a timeout quits.
 */
#include "platform/ui/FirstPaintWatch.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

FirstPaintWatch::FirstPaintWatch(QWidget* widget, std::function<void()> done)
    : QObject(widget), m_done(std::move(done)) {
    widget->installEventFilter(this);
}

void FirstPaintWatch::after(QWidget* widget, std::function<void()> done) {
    new FirstPaintWatch(widget, std::move(done));
}

bool FirstPaintWatch::waitFor(QWidget* widget, int maxMs) {
    QEventLoop loop;
    // If the paint comes after the timeout, the callback still runs but finds the loop gone.
    // painted is shared, so the callback may outlive this call.
    const QPointer<QEventLoop> waiting(&loop);
    auto painted = std::make_shared<bool>(false);
    after(widget, [painted, waiting] {
        *painted = true;
        if (waiting)
            waiting->quit();
    });
    QTimer::singleShot(maxMs, &loop, &QEventLoop::quit);
    loop.exec();
    return *painted;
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

#include "moc_FirstPaintWatch.cpp"
