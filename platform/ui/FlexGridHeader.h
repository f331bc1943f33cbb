#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QHeaderView>
#endif

class FlexGrid;

// Draws a flex grid's fixed rows above its columns: one band per fixed row of non-zero height, so the fixed rows
// follow the columns' widths and horizontal scrolling but never scroll away vertically.
class FlexGridHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit FlexGridHeader(FlexGrid* grid);

    void setBandHeight(int pixels);
    QSize sizeHint() const override;
    // The column whose right edge lies under x (in the header's own pixels), where a press starts a width drag;
    // -1 elsewhere. The edge is as wide as the header view takes it for dragging.
    int edgeAt(int x) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    FlexGrid* m_grid;
    int m_height = 0;
};
