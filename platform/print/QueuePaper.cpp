#include "platform/print/QueuePaper.h"

#include "platform/print/CupsQueue.h"

#include <QPageSize>
#include <QPrinter>

namespace QueuePaper {

QPageLayout of(const QString& queue, QString* media) {
    CupsQueue::Media paper;
    QString reason;
    if (CupsQueue::defaultMedia(queue, paper, reason) && !paper.size.isEmpty()) {
        if (media)
            *media = paper.name;
        return QPageLayout(QPageSize(paper.size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                           QPageLayout::Portrait, paper.margins, QPageLayout::Millimeter);
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    if (media)
        *media = printer.pageLayout().pageSize().key();
    return printer.pageLayout();
}

} // namespace QueuePaper
