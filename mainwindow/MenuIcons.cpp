/*
 * Paints the program's icons in code instead of loading image files. Each drawing function works
 * on a 16 by 16 unit grid, and `painted` scales the painter so the same drawing fills any pixel
 * size. `fill` places the drawings in an `ImageList` under fixed indices, `programIcon` bundles
 * three sizes, and `listButton` picks one of four drawings by the `ListButton` enum.
 */
#include "mainwindow/MenuIcons.h"

#include "platform/ui/ImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {
const QColor kBlue(40, 90, 170);
const QColor kGreen(30, 130, 70);
const QColor kRed(190, 50, 40);
const QColor kGrey(90, 90, 90);

// Starts from a transparent pixmap and scales by size/16 before drawing. At size 32 the factor is
// 2, so a 14-unit circle at (1,1) becomes 28 pixels at (2,2).
QIcon painted(int size, const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    // The painter is ended before the pixmap is wrapped in an icon.
    p.end();
    return QIcon(pixmap);
}

void letterInCircle(QPainter& p, const QColor& colour, const QString& letter) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    // The 11-pixel size is in grid units, so the letter grows with the painter's scale like the
    // circle does.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, letter);
}

void help(QPainter& p) {
    letterInCircle(p, kBlue, QStringLiteral("?"));
}

void info(QPainter& p) {
    letterInCircle(p, kBlue, QStringLiteral("i"));
}

void options(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    // Eight teeth, one every 45 degrees around the centre (8,8). `save`/`restore` undoes each
    // translate and rotate, so every tooth starts from the unrotated painter.
    for (int tooth = 0; tooth < 8; ++tooth) {
        p.save();
        p.translate(8, 8);
        p.rotate(tooth * 45);
        // The tooth runs from 3.5 to 7.5 units above the centre, so its inner part is covered by
        // the disc of radius 5.5 drawn next.
        p.drawRect(QRectF(-1.5, -7.5, 3, 4));
        p.restore();
    }
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    p.setBrush(Qt::white);
    // The white disc of radius 2.5 paints over the middle of the grey disc and leaves a ring.
    p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
}

void update(QPainter& p) {
    p.setPen(QPen(kBlue, 1.2));
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    // A horizontal line across the circle plus a narrow ellipse inside it give a globe; the green
    // triangle at the bottom right draws over both.
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({QPointF(9, 9), QPointF(16, 9), QPointF(12.5, 15.5)}));
}

void exitDoor(QPainter& p) {
    p.setPen(QPen(kGrey, 1));
    p.setBrush(QColor(170, 120, 70));
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    p.setPen(QPen(kRed, 2));
    // The arrow is three lines meeting at (14,8): one shaft and two heads at 45 degrees.
    p.drawLine(QPointF(7, 8), QPointF(14, 8));
    p.drawLine(QPointF(11, 5), QPointF(14, 8));
    p.drawLine(QPointF(11, 11), QPointF(14, 8));
}

void contacts(QPainter& p) {
    p.setPen(QPen(kBlue, 1));
    p.setBrush(QColor(250, 240, 200));
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(3.5, 5, 4, 4));
    // Qt counts angles in sixteenths of a degree, so 0 to 180*16 is the upper half of the circle,
    // which draws the shoulders under the head.
    p.drawPie(QRectF(2.5, 9, 6, 6), 0, 180 * 16);
    p.setPen(QPen(kGrey, 1));
    p.drawLine(QPointF(9.5, 6.5), QPointF(13, 6.5));
    p.drawLine(QPointF(9.5, 9), QPointF(13, 9));
    p.drawLine(QPointF(9.5, 11.5), QPointF(12, 11.5));
}

