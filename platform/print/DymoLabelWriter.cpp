#include "platform/print/DymoLabelWriter.h"

#include "platform/print/CupsQueue.h"
#include "platform/print/DriverRaster.h"
#include "platform/print/LineBreaking.h"
#include "platform/print/PrintDevice.h"
#include "platform/print/TwipsScale.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/StoppableProgress.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLoggingCategory>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDymo, "quorvel.dymo")

namespace {
const QString kFamily = QStringLiteral("DYMO LabelWriter");
constexpr int kLargestPoints = 14;
constexpr int kSmallestPoints = LineBreaking::LeastPoints;

// The driver also names tape printers of the family "DYMO LabelWriter ... Tape"; they print on tape, not labels.
bool drivesLabelWriter(const QPrinterInfo& printer) {
    const QString model = printer.makeAndModel();
    return model.startsWith(kFamily) && !model.contains(QLatin1String("Tape"));
}

// The lines run along the label's long edge: on a label fed lengthwise, such as the address labels, they are turned
// a quarter; on one fed across, such as 11354, they stand upright.
bool turned(const QRectF& printable) {
    return printable.height() > printable.width();
}

// The lines in the size they are drawn at.
struct Fitted {
    QFont font;
    QStringList lines;
};

// The largest size in whole points from 14 down to 6 at which every line fits the area: the lines stacked across
// it and each line along it; where none does, the largest at which they fit broken at their blanks (a long name
// over two lines). None when they fit at none of them.
std::optional<Fitted> fitted(const QStringList& lines, const QRectF& printable) {
    const double along = turned(printable) ? printable.height() : printable.width();
    const double across = turned(printable) ? printable.width() : printable.height();
    QFont face(QStringLiteral("Sans Serif"));
    face.setStyleHint(QFont::SansSerif);
    for (const bool breaking : {false, true}) {
        for (int points = kLargestPoints; points >= kSmallestPoints; --points) {
            const QFont font = TwipsScale::sized(face, points);
            const QFontMetricsF metrics(font);
            QStringList drawn;
            for (const QString& line : lines)
                drawn << (breaking ? LineBreaking::broken(line, metrics, along) : QStringList{line});
            double longest = 0;
            for (const QString& line : std::as_const(drawn))
                longest = qMax(longest, metrics.horizontalAdvance(line));
            if (longest <= along && drawn.size() * metrics.lineSpacing() <= across)
                return Fitted{font, drawn};
        }
    }
    return std::nullopt;
}

QStringList linesOf(const QString& label) {
    return label.split(QStringLiteral("\r\n"));
}

// One label on the page in twips from the paper's corner, from the printable area's corner: turned, the first line
// runs at the right edge of the printable area, read with the page turned a quarter to the left. A label whose lines
// fit at no size was refused before (layoutProblem): no line is drawn past the label's printable area.
void drawLabel(QPainter& painter, const QRectF& printable, const QString& text) {
    const std::optional<Fitted> label = fitted(linesOf(text), printable);
    if (!label)
        return;
    const QFontMetricsF metrics(label->font);
    painter.save();
    if (turned(printable)) {
        painter.translate(printable.right(), printable.top());
        painter.rotate(90);
    } else {
        painter.translate(printable.topLeft());
    }
    painter.setFont(label->font);
    painter.setPen(Qt::black);
    for (int i = 0; i < label->lines.size(); ++i)
        painter.drawText(QPointF(0, metrics.ascent() + i * metrics.lineSpacing()), label->lines[i]);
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

// The driver's own page size of that key, as the print dialog lists it; else one of the label's measures.
QPageSize driverSize(const QString& queue, const CupsQueue::Media& label) {
    for (const QPageSize& size : QPrinterInfo::printerInfo(queue).supportedPageSizes())
        if (size.key() == label.name)
            return size;
    return QPageSize(label.size, QPageSize::Millimeter, label.title, QPageSize::ExactMatch);
}

QString refused(const QString& queue, qsizetype labels, const QString& why) {
    return QStringLiteral("De printer \"%1\" heeft %2 niet aangenomen: %3.")
        .arg(queue, labels == 1 ? QStringLiteral("het etiket") : QStringLiteral("de etiketten"), why);
}

// A file of the temporary folder for a document on its way to the queue; empty when none could be made.
QString temporaryFile(const QString& pattern) {
    QTemporaryFile file(QDir::tempPath() + QLatin1Char('/') + pattern);
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    return file.fileName();
}

// The labels as a PDF, for a queue whose driver takes no raster of its own.
DymoLabelWriter::Sent sendPdf(const QString& queue, const QPageLayout& page, const QStringList& labels,
                              const CupsQueue::Options& options, QString& reason, const DymoLabelWriter::Going& going) {
    const QString file = temporaryFile(QStringLiteral("labels-XXXXXX.pdf"));
    bool stopped = false;
    const bool written = !file.isEmpty() && DymoLabelWriter::writePdf(page, labels, file, [&](int drawn) {
        stopped = going && !going(drawn);
        return !stopped;
    });
    if (!written) {
        QFile::remove(file);
        if (stopped)
            return DymoLabelWriter::Sent::Stopped;
        qCWarning(lcDymo).noquote() << "No document for" << queue << "could be written in" << QDir::tempPath();
        reason = QStringLiteral("Voor de printer \"%1\" kon in %2 geen document worden gemaakt.")
                     .arg(queue, QDir::toNativeSeparators(QDir::tempPath()));
        return DymoLabelWriter::Sent::Refused;
    }
    QString why;
    const bool taken = CupsQueue::submit(queue, file, options, why) > 0;
    QFile::remove(file);
    if (!taken)
        reason = refused(queue, labels.size(), why);
    return taken ? DymoLabelWriter::Sent::Taken : DymoLabelWriter::Sent::Refused;
}

// The queue the labels went to last in this run of the program.
QString& lastQueue() {
    static QString queue;
    return queue;
}
} // namespace

std::unique_ptr<LabelWriter> DymoLabelWriter::create() {
    const QString first = labelWriterQueue();
    if (first.isEmpty())
        return nullptr;
    // The queue the labels went to last, while the printing system still has it.
    const QString last = lastQueue();
    const bool there = !last.isEmpty() && CupsQueue::present(last);
    std::unique_ptr<DymoLabelWriter> writer(new DymoLabelWriter(there ? last : first));
    if (!last.isEmpty() && !there) {
        writer->m_note = CupsQueue::replaced(last, first);
        lastQueue().clear();
    }
    return writer;
}

QString DymoLabelWriter::labelWriterQueue() {
    for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters())
        if (drivesLabelWriter(printer))
            return printer.printerName();
    return QString();
}

