/*
 * Keeps what a test printer was asked to do in a shared PrintRecording. begin either refuses with
 * the test's reason or starts a fresh page list, and each drawn text becomes a Line on the current
 * page.
 */
#include "platform/print/RecordingJob.h"

#include "platform/print/TwipsScale.h"

bool RecordingJob::begin(QString& reason) {
    if (!m_recording.refuseWith.isEmpty()) {
        reason = m_recording.refuseWith;
        return false;
    }
    ++m_recording.begun;
    m_recording.pages = 1;
    m_recording.lines.clear();
    return true;
}

void RecordingJob::drawText(const QPointF& at, const QString& text, const QFont& font, const QColor& color) {
    // After begin, pages counts from 1, so pages - 1 is the 0-based page. A font sized by
    // TwipsScale::sized has 20 pixels to the point, so a pixel size of 165 is recorded as 8.25
    // points.
    m_recording.lines.append({m_recording.pages - 1, at, text, font.family(),
                              font.pixelSize() / TwipsScale::TwipsPerPoint, font.bold(), font.italic(),
                              font.underline(), font.strikeOut(), color});
}

bool RecordingJob::newPage() {
    ++m_recording.pages;
    return true;
}

void RecordingJob::setCopies(int copies) {
    m_recording.copies = copies;
}

bool RecordingJob::finish(QString&) {
    ++m_recording.finished;
    return true;
}

void RecordingJob::cancel() {
    ++m_recording.cancelled;
}
