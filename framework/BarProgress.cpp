/*
 * Shows a job's percent on a QProgressBar held through a QPointer, so every call does nothing once
 * the bar is gone.
 */
#include "framework/BarProgress.h"

#include <QProgressBar>

BarProgress::BarProgress(QProgressBar* bar) : m_bar(bar) {}

void BarProgress::showPercent(int percent) {
    if (!m_bar)
        return;
    // A bar whose maximum is 0 gets the range 0 to 100, so the percent can show.
    if (m_bar->maximum() == 0)
        m_bar->setRange(0, 100);
    m_bar->setValue(percent);
    m_bar->setVisible(true);
}

void BarProgress::showBar() {
    if (m_bar)
        m_bar->setVisible(true);
}

void BarProgress::hideBar() {
    if (m_bar)
        m_bar->setVisible(false);
}

void BarProgress::clearBar() {
    if (!m_bar)
        return;
    m_bar->setVisible(false);
    m_bar->setValue(0);
}
