#include "office/MergeProgress.h"

#include <QProgressBar>
#include <QTimer>
#include <cmath>

namespace MergeProgress {

std::optional<float> afterRow(qint64 k, qint64 n) {
    if (n <= 1)
        return std::nullopt;
    return float(double(k) / double(n - 1) * 95.0);
}

float afterLetter(qint64 i, qint64 n) {
    return n <= 0 ? 100.0f : float(95.0 + double(i + 1) / double(n) * 5.0);
}

} // namespace MergeProgress

ProgressForwarder::ProgressForwarder(QProgressBar* bar) : m_bar(bar), m_hasBar(bar != nullptr) {
    if (!m_hasBar)
        return;
    // Often enough that the bar moves smoothly, seldom enough to cost nothing beside the job.
    constexpr int kPollMs = 15;
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &ProgressForwarder::showSent);
    poll->start(kPollMs);
}

void ProgressForwarder::report(std::optional<float> value, bool always) {
    if (!m_hasBar)
        return;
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
        sent.swap(m_sent);
    }
    // Each in turn, as the job sent them.
    for (const std::optional<float>& value : sent) {
        if (!m_bar)
            return;
        if (value) {
            // A bar shown busy until the first figure came shows the figures from then on.
            if (m_bar->maximum() == 0)
                m_bar->setRange(0, 100);
            m_bar->setValue(int(std::lround(*value)));
        }
        m_bar->setVisible(true);
    }
}