void import(QPainter& p) {
    p.setPen(QPen(kGrey, 1));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(1.5, 8.5, 13, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRect(QRectF(6.5, 0.5, 3, 6));
    p.drawPolygon(QPolygonF({QPointF(3.5, 6), QPointF(12.5, 6), QPointF(8, 11)}));
}

void spreadsheet(QPainter& p) {
    p.setPen(QPen(kGreen, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(kGreen);
    p.drawRect(QRectF(1.5, 1.5, 13, 3));
    // Two vertical and two horizontal lines split the sheet below its green header band into a
    // three-by-three grid of cells.
    for (double x : {5.5, 10.0})
        p.drawLine(QPointF(x, 4.5), QPointF(x, 14.5));
    for (double y : {8.0, 11.5})
        p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
}

void program(QPainter& p) {
    // The gradient runs top to bottom across the full 16-unit height, from light to dark blue.
    QLinearGradient face(0, 0, 0, 16);
    face.setColorAt(0, QColor(90, 140, 215));
    face.setColorAt(1, QColor(30, 70, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 3, 8, 10.5));
    p.setBrush(QColor(245, 180, 60));
    // The three small orange rectangles sit just right of the white page at x 11.5.
    p.drawRect(QRectF(11.5, 4, 1.5, 2));
    p.drawRect(QRectF(11.5, 7, 1.5, 2));
    p.drawRect(QRectF(11.5, 10, 1.5, 2));
    p.setPen(QPen(QColor(30, 70, 150), 1));
    p.drawLine(QPointF(5, 6), QPointF(10, 6));
    p.drawLine(QPointF(5, 8.5), QPointF(10, 8.5));
    p.drawLine(QPointF(5, 11), QPointF(8.5, 11));
}
void refresh(QPainter& p) {
    p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The arc starts at 60 degrees and spans 270 degrees, leaving a 90-degree gap near the top
    // right where the green arrowhead sits.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({QPointF(9, 0.5), QPointF(14, 3.5), QPointF(9, 6.5)}));
}

void noSort(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({QPointF(1, 6), QPointF(4, 1), QPointF(7, 6)}));
    p.drawPolygon(QPolygonF({QPointF(1, 10), QPointF(4, 15), QPointF(7, 10)}));
    p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
    // Two crossing red lines put an X beside the pair of sort arrows.
    p.drawLine(QPointF(9, 5), QPointF(15, 11));
    p.drawLine(QPointF(15, 5), QPointF(9, 11));
}

void addRule(QPainter& p) {
    p.setPen(QPen(kGrey, 1));
    p.setBrush(QColor(250, 240, 200));
    // A funnel outline: wide at the top, narrowing to a spout from y 7 to 14.5. The green plus
    // sign is drawn over its lower right.
    p.drawPolygon(QPolygonF({QPointF(0.5, 1.5), QPointF(11.5, 1.5), QPointF(7.5, 7), QPointF(7.5, 13),
                             QPointF(4.5, 14.5), QPointF(4.5, 7)}));
    p.setPen(QPen(kGreen, 2));
    p.drawLine(QPointF(12.5, 8), QPointF(12.5, 15));
    p.drawLine(QPointF(9, 11.5), QPointF(16, 11.5));
}
// The tabs of the address card.
void folder(QPainter& p) {
    p.setPen(QPen(QColor(170, 120, 30), 1));
    p.setBrush(QColor(245, 200, 90));
    // The outline has a raised tab on the upper left; the lighter rectangle drawn after it covers
    // the lower part as the folder's front.
    p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(14.5, 5), QPointF(14.5, 13.5),
                             QPointF(1.5, 13.5)}));
    p.setBrush(QColor(250, 220, 130));
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

// A sheet with a folded corner and lines of text.
void document(QPainter& p) {
    p.setPen(QPen(kGrey, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(
        QPolygonF({QPointF(3.5, 1.5), QPointF(10, 1.5), QPointF(12.5, 4), QPointF(12.5, 14.5), QPointF(3.5, 14.5)}));
    // The polyline draws the crease of the folded top right corner over the sheet's outline.
    p.drawPolyline(QPolygonF({QPointF(10, 1.5), QPointF(10, 4), QPointF(12.5, 4)}));
    p.setPen(QPen(QColor(120, 160, 215), 1));
    for (double y : {6.5, 8.5, 10.5, 12.5})
        p.drawLine(QPointF(5, y), QPointF(11, y));
}

void people(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 160, 215));
    p.drawEllipse(QRectF(8.5, 2, 5, 5));
    // Each figure is a disc head over a half-disc body. The light blue figure is drawn first, so
    // the dark blue one on the left overlaps it.
    p.drawPie(QRectF(6.5, 7.5, 9, 9), 0, 180 * 16);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(2.5, 3, 5, 5));
    p.drawPie(QRectF(0.5, 8.5, 9, 9), 0, 180 * 16);
}

void house(QPainter& p) {
    p.setPen(QPen(kRed, 1.2));
    p.setBrush(QColor(225, 90, 70));
    p.drawPolygon(QPolygonF({QPointF(0.5, 8), QPointF(8, 1), QPointF(15.5, 8)}));
    p.setPen(QPen(kGrey, 1));
    p.setBrush(QColor(250, 240, 200));
    p.drawRect(QRectF(3, 8, 10, 6.5));
    p.setBrush(QColor(170, 120, 70));
    p.drawRect(QRectF(6.5, 10, 3, 4.5));
}

void memoPad(QPainter& p) {
    p.setPen(QPen(QColor(170, 140, 40), 1));
    p.setBrush(QColor(255, 245, 160));
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setPen(QPen(kGrey, 1));
    for (double y : {5.0, 8.0, 11.0})
        p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
}

void tickBox(QPainter& p) {
    p.setPen(QPen(kGrey, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 3.5, 11, 11));
    p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The tick starts inside the box and ends at (14.5,1.5), beyond the box's top right corner.
    p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 12), QPointF(14.5, 1.5)}));
}

