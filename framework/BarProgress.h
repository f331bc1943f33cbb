#pragma once

#include "framework/JobProgress.h"

#include <QPointer>

class QProgressBar;

// A job's progress on a progress bar of a window. The bar may go with its window while the job runs: from then on
// the job's progress shows nowhere.
class BarProgress final : public JobProgress {
public:
    explicit BarProgress(QProgressBar* bar);

    void showPercent(int percent) override;
    void showBar() override;
    void hideBar() override;
    void clearBar() override;

private:
    QPointer<QProgressBar> m_bar;
};
