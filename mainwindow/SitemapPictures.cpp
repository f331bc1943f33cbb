/*
 * Paints the program map's pictures in code: each drawing routine paints on a 16 by 16 transparent
 * pixmap through sitemapPainted, and fill pairs each drawing with its picture number and adds the
 * icon to the image list. The small helpers (outlined, lines, page, letter, disc, person, plus)
 * set pen and brush and draw shared shapes, and the larger routines combine them. Coordinates are
 * pixels of the 16 by 16 box. Many end in .5 so that a 1-pixel antialiased line sits on a pixel
 * centre instead of blurring across two pixels.
 */
#include "mainwindow/SitemapPictures.h"

#include "platform/ui/ImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <functional>

namespace {
// The palette shared by the drawings; apart from a few inline QColor values, every colour choice
// goes through these names.
const QColor kPictureBlue(40, 90, 170);
const QColor kLightBlue(120, 160, 220);
const QColor kPictureGreen(30, 130, 70);
const QColor kPictureRed(190, 50, 40);
const QColor kPictureGrey(90, 90, 90);
const QColor kFolder(230, 180, 60);
const QColor kFolderDark(190, 140, 30);
const QColor kPaper(250, 250, 250);
const QColor kNote(255, 236, 140);

using Drawing = std::function<void(QPainter&)>;

// Turns one drawing into an icon. The pixmap starts transparent so that unpainted pixels stay
// see-through, antialiasing smooths the curves and half-pixel edges, and painting ends before the
// pixmap is handed to QIcon.
QIcon sitemapPainted(const Drawing& draw) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return QIcon(pixmap);
}

// Sets a 1-pixel outline and a fill for the shapes drawn next. Pen and brush stay on the painter
// until something changes them, so later shapes inherit them.
void outlined(QPainter& p, const QColor& fill, const QColor& line = kPictureGrey) {
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
}

// Draws one horizontal line from left to right at each height given; an empty list draws nothing.
// The pen is left in that colour, and sitemapSpreadsheet and table draw their vertical lines with
// it afterwards.
void lines(QPainter& p, qreal left, qreal right, std::initializer_list<qreal> heights,
           const QColor& colour = kPictureGrey) {
    p.setPen(QPen(colour, 1));
    for (qreal y : heights)
        p.drawLine(QPointF(left, y), QPointF(right, y));
}

// A sheet with a folded top-right corner: the outline cuts the corner from (10.5, 1.5) to (13.5,
// 4.5), and the polyline draws the fold's inner edges.
void page(QPainter& p, const QColor& fill = kPaper) {
    outlined(p, fill);
    p.drawPolygon(QPolygonF({{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}}));
    p.drawPolyline(QPolygonF({{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}}));
}

// Centres bold text in the box at a fixed pixel size, so it does not grow with screen scaling. The
// family is asked for by name, and Qt substitutes another font when that one is missing. The pen
// stays in the text colour afterwards.
void letter(QPainter& p, const QRectF& box, const QString& text, const QColor& colour, int pixels = 9) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// A filled circle inside a 1-pixel margin with white text centred on it, drawn at 11 pixels.
void disc(QPainter& p, const QColor& colour, const QString& text) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    letter(p, QRectF(1, 1, 14, 14), text, Qt::white, 11);
}

void person(QPainter& p, qreal x, qreal y, qreal scale, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(x + 2 * scale, y, 4 * scale, 4 * scale));
    p.drawRoundedRect(QRectF(x, y + 4.5 * scale, 8 * scale, 5 * scale), 2 * scale, 2 * scale);
}

// A plus made of two bars, each a third of size thick, crossing in the middle. With size 6 at (10,
// 10), the bar is 2, the upright bar spans x 12 to 14 and the crossbar y 12 to 14.
void plus(QPainter& p, qreal x, qreal y, qreal size, const QColor& colour = kPictureGreen) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const qreal bar = size / 3;
    p.drawRect(QRectF(x + bar, y, bar, size));
    p.drawRect(QRectF(x, y + bar, size, bar));
}

