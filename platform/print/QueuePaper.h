#pragma once

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <optional>

// The paper a printer queue holds: the one the user chose for it, else the queue's own default, with the queue's
// printable area as margins, as the printing system tells them. Pages for a queue are laid out on it, so that the
// queue prints them as drawn instead of fitting them onto other paper.
namespace QueuePaper {
// The page; `media` receives the queue's name of the paper, for the job. A queue that tells nothing, such as a raw
// one, gets Qt's page for it.
QPageLayout of(const QString& queue, QString* media = nullptr);

// The page for a sheet of that size (millimetres across and down, as a label sheet or an envelope measures) on the
// queue: its own paper when the sheet fits on that and the queue offers no smaller paper holding it, else the
// smallest paper the queue offers that holds the sheet, turned a quarter only where the sheet fits no other way. So
// an A4 sheet asks for A4 on a queue that holds Letter, and an envelope for its envelope where the queue offers
// one. Null, with the reason in the user's language, when no paper of the queue holds the sheet, and when the queue
// tells nothing of its papers: a sheet is never sent to paper it may not fit.
std::optional<QPageLayout> forSheet(const QString& queue, const QSizeF& sheet, QString* media, QString& reason);

// Why a page of that width (millimetres) fits no paper of the queue upright where it prints, as the user reads it,
// the page named by `what` ("De stamkaart"): a label printer's labels for a page of an office printer.
// Empty when a paper of the queue holds it, and when the queue tells nothing of its papers.
QString tooNarrow(const QString& queue, double width, const QString& what);
} // namespace QueuePaper
