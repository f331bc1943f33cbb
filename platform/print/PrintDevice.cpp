/*
 * Implements the printer object on top of a PrintJob that is opened lazily. The first print or
 * NewPage calls startDocument, which builds the job from the process-wide maker or from the
 * device's queue, gives it copies and sheet, and begins it. Each printed line advances CurrentY by
 * one line height and resets CurrentX. EndDoc finishes the job and KillDoc cancels it; both
 * release it and reset the position. A failure is recorded as PrinterError with a description
 * instead of stopping the caller, and the destructor cancels any open document.
 */
#include "platform/print/PrintDevice.h"

#include "platform/print/PrintJob.h"
#include "platform/print/PrinterJob.h"
#include "platform/print/TwipsScale.h"

#include <QCoreApplication>
#include <QFontMetricsF>

namespace {
PrintDevice::JobMaker& jobMaker() {
    // One function-local maker shared by every PrintDevice; it stays empty until setJobMaker gives
    // it a callable.
    static PrintDevice::JobMaker maker;
    return maker;
}

QFont defaultFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    return font;
}
} // namespace

void PrintDevice::setJobMaker(JobMaker maker) {
    jobMaker() = std::move(maker);
}

PrintDevice::PrintDevice(const QString& deviceName) : m_deviceName(deviceName), m_font(defaultFont()) {}

PrintDevice::~PrintDevice() {
    KillDoc();
}

void PrintDevice::setFont(const QFont& font) {
    // QFont::pointSizeF is -1 for a font sized in pixels, so such a font, or one of size 0, falls
    // back to the default 10 pt.
    m_font = font;
    if (m_font.pointSizeF() <= 0)
        m_font.setPointSizeF(defaultFont().pointSizeF());
}

QFont PrintDevice::printFont() const {
    return TwipsScale::sized(m_font, m_font.pointSizeF());
}

double PrintDevice::textHeight() const {
    return QFontMetricsF(printFont()).height();
}

double PrintDevice::textWidth(const QString& text) const {
    return QFontMetricsF(printFont()).horizontalAdvance(text);
}

void PrintDevice::fail(const QString& reason) {
    m_errorNumber = PrinterError;
    m_errorDescription = reason;
}

void PrintDevice::clearError() {
    m_errorNumber = 0;
    m_errorDescription.clear();
}

bool PrintDevice::startDocument() {
    // An open job is reused, so every print and NewPage of a document goes into the same job.
    if (m_job)
        return true;
    std::unique_ptr<PrintJob> job;
    // A set maker takes precedence; otherwise the queue gets colour only for ColorModeColor, high
    // resolution unless QualityDraft, and the application name as title.
    if (jobMaker())
        job = jobMaker()(*this);
    else
        job = PrinterJob::toQueue(m_deviceName, {m_colorMode == ColorModeColor, m_printQuality != QualityDraft,
                                                 QCoreApplication::applicationName()});
    QString reason;
    // Copies and sheet are given before begin, since a job takes them only before its document
    // opens.
    if (job) {
        job->setCopies(m_copies);
        job->setSheet(m_sheet);
    }
    // Both a null job and a refused begin fail; m_job stays empty, so the next output tries to
    // open a document again.
    if (!job || !job->begin(reason)) {
        fail(reason.isEmpty() ? QStringLiteral("Op \"%1\" kon niet worden afgedrukt.").arg(m_deviceName) : reason);
        return false;
    }
    m_job = std::move(job);
    return true;
}

QRectF PrintDevice::printableArea() const {
    return m_job ? m_job->printableArea() : QRectF();
}

bool PrintDevice::print(const QString& line) {
    if (!startDocument())
        return false;
    m_job->drawText(QPointF(m_currentX, m_currentY), line, printFont(), vbColorToQColor(m_foreColor));
    m_currentX = 0;
    // With a line height of 240 twips, three prints from the top leave CurrentY at 720.
    m_currentY += textHeight();
    return true;
}

bool PrintDevice::NewPage() {
    if (!startDocument())
        return false;
    m_currentX = 0;
    m_currentY = 0;
    // The position is reset even when the page could not be started.
    if (m_job->newPage())
        return true;
    fail(QStringLiteral("Op \"%1\" kon geen nieuwe pagina worden begonnen.").arg(m_deviceName));
    return false;
}

bool PrintDevice::EndDoc() {
    m_currentX = 0;
    m_currentY = 0;
    if (!m_job)
        return true;
    // The job leaves m_job before finishing, so a failed finish still ends the document and is
    // never retried.
    std::unique_ptr<PrintJob> job = std::move(m_job);
    QString reason;
    if (job->finish(reason))
        return true;
    fail(reason);
    return false;
}

void PrintDevice::KillDoc() {
    m_currentX = 0;
    m_currentY = 0;
    // The moved-out job is cancelled and then destroyed; the destructor relies on this to drop an
    // unfinished document.
    if (std::unique_ptr<PrintJob> job = std::move(m_job))
        job->cancel();
}
