#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

// One sheet of labels as the engine's members give it: lengths in centimetres, labels across and down.
struct LabelSheetFormat {
    double dblBreedte = 0;
    double dblHoogte = 0;
    double dblLinkermarge = 0;
    double dblTopmarge = 0;
    double dblHor_Ruimte = 0;
    double dblVer_Ruimte = 0;
    long lAantal_Kol = 0;
    long lAantal_Rijen = 0;
};

// A rectangle of screen pixels as Windows keeps one: right and bottom lie just outside it.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const PixelRect&) const = default;
};

// Where the records go on the sheets and where each label lies on its sheet, in twips (567 to the centimetre).
// Positions count from 1, row by row: left to right, then top to bottom.
namespace LabelSheetGeometry {
constexpr double TwipsPerCm = 567;

struct SheetMapping {
    int sheets = 0;        // the sheets the records fill
    int sheet = 1;         // the sheet asked for, brought into range
    int firstRecord = 1;   // the record (from 1) of the sheet's first label
    int firstPosition = 1; // the position of the sheet's first label
    QList<int> records;    // for every position, the record it shows (from 1), 0 for an empty position
};
// The first sheet leaves the positions before `start` empty; every later sheet continues at position 1. In fill
// mode every label of a sheet shows the sheet's first record.
SheetMapping map(int recordCount, int start, int perSheet, int sheetAsked, bool fill);

// The top left corner of the label at that position.
QPointF labelCorner(const LabelSheetFormat& format, int position);
// The sheet from its corner to the last label's far edges.
QSizeF sheetSize(const LabelSheetFormat& format);
// The sheet with one gap more in each direction, the size of the surface while its labels are drawn.
QSizeF drawingSize(const LabelSheetFormat& format);
// Where the text of a label starts down: the distance in per cent of the label's height below its top.
double textTop(const LabelSheetFormat& format, double labelTop, long paddingTop);
// Where a line starts across, for its width: "Links" at 5 % of the label's width, "Rechts" ending at 95 %, anything
// else centred on the label.
double lineX(const QString& alignment, long labelLeft, double labelWidth, double lineWidth);

// A length in whole twips, halves to the even neighbour.
long wholeTwips(double twips);
// Twips to whole screen pixels as the sheet's preview places them: the twips and the twips per pixel each to the
// nearest whole number (halves to even), then divided without remainder.
int twipsToPixels(double twips, double twipsPerPixel);

// The label's frame on a preview of that many twips per pixel across and down.
PixelRect previewFrame(const LabelSheetFormat& format, int position, double twipsPerPixelX, double twipsPerPixelY);
} // namespace LabelSheetGeometry
