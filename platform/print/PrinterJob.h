#pragma once

#include "platform/print/PrintJob.h"

#include <QPainter>
#include <QString>
#include <memory>

class QPrinter;

// A document drawn as PDF. For a printer queue it is drawn on the paper the queue holds (or, for a sheet of a given
// size, on the queue's paper that holds the sheet), from the corner of the area the queue prints on, into a file of
// its own, which the queue receives when the document is finished, naming that paper, so that the queue prints it as
// drawn and a cancelled document never reaches it; a document for a PDF file is drawn on A4 without margins into that
// file.
class PrinterJob : public PrintJob {
public:
    struct Settings {
        bool colour = true;
        bool highResolution = true;
        QString title;
        int copies = 1;
    };

    static std::unique_ptr<PrinterJob> toQueue(const QString& queue, const Settings& settings);
    static std::unique_ptr<PrinterJob> toPdfFile(const QString& path, const Settings& settings);
    ~PrinterJob() override;

    bool begin(QString& reason) override;
    void drawText(const QPointF& at, const QString& text, const QFont& font, const QColor& color) override;
    bool newPage() override;
    QRectF printableArea() const override;
    void setCopies(int copies) override { m_settings.copies = copies; }
    void setSheet(const QSizeF& millimetres) override { m_sheet = millimetres; }
    bool finish(QString& reason) override;
    void cancel() override;

private:
    PrinterJob(const QString& queue, const QString& pdfFile, const Settings& settings);
    bool close();

    QString m_queue;
    QString m_pdfFile;
    Settings m_settings;
    QSizeF m_sheet;  // the sheet the pages are laid out for; empty: the queue's own paper
    QString m_media; // the queue's name of the paper the document is laid out on
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
};