std::optional<QPageLayout> DymoLabelWriter::labelPage(const QString& queue, const QString& chosen, QString& reason) {
    CupsQueue::Papers papers;
    QString unread;
    if (!CupsQueue::papers(queue, papers, unread)) {
        qCWarning(lcDymo).noquote() << "The labels of" << queue << "cannot be read:" << unread;
        reason = CupsQueue::unavailable(queue);
        if (reason.isEmpty())
            reason = QStringLiteral("Van de printer \"%1\" is niet te lezen welke etiketten erin liggen; daarom "
                                    "worden de etiketten er niet op afgedrukt.")
                         .arg(queue);
        return std::nullopt;
    }
    // The dialog offers the queue's own labels only: a page of another name is the one it started on for another
    // queue, not a choice.
    const auto offered = std::find_if(papers.offered.cbegin(), papers.offered.cend(),
                                      [&chosen](const CupsQueue::Media& m) { return m.name == chosen; });
    const CupsQueue::Media& label = offered != papers.offered.cend() ? *offered : papers.current;
    // In points, as the driver gives them: a layout in millimetres would give them back rounded to whole points.
    return QPageLayout(driverSize(queue, label), QPageLayout::Portrait, label.margins * 72 / 25.4, QPageLayout::Point);
}

QString DymoLabelWriter::layoutProblem(const QPageLayout& page, const QStringList& labels, const QString& queue) {
    const QString title = page.pageSize().name();
    // The driver's labels of two or four side by side on one page, which would take one address across them.
    static const QRegularExpression sideBySide(QStringLiteral("\\(\\d+ up\\)"));
    if (sideBySide.match(title).hasMatch())
        return QStringLiteral("Op het etiket \"%1\" van de printer \"%2\" liggen meer etiketten naast elkaar; het "
                              "programma drukt elk adres op een etiket alleen. Kies bij Eigenschappen een ander "
                              "etiket.")
            .arg(title, queue);
    const QRectF printable = printableTwips(page);
    for (const QString& label : labels)
        if (!fitted(linesOf(label), printable))
            return QStringLiteral("Het adres \"%1\" past niet op het etiket \"%2\" van de printer \"%3\", ook "
                                  "niet in de kleinste letter (%4 punten) met lange regels afgebroken. Kies bij "
                                  "Eigenschappen een groter etiket.")
                .arg(linesOf(label).value(0), title, queue)
                .arg(kSmallestPoints);
    return QString();
}

