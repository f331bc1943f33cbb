#include "records/ListColumns.h"

#include "framework/GridHelpers.h"
#include "platform/ui/FlexGrid.h"

#include <QList>
#include <QString>
#include <algorithm>

namespace {
constexpr int kRoom = 120;

// A column's text width: its widest cell in sight, a letter's room and a little more.
int textWidth(const FlexGrid& grid, int col) {
    int widest = 0;
    for (int r = 0; r < grid.rows(); ++r)
        if (grid.rowHeight(r) > 0)
            widest = std::max(widest, grid.textWidthTwips(grid.textMatrix(r, col)));
    return widest + grid.textWidthTwips(QStringLiteral("W")) + kRoom;
}

// The widths, narrowed as little as they can be (the widest first) to add up to at most the room.
void narrowTo(QList<int>& widths, int room) {
    QList<int> sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    int used = 0;
    int cap = 0;
    for (int i = 0; i < sorted.size(); ++i) {
        const int left = int(sorted.size()) - i;
        cap = (room - used) / left;
        if (sorted.at(i) > cap)
            break;
        used += sorted.at(i);
        cap = sorted.at(i);
    }
    for (int& width : widths)
        width = std::min(width, std::max(cap, 0));
}

// The visible columns but the last fitted to their texts.
void fitToTexts(FlexGrid& grid) {
    for (int c = 0; c < grid.cols() - 1; ++c)
        if (grid.colWidth(c) > 0)
            grid.setColWidth(c, textWidth(grid, c));
}

void keepLastInView(FlexGrid& grid) {
    const int last = grid.cols() - 1;
    if (last < 1)
        return;
    const int client = grid.clientWidthTwips();
    QList<int> before;
    int used = 0;
    for (int c = 0; c < last; ++c) {
        before << grid.colWidth(c);
        used += before.last();
    }
    const int least = client / 4;
    if (used > client - least) {
        for (int c = 0; c < last; ++c)
            if (before.at(c) > 0)
                before[c] = std::min(before.at(c), textWidth(grid, c));
        narrowTo(before, client - least);
        used = 0;
        for (int c = 0; c < last; ++c) {
            if (before.at(c) > 0)
                grid.setColWidth(c, before.at(c));
            used += before.at(c);
        }
    }
    grid.setColWidth(last, std::max(grid.colWidth(last), client - used));
}
} // namespace

namespace ListColumns {
void restoreWidths(FlexGrid& grid) {
    fitToTexts(grid);
    keepLastInView(grid);
    LoadGridLayout(grid);
    keepLastInView(grid);
}
} // namespace ListColumns
