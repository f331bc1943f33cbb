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

ProgressForwarder::ProgressForwarder(QProgressBar* bar) : m_bar(bar), m_hasBar(bar != nullptr) {}

void ProgressForwarder::report(std::optional<float> value, bool always) {
    if (!m_hasBar)
        return;
    const int shown = value ? int(std::lround(*value)) : -1;
    if (!always && shown == m_lastSent)
        return;
    m_lastSent = shown;
    QMetaObject::invokeMethod(
        this, [this, value] { apply(value); }, Qt::QueuedConnection);
}

void ProgressForwarder::apply(std::optional<float> value) {
    if (!m_bar)
        return;
    if (value)
        m_bar->setValue(int(std::lround(*value)));
    m_bar->setVisible(true);
}

#include "moc_MergeProgress.cpp"
