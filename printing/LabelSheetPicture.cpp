/*
 * Paints a fixed picture of a label sheet of three columns and four rows, laid out in twips and
 * converted to pixels. It adds dimension arrows across a label, down a label, over the columns and
 * over the rows. placeOf and joinPoint give points in the parent's pixels, for placing inputs and
 * connecting lines around the widget. paintEvent takes its patches and the columns and rows arrows
 * back from placeOf, so they line up with inputs placed there.
 */
#include "printing/LabelSheetPicture.h"

#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The drawn sheet, in twips: three columns and four rows of labels, with room in the bottom and right margins for
// the inputs of the columns and rows.
constexpr int kSheetLeft = 300;
constexpr int kSheetTop = 120;
constexpr int kSheetWidth = 6000;
constexpr int kSheetHeight = 4140;
constexpr int kTopMargin = 420;
constexpr int kLeftMargin = 420;
constexpr int kGap = 180;
constexpr int kLabelWidth = 1400;
// Down, 420 + 4*645 + 3*180 = 3540 of the 4140 leaves 600 below the last row. Across, 420 + 3*1400
// + 2*180 = 4980 of the 6000 leaves 1020 to the right.
constexpr int kLabelHeight = 645;
constexpr int kColumns = 3;
constexpr int kRows = 4;
constexpr int kArrowHead = 70;

QPoint px(const QPoint& twips) {
    return QPoint(twipsToPixelsX(twips.x()), twipsToPixelsY(twips.y()));
}

QRect px(const QRect& twips) {
    // Both corners are converted as points, with QRect's inclusive bottom right, so a rectangle's
    // far edge lands on the converted last twip.
    return QRect(px(twips.topLeft()), px(twips.bottomRight()));
}

// A dimension line with a head at both ends.
void drawArrow(QPainter& p, const QPoint& from, const QPoint& to) {
    const QPointF a = px(from);
    const QPointF b = px(to);
    p.drawLine(a, b);
    // The length is at least 1, so ends that meet give a zero direction and the heads shrink to
    // the tip instead of dividing by zero.
    const QPointF along = (b - a) / std::max(1.0, std::hypot(b.x() - a.x(), b.y() - a.y()));
    const QPointF across(-along.y(), along.x());
    const double head = twipsToPixelsX(kArrowHead);
    // Each head points out of the line: at the start it reaches back along the line, at the end
    // against it. It is 1.6 heads long and two heads wide.
    for (const auto& [tip, back] : {std::pair{a, along}, std::pair{b, -along}}) {
        QPainterPath path;
        path.moveTo(tip);
        path.lineTo(tip + back * head * 1.6 + across * head);
        path.lineTo(tip + back * head * 1.6 - across * head);
        path.closeSubpath();
        // The heads take the pen's colour, so each arrow is drawn in one colour set before the
        // call.
        p.fillPath(path, p.pen().color());
    }
}
} // namespace

LabelSheetPicture::LabelSheetPicture(QWidget* parent) : QWidget(parent) {
    // Clicks pass to whatever lies beneath the picture in the parent.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRect LabelSheetPicture::sheet() const {
    return QRect(kSheetLeft, kSheetTop, kSheetWidth, kSheetHeight);
}

QRect LabelSheetPicture::label(int row, int column) const {
    return QRect(kSheetLeft + kLeftMargin + column * (kLabelWidth + kGap),
                 kSheetTop + kTopMargin + row * (kLabelHeight + kGap), kLabelWidth, kLabelHeight);
}

QPoint LabelSheetPicture::toParent(const QPoint& twips) const {
    // Adding the widget's position gives the parent's pixels, where sibling inputs are placed.
    return pos() + px(twips);
}

