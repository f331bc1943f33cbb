/*
 * Maps merge rows onto 0–95 percent and letters onto 95–100, then carries the values from the
 * worker to the bar. report() queues them under the mutex, and a 15 ms timer on the interface
 * thread drains the queue in order.
 */
#include "office/MergeProgress.h"

#include "framework/JobProgress.h"

#include <QTimer>
#include <cmath>

namespace MergeProgress {

// With n at 1 or below there is no value. For k=2 of n=5 the value is 2/4×95 = 47.5.
std::optional<float> afterRow(qint64 k, qint64 n) {
    if (n <= 1)
        return std::nullopt;
    return float(double(k) / double(n - 1) * 95.0);
}

float afterLetter(qint64 i, qint64 n) {
    // For i=0 of n=4 the value is 95 + 1/4×5 = 96.25; n at 0 or below gives 100.
    return n <= 0 ? 100.0f : float(95.0 + double(i + 1) / double(n) * 5.0);
}

} // namespace MergeProgress

ProgressForwarder::ProgressForwarder(JobProgress* progress) : m_progress(progress) {
    if (!m_progress)
        return;
    // Often enough that the bar moves smoothly, seldom enough to cost nothing beside the job.
    constexpr int kPollMs = 15;
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &ProgressForwarder::showSent);
    poll->start(kPollMs);
}

void ProgressForwarder::report(std::optional<float> value, bool always) {
    if (!m_progress)
        return;
    // -1 stands for "visible only" and differs from every percent and from kNothingSent (-2), so
    // the first report is always queued.
    const int shown = value ? int(std::lround(*value)) : -1;
    if (!always && shown == m_lastSent)
        return;
    m_lastSent = shown;
    const std::lock_guard<std::mutex> lock(m_handOver);
    m_sent.push_back(value);
}

void ProgressForwarder::showSent() {
    std::deque<std::optional<float>> sent;
    {
        const std::lock_guard<std::mutex> lock(m_handOver);
        // The queue is swapped out under the lock and shown after the lock is released, so the
        // bar's work never holds up the worker.
        sent.swap(m_sent);
    }
    // Each in turn, as the job sent them.
    for (const std::optional<float>& value : sent) {
        if (value)
            m_progress->showPercent(int(std::lround(*value)));
        else
            m_progress->showBar();
    }
}
