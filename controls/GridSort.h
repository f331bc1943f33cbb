#pragma once

#include <QString>

// The order a user chose by clicking a column header of a paged grid: the column, as the grid's header row names it
// (the table column its values come from), and the direction. Settings keep it as text ("Adresnaam ASC"); the grid
// sorts by it only while its query has a field of that column, and writes the name into its statements quoted.
struct GridSort {
    QString column;
    bool ascending = true;

    bool isEmpty() const { return column.isEmpty(); }
    // "<column> ASC" or "<column> DESC"; empty for no sort.
    QString text() const;
    // The sort a text of text() names; a text without ASC or DESC at its end names its column only, ascending as SQL
    // sorts it. No sort for an empty text.
    static GridSort fromText(const QString& text);

    bool operator==(const GridSort&) const = default;
};
