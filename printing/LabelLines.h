#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

struct LabelSheetFormat;

// One label's text as the label sheet engine puts it on paper and on the preview alike: broken into lines that fit
// the label, measured with the printer's font, in a size at which every line fits the label's height, so that no
// line leaves its label, none is left off, and the preview shows the paper.
namespace LabelLines {
struct Line {
    QString text;
    QPointF at;       // the line's top left corner, twips from the sheet's corner
    double width = 0; // twips
};

struct Label {
    QList<Line> lines;
    double points = 0; // the size the lines are laid out in
    bool whole = true; // every line of the text is on the label
};

// The text (lines joined by CR LF) of the label at that position, in the font's size, or smaller where its lines do
// not all fit the label's height: the largest whole size below it at which they do, down to the least size labels
// are printed in (LineBreaking::LeastPoints). Where they fit at none, at the least size with the lines that end
// within the label, and not whole. Measured with the font sized in twips (TwipsScale::sized), whose metrics are the
// printer's. Each line loses its blanks at both ends and is broken at blanks (never at the non-breaking space) to
// fit 90 % of the label's width, a word longer than that where it must; "Links" starts at 5 % of the width from the
// label's left edge in whole twips, "Rechts" ends at 95 %, anything else is centred on the label. The first line
// stands the distance down (per cent of the label's height), each next one a line height lower.
Label layOut(const QString& text, const LabelSheetFormat& format, int position, long paddingTop,
             const QString& alignment, const QFont& font);
} // namespace LabelLines
