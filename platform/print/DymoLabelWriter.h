#pragma once

#include "platform/print/LabelWriter.h"

#include <QImage>
#include <QPageLayout>
#include <QStringList>

class DriverRaster;

// The DYMO LabelWriter's object, on a printer queue of the printing system: labels are collected as texts and
// printed, one label a page, from the print dialog. It exists only where a queue drives a LabelWriter, that is
// where the make and model the queue's driver gives begins with "DYMO LabelWriter" (the driver's tape printers of
// that family do not count).
class DymoLabelWriter : public LabelWriter {
public:
    // The object on the first LabelWriter queue; null when there is none.
    static std::unique_ptr<LabelWriter> create();
    // The first installed queue of a LabelWriter; empty when there is none.
    static QString labelWriterQueue();
    // The paper a label is printed on at that queue: its "30252 Address" label when it offers it, else its
    // default paper; the margins are the queue's printable area on that paper.
    static QPageLayout labelPage(const QString& queue);
    // Draws the labels into a PDF file, one label a page on that paper. False when the file could not be written.
    static bool writePdf(const QPageLayout& page, const QStringList& labels, const QString& pdfFile);
    // Draws the labels on pictures of the driver's raster, one label a page, as on that paper.
    static QList<QImage> rasterPages(const DriverRaster& raster, const QPageLayout& page, const QStringList& labels);

    void AddAddress(const QString& labelText) override;
    // The print dialog on the LabelWriter's queue, over the owner window; the user may choose another printer, a
    // number of copies or a file. OK prints the labels collected so far as one job. The flag has no effect.
    void ShowPrintDlg(QWidget* owner, bool flag) override;

    QStringList labels() const { return m_labels; }

private:
    explicit DymoLabelWriter(const QString& queue) : m_queue(queue) {}

    QString m_queue;
    QStringList m_labels;
};

// Registers the LabelWriter's object under its program name, so that the program creates it by that name.
void RegisterDymoLabelWriter();
