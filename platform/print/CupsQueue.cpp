#include "platform/print/CupsQueue.h"

#include <QFile>

#include <cups/cups.h>

namespace CupsQueue {

int submit(const QString& queue, const QString& pdfFile, const QString& title, bool colour, bool highQuality,
           QString& reason) {
    cups_option_t* options = nullptr;
    int count = 0;
    count = cupsAddOption("document-format", "application/pdf", count, &options);
    count = cupsAddOption("print-color-mode", colour ? "color" : "monochrome", count, &options);
    if (highQuality)
        count = cupsAddOption("print-quality", "5", count, &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(),
                                   QFile::encodeName(pdfFile).constData(), title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job <= 0)
        reason = QString::fromUtf8(cupsLastErrorString());
    return job;
}

} // namespace CupsQueue
