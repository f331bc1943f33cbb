#include "platform/print/CupsQueue.h"

#include <QFile>

#include <algorithm>

#include <cups/cups.h>

namespace CupsQueue {

int submit(const QString& queue, const QString& file, const Options& options, QString& reason) {
    cups_option_t* cupsOptions = nullptr;
    int count = 0;
    count = cupsAddOption("document-format", options.format.toUtf8().constData(), count, &cupsOptions);
    count = cupsAddOption("print-color-mode", options.colour ? "color" : "monochrome", count, &cupsOptions);
    if (options.highQuality)
        count = cupsAddOption("print-quality", "5", count, &cupsOptions);
    if (options.copies > 1)
        count = cupsAddIntegerOption("copies", options.copies, count, &cupsOptions);
    if (!options.media.isEmpty())
        count = cupsAddOption("media", options.media.toUtf8().constData(), count, &cupsOptions);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), QFile::encodeName(file).constData(),
                                   options.title.toUtf8().constData(), count, cupsOptions);
    cupsFreeOptions(count, cupsOptions);
    if (job <= 0)
        reason = QString::fromUtf8(cupsLastErrorString());
    return job;
}

namespace {
// Lengths come in hundredths of millimetres.
Media mediaOf(const cups_size_t& size) {
    Media m;
    m.name = QString::fromUtf8(size.media);
    m.size = QSizeF(size.width, size.length) / 100;
    m.margins = QMarginsF(size.left, size.top, size.right, size.bottom) / 100;
    return m;
}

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
        // its edges, a name the queue's own page sizes may not know.
        found = mediaOf(size);
        found.name = QString::fromUtf8(name);
        return true;
    }
    return false;
}

// The queue's description of its papers and options; null, with the reason, when it gives none.
struct Destination {
    explicit Destination(const QString& queue) {
        dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
        if (dest)
            info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    }
    ~Destination() {
        cupsFreeDestInfo(info);
        if (dest)
            cupsFreeDests(1, dest);
    }
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
};
} // namespace

bool defaultMedia(const QString& queue, Media& media, QString& reason) {
    const Destination queueInfo(queue);
    cups_dest_t* dest = queueInfo.dest;
    bool found = false;
    if (queueInfo.info) {
        // The user's own choice of paper for the queue (lpoptions, by the printing system's name or the PPD's),
        // else the queue's default paper. (The printing library's "default media" answers Letter for any queue that
        // also offers Letter.)
        for (const char* option : {"media", "PageSize"})
            found =
                found || sizeOf(dest, queueInfo.info, cupsGetOption(option, dest->num_options, dest->options), media);
        if (!found)
            if (ipp_attribute_t* queueDefault = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, queueInfo.info, "media"))
                found = sizeOf(dest, queueInfo.info, ippGetString(queueDefault, 0, nullptr), media);
    }
    if (!found)
        reason = QString::fromUtf8(cupsLastErrorString());
    return found;
}

bool offeredMedia(const QString& queue, QList<Media>& media, QString& reason) {
    media.clear();
    const Destination queueInfo(queue);
    if (queueInfo.info) {
        const int count =
            cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, queueInfo.dest, queueInfo.info, CUPS_MEDIA_FLAGS_DEFAULT);
        for (int i = 0; i < count; ++i) {
            cups_size_t size{};
            if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, queueInfo.dest, queueInfo.info, i, CUPS_MEDIA_FLAGS_DEFAULT,
                                         &size))
                continue;
            const Media paper = mediaOf(size);
            // A paper also offered borderless, or from another tray, is one size.
            const bool known =
                std::any_of(media.cbegin(), media.cend(), [&paper](const Media& m) { return m.size == paper.size; });
            if (!known && !paper.size.isEmpty())
                media.append(paper);
        }
    }
    if (media.isEmpty())
        reason = QString::fromUtf8(cupsLastErrorString());
    return !media.isEmpty();
}

bool serverAnswers(QString& server) {
    const char* host = cupsServer();
    server = QString::fromUtf8(host);
    if (!host[0] || host[0] != '/')
        server += QLatin1Char(':') + QString::number(ippPort());
    http_t* http = httpConnect2(host, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

} // namespace CupsQueue
