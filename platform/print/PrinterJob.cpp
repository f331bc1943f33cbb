#include "platform/print/PrinterJob.h"

#include "platform/print/CupsQueue.h"
#include "platform/print/TwipsScale.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

namespace {
// The queue's own paper and printable area as the printing system gives them, so that positions count from the
// corner where the queue really starts to print (Qt lays every printer's page out with margins of its own). A
// queue that tells nothing, such as a raw one, keeps Qt's page.
QPageLayout queuePage(const QString& queue) {
    CupsQueue::Media media;
    QString reason;
    if (CupsQueue::defaultMedia(queue, media, reason) && !media.size.isEmpty())
        return QPageLayout(QPageSize(media.size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                           QPageLayout::Portrait, media.margins, QPageLayout::Millimeter);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    return printer.pageLayout();
}
} // namespace

std::unique_ptr<PrinterJob> PrinterJob::toQueue(const QString& queue, const Settings& settings) {
    return std::unique_ptr<PrinterJob>(new PrinterJob(queue, QString(), settings));
}

std::unique_ptr<PrinterJob> PrinterJob::toPdfFile(const QString& path, const Settings& settings) {
    return std::unique_ptr<PrinterJob>(new PrinterJob(QString(), path, settings));
}

PrinterJob::PrinterJob(const QString& queue, const QString& pdfFile, const Settings& settings)
    : m_queue(queue), m_pdfFile(pdfFile), m_settings(settings) {}

PrinterJob::~PrinterJob() {
    if (m_painter.isActive())
        cancel();
}

bool PrinterJob::begin(QString& reason) {
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    QString output = m_pdfFile;
    if (m_queue.isEmpty() && output.isEmpty()) {
        reason = QStringLiteral("No printer is installed");
        return false;
    }
    if (!m_queue.isEmpty()) {
        // QPrinter takes an unknown name for the default printer: the name must be installed as it is.
        if (QPrinterInfo::printerInfo(m_queue).isNull()) {
            reason = QStringLiteral("The printer \"%1\" is not installed").arg(m_queue);
            return false;
        }
        layout = queuePage(m_queue);
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/print-XXXXXX.pdf"));
        file.setAutoRemove(false);
        if (!file.open()) {
            reason = QStringLiteral("No document for \"%1\" could be made in %2: %3")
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
    m_printer->setFullPage(false);
    m_printer->setColorMode(m_settings.colour ? QPrinter::Color : QPrinter::GrayScale);
    m_printer->setDocName(m_settings.title);
    m_printer->setCreator(m_settings.title);
    if (!m_painter.begin(m_printer.get())) {
        reason = QStringLiteral("No print job could be started on \"%1\"").arg(m_queue.isEmpty() ? output : m_queue);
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
    m_painter.drawText(QPointF(at.x(), at.y() + QFontMetricsF(font).ascent()), text);
}

bool PrinterJob::newPage() {
    return m_printer && m_printer->newPage();
}

bool PrinterJob::close() {
    return !m_painter.isActive() || m_painter.end();
}

bool PrinterJob::finish(QString& reason) {
    if (!close()) {
        reason = QStringLiteral("The document could not be written to %1").arg(m_pdfFile);
        return false;
    }
    if (m_queue.isEmpty())
        return true;
    const bool sent =
        CupsQueue::submit(
            m_queue, m_pdfFile,
            {m_settings.title, m_settings.colour, m_settings.highResolution, m_settings.copies, QString()}, reason) > 0;
    QFile::remove(m_pdfFile);
    return sent;
}

void PrinterJob::cancel() {
    close();
    QFile::remove(m_pdfFile);
}
