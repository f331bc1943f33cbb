/*
 * Paints alternating data rows and fits column widths for FlexGrid list grids, switching the
 * grid's redraw off while it works; stripes are stored in the grid model as per-cell back colours.
 */
#include "platform/ui/GridStripes.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"

void GridStripes::stripeGrid(FlexGrid& grid, const QColor& stripe, bool redraw) {
    grid.setRedraw(false);
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        stripeRow(grid, r, stripe);
    if (redraw)
        grid.setRedraw(true);
}

// Only rows at an odd offset from the first data row are painted; with one fixed row, row 1 is
// skipped and row 2 striped.
void GridStripes::stripeRow(FlexGrid& grid, int row, const QColor& stripe) {
    if (row < grid.fixedRows() || row >= grid.rows() || (row - grid.fixedRows()) % 2 == 0)
        return;
    FlexGridModel* model = grid.gridModel();
    for (int c = 0; c < grid.cols(); ++c)
        model->setBackColor(row, c, stripe);
}

static void fillLastColumn(FlexGrid& grid, int col) {
    // Only ever widens: a last column pushed past the grid's edge keeps its fitted width instead of vanishing.
    const int rest = grid.clientWidthTwips() - grid.colPos(col);
    if (rest > grid.colWidth(col))
        grid.setColWidth(col, rest);
}

void GridStripes::autoFitColumns(FlexGrid& grid, int first, int last) {
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    if (first < 0)
        first = 0;
    if (last < 0)
        last = grid.cols() - 1;
    const int margin = grid.textWidthTwips(QStringLiteral("W"));
    // Example: a header of 600 twips, then texts of 800 and 900: width becomes 800, then 1250
    // because 800 equals the new maximum, and 900 stays below it, so the column gets margin +
    // 1250.
    for (int c = first; c <= last && c < grid.cols(); ++c) {
        grid.setColAlignment(-1, 1);
        int width = 0;
        for (int r = 0; r < grid.rows(); ++r) {
            const int w = grid.textWidthTwips(grid.textMatrix(r, c));
            if (w > width)
                width = w;
            if (r != 0 && w == width)
                width = w + 450;
        }
        grid.setColWidth(c, margin + width);
        if (grid.cols() > 2 && c == grid.cols() - 1)
            fillLastColumn(grid, c);
    }
    grid.setRedraw(redraw);
}

void GridStripes::resizeColumns(FlexGrid& grid, bool firstColumnIndex) {
    // With the key in column 0, that column gets zero width; a two-column grid gives column 1 the
    // whole client width.
    if (firstColumnIndex) {
        autoFitColumns(grid, 1, -1);
        grid.setColWidth(0, 0);
        if (grid.cols() == 2) {
            grid.setColWidth(1, grid.clientWidthTwips());
            grid.setColAlignment(1, 0);
        } else {
            grid.setColWidth(1, grid.clientWidthTwips() / 2);
            if (grid.cols() > 2)
                autoFitColumns(grid, grid.cols() - 1, grid.cols() - 1); // the last column takes the rest again
        }
    } else {
        autoFitColumns(grid, 0, -1);
        if (grid.cols() == 1) {
            grid.setColWidth(0, grid.clientWidthTwips());
            grid.setColAlignment(0, 0);
        }
    }
}
