#pragma once

#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>

// The user drags the right edge of a grid column in the header by dx pixels, with the left button held on the way:
// the grid's own mouse events follow.
inline void dragColumnEdge(FlexGrid* grid, int col, int dx) {
    QHeaderView* header = grid->horizontalHeader();
    QWidget* band = header->viewport();
    const QPoint from(header->sectionViewportPosition(col) + header->sectionSize(col) - 1, header->height() / 2);
    const QPoint to = from + QPoint(dx, 0);
    QTest::mousePress(band, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), band->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(band, &move);
    QTest::mouseRelease(band, Qt::LeftButton, {}, to);
}

// A click on a column's header, y pixels below the header's top: where a click sorts.
inline void clickColumnHeader(FlexGrid* grid, int col, Qt::MouseButton button = Qt::LeftButton, int y = 4) {
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), button, {}, QPoint(header->sectionViewportPosition(col) + 4, y));
}
