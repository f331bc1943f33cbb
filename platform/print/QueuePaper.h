#pragma once

#include <QPageLayout>
#include <QString>

// The paper a printer queue holds: the one the user chose for it, else the queue's own default, with the queue's
// printable area as margins, as the printing system tells them. Pages for a queue are laid out on it, so that the
// queue prints them as drawn instead of fitting them onto other paper.
namespace QueuePaper {
// The page; `media` receives the queue's name of the paper, for the job. A queue that tells nothing, such as a raw
// one, gets Qt's page for it.
QPageLayout of(const QString& queue, QString* media = nullptr);
} // namespace QueuePaper
