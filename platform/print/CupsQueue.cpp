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

namespace {
// The size of that paper on the queue; the paper is named as the printing system does ("iso_a4_210x297mm") or as a
// PPD does ("A4"), and may be followed by a tray ("A4,Tray1"). False when the queue does not offer it.
bool sizeOf(cups_dest_t* dest, cups_dinfo_t* info, const QByteArray& media, Media& found) {
    for (const QByteArray& part : media.split(',')) {
        QByteArray name = part.trimmed();
        cups_size_t size{};
        bool known = !name.isEmpty() && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, name.constData(),
                                                               CUPS_MEDIA_FLAGS_DEFAULT, &size);
        if (!known && !name.isEmpty())
            if (pwg_media_t* standard = pwgMediaForPPD(name.constData())) {
                name = standard->pwg;
                known = cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, name.constData(),
                                               CUPS_MEDIA_FLAGS_DEFAULT, &size);
            }
        if (!known)
            continue;
        // The name asked for: the printing system calls the same paper "..._borderless" where the queue prints to
        // its edges, a name the queue's own page sizes may not know. Lengths come in hundredths of millimetres.
        found.name = QString::fromUtf8(name);
        found.size = QSizeF(size.width, size.length) / 100;
        found.margins = QMarginsF(size.left, size.top, size.right, size.bottom) / 100;
        return true;
    }
    return false;
}
} // namespace

bool defaultMedia(const QString& queue, Media& media, QString& reason) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!dest) {
        reason = QString::fromUtf8(cupsLastErrorString());
        return false;
    }
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    bool found = false;
    if (info) {
        // The user's own choice of paper for the queue (lpoptions), else the queue's default paper. (The printing
        // library's "default media" answers Letter for any queue that also offers Letter.)
        found = sizeOf(dest, info, cupsGetOption("media", dest->num_options, dest->options), media);
        if (!found)
            if (ipp_attribute_t* queueDefault = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media"))
                found = sizeOf(dest, info, ippGetString(queueDefault, 0, nullptr), media);
    }
    if (!found)
        reason = QString::fromUtf8(cupsLastErrorString());
    cupsFreeDestInfo(info);
    cupsFreeDests(1, dest);
    return found;
}

} // namespace CupsQueue
