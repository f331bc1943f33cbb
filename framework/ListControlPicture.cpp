/*
 * Paints a small icon of a list with an arrow, at a fixed size of 240 twips converted along each
 * axis.
 */
#include "framework/ListControlPicture.h"

#include "platform/ui/Twips.h"

#include <QPainter>

namespace {
constexpr int kPictureTwips = 240;
}

ListControlPicture::ListControlPicture(QWidget* parent) : QWidget(parent) {
    setFixedSize(twipsToPixelsX(kPictureTwips), twipsToPixelsY(kPictureTwips));
}

// A list with an arrow that moves an entry into it.
void ListControlPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Inset by half a pixel so that the one-pixel pen's lines fall on pixel centres.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QColor(25, 63, 119));
    p.setBrush(Qt::white);
    // The list box starts 35% across, leaving the left part for the arrow; three lines at quarter
    // heights stand for entries.
    p.drawRect(r.adjusted(r.width() * 0.35, 0, 0, 0));
    for (int i = 1; i <= 3; ++i) {
        const double y = r.top() + r.height() * i / 4.0;
        p.drawLine(QPointF(r.left() + r.width() * 0.5, y), QPointF(r.right() - r.width() * 0.12, y));
    }
    // Antialiasing is turned on only for the arrow, after the straight lines were drawn crisp.
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(25, 63, 119));
    const double mid = r.center().y();
    const QPointF arrow[] = {
        {r.left(), mid - r.height() * 0.18}, {r.left() + r.width() * 0.3, mid}, {r.left(), mid + r.height() * 0.18}};
    p.drawPolygon(arrow, 3);
}

#include "moc_ListControlPicture.cpp"