bool DymoLabelWriter::writePdf(const QPageLayout& page, const QStringList& labels, const QString& pdfFile,
                               const Going& going) {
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
        if (going && !going(i + 1)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

void DymoLabelWriter::drawOnRaster(QImage& picture, const QPageLayout& page, const QString& label) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    TwipsScale::apply(painter, picture);
    drawLabel(painter, printableTwips(page), label);
}

DymoLabelWriter::Sent DymoLabelWriter::sendToQueue(const QString& queue, const QPageLayout& page,
                                                   const QStringList& labels, int copies, QString& reason,
                                                   const Going& going) {
    CupsQueue::Options options;
    options.title = QCoreApplication::applicationName();
    options.colour = false;
    options.copies = copies;
    options.media = page.pageSize().key();
    // The driver's own raster where it takes one: a rasterizer would hand it only the printable area, which it
    // prints from the label's edge.
    QString noRaster;
    const std::optional<DriverRaster> raster = DriverRaster::forQueue(queue, options.media, noRaster);
    if (!raster) {
        qCDebug(lcDymo).noquote() << "The labels go to" << queue << "as PDF:" << noRaster;
        return sendPdf(queue, page, labels, options, reason, going);
    }
    options.format = QStringLiteral("application/vnd.cups-raster");
    CupsQueue::StreamedJob job;
    QString why;
    if (!job.open(queue, options, why)) {
        reason = refused(queue, labels.size(), why);
        return Sent::Refused;
    }
    QString problem;
    bool stopping = false;
    const bool written = raster->write(
        int(labels.size()),
        [&](QImage& picture, int index) {
            drawOnRaster(picture, page, labels[index]);
            stopping = going && !going(index + 1);
        },
        [&](const char* data, std::size_t length) { return !stopping && job.write(data, length); }, problem);
    if (!written) {
        job.cancel();
        if (stopping)
            return Sent::Stopped;
        qCWarning(lcDymo).noquote() << "The labels could not be sent to" << queue << problem;
        reason = QStringLiteral("De etiketten konden niet helemaal naar de printer \"%1\" worden gestuurd; er wordt "
                                "niets van afgedrukt.")
                     .arg(queue);
        return Sent::Refused;
    }
    if (!job.finish(why)) {
        reason = refused(queue, labels.size(), why);
        return Sent::Refused;
    }
    return Sent::Taken;
}

void DymoLabelWriter::AddAddress(const QString& labelText) {
    m_labels.append(labelText);
}

void DymoLabelWriter::ShowPrintDlg(QWidget* owner, bool flag) {
    Q_UNUSED(flag)
    m_stopped = false;
    QPrinter printer(QPrinterInfo::printerInfo(m_queue), QPrinter::HighResolution);
    // The dialog opens on the label the queue holds.
    QString unread;
    if (const std::optional<QPageLayout> loaded = labelPage(m_queue, QString(), unread))
        printer.setPageLayout(*loaded);
    DialogSeam::PrintRequest request;
    request.printerName = m_queue;
    request.pageNumbers = false;
    request.selection = false;
    if (!ShowPrintDialog(owner, printer, request) || m_labels.isEmpty())
        return;
    printChosen(owner, printer);
}

void DymoLabelWriter::printChosen(QWidget* owner, const QPrinter& printer) {
    const bool toFile = !printer.outputFileName().isEmpty();
    // Printing to a file keeps the label of the queue the dialog started on; on a queue the label is the one the
    // dialog shows, the queue's own unless the user chose another.
    const QString queue = !toFile || !printer.printerName().isEmpty() ? printer.printerName() : m_queue;
    // A queue removed while the dialog showed it takes nothing, and no other queue takes the labels in its place.
    QString reason = toFile ? QString() : CupsQueue::unavailable(queue);
    if (!reason.isEmpty())
        throw VbError(PrintDevice::PrinterError, reason + QStringLiteral(" Kies een andere printer."));
    const std::optional<QPageLayout> page =
        labelPage(queue, toFile ? QString() : printer.pageLayout().pageSize().key(), reason);
    if (page)
        reason = layoutProblem(*page, m_labels, queue);
    if (!page || !reason.isEmpty())
        throw VbError(PrintDevice::PrinterError, reason);
    StoppableProgress progress(owner, QStringLiteral("Etiketten afdrukken"), QStringLiteral("%1 van %2 etiketten"),
                               int(m_labels.size()));
    const Going going = [&progress](int drawn) { return progress.step(drawn); };
    if (toFile) {
        const QString file = printer.outputFileName();
        if (writePdf(*page, m_labels, file, going))
            return;
        QFile::remove(file);
        m_stopped = progress.stopped();
        if (!m_stopped)
            throw VbError(
                PrintDevice::PrinterError,
                QStringLiteral("Het bestand \"%1\" kon niet worden geschreven.").arg(QDir::toNativeSeparators(file)));
        return;
    }
    switch (sendToQueue(queue, *page, m_labels, printer.copyCount(), reason, going)) {
    case Sent::Taken:
        lastQueue() = queue;
        return;
    case Sent::Stopped:
        m_stopped = true;
        return;
    case Sent::Refused:
        throw VbError(PrintDevice::PrinterError, reason);
    }
}

void RegisterDymoLabelWriter() {
    LabelWriters::registerWriter(LabelWriters::Dymo, &DymoLabelWriter::create);
}
