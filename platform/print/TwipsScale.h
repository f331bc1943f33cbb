#pragma once

#include <QFont>

class QPainter;
class QPaintDevice;

// Painting on paper in twips, 1440 to the inch, whatever the device's resolution.
namespace TwipsScale {
constexpr qreal TwipsPerInch = 1440;
constexpr qreal TwipsPerPoint = 20;

// Scales the painter so that one unit is one twip of the device.
void apply(QPainter& painter, const QPaintDevice& device);
// The font at that size in points, sized in twips as pixels: a painter whose unit is one twip draws it at its size,
// and its metrics are twips. Unhinted outlines keep widths proportional to the size, so a line measured once
// fits on any device.
QFont sized(const QFont& font, qreal points);
} // namespace TwipsScale
