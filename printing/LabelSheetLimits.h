#pragma once

#include <QString>

// What a label format may describe: a sheet that paper holds. Formats are shared by every workstation and the
// print dialog lays out every label of the chosen one, so lengths and counts no sheet holds are refused where a
// format is saved and passed over where one is loaded.
namespace LabelSheetLimits {
// The largest sheet an office printer takes, A3, either way round; centimetres. Every label sheet, envelope and
// continuous form of the trade fits, and the preview of a larger sheet at the screen's scale would be a picture of
// tens of megabytes.
constexpr double LongSide = 42;
constexpr double ShortSide = 29.7;
// The smallest label a sheet carries; centimetres across and down.
constexpr double SmallestLabel = 0.5;

// A format as stored: lengths in centimetres and the labels across and down. Null columns count as 0; a value
// that is no number is NaN.
struct Values {
    double topmarge = 0;
    double linkermarge = 0;
    double horizontaleRuimte = 0;
    double verticaleRuimte = 0;
    double hoogte = 0;
    double breedte = 0;
    double kolommen = 0;
    double rijen = 0;
};

// Why no sheet holds the format, as the user is told; empty when a sheet does.
QString problem(const Values& format);
} // namespace LabelSheetLimits
