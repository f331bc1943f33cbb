#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

struct LabelSheetFormat;

// One label's text as the label sheet engine puts it on paper and on the preview alike: broken into lines that fit
// the label, measured with the printer's font, and cut off below where the label ends, so that no line leaves its
// label and the preview shows the paper.
namespace LabelLines {
struct Line {
    QString text;
    QPointF at;       // the line's top left corner, twips from the sheet's corner
    double width = 0; // twips
};

// The text (lines joined by CR LF) of the label at that position, in the font sized in twips (TwipsScale::sized),
// whose metrics are the printer's. Each line loses its blanks at both ends and is broken at blanks (never at the
// non-breaking space) to fit 90 % of the label's width, a word longer than that where it must; "Links" starts at 5 %
// of the width from the label's left edge in whole twips, "Rechts" ends at 95 %, anything else is centred on the
// label. The first line stands the distance down (per cent of the label's height), each next one a line height
// lower, as many as end within the label.
QList<Line> layOut(const QString& text, const LabelSheetFormat& format, int position, long paddingTop,
                   const QString& alignment, const QFont& twipsFont);
} // namespace LabelLines
