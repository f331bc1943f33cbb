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

bool defaultMedia(const QString& queue, Media& media, QString& reason) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!dest) {
        reason = QString::fromUtf8(cupsLastErrorString());
        return false;
    }
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    cups_size_t size{};
    const bool found = info && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size);
    if (found) {
        // The printing system gives hundredths of millimetres.
        media.name = QString::fromUtf8(size.media);
        media.size = QSizeF(size.width, size.length) / 100;
        media.margins = QMarginsF(size.left, size.top, size.right, size.bottom) / 100;
    } else {
        reason = QString::fromUtf8(cupsLastErrorString());
    }
    cupsFreeDestInfo(info);
    cupsFreeDests(1, dest);
    return found;
}

} // namespace CupsQueue
