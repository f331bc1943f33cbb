/*
 * Places records on sheets of labels and labels on a sheet, turning the centimetre measures of a
 * LabelSheetFormat into twips at TwipsPerCm. map assigns record numbers to one sheet's positions.
 * labelCorner, sheetSize and drawingSize measure in twips. previewFrame joins labelCorner with
 * twipsToPixels to frame a label on the preview.
 */
#include "printing/LabelSheetGeometry.h"

#include "platform/vb/VbText.h"

namespace {
constexpr double kCm = LabelSheetGeometry::TwipsPerCm;

double width(const LabelSheetFormat& f) {
    return f.dblBreedte * kCm;
}
double height(const LabelSheetFormat& f) {
    return f.dblHoogte * kCm;
}
} // namespace

namespace LabelSheetGeometry {

SheetMapping map(int recordCount, int start, int perSheet, int sheetAsked, bool fill) {
    SheetMapping m;
    start = qMax(1, start);
    perSheet = qMax(1, perSheet);
    const int used = recordCount + start - 1;
    // Worked case: 10 records, start 3, 6 per sheet gives used = 12 and 2 sheets; no records gives
    // 0 sheets.
    m.sheets = recordCount > 0 ? (used + perSheet - 1) / perSheet : 0;
    m.sheet = sheetAsked;
    if (m.sheet > m.sheets)
        m.sheet = m.sheets;
    // The upper clamp runs first, so with 0 sheets the sheet still becomes 1, and its records all
    // stay 0.
    if (m.sheet < 1)
        m.sheet = 1;
    m.firstPosition = m.sheet == 1 ? start : 1;
    // For the case above, sheet 2 starts at record 1*6 - 3 + 2 = 5, since sheet 1 held records 1
    // to 4 in positions 3 to 6.
    m.firstRecord = m.sheet == 1 ? 1 : (m.sheet - 1) * perSheet - start + 2;
    m.records.fill(0, perSheet);
    for (int position = m.firstPosition; position <= perSheet; ++position) {
        const int record = fill ? m.firstRecord : m.firstRecord + position - m.firstPosition;
        if (record >= 1 && record <= recordCount)
            m.records[position - 1] = record;
    }
    return m;
}

QPointF labelCorner(const LabelSheetFormat& f, int position) {
    // At least one column, so the division and remainder below never divide by zero.
    const long columns = qMax(1L, f.lAantal_Kol);
    const int index = position - 1;
    const int column = int(index % columns);
    const int row = int(index / columns);
    return {f.dblLinkermarge * kCm + column * (width(f) + f.dblHor_Ruimte * kCm),
            f.dblTopmarge * kCm + row * (height(f) + f.dblVer_Ruimte * kCm)};
}

QSizeF sheetSize(const LabelSheetFormat& f) {
    return {f.dblLinkermarge * kCm + f.lAantal_Kol * width(f) + (f.lAantal_Kol - 1) * f.dblHor_Ruimte * kCm,
            f.dblTopmarge * kCm + f.lAantal_Rijen * height(f) + (f.lAantal_Rijen - 1) * f.dblVer_Ruimte * kCm};
}

QSizeF drawingSize(const LabelSheetFormat& f) {
    // Unlike sheetSize, every column and row carries its gap, so the result is one gap wider and
    // one gap taller.
    return {f.lAantal_Kol * (width(f) + f.dblHor_Ruimte * kCm) + f.dblLinkermarge * kCm,
            f.lAantal_Rijen * (height(f) + f.dblVer_Ruimte * kCm) + f.dblTopmarge * kCm};
}

double textTop(const LabelSheetFormat& f, double labelTop, long paddingTop) {
    return labelTop + height(f) * paddingTop / 100;
}

double lineX(const QString& alignment, long labelLeft, double labelWidth, double lineWidth) {
    if (alignment == QLatin1String("Rechts"))
        return labelLeft + labelWidth - (lineWidth + 0.05 * labelWidth);
    if (alignment == QLatin1String("Links"))
        return labelLeft + 0.05 * labelWidth;
    return labelLeft + labelWidth / 2 - lineWidth / 2;
}

long wholeTwips(double twips) {
    return long(Vb::CLng(twips));
}

int twipsToPixels(double twips, double twipsPerPixel) {
    const qint64 perPixel = Vb::CLng(twipsPerPixel);
    // A twips per pixel below one half rounds to 0, and every pixel is then 0.
    return perPixel > 0 ? int(Vb::CLng(twips) / perPixel) : 0;
}

PixelRect previewFrame(const LabelSheetFormat& f, int position, double twipsPerPixelX, double twipsPerPixelY) {
    const QPointF corner = labelCorner(f, position);
    // The far edges are converted on their own, not as corner plus size, so frames of one size may
    // differ by a pixel.
    return {twipsToPixels(corner.x(), twipsPerPixelX), twipsToPixels(corner.y(), twipsPerPixelY),
            twipsToPixels(corner.x() + width(f), twipsPerPixelX),
            twipsToPixels(corner.y() + height(f), twipsPerPixelY)};
}

} // namespace LabelSheetGeometry
