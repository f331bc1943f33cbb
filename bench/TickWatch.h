#pragma once

// How long the window thread goes without running its events: the longest pause between the ticks of a 10 ms timer
// on this thread while the watch is on.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace Bench {

class TickWatch {
public:
    explicit TickWatch(QObject* owner) : m_timer(owner) {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, owner, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start() {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    // Lets the events run until the stretch since start() is over, then gives the longest pause in milliseconds.
    double stopAfter(int stretchMs) {
        QEventLoop loop;
        QTimer::singleShot(std::max(0, stretchMs - int(m_clock.elapsed())), &loop, &QEventLoop::quit);
        loop.exec();
        return stop();
    }
    double stop() {
        m_timer.stop();
        m_longest = std::max(m_longest, m_clock.nsecsElapsed() - m_last);
        return m_longest / 1e6;
    }
    qint64 elapsedMs() const { return m_clock.elapsed(); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

} // namespace Bench
