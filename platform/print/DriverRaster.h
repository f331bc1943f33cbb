#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

struct cups_page_header2_s;

// The page raster of the printing system that a printer driver reads, for a queue whose driver takes one (its PPD
// names a filter from "application/vnd.cups-raster"). A document sent in it goes to the driver as it is: no
// rasterizer runs, which would hand the driver only the printable area of each page (Ghostscript's does, and the
// driver prints that from the paper's edge). The raster holds the whole paper, from its corner, at the resolution,
// colour space and depth the driver's PPD gives with the queue's and the user's choices.
class DriverRaster {
public:
    // The raster of the queue's driver for pages of that paper (the PPD's key of a page size); null when the
    // driver takes none or the queue describes no driver, with the reason.
    static std::optional<DriverRaster> forQueue(const QString& queue, const QString& pageSize, QString& reason);

    // The whole page, in dots across and down.
    QSize dots() const;
    // Dots per inch across and down.
    QPointF resolution() const;
    // A white picture of the page, a pixel a dot, at the raster's resolution, to draw a page on.
    QImage blankPage() const;
    // Draws a page on a white picture of blankPage(): which page of the document, from 0.
    using PageDrawer = std::function<void(QImage& page, int index)>;
    // Takes the next bytes of the raster; false when they could not go on.
    using Sink = std::function<bool(const char* data, std::size_t length)>;
    // Writes that many pages, each drawn when its turn comes and passed on at once, so that the raster's memory stays
    // that of one page however many there are. False, with the reason, when a page could not be passed on.
    bool write(int pages, const PageDrawer& draw, const Sink& sink, QString& reason) const;

private:
    explicit DriverRaster(std::shared_ptr<const cups_page_header2_s> header) : m_header(std::move(header)) {}

    std::shared_ptr<const cups_page_header2_s> m_header;
};
