#include "printing/LabelLines.h"

#include "platform/print/LineBreaking.h"
#include "platform/vb/VbText.h"
#include "printing/LabelSheetGeometry.h"

#include <QFontMetricsF>

namespace {
// What a line may end below the label's bottom and still count as inside: sums of lengths in centimetres.
constexpr double kHair = 1e-6;
} // namespace

namespace LabelLines {

QList<Line> layOut(const QString& text, const LabelSheetFormat& format, int position, long paddingTop,
                   const QString& alignment, const QFont& twipsFont) {
    const QPointF corner = LabelSheetGeometry::labelCorner(format, position);
    const long left = LabelSheetGeometry::wholeTwips(corner.x());
    const double width = format.dblBreedte * LabelSheetGeometry::TwipsPerCm;
    const double bottom = corner.y() + format.dblHoogte * LabelSheetGeometry::TwipsPerCm;
    const QFontMetricsF metrics(twipsFont);
    const double height = metrics.height();
    double y = LabelSheetGeometry::textTop(format, corner.y(), paddingTop);
    QList<Line> lines;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        for (const QString& piece : LineBreaking::broken(Vb::Trim(line), metrics, 0.9 * width)) {
            if (y + height > bottom + kHair)
                return lines;
            const double w = metrics.horizontalAdvance(piece);
            lines.append({piece, QPointF(LabelSheetGeometry::lineX(alignment, left, width, w), y), w});
            y += height;
        }
    }
    return lines;
}

} // namespace LabelLines
