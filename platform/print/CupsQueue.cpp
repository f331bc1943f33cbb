#include "platform/print/CupsQueue.h"

#include <QFile>

#include <cups/cups.h>

namespace CupsQueue {

int submit(const QString& queue, const QString& pdfFile, const Options& options, QString& reason) {
    cups_option_t* cupsOptions = nullptr;
    int count = 0;
    count = cupsAddOption("document-format", "application/pdf", count, &cupsOptions);
    count = cupsAddOption("print-color-mode", options.colour ? "color" : "monochrome", count, &cupsOptions);
    if (options.highQuality)
        count = cupsAddOption("print-quality", "5", count, &cupsOptions);
    if (options.copies > 1)
        count = cupsAddIntegerOption("copies", options.copies, count, &cupsOptions);
    if (!options.media.isEmpty())
        count = cupsAddOption("media", options.media.toUtf8().constData(), count, &cupsOptions);
    const int job =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), QFile::encodeName(pdfFile).constData(),
                       options.title.toUtf8().constData(), count, cupsOptions);
    cupsFreeOptions(count, cupsOptions);
    if (job <= 0)
        reason = QString::fromUtf8(cupsLastErrorString());
    return job;
}

} // namespace CupsQueue
