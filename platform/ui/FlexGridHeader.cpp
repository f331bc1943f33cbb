#include "platform/ui/FlexGridHeader.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"

#include <QPainter>

FlexGridHeader::FlexGridHeader(FlexGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(0);
}

void FlexGridHeader::setBandHeight(int pixels) {
    if (pixels == m_height)
        return;
    m_height = pixels;
    setVisible(pixels > 0);
    updateGeometry();
}

QSize FlexGridHeader::sizeHint() const {
    return QSize(QHeaderView::sizeHint().width(), m_height);
}

void FlexGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const FlexGridModel* model = m_grid->gridModel();
    const QColor back = model->fixedBackColor().isValid() ? model->fixedBackColor() : palette().color(QPalette::Button);
    const QColor line = palette().color(QPalette::Mid);
    int y = rect.top();
    for (int r = 0; r < model->fixedRows(); ++r) {
        const int h = m_grid->rowHeightPx(r);
        if (h <= 0)
            continue;
        const QRect cell(rect.left(), y, rect.width(), h);
        painter->fillRect(cell, back);
        painter->setPen(line);
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->setPen(palette().color(QPalette::ButtonText));
        painter->setFont(model->cellFont(r, logicalIndex, m_grid->fontFixed()));
        const QRect textRect = cell.adjusted(4, 0, -4, 0);
        const QString text =
            painter->fontMetrics().elidedText(model->displayText(r, logicalIndex), Qt::ElideRight, textRect.width());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
        y += h;
    }
}
