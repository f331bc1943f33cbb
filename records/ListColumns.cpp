#include "records/ListColumns.h"

#include "controls/ZirbFlexPager.h"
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

// What the columns before that one take, as shown (whole pixels).
int widthBefore(const FlexGrid& grid, int col) {
    int used = 0;
    for (int c = 0; c < col; ++c)
        used += grid.colWidth(c);
    return used;
}

void keepLastInView(FlexGrid& grid) {
    const int last = grid.cols() - 1;
    if (last < 1)
        return;
    const int client = grid.clientWidthTwips();
    const int least = client / 4;
    if (widthBefore(grid, last) > client - least) {
        QList<int> before;
        for (int c = 0; c < last; ++c)
            before << (grid.colWidth(c) > 0 ? std::min(grid.colWidth(c), textWidth(grid, c)) : 0);
        narrowTo(before, client - least);
        for (int c = 0; c < last; ++c)
            if (before.at(c) > 0)
                grid.setColWidth(c, before.at(c));
    }
    // Exactly the rest: a wider last column would have the list scroll sideways.
    grid.setColWidth(last, std::max(client - widthBefore(grid, last), 0));
}

bool hasRows(const FlexGrid& grid) {
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        if (!grid.textMatrix(r, 0).trimmed().isEmpty())
            return true;
    return false;
}
} // namespace

namespace ListColumns {
void restoreWidths(FlexGrid& grid) {
    fitToTexts(grid);
    QList<int> fitted;
    for (int c = 0; c < grid.cols() - 1; ++c)
        fitted << grid.colWidth(c);
    LoadGridLayout(grid);
    for (int c = 0; c < fitted.size(); ++c)
        if (fitted.at(c) > 0)
            grid.setColWidth(c, std::max(grid.colWidth(c), fitted.at(c)));
    keepLastInView(grid);
}

void setUpRowList(ZirbFlexPager& list) {
    list.setListOfRows(true);
    QObject::connect(&list, &ZirbFlexPager::DataLoaded, &list, [&list] { restoreWidths(*list.grid()); });
}

void saveWidths(const FlexGrid& grid) {
    if (hasRows(grid))
        SaveGridLayout(grid);
}
} // namespace ListColumns
