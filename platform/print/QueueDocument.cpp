/*
 * Prints what the print dialog set up by painting it into a temporary PDF that copies the
 * printer's resolution, page layout, full-page setting, colour mode and names. That file then goes
 * to the queue through CupsQueue with the dialog's copies, collation, sides and paper key. Each
 * step that fails returns false with a reason naming the queue, and a removed queue is refused
 * before anything is painted.
 */
#include "platform/print/QueueDocument.h"

#include "platform/print/CupsQueue.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryFile>

namespace {
QString sidesOf(QPrinter::DuplexMode duplex) {
    switch (duplex) {
    case QPrinter::DuplexNone:
        return QStringLiteral("one-sided");
    case QPrinter::DuplexLongSide:
        return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide:
        return QStringLiteral("two-sided-short-edge");
    // Automatic duplex, like any mode not listed, yields an empty sides value.
    case QPrinter::DuplexAuto:
        break;
    }
    return QString();
}
} // namespace

namespace QueueDocument {

bool print(const QPrinter& printer, const QString& what, const std::function<bool(QPrinter&)>& paint, QString& reason) {
    const QString queue = printer.printerName();
    // A queue removed while the print dialog showed it takes nothing, and no other queue takes it in its place.
    reason = CupsQueue::unavailable(queue);
    if (!reason.isEmpty())
        return false;
    // This file keeps its auto-removal, so it is deleted when print returns, on every path, after
    // submit has been called with its name.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/print-XXXXXX.pdf"));
    if (!file.open()) {
        reason = QStringLiteral("Voor de printer \"%1\" kon in %2 geen document worden gemaakt: %3")
                     .arg(queue, QDir::toNativeSeparators(QDir::tempPath()), file.errorString());
        return false;
    }
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(file.fileName());
    // The high-resolution default is overridden so the PDF matches the dialog's resolution.
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    pdf.setFullPage(printer.fullPage());
    pdf.setColorMode(printer.colorMode());
    pdf.setDocName(printer.docName());
    pdf.setCreator(printer.creator());
    if (!paint(pdf)) {
        reason = QStringLiteral("Voor de printer \"%1\" kon %2 niet worden getekend.").arg(queue, what);
        return false;
    }
    CupsQueue::Options options;
    options.title = printer.docName();
    options.colour = printer.colorMode() == QPrinter::Color;
    options.copies = printer.copyCount();
    options.collate = printer.collateCopies();
    options.sides = sidesOf(printer.duplex());
    // The paper is named by its QPageSize key for the queue.
    options.media = printer.pageLayout().pageSize().key();
    QString why;
    if (CupsQueue::submit(queue, file.fileName(), options, why) > 0)
        return true;
    reason = QStringLiteral("De printer \"%1\" heeft %2 niet aangenomen: %3.").arg(queue, what, why);
    return false;
}

} // namespace QueueDocument
