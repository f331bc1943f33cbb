#include "platform/print/DymoLabelWriter.h"

#include "platform/print/CupsQueue.h"
#include "platform/print/DriverRaster.h"
#include "platform/print/TwipsScale.h"
#include "platform/ui/DialogSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLoggingCategory>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

Q_LOGGING_CATEGORY(lcDymo, "quorvel.dymo")

namespace {
const QString kFamily = QStringLiteral("DYMO LabelWriter");
const QString kAddressLabel = QStringLiteral("w79h252"); // the driver's key of the 30252 Address label

// The driver also names tape printers of the family "DYMO LabelWriter ... Tape"; they print on tape, not labels.
bool drivesLabelWriter(const QPrinterInfo& printer) {
    const QString model = printer.makeAndModel();
    return model.startsWith(kFamily) && !model.contains(QLatin1String("Tape"));
}

// The largest size in whole points from 14 down to 6 at which every line fits the area: the lines stacked across
// it and each line along it. Below that the text is drawn at 6 points and may run past the label's edge.
QFont fittingFont(const QStringList& lines, double along, double across) {
    QFont face(QStringLiteral("Sans Serif"));
    face.setStyleHint(QFont::SansSerif);
    for (int points = 14; points > 6; --points) {
        const QFont font = TwipsScale::sized(face, points);
        const QFontMetricsF metrics(font);
        double longest = 0;
        for (const QString& line : lines)
            longest = qMax(longest, metrics.horizontalAdvance(line));
        if (longest <= along && lines.size() * metrics.lineSpacing() <= across)
            return font;
    }
    return TwipsScale::sized(face, 6);
}

// One label on the page in twips from the paper's corner: the lines run along the page's long edge, the first one
// at the right edge of the printable area, read with the page turned a quarter to the left.
void drawLabel(QPainter& painter, const QRectF& printable, const QString& text) {
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const QFont font = fittingFont(lines, printable.height(), printable.width());
    const QFontMetricsF metrics(font);
    painter.save();
    painter.translate(printable.right(), printable.top());
    painter.rotate(90);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QPointF(0, metrics.ascent() + i * metrics.lineSpacing()), lines[i]);
    painter.restore();
}

// Where the lines may go, twips from the paper's corner: a point inside the queue's printable area, as the paper's
// size reaches us in whole points and its far edges may lie a fraction of a point further out than the driver's.
QRectF printableTwips(const QPageLayout& page) {
    const QMarginsF m = page.margins(QPageLayout::Point) * TwipsScale::TwipsPerPoint;
    const QRectF paper(QPointF(0, 0), page.fullRectPoints().size() * TwipsScale::TwipsPerPoint);
    const qreal inset = TwipsScale::TwipsPerPoint;
    return paper.marginsRemoved(m + QMarginsF(inset, inset, inset, inset));
}

// A file of the temporary folder for a document on its way to the queue; empty when none could be made.
QString temporaryFile(const QString& pattern) {
    QTemporaryFile file(QDir::tempPath() + QLatin1Char('/') + pattern);
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    return file.fileName();
}
} // namespace

std::unique_ptr<LabelWriter> DymoLabelWriter::create() {
    const QString queue = labelWriterQueue();
    if (queue.isEmpty())
        return nullptr;
    return std::unique_ptr<LabelWriter>(new DymoLabelWriter(queue));
}

QString DymoLabelWriter::labelWriterQueue() {
    for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters())
        if (drivesLabelWriter(printer))
            return printer.printerName();
    return QString();
}

QPageLayout DymoLabelWriter::labelPage(const QString& queue) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    QPageSize paper = info.defaultPageSize();
    for (const QPageSize& size : info.supportedPageSizes())
        if (size.key() == kAddressLabel)
            paper = size;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageSize(paper);
    return QPageLayout(paper, QPageLayout::Portrait, printer.pageLayout().minimumMargins(), QPageLayout::Point);
}

bool DymoLabelWriter::writePdf(const QPageLayout& page, const QStringList& labels, const QString& pdfFile) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
    printer.setPageLayout(QPageLayout(page.pageSize(), QPageLayout::Portrait, QMarginsF()));
    // Positions count from the paper's corner; the printable area is the queue's.
    printer.setFullPage(true);
    printer.setCreator(QCoreApplication::applicationName());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    TwipsScale::apply(painter, printer);
    const QRectF printable = printableTwips(page);
    for (int i = 0; i < labels.size(); ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        drawLabel(painter, printable, labels[i]);
    }
    return painter.end();
}

QList<QImage> DymoLabelWriter::rasterPages(const DriverRaster& raster, const QPageLayout& page,
                                           const QStringList& labels) {
    QList<QImage> pages;
    const QRectF printable = printableTwips(page);
    for (const QString& label : labels) {
        QImage picture = raster.blankPage();
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        TwipsScale::apply(painter, picture);
        drawLabel(painter, printable, label);
        painter.end();
        pages.append(picture);
    }
    return pages;
}

void DymoLabelWriter::AddAddress(const QString& labelText) {
    m_labels.append(labelText);
}

void DymoLabelWriter::ShowPrintDlg(QWidget* owner, bool flag) {
    Q_UNUSED(flag)
    QPrinter printer(QPrinterInfo::printerInfo(m_queue), QPrinter::HighResolution);
    DialogSeam::PrintRequest request;
    request.printerName = m_queue;
    request.pageNumbers = false;
    request.selection = false;
    if (!ShowPrintDialog(owner, printer, request) || m_labels.isEmpty())
        return;
    // Printing to a file keeps the paper of the queue the dialog started on.
    const QString queue =
        printer.outputFileName().isEmpty() || !printer.printerName().isEmpty() ? printer.printerName() : m_queue;
    const QPageLayout page = labelPage(queue);
    if (!printer.outputFileName().isEmpty()) {
        writePdf(page, m_labels, printer.outputFileName());
        return;
    }
    CupsQueue::Options options;
    options.title = QCoreApplication::applicationName();
    options.colour = false;
    options.copies = printer.copyCount();
    options.media = page.pageSize().key();
    // The driver's own raster where it takes one: a rasterizer would hand it only the printable area, which it
    // prints from the label's edge.
    QString noRaster;
    const std::optional<DriverRaster> raster = DriverRaster::forQueue(queue, options.media, noRaster);
    if (!raster)
        qCDebug(lcDymo).noquote() << "The labels go to" << queue << "as PDF:" << noRaster;
    const QString file =
        temporaryFile(raster ? QStringLiteral("labels-XXXXXX.ras") : QStringLiteral("labels-XXXXXX.pdf"));
    if (file.isEmpty()) {
        qCWarning(lcDymo).noquote() << "No document for" << queue << "could be made in" << QDir::tempPath();
        return;
    }
    QString reason;
    bool written = false;
    if (raster) {
        options.format = QStringLiteral("application/vnd.cups-raster");
        written = raster->write(rasterPages(*raster, page, m_labels), file, reason);
    } else {
        written = writePdf(page, m_labels, file);
    }
    if (!written)
        qCWarning(lcDymo).noquote() << "The labels could not be drawn for" << queue << reason;
    else if (CupsQueue::submit(queue, file, options, reason) <= 0)
        qCWarning(lcDymo).noquote() << "The queue" << queue << "did not take the labels:" << reason;
    QFile::remove(file);
}

void RegisterDymoLabelWriter() {
    LabelWriters::registerWriter(LabelWriters::Dymo, &DymoLabelWriter::create);
}
