/*
 * A horizontal header that paints the grid's fixed rows inside each column's section, stacked top
 * to bottom, with colours, fonts, heights and texts read from the grid and its model. The grid
 * sets its height through setBandHeight, which sizeHint reports and which hides the header at
 * zero. edgeAt tells the grid which column's right edge a press falls on.
 */
#include "platform/ui/FlexGridHeader.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"

#include <QPainter>
#include <QStyle>

FlexGridHeader::FlexGridHeader(FlexGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {
    // Clicking and highlighting are off, leaving width drags alone; a minimum of zero lets a
    // column shrink to nothing.
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(0);
}

void FlexGridHeader::setBandHeight(int pixels) {
    // An unchanged height needs no relayout.
    if (pixels == m_height)
        return;
    m_height = pixels;
    setVisible(pixels > 0);
    updateGeometry();
}

int FlexGridHeader::edgeAt(int x) const {
    int visual = visualIndexAt(x);
    if (visual < 0)
        return -1;
    const int section = logicalIndex(visual);
    const int left = sectionViewportPosition(section);
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    // Example: grip 4, section at 100 and 50 wide, so x from 147 up is this section's right edge.
    if (x > left + sectionSize(section) - grip)
        return section;
    if (x >= left + grip)
        return -1;
    // At a section's left end: the edge of the shown section before it.
    while (--visual >= 0) {
        const int before = logicalIndex(visual);
        if (!isSectionHidden(before))
            return before;
    }
    return -1;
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
        // A zero-height fixed row gets no band and leaves y where it is.
        if (h <= 0)
            continue;
        const QRect cell(rect.left(), y, rect.width(), h);
        painter->fillRect(cell, back);
        painter->setPen(line);
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->setPen(palette().color(QPalette::ButtonText));
        painter->setFont(model->cellFont(r, logicalIndex, m_grid->fontFixed()));
        // The text keeps 4 pixels clear on each side and is cut with an ellipsis to fit.
        const QRect textRect = cell.adjusted(4, 0, -4, 0);
        const QString text =
            painter->fontMetrics().elidedText(model->displayText(r, logicalIndex), Qt::ElideRight, textRect.width());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
        y += h;
    }
}

#include "moc_FlexGridHeader.cpp"