QRect LabelSheetPicture::placeOf(OnSheet input, int widthTwips, int heightTwips) const {
    QPoint centre;
    switch (input) {
    case OnSheet::Breedte:
        centre = label(0, 1).center();
        break;
    case OnSheet::Hoogte:
        centre = label(1, 0).center();
        break;
    case OnSheet::Kolommen:
        // Worked case: the last row's bottom is 3015 + 645 - 1 = 3659 and the sheet's bottom is
        // 4259, so the input centres at 3959 down.
        centre = QPoint((label(0, 0).left() + label(0, kColumns - 1).right()) / 2,
                        (label(kRows - 1, 0).bottom() + sheet().bottom()) / 2);
        break;
    case OnSheet::Rijen:
        centre = QPoint((label(0, kColumns - 1).right() + sheet().right()) / 2,
                        (label(0, 0).top() + label(kRows - 1, 0).bottom()) / 2);
        break;
    }
    const QPoint topLeft = toParent(centre - QPoint(widthTwips / 2, heightTwips / 2));
    // The size is converted on its own, so it does not shift with the rounding of the corner.
    return QRect(topLeft, QSize(twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips)));
}

// Each line runs level from the picture's edge: through the top margin, into the left margin, and along the gaps
// between rows to the gap between columns and to the gap between rows.
QPoint LabelSheetPicture::joinTarget(Beside input) const {
    switch (input) {
    case Beside::Topmarge:
        return QPoint(kSheetLeft + kLeftMargin + kLabelWidth / 2, kSheetTop + kTopMargin / 2);
    case Beside::Linkermarge:
        return QPoint(kSheetLeft + kLeftMargin / 2, label(0, 0).center().y());
    case Beside::HorizontaleRuimte:
        return QPoint(label(0, 0).right() + kGap / 2, label(0, 0).bottom() + kGap / 2);
    case Beside::VerticaleRuimte:
        return QPoint(kSheetLeft + kLeftMargin + kLabelWidth / 2, label(1, 0).bottom() + kGap / 2);
    }
    // Reached only by a value outside the four named inputs.
    return QPoint();
}

QPoint LabelSheetPicture::joinPoint(Beside input) const {
    return toParent(joinTarget(input));
}

void LabelSheetPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const QRect page = px(sheet());
    // The shadow goes down before the white page, so only a three-pixel strip at the bottom and
    // right shows.
    p.fillRect(page.translated(3, 3), QColor(0, 0, 0, 60));
    p.fillRect(page, Qt::white);
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.drawRect(page);

    p.setPen(QPen(vbColorToQColor(vbRgb(150, 170, 200)), 1));
    p.setBrush(vbColorToQColor(vbRgb(233, 240, 250)));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            p.drawRoundedRect(px(label(r, c)), 4, 4);

    // The inputs of the columns and rows stand on the white margin: a patch of the labels' colour shows them.
    for (OnSheet input : {OnSheet::Kolommen, OnSheet::Rijen}) {
        // placeOf answers in the parent's pixels, and moving back by the widget's position puts
        // the patch in the widget's own.
        const QRect place = placeOf(input, 840, 405).translated(-pos());
        p.drawRoundedRect(place, 4, 4);
    }

    p.setPen(QPen(vbColorToQColor(vbRgb(0, 0, 128)), 1.4));
    const QRect wide = label(0, 1);
    // Insets of 40 twips keep the heads inside the label's outline.
    drawArrow(p, QPoint(wide.left() + 40, wide.center().y()), QPoint(wide.right() - 40, wide.center().y()));
    const QRect high = label(1, 0);
    drawArrow(p, QPoint(high.center().x(), high.top() + 40), QPoint(high.center().x(), high.bottom() - 40));
    // A zero-size place is the input's centre, so the columns arrow runs level through it. It is
    // converted back to twips for drawArrow, and the rows arrow below runs down the same way.
    const int columnsY = placeOf(OnSheet::Kolommen, 0, 0).top() - pos().y();
    drawArrow(p, QPoint(label(0, 0).left(), pixelsToTwipsY(columnsY)),
              QPoint(label(0, kColumns - 1).right(), pixelsToTwipsY(columnsY)));
    const int rowsX = placeOf(OnSheet::Rijen, 0, 0).left() - pos().x();
    drawArrow(p, QPoint(pixelsToTwipsX(rowsX), label(0, 0).top()),
              QPoint(pixelsToTwipsX(rowsX), label(kRows - 1, 0).bottom()));
}

#include "moc_LabelSheetPicture.cpp"
