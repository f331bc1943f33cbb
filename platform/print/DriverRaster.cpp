#include "platform/print/DriverRaster.h"

#include "platform/print/QueuePpd.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <cups/raster.h>

// The PPD functions are the printing library's only way to the raster a driver of a PPD reads; they are deprecated
// for queues without such a driver, which take no raster.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {
const QByteArray kRaster = "application/vnd.cups-raster";

// A filter line of the PPD reads "<source type> [<destination type>] <cost> <program>".
bool fromRaster(const char* filterLine) {
    return filterLine && QByteArray(filterLine).trimmed().startsWith(kRaster + ' ');
}

bool takesRaster(ppd_file_t* ppd) {
    for (int i = 0; i < ppd->num_filters; ++i)
        if (fromRaster(ppd->filters[i]))
            return true;
    for (ppd_attr_t* line = ppdFindAttr(ppd, "cupsFilter2", nullptr); line;
         line = ppdFindNextAttr(ppd, "cupsFilter2", nullptr))
        if (fromRaster(line->value))
            return true;
    return false;
}

bool grey(cups_cspace_t space) {
    return space == CUPS_CSPACE_W || space == CUPS_CSPACE_SW;
}
bool rgb(cups_cspace_t space) {
    return space == CUPS_CSPACE_RGB || space == CUPS_CSPACE_SRGB || space == CUPS_CSPACE_ADOBERGB;
}

// The colour spaces and depths a page is written in: every dot's colour whole in one run of bits.
bool writable(const cups_page_header2_t& h) {
    if (h.cupsColorOrder != CUPS_ORDER_CHUNKED)
        return false;
    if (grey(h.cupsColorSpace) || h.cupsColorSpace == CUPS_CSPACE_K)
        return (h.cupsBitsPerColor == 1 || h.cupsBitsPerColor == 8) && h.cupsBitsPerPixel == h.cupsBitsPerColor;
    return rgb(h.cupsColorSpace) && h.cupsBitsPerColor == 8 && h.cupsBitsPerPixel == 24;
}

// One line of the picture (grey, 0 black) as the raster's bytes.
void encodeLine(const cups_page_header2_t& h, const uchar* dots, QByteArray& line) {
    line.fill(0);
    auto* out = reinterpret_cast<uchar*>(line.data());
    for (unsigned x = 0; x < h.cupsWidth; ++x) {
        const uchar level = dots[x];
        if (rgb(h.cupsColorSpace)) {
            out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = level;
        } else if (h.cupsBitsPerColor == 8) {
            out[x] = grey(h.cupsColorSpace) ? level : uchar(255 - level);
        } else {
            // One bit a dot, the first dot in the highest bit: 1 is white in grey, ink in black.
            const bool ink = level < 128;
            if (ink != grey(h.cupsColorSpace))
                out[x / 8] |= uchar(0x80 >> (x % 8));
        }
    }
}
} // namespace

