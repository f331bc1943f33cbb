#pragma once

#include <QColor>

class FlexGrid;

// The stripes and column fitting that every list grid of the program shares.
class GridStripes {
public:
    // Paints every second row after the fixed rows (the second, fourth, ...); other rows keep their colour.
    // Leaves the drawing off unless redraw is true, for callers that paint more.
    static void stripeGrid(FlexGrid& grid, const QColor& stripe, bool redraw = true);
    // Gives that one row its stripe when it is one of the painted rows, as after a row is appended.
    static void stripeRow(FlexGrid& grid, int row, const QColor& stripe);
    // Fits columns first to last (-1: the grid's first, respectively last) to their widest text; a data text at
    // least as wide as everything above it gets 450 twips of room. With more than two columns the last one
    // fills the rest of the grid.
    static void autoFitColumns(FlexGrid& grid, int first = -1, int last = -1);
    // Fits the columns, then hides the key column (when column 0 holds the key) or widens a single column.
    static void resizeColumns(FlexGrid& grid, bool firstColumnIndex);
};
