/*
 * Puts painting into twips: a painter scale taken from the device's logical resolution, and fonts
 * whose pixel size counts twips.
 */
#include "platform/print/TwipsScale.h"

#include <QPaintDevice>
#include <QPainter>

namespace TwipsScale {

void apply(QPainter& painter, const QPaintDevice& device) {
    // At 600 dpi, one twip is 600 / 1440 device pixels.
    painter.scale(device.logicalDpiX() / TwipsPerInch, device.logicalDpiY() / TwipsPerInch);
}

QFont sized(const QFont& font, qreal points) {
    QFont f(font);
    // At least one pixel, even for sizes that round to zero.
    f.setPixelSize(qMax(1, qRound(points * TwipsPerPoint)));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

} // namespace TwipsScale
