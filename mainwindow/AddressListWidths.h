#pragma once

#include <QList>

class FlexGrid;

// The widths of the address list's columns in the settings store, kept by the column's field name ("Col_Plaats")
// under the grid's section, so that a width stays with its column whatever another book's or another layout's
// columns put before it. The key column and its alias ID are never the user's and keep no width. Widths stored
// by column number, as they were kept before, are read once onto the columns as they stand and then removed.
namespace AddressListWidths {
void save(const FlexGrid& grid);
// Gives every column its stored width; the columns it gave one.
QList<int> restore(FlexGrid& grid);
} // namespace AddressListWidths
