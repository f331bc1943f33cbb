#pragma once

#include <QList>
#include <QString>

class FlexGrid;

// The helpers with which the program's windows fill and size their grids. A grid's layout is kept in the settings
// store under the section "<grid name>_<grid Tag>" (the widget's objectName and its "Tag" property), one key
// "Col_<n>" per column holding the width in twips.

// Fills the grid with the whole result of the query on the main connection: row 0 (hidden) the field names,
// row 1 their translated captions, the records from row 2 on, column 0 (the key) hidden. The widths of an earlier
// fill are saved first and every stored width is restored afterwards; the current cell is the third column of
// the first record.
void LoadGrid(FlexGrid& grid, const QString& sql);
// Fits columns first to last (-1: the first, respectively last, column) to their texts in the grid window's font,
// or in each cell's own font when useCellFonts is true; a data text at least as wide as everything above it gets
// 450 twips of room.
void FG_AutosizeCols(FlexGrid& grid, int firstCol = -1, int lastCol = -1, bool useCellFonts = false);
void SaveGridLayout(const FlexGrid& grid);
// The columns for which the settings store keeps no width.
QList<int> ColumnsWithoutStoredWidth(const FlexGrid& grid);
// Restores the stored widths; a hidden column 0 stays hidden, a column without a stored width keeps its own, and a
// stored width that is no number stops the restore at that column. The columns it gave a stored width.
QList<int> LoadGridLayout(FlexGrid& grid);

namespace GridHelpers {
// The caption of a field: the part after the first dot of a name qualified by its table, up to a second dot.
QString captionOf(const QString& fieldName);
} // namespace GridHelpers
