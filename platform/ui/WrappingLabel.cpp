/*
 * A QLabel that lays out and paints plain text itself, breaking lines at word boundaries or
 * anywhere. heightForWidth and paintEvent use the same wrapping option and the same inner area, so
 * the height reported to layouts is the height that is drawn.
 */
#include "platform/ui/WrappingLabel.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

namespace {
QTextOption wrapping(Qt::Alignment alignment) {
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}
} // namespace

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Lays the text out line by line at the inner width and adds up the line heights, rounded up, then
// adds back the margins.
int WrappingLabel::heightForWidth(int width) const {
    QTextLayout layout(text(), font());
    layout.setTextOption(wrapping(alignment()));
    const int inner = width - 2 * margin() - contentsMargins().left() - contentsMargins().right();
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(inner);
        height += line.height();
    }
    layout.endLayout();
    return qCeil(height) + 2 * margin() + contentsMargins().top() + contentsMargins().bottom();
}

void WrappingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pen comes from the palette because QLabel's own painting is bypassed.
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.drawText(QRectF(area), text(), wrapping(alignment()));
}

#include "moc_WrappingLabel.cpp"
