#include "platform/ui/Shape.h"

#include <QPainter>

Shape::Shape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setBorderColor(OleColor color) {
    m_borderColor = color;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(vbColorToQColor(m_borderColor, palette()));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
