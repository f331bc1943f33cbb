/*
 * Draws a line between two twip points on its container and keeps the widget at the line's pixel
 * bounding box; each setter stores the ends and calls place, which moves and resizes the widget
 * and schedules a repaint.
 */
#include "platform/ui/Line.h"

#include "platform/ui/Twips.h"

#include <QPainter>

Line::Line(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
}

void Line::setX1(double twips) {
    setPoints(twips, m_y1, m_x2, m_y2);
}
void Line::setY1(double twips) {
    setPoints(m_x1, twips, m_x2, m_y2);
}
void Line::setX2(double twips) {
    setPoints(m_x1, m_y1, twips, m_y2);
}
void Line::setY2(double twips) {
    setPoints(m_x1, m_y1, m_x2, twips);
}

void Line::setPoints(double x1, double y1, double x2, double y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    place();
}

void Line::setBorderColor(OleColor color) {
    m_borderColor = color;
    update();
}

void Line::place() {
    const int left = twipsToPixelsX(qMin(m_x1, m_x2));
    const int top = twipsToPixelsY(qMin(m_y1, m_y2));
    const int right = twipsToPixelsX(qMax(m_x1, m_x2));
    const int bottom = twipsToPixelsY(qMax(m_y1, m_y2));
    // The +1 keeps a horizontal or vertical line at least one pixel thick: ends with equal y give
    // a height of 1.
    setGeometry(left, top, right - left + 1, bottom - top + 1);
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(vbColorToQColor(m_borderColor, palette()));
    const QPoint origin = pos();
    // The ends are in container pixels, so the widget's own position is subtracted to draw inside
    // it.
    painter.drawLine(QPoint(twipsToPixelsX(m_x1), twipsToPixelsY(m_y1)) - origin,
                     QPoint(twipsToPixelsX(m_x2), twipsToPixelsY(m_y2)) - origin);
}

#include "moc_Line.cpp"
