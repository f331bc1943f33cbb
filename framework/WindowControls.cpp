/*
 * Builds controls that windows place at fixed pixel rectangles: named, captioned labels and
 * buttons, and arrow buttons that show only a painted 16 by 16 arrow with their meaning in the
 * tool tip. placeArrowButton builds on placeButton, then adds the picture and the image-only
 * button type.
 */
#include "framework/WindowControls.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbEnums.h"
#include "platform/ui/VbColor.h"

#include <QLabel>
#include <QPainter>

namespace {
// Paints each arrow head as a navy triangle; a double arrow is two triangles that meet at x 8, the
// tip of one on the base of the other.
QPixmap arrowPicture(Arrow arrow) {
    QPixmap picture(16, 16);
    // The transparent fill lets the button's own background show around the triangles.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(vbColorToQColor(vbRgb(0, 0, 128)));
    const auto head = [&p](const QPolygonF& points) { p.drawPolygon(points); };
    switch (arrow) {
    case Arrow::Right:
        head(QPolygonF({{5, 3}, {12, 8}, {5, 13}}));
        break;
    case Arrow::DoubleRight:
        head(QPolygonF({{2, 3}, {8, 8}, {2, 13}}));
        head(QPolygonF({{8, 3}, {14, 8}, {8, 13}}));
        break;
    case Arrow::Left:
        head(QPolygonF({{11, 3}, {4, 8}, {11, 13}}));
        break;
    case Arrow::DoubleLeft:
        head(QPolygonF({{14, 3}, {8, 8}, {14, 13}}));
        head(QPolygonF({{8, 3}, {2, 8}, {8, 13}}));
        break;
    case Arrow::Up:
        head(QPolygonF({{3, 11}, {8, 4}, {13, 11}}));
        break;
    case Arrow::Down:
        head(QPolygonF({{3, 5}, {8, 12}, {13, 5}}));
        break;
    }
    return picture;
}
} // namespace

QFont designFont(bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

QLabel* placeLabel(const QString& name, const QString& caption, const QRect& place, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setGeometry(place);
    return l;
}

ZirbButton* placeButton(const QString& name, const QString& caption, const QRect& place, QWidget* parent) {
    auto* b = new ZirbButton(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    b->setGeometry(place);
    return b;
}

ZirbButton* placeArrowButton(const QString& name, Arrow arrow, const QString& tip, const QRect& place,
                             QWidget* parent) {
    // The caption stays empty because the picture and the tool tip carry the meaning.
    ZirbButton* b = placeButton(name, QString(), place, parent);
    b->setIcon(arrowPicture(arrow));
    b->setBtnType(ZirbControls::ImageOnly);
    b->setToolTip(tip);
    return b;
}
