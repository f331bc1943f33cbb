#pragma once

#include <QString>

struct Field;
class Variant;
class FlexGrid;

// How a field value becomes a grid cell, the same for every grid of the program and under every locale: dates as
// "dd-mm-yyyy" (or "hh:mm" when the column's name holds "tijd"), numbers with a decimal comma, Booleans as "X",
// long texts cut at their first line feed, and the mark columns (text of defined size 5) as check marks.
class GridCellRule {
public:
    enum class Marks {
        CheckMark,     // a stored "X" (any case) becomes the check-mark font's "P"
        KeepStoredText // the stored text stays, drawn in the check-mark font
    };

    static bool isCheckMarkColumn(int adoType, int definedSize);
    static QString cellText(const Field& field, const Variant& value, Marks marks = Marks::CheckMark);
    // Writes the cell's text and, for a mark column, its font.
    static void fill(FlexGrid& grid, int row, int col, const Field& field, const Variant& value,
                     Marks marks = Marks::CheckMark);
};