// The darker back with its tab is drawn first and the lighter front over it. When open, the front
// is a slanted trapezoid that leaves the back's top showing; when closed, a flat rectangle.
void sitemapFolder(QPainter& p, bool open) {
    outlined(p, kFolderDark, kFolderDark.darker(130));
    p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
    outlined(p, kFolder, kFolderDark.darker(130));
    if (open)
        p.drawPolygon(QPolygonF({{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
    else
        p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

// Three sliders: settings that the user sets.
void sliders(QPainter& p) {
    // Three upright tracks 4.5 pixels apart, at x 3.5, 8 and 12.5, each with a 4 by 3 knob centred
    // at its own height: 8.5 for the first, 3.5 for the second and 6 for the third.
    for (int i = 0; i < 3; ++i) {
        const qreal x = 3.5 + i * 4.5;
        p.setPen(QPen(kPictureGrey, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, 1.5), QPointF(x, 14.5));
        p.setPen(QPen(kPictureBlue.darker(130), 1));
        p.setBrush(kLightBlue);
        p.drawRect(QRectF(x - 2, (i == 1 ? 3.5 : i == 0 ? 8.5 : 6) - 1.5, 4, 3));
    }
}

// A page with a red band across its top, then two rows of three grey 2-pixel squares, 3.5 pixels
// apart across and 3 down.
void sitemapCalendar(QPainter& p) {
    outlined(p, kPaper);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(kPictureRed);
    p.drawRect(QRectF(2, 3, 12, 3));
    p.setBrush(kPictureGrey);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(3.5 + col * 3.5, 8 + row * 3, 2, 2));
}

// A rounded card with a small figure on the left and three text lines to its right, all in the
// same blue.
void card(QPainter& p) {
    outlined(p, kPaper, kPictureBlue);
    p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 1.5, 1.5);
    person(p, 2, 4.5, 0.75, kPictureBlue);
    lines(p, 9, 14, {5.5, 8.5, 11.5}, kPictureBlue);
}

// The rounded body and the tail are added to one path and simplified, so they merge into a single
// outline with no edge where the tail joins the body.
void bubble(QPainter& p) {
    outlined(p, kLightBlue, kPictureBlue);
    QPainterPath path;
    path.addRoundedRect(QRectF(1.5, 2.5, 13, 8), 3, 3);
    path.moveTo(4, 10.5);
    path.lineTo(3, 14);
    path.lineTo(7.5, 10.5);
    p.drawPath(path.simplified());
    lines(p, 4, 12, {5.5, 7.5}, Qt::white);
}

// A sheet with three input fields and short label lines, plus a green plus at the lower right that
// runs past the sheet to the box's edge.
void fieldsForm(QPainter& p) {
    outlined(p, kPaper);
    p.drawRect(QRectF(1.5, 1.5, 11, 13));
    outlined(p, QColor(220, 230, 245), kPictureBlue);
    for (qreal y : {3.5, 7.0, 10.5})
        p.drawRect(QRectF(5.5, y, 5, 2));
    lines(p, 3, 4.5, {4.5, 8, 11.5});
    plus(p, 10, 10, 6);
}

// A yellow sheet with four text lines.
void note(QPainter& p) {
    outlined(p, kNote, kFolderDark);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    lines(p, 4.5, 11.5, {4.5, 7, 9.5, 12});
}

// A white square with a green tick drawn in a 2-pixel pen with rounded ends and joins.
void checkBox(QPainter& p) {
    outlined(p, Qt::white, kPictureBlue);
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    p.setPen(QPen(kPictureGreen, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{4.5, 8}, {7, 11}, {12, 4.5}}));
}

// The handle is drawn first, so the lens drawn after it covers the handle's inner end.
void magnifier(QPainter& p) {
    p.setPen(QPen(kPictureGrey, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    p.setPen(QPen(kPictureBlue, 1.5));
    p.setBrush(QColor(210, 230, 250));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
}

// The red dots are centred on the same three heights as the lines beside them: 4, 7.5 and 11.
void bulletList(QPainter& p) {
    outlined(p, kPaper);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(kPictureRed);
    for (qreal y : {4.0, 7.5, 11.0})
        p.drawEllipse(QRectF(3.5, y - 1, 2, 2));
    lines(p, 7, 12.5, {4, 7.5, 11});
}

// Two cubic curves form the sides, meeting at the top point (8, 3), and closeSubpath draws the
// bottom edge. Then the clapper below and the knob on top are added.
void bell(QPainter& p) {
    outlined(p, kFolder, kFolderDark.darker(130));
    QPainterPath path;
    path.moveTo(3, 12);
    path.cubicTo(4.5, 10, 3.5, 3, 8, 3);
    path.cubicTo(12.5, 3, 11.5, 10, 13, 12);
    path.closeSubpath();
    p.drawPath(path);
    p.drawEllipse(QRectF(6.5, 12, 3, 3));
    p.drawEllipse(QRectF(7, 1, 2, 2));
}

// Drawn back to front: the paper behind, the grey body over it, the printed sheet in front, then a
// green light.
void printer(QPainter& p) {
    outlined(p, kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    outlined(p, QColor(190, 190, 190));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    outlined(p, kPaper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(kPictureGreen);
    p.drawRect(QRectF(12, 8, 1.5, 1.5));
}

// Three rows of two labels, each 4 by 3.7, with rows 4.7 apart. The third row ends at 1.5 + 2 ×
// 4.7 + 3.7 = 14.6, inside the sheet's bottom at 15.5.
void labelSheet(QPainter& p) {
    outlined(p, kPaper);
    p.drawRect(QRectF(2.5, 0.5, 11, 15));
    outlined(p, QColor(255, 245, 200), kFolderDark);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            p.drawRoundedRect(QRectF(3.5 + col * 5, 1.5 + row * 4.7, 4, 3.7), 1, 1);
}

// One label with three lines of text, the last one shorter.
void labelLayout(QPainter& p) {
    outlined(p, QColor(255, 245, 200), kFolderDark);
    p.drawRoundedRect(QRectF(0.5, 3.5, 15, 9), 2, 2);
    lines(p, 2.5, 12, {6, 8.5}, kPictureBlue);
    lines(p, 2.5, 8, {11}, kPictureBlue);
}

// A grid with a green square over its lower-left corner carrying an X. The square is drawn after
// the grid so that it hides the lines beneath it.
void sitemapSpreadsheet(QPainter& p) {
    outlined(p, kPaper, kPictureGreen);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    lines(p, 1.5, 14.5, {5.5, 9.5}, kPictureGreen);
    p.drawLine(QPointF(6.5, 1.5), QPointF(6.5, 14.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kPictureGreen);
    p.drawRect(QRectF(0, 7, 8, 9));
    letter(p, QRectF(0, 7, 8, 9), QStringLiteral("X"), Qt::white, 8);
}

// The flap is a polyline from the top corners down to the middle, so it is left unfilled.
void envelope(QPainter& p) {
    outlined(p, QColor(225, 235, 250), kPictureBlue);
    p.drawRect(QRectF(0.5, 3.5, 15, 10));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{0.5, 3.5}, {8, 9}, {15.5, 3.5}}));
}

// The body path runs down the left side, along the lower half of an ellipse, up the right side and
// closes. The top ellipse is drawn over it, and a half arc in the middle marks a second disc.
// drawArc takes sixteenths of a degree, hence 180 * 16, while QPainterPath::arcTo takes whole
// degrees.
void database(QPainter& p) {
    outlined(p, kLightBlue, kPictureBlue);
    QPainterPath body;
    body.moveTo(2.5, 3.5);
    body.lineTo(2.5, 12.5);
    body.arcTo(QRectF(2.5, 10.5, 11, 4), 180, 180);
    body.lineTo(13.5, 3.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(200, 220, 245));
    p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(2.5, 6.5, 11, 4), 180 * 16, 180 * 16);
}

// A light blue header row and three columns of three rows. The vertical lines reuse the blue pen
// that lines leaves set.
void table(QPainter& p) {
    outlined(p, kPaper, kPictureBlue);
    p.drawRect(QRectF(0.5, 2.5, 15, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(kLightBlue);
    p.drawRect(QRectF(1, 3, 14, 2.5));
    lines(p, 0.5, 15.5, {8, 10.5}, kPictureBlue);
    p.drawLine(QPointF(5.5, 2.5), QPointF(5.5, 13.5));
    p.drawLine(QPointF(10.5, 2.5), QPointF(10.5, 13.5));
}

// The outer circle, a narrower ellipse as a meridian, the equator across the full width and two
// shorter lines for other latitudes.
void globe(QPainter& p) {
    outlined(p, QColor(170, 210, 245), kPictureBlue);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    lines(p, 1.5, 14.5, {8}, kPictureBlue);
    lines(p, 3, 13, {4.5, 11.5}, kPictureBlue);
}

// A box with a green arrow leaving it towards the upper right.
void exportArrow(QPainter& p) {
    outlined(p, kPaper);
    p.drawRect(QRectF(1.5, 5.5, 9, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(kPictureGreen);
    p.drawPolygon(QPolygonF({{6, 8}, {10, 4}, {8, 2}, {15, 1}, {14, 8}, {12, 6}, {8, 10}}));
}

// The written page from page and lines, with a blue pen laid across its lower right.
void penOnPage(QPainter& p) {
    page(p);
    lines(p, 5, 10, {6.5, 9});
    p.setPen(Qt::NoPen);
    p.setBrush(kPictureBlue);
    p.drawPolygon(QPolygonF({{9, 13}, {15, 7}, {16, 8}, {10, 14}, {8.5, 14.5}}));
}

// A grey tray with a blue arrow pointing down into it.
void sitemapUpdate(QPainter& p) {
    outlined(p, QColor(200, 200, 200));
    p.drawRect(QRectF(1.5, 10.5, 13, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(kPictureBlue);
    p.drawRect(QRectF(6.5, 1, 3, 6));
    p.drawPolygon(QPolygonF({{3.5, 6.5}, {12.5, 6.5}, {8, 11}}));
}

// Reuses table, then paints a white disc over its lower-right corner so that no grid lines show
// through the green plus drawn on it.
void fieldColumns(QPainter& p) {
    table(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(8.5, 8.5, 7.5, 7.5));
    plus(p, 9.5, 9.5, 5.5);
}

// Ten points alternate between radius 7 and 3, 36 degrees apart, starting straight up from the
// centre (8, 8.5). For example, i = 0 gives (8, 1.5), the top tip.
void star(QPainter& p) {
    outlined(p, kFolder, kFolderDark);
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? 3 : 7;
        const qreal angle = M_PI / 5 * i - M_PI / 2;
        points << QPointF(8 + radius * std::cos(angle), 8.5 + radius * std::sin(angle));
    }
    p.drawPolygon(points);
}
} // namespace

namespace SitemapPictures {
// Adds 31 pictures under the numbers that SitemapTable's functions name in their picture field; 1
// and 2 are the closed and open folder. Each number appears once in this list.
void fill(ImageList& images) {
    const std::initializer_list<std::pair<int, Drawing>> pictures = {
        {1, [](QPainter& p) { sitemapFolder(p, false); }},
        {2, [](QPainter& p) { sitemapFolder(p, true); }},
        {3, star},
        {4, sitemapCalendar},
        {5, card},
        {6, bubble},
        {7,
         [](QPainter& p) {
             person(p, 1, 2, 0.9, kLightBlue);
             person(p, 6, 4, 1.1, kPictureBlue);
         }},
        {8,
         [](QPainter& p) {
             page(p);
             lines(p, 5, 12, {7, 9.5, 12});
         }},
        {9, fieldsForm},
        {10, note},
        {11, checkBox},
        {12,
         [](QPainter& p) {
             page(p, QColor(225, 235, 250));
             letter(p, QRectF(3, 4, 11, 10), QStringLiteral("W"), kPictureBlue);
         }},
        {13, magnifier},
        {14, bulletList},
        {15, bell},
        {16, printer},
        {17, labelSheet},
        {18, labelLayout},
        {19, [](QPainter& p) { disc(p, kPictureBlue, QStringLiteral("?")); }},
        {20, [](QPainter& p) { disc(p, kPictureBlue, QStringLiteral("i")); }},
        {21, sitemapSpreadsheet},
        {22, envelope},
        {23, database},
        {24, table},
        {25, globe},
        {26, exportArrow},
        {27, [](QPainter& p) { plus(p, 1.5, 1.5, 13); }},
        {28, sliders},
        {29, penOnPage},
        {30, sitemapUpdate},
        {31, fieldColumns},
    };
    // Each entry is painted once, in list order, when fill runs; after that the icons are only
    // looked up.
    for (const auto& [index, draw] : pictures)
        images.add(index, sitemapPainted(draw));
}
} // namespace SitemapPictures
