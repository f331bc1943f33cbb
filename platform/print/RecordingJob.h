#pragma once

#include "platform/print/PrintJob.h"

#include <QList>
#include <QString>

// What documents a recording printer received, for tests: every line with its place and font, page by page.
struct PrintRecording {
    struct Line {
        int page = 0; // from 0
        QPointF at;   // top left corner, twips
        QString text;
        QString family;
        qreal points = 0;
        bool bold = false, italic = false, underline = false, strikeOut = false;
        QColor color;
    };
    int begun = 0;
    int finished = 0;
    int cancelled = 0;
    int pages = 0;     // of the last document
    int copies = 0;    // of the last document
    QSizeF sheet;      // of the last document, millimetres
    QList<Line> lines; // of the last document
    // Set by a test: the next document cannot be opened, for that reason.
    QString refuseWith;
    // Set by a test: where the printable area of the recording printer begins on the paper and how far it reaches,
    // twips; an empty size: it does not tell.
    QPointF printableCorner;
    QSizeF printableSize;
};

// A printer that draws nothing and records what it was asked to print.
class RecordingJob : public PrintJob {
public:
    explicit RecordingJob(PrintRecording& recording) : m_recording(recording) {}

    bool begin(QString& reason) override;
    void drawText(const QPointF& at, const QString& text, const QFont& font, const QColor& color) override;
    bool newPage() override;
    QRectF printableArea() const override { return {m_recording.printableCorner, m_recording.printableSize}; }
    void setCopies(int copies) override;
    void setSheet(const QSizeF& millimetres) override { m_recording.sheet = millimetres; }
    bool finish(QString& reason) override;
    void cancel() override;

private:
    PrintRecording& m_recording;
};
