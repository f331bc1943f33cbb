/*
 * Draws a document as PDF through QPrinter and QPainter, in twips set up by TwipsScale::apply. A
 * queue job first checks the queue, lays pages out on the paper QueuePaper picks, and writes a
 * temporary file of its own; finish hands that file to CupsQueue and then removes it. A PDF-file
 * job draws on A4 without margins into the given path. Calls go setCopies and setSheet, then
 * begin, drawText and newPage, then finish or cancel.
 */
#include "platform/print/PrinterJob.h"

#include "platform/print/CupsQueue.h"
#include "platform/print/QueuePaper.h"
#include "platform/print/TwipsScale.h"
#include "platform/ui/WorkerWait.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryFile>

std::unique_ptr<PrinterJob> PrinterJob::toQueue(const QString& queue, const Settings& settings) {
    return std::unique_ptr<PrinterJob>(new PrinterJob(queue, QString(), settings));
}

std::unique_ptr<PrinterJob> PrinterJob::toPdfFile(const QString& path, const Settings& settings) {
    return std::unique_ptr<PrinterJob>(new PrinterJob(QString(), path, settings));
}

PrinterJob::PrinterJob(const QString& queue, const QString& pdfFile, const Settings& settings)
    : m_queue(queue), m_pdfFile(pdfFile), m_settings(settings) {}

// A document never finished is cancelled here, so its file does not stay behind.
PrinterJob::~PrinterJob() {
    if (m_painter.isActive())
        cancel();
}

bool PrinterJob::begin(QString& reason) {
    // This layout is kept only for PDF-file jobs; queue jobs replace it below.
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    QString output = m_pdfFile;
    // With neither a queue nor a file there is nowhere to print.
    if (m_queue.isEmpty() && output.isEmpty()) {
        reason = QStringLiteral("Er is geen printer geïnstalleerd.");
        return false;
    }
    if (!m_queue.isEmpty()) {
        // QPrinter takes an unknown name for the default printer: the name must be installed as it is, and a queue
        // removed since it was chosen takes nothing, on no other queue either.
        reason = CupsQueue::unavailable(m_queue);
        if (!reason.isEmpty())
            return false;
        if (m_sheet.isEmpty()) {
            layout = QueuePaper::of(m_queue, &m_media);
        } else if (const std::optional<QPageLayout> paper = QueuePaper::forSheet(m_queue, m_sheet, &m_media, reason)) {
            layout = *paper;
        } else {
            return false;
        }
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/print-XXXXXX.pdf"));
        // Auto-removal is off because the file must outlive this QTemporaryFile; finish and cancel
        // delete it through m_pdfFile.
        file.setAutoRemove(false);
        if (!file.open()) {
            reason = QStringLiteral("Voor \"%1\" kon geen document worden gemaakt in %2: %3")
                         .arg(m_queue, QDir::tempPath(), file.errorString());
            return false;
        }
        output = file.fileName();
        m_pdfFile = output;
    }
    m_printer =
        std::make_unique<QPrinter>(m_settings.highResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(output);
    m_printer->setPageLayout(layout);
    // With full page off, the painter's origin lies at the printable area's corner rather than the
    // paper's, as positions expect.
    m_printer->setFullPage(false);
    m_printer->setColorMode(m_settings.colour ? QPrinter::Color : QPrinter::GrayScale);
    m_printer->setDocName(m_settings.title);
    m_printer->setCreator(m_settings.title);
    if (!m_painter.begin(m_printer.get())) {
        reason = QStringLiteral("Op \"%1\" kon niet worden afgedrukt.").arg(m_queue.isEmpty() ? output : m_queue);
        // Only the job's own temporary file is deleted here, never a path the caller named.
        if (!m_queue.isEmpty())
            QFile::remove(output);
        return false;
    }
    TwipsScale::apply(m_painter, *m_printer);
    return true;
}

void PrinterJob::drawText(const QPointF& at, const QString& text, const QFont& font, const QColor& color) {
    m_painter.setFont(font);
    m_painter.setPen(color);
    // QPainter places text by its baseline, so the ascent is added: an ascent of 180 twips at y
    // 240 draws the baseline at 420.
    m_painter.drawText(QPointF(at.x(), at.y() + QFontMetricsF(font).ascent()), text);
}

bool PrinterJob::newPage() {
    // Before begin there is no printer, so no page can be started.
    return m_printer && m_printer->newPage();
}

QRectF PrinterJob::printableArea() const {
    if (!m_printer)
        return QRectF();
    const QRectF area = m_printer->pageLayout().paintRect(QPageLayout::Point);
    // The paint rectangle in points is scaled to twips, a twip being a twentieth of a point: an 18
    // pt margin becomes 360 twips.
    return QRectF(area.topLeft() * TwipsScale::TwipsPerPoint, area.size() * TwipsScale::TwipsPerPoint);
}

bool PrinterJob::close() {
    // A painter that never began or has already ended counts as closed, so finish and cancel work
    // after a failed begin.
    return !m_painter.isActive() || m_painter.end();
}

bool PrinterJob::finish(QString& reason) {
    if (!close()) {
        reason = QStringLiteral("Het document kon niet worden geschreven naar %1.").arg(m_pdfFile);
        return false;
    }
    // A PDF-file job is complete once written, and its file stays.
    if (m_queue.isEmpty())
        return true;
    CupsQueue::Options options;
    options.title = m_settings.title;
    options.colour = m_settings.colour;
    options.highQuality = m_settings.highResolution;
    options.copies = m_settings.copies;
    options.media = m_media;
    QString refusal;
    // A document of many sheets takes a while to hand over: the windows paint meanwhile.
    bool sent = false;
    // Only a positive result from submit counts as the queue taking the document.
    RunWhileWaiting([&] { sent = CupsQueue::submit(m_queue, m_pdfFile, options, refusal) > 0; });
    if (!sent)
        reason = QStringLiteral("De printer \"%1\" heeft de afdruk niet aangenomen: %2.").arg(m_queue, refusal);
    // The file goes whether or not the queue took it.
    QFile::remove(m_pdfFile);
    return sent;
}

void PrinterJob::cancel() {
    close();
    // For a PDF-file job this also deletes the file at the caller's path.
    QFile::remove(m_pdfFile);
}
