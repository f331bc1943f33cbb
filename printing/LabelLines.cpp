#include "printing/LabelLines.h"

#include "platform/print/LineBreaking.h"
#include "platform/print/TwipsScale.h"
#include "platform/vb/VbText.h"
#include "printing/LabelSheetGeometry.h"

#include <QFontMetricsF>
#include <cmath>

namespace {
// What a line may end below the label's bottom and still count as inside: sums of lengths in centimetres.
constexpr double kHair = 1e-6;

// The lines at one size, as many as end within the label; `whole` tells whether that was all of them.
LabelLines::Label atSize(const QStringList& textLines, const LabelSheetFormat& format, int position, long paddingTop,
                         const QString& alignment, const QFont& font, double points) {
    const QPointF corner = LabelSheetGeometry::labelCorner(format, position);
    const long left = LabelSheetGeometry::wholeTwips(corner.x());
    const double width = format.dblBreedte * LabelSheetGeometry::TwipsPerCm;
    const double bottom = corner.y() + format.dblHoogte * LabelSheetGeometry::TwipsPerCm;
    const QFontMetricsF metrics(TwipsScale::sized(font, points));
    const double height = metrics.height();
    double y = LabelSheetGeometry::textTop(format, corner.y(), paddingTop);
    LabelLines::Label label;
    label.points = points;
    for (const QString& line : textLines) {
        for (const QString& piece : LineBreaking::broken(Vb::Trim(line), metrics, 0.9 * width)) {
            if (y + height > bottom + kHair) {
                // An empty line below the last (a country left off) loses nothing.
                if (Vb::Trim(piece).isEmpty())
                    continue;
                label.whole = false;
                return label;
            }
            const double w = metrics.horizontalAdvance(piece);
            label.lines.append({piece, QPointF(LabelSheetGeometry::lineX(alignment, left, width, w), y), w});
            y += height;
        }
    }
    return label;
}
} // namespace

namespace LabelLines {

Label layOut(const QString& text, const LabelSheetFormat& format, int position, long paddingTop,
             const QString& alignment, const QFont& font) {
    const QStringList textLines = text.split(QStringLiteral("\r\n"));
    double points = font.pointSizeF();
    Label label = atSize(textLines, format, position, paddingTop, alignment, font, points);
    // Smaller, a whole point at a time, as far as a label is still read.
    while (!label.whole && points > LineBreaking::LeastPoints) {
        points = std::ceil(points) - 1;
        label = atSize(textLines, format, position, paddingTop, alignment, font, points);
    }
    return label;
}

} // namespace LabelLines
