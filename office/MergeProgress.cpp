#include "office/MergeProgress.h"

#include <QProgressBar>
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
    connect(this, &ProgressForwarder::reported, this, &ProgressForwarder::applyNext, Qt::QueuedConnection);
}

void ProgressForwarder::report(std::optional<float> value, bool always) {
    if (!m_hasBar)
        return;
    const int shown = value ? int(std::lround(*value)) : -1;
    if (!always && shown == m_lastSent)
        return;
    m_lastSent = shown;
    {
        const std::lock_guard<std::mutex> lock(m_handOver);
        m_sent.push_back(value);
    }
    emit reported();
}

void ProgressForwarder::applyNext() {
    std::optional<float> value;
    {
        const std::lock_guard<std::mutex> lock(m_handOver);
        if (m_sent.empty())
            return;
        value = m_sent.front();
        m_sent.pop_front();
    }
    if (!m_bar)
        return;
    if (value)
        m_bar->setValue(int(std::lround(*value)));
    m_bar->setVisible(true);
}

#include "moc_MergeProgress.cpp"
