/*
 * Draws the card's button pictures: picture makes a 16 by 16 transparent pixmap, turns
 * antialiasing on and hands the painter to one drawing function per value of the enum. Each
 * drawing function paints in that 16-unit square with its own pens and brushes and leaves the rest
 * transparent. The 1-pixel lines lie on half-pixel coordinates such as 1.5 so that they fall on
 * pixel centres and stay sharp under antialiasing.
 */
#include "records/CardIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kBlue(40, 90, 170);
const QColor kGrey(90, 90, 90);

void mail(QPainter& p) {
    p.setPen(QPen(kGrey, 1));
    p.setBrush(QColor(250, 245, 225));
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    // The flap: from both top corners of the envelope down to its middle at (8, 9).
    p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
}

void web(QPainter& p) {
    p.setPen(QPen(kBlue, 1));
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    // The narrow ellipse centred at x 8 and the line across at y 8 mark the globe's meridian and
    // equator.
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
}

void copy(QPainter& p) {
    p.setPen(QPen(kGrey, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 8, 10));
    p.setBrush(QColor(220, 235, 250));
    // The second sheet is drawn after the first and overlaps it from (6.5, 4.5), so it lies on
    // top.
    p.drawRect(QRectF(6.5, 4.5, 8, 10));
}

void undo(QPainter& p) {
    QPainterPath bend;
    bend.moveTo(4, 6);
    bend.lineTo(10, 6);
    // The curve bends the stroke back from y 6 to y 14, where it ends leftwards at x 6.
    bend.cubicTo(15, 6, 15, 14, 10, 14);
    bend.lineTo(6, 14);
    p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bend);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // The arrowhead is filled without an outline; its tip at x 0.5 meets the path's start at y 6.
    p.drawPolygon(QPolygonF({QPointF(0.5, 6), QPointF(5.5, 1.5), QPointF(5.5, 10.5)}));
}
// A sheet with a green title row and a grid of cells.
void spreadsheet(QPainter& p) {
    p.setPen(QPen(kGrey, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 120, 60));
    // Spans 2 to 14, just inside the frame's 1-pixel outline around 1.5 and 14.5, so the title row
    // touches the frame without covering it.
    p.drawRect(QRectF(2, 2, 12, 3));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    for (const double y : {8.5, 11.5})
        p.drawLine(QPointF(2, y), QPointF(14, y));
    for (const double x : {6.5, 10.5})
        p.drawLine(QPointF(x, 5), QPointF(x, 14));
}
} // namespace

namespace CardIcons {
QPixmap picture(Picture which) {
    QPixmap pixmap(16, 16);
    // A new QPixmap's content is undefined, so it is cleared first; what the drawings leave must
    // show the button behind.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case Picture::Mail:
        mail(p);
        break;
    case Picture::Web:
        web(p);
        break;
    case Picture::Copy:
        copy(p);
        break;
    case Picture::Undo:
        undo(p);
        break;
    case Picture::Spreadsheet:
        spreadsheet(p);
        break;
    }
    return pixmap;
}
} // namespace CardIcons