void speech(QPainter& p) {
    p.setPen(QPen(kBlue, 1));
    p.setBrush(QColor(200, 225, 250));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 9), 3, 3);
    // The small triangle below the rounded rectangle is the bubble's tail.
    p.drawPolygon(QPolygonF({QPointF(4, 10.5), QPointF(4, 14.5), QPointF(8, 10.5)}));
    p.setPen(QPen(kBlue, 1.2));
    p.drawLine(QPointF(4.5, 5), QPointF(11.5, 5));
    p.drawLine(QPointF(4.5, 7.5), QPointF(9.5, 7.5));
}

void calendar(QPainter& p) {
    p.setPen(QPen(kGrey, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.setBrush(kRed);
    p.drawRect(QRectF(1.5, 2.5, 13, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    // Eight small squares: two rows of four under the red header band.
    for (double y : {7.5, 10.5})
        for (double x : {3.5, 6.5, 9.5, 12.0})
            p.drawRect(QRectF(x, y, 1.5, 1.5));
}

void extraFields(QPainter& p) {
    p.setPen(QPen(kGrey, 1));
    p.setBrush(Qt::white);
    // Two white fields stacked at y 1.5 and 6, with a green plus sign at the bottom right.
    for (double y : {1.5, 6.0})
        p.drawRect(QRectF(1.5, y, 10, 3));
    p.setPen(QPen(kGreen, 2));
    p.drawLine(QPointF(12.5, 9), QPointF(12.5, 15.5));
    p.drawLine(QPointF(9.5, 12.25), QPointF(15.5, 12.25));
}

// The pages of the settings dialog.
void translation(QPainter& p) {
    p.setPen(QPen(kBlue, 1));
    p.setBrush(QColor(200, 225, 250));
    p.drawRoundedRect(QRectF(0.5, 0.5, 10, 8), 2, 2);
    p.setPen(QPen(kGreen, 1));
    p.setBrush(QColor(205, 240, 210));
    p.drawRoundedRect(QRectF(5.5, 7.5, 10, 8), 2, 2);
    QFont font(QStringLiteral("DejaVu Sans"));
    // At 7 units, the two-letter texts fit inside the 10 by 8 bubbles; the green bubble is drawn
    // after the blue one and overlaps its lower right.
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kBlue);
    p.drawText(QRectF(0.5, 0.5, 10, 8), Qt::AlignCenter, QStringLiteral("NL"));
    p.setPen(kGreen);
    p.drawText(QRectF(5.5, 7.5, 10, 8), Qt::AlignCenter, QStringLiteral("EN"));
}

void addressBook(QPainter& p) {
    p.setPen(QPen(QColor(120, 60, 30), 1));
    p.setBrush(QColor(190, 110, 60));
    p.drawRect(QRectF(3.5, 1.5, 10, 13));
    p.setBrush(QColor(250, 240, 220));
    p.drawRect(QRectF(5.5, 3.5, 6, 3));
    p.setPen(QPen(kGrey, 1.4));
    // Four short grey bars cross the left edge of the cover.
    for (double y : {4.0, 7.0, 10.0, 13.0})
        p.drawLine(QPointF(2, y), QPointF(4.5, y));
}

void columnLayout(QPainter& p) {
    p.setPen(QPen(kGrey, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setBrush(QColor(120, 160, 215));
    p.drawRect(QRectF(1.5, 2.5, 13, 3));
    for (double x : {5.5, 10.0})
        p.drawLine(QPointF(x, 2.5), QPointF(x, 13.5));
}
} // namespace

namespace MenuIcons {
void fill(ImageList& list) {
    // The indices are fixed slots that the menu-bar window's image list is addressed by. They are
    // not consecutive: 2 to 22, 29 and 41 are left unfilled here.
    list.add(0, painted(16, folder));
    list.add(1, painted(16, document));
    list.add(23, painted(16, people));
    list.add(24, painted(16, house));
    list.add(25, painted(16, memoPad));
    list.add(26, painted(16, tickBox));
    list.add(27, painted(16, speech));
    list.add(28, painted(16, calendar));
    list.add(30, painted(16, help));
    list.add(31, painted(16, info));
    list.add(32, painted(16, options));
    list.add(33, painted(16, update));
    list.add(34, painted(16, exitDoor));
    list.add(35, painted(16, extraFields));
    list.add(36, painted(16, contacts));
    list.add(37, painted(16, translation));
    list.add(38, painted(16, addressBook));
    list.add(39, painted(16, import));
    list.add(40, painted(16, spreadsheet));
    list.add(42, painted(16, columnLayout));
}

QIcon programIcon() {
    QIcon icon;
    // Each size is painted separately at its own resolution instead of scaling one pixmap.
    for (int size : {16, 32, 48})
        icon.addPixmap(painted(size, program).pixmap(size, size));
    return icon;
}

QPixmap listButton(ListButton which) {
    // The array's order must match the enum's order (Refresh, Spreadsheet, NoSort, AddRule),
    // because `int(which)` indexes it directly.
    const std::function<void(QPainter&)> drawings[] = {refresh, spreadsheet, noSort, addRule};
    return painted(16, drawings[int(which)]).pixmap(16, 16);
}
} // namespace MenuIcons
