/*
 * Each setter stores its value and calls update(), so paintEvent redraws the shape from all five
 * values together. The widget lets every mouse event pass through to whatever lies beneath it.
 */
#include "platform/ui/Shape.h"

#include <QPainter>

Shape::Shape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setBorderColor(OleColor color) {
    m_borderColor = color;
    update();
}

void Shape::setBorderStyle(int style) {
    m_borderStyle = style;
    update();
}

void Shape::setFillColor(OleColor color) {
    m_fillColor = color;
    update();
}

void Shape::setFillStyle(int style) {
    m_fillStyle = style;
    update();
}

void Shape::setShapeKind(int shape) {
    m_shape = shape;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_borderStyle == vbTransparent)
        painter.setPen(Qt::NoPen);
    else
        painter.setPen(vbColorToQColor(m_borderColor, palette()));
    painter.setBrush(m_fillStyle == vbFSSolid ? QBrush(vbColorToQColor(m_fillColor, palette())) : QBrush(Qt::NoBrush));
    // Inset by half a pixel so that the one-pixel antialiased outline falls inside the widget
    // instead of being half clipped at its edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_shape == vbShapeRoundedRectangle) {

        // The corner radius is a tenth of the shorter side: a 200 by 60 widget gives a 199 by 59
        // box and a radius of 5.9.
        const qreal radius = qMin(box.width(), box.height()) / 10;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawRoundedRect(box, radius, radius);
    } else {
        // Without antialiasing, a rect one pixel smaller keeps the right and bottom outline inside
        // the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

#include "moc_Shape.cpp"