std::optional<DriverRaster> DriverRaster::forQueue(const QString& queue, const QString& pageSize, QString& reason) {
    const QueuePpd file(queue);
    ppd_file_t* ppd = file.ppd();
    if (!ppd) {
        reason = QStringLiteral("the queue has no driver's description: %1").arg(file.problem());
        return std::nullopt;
    }
    if (!takesRaster(ppd)) {
        reason = QStringLiteral("the queue's driver takes no page raster");
        return std::nullopt;
    }
    // The driver's defaults, the queue's and the user's choices, on the paper asked for.
    const QByteArray key = pageSize.toUtf8();
    ppdMarkOption(ppd, "PageSize", key.constData());
    const ppd_size_t* size = ppdPageSize(ppd, key.constData());
    if (!size) {
        reason = QStringLiteral("the queue's driver has no paper %1").arg(pageSize);
        return std::nullopt;
    }
    auto header = std::make_shared<cups_page_header2_t>();
    if (cupsRasterInterpretPPD(header.get(), ppd, 0, nullptr, nullptr) != 0) {
        reason =
            QStringLiteral("the driver's raster could not be read: %1").arg(QString::fromUtf8(cupsRasterErrorString()));
        return std::nullopt;
    }
    cups_page_header2_t& h = *header;
    // The whole paper from its corner: the driver places the raster's first dot at the paper's edge.
    h.PageSize[0] = unsigned(qRound(size->width));
    h.PageSize[1] = unsigned(qRound(size->length));
    h.cupsPageSize[0] = size->width;
    h.cupsPageSize[1] = size->length;
    h.Margins[0] = h.Margins[1] = 0;
    h.ImagingBoundingBox[0] = h.ImagingBoundingBox[1] = 0;
    h.ImagingBoundingBox[2] = h.PageSize[0];
    h.ImagingBoundingBox[3] = h.PageSize[1];
    h.cupsImagingBBox[0] = h.cupsImagingBBox[1] = 0;
    h.cupsImagingBBox[2] = size->width;
    h.cupsImagingBBox[3] = size->length;
    h.cupsWidth = unsigned(qRound(size->width * h.HWResolution[0] / 72));
    h.cupsHeight = unsigned(qRound(size->length * h.HWResolution[1] / 72));
    h.cupsBytesPerLine = (h.cupsWidth * h.cupsBitsPerPixel + 7) / 8;
    if (!writable(h) || h.cupsWidth == 0 || h.cupsHeight == 0) {
        reason = QStringLiteral("the driver's raster (colour space %1, %2 bits a dot) is not one the program writes")
                     .arg(h.cupsColorSpace)
                     .arg(h.cupsBitsPerPixel);
        return std::nullopt;
    }
    return DriverRaster(std::move(header));
}

QSize DriverRaster::dots() const {
    return QSize(int(m_header->cupsWidth), int(m_header->cupsHeight));
}

QPointF DriverRaster::resolution() const {
    return QPointF(m_header->HWResolution[0], m_header->HWResolution[1]);
}

QImage DriverRaster::blankPage() const {
    QImage page(dots(), QImage::Format_Grayscale8);
    page.fill(Qt::white);
    page.setDotsPerMeterX(qRound(resolution().x() / 0.0254));
    page.setDotsPerMeterY(qRound(resolution().y() / 0.0254));
    return page;
}

bool DriverRaster::write(int pages, const PageDrawer& draw, const Sink& sink, QString& reason) const {
    struct Output {
        const Sink& sink;
        bool failed = false;
    } output{sink};
    const auto pass = [](void* context, unsigned char* data, size_t length) -> ssize_t {
        auto* out = static_cast<Output*>(context);
        out->failed = out->failed || !out->sink(reinterpret_cast<const char*>(data), length);
        return out->failed ? -1 : ssize_t(length);
    };
    cups_raster_t* raster = cupsRasterOpenIO(pass, &output, CUPS_RASTER_WRITE_COMPRESSED);
    bool written = raster != nullptr;
    // One picture, drawn anew for each page: the pages are written as they are drawn, none of them held.
    QImage page = blankPage();
    QByteArray line(int(m_header->cupsBytesPerLine), 0);
    for (int index = 0; written && index < pages; ++index) {
        page.fill(Qt::white);
        draw(page, index);
        cups_page_header2_t h = *m_header;
        written =
            page.size() == dots() && page.format() == QImage::Format_Grayscale8 && cupsRasterWriteHeader2(raster, &h);
        for (int y = 0; written && y < page.height(); ++y) {
            encodeLine(h, page.constScanLine(y), line);
            written = cupsRasterWritePixels(raster, reinterpret_cast<uchar*>(line.data()), unsigned(line.size())) ==
                      unsigned(line.size());
        }
    }
    if (raster)
        cupsRasterClose(raster);
    if (!written)
        reason = output.failed ? QStringLiteral("the printing system stopped taking the page raster")
                               : QStringLiteral("the page raster could not be written: %1")
                                     .arg(QString::fromUtf8(cupsRasterErrorString()));
    return written;
}
