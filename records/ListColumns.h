#pragma once

class FlexGrid;
class ZirbFlexPager;

// The column widths of the lists of what hangs off an address (actions, contact-log entries, contact persons) and
// of the action list, whose last column is the text a user reads.
namespace ListColumns {
// A list just loaded, read again or resized: its columns but the last fitted to their texts, or wider where the
// user stored them wider (a stored width never narrows a column below its texts, so that dates and names stay
// readable whatever was stored). The last column takes exactly the rest of the width, at least a quarter of it:
// when the columns before it leave less, they are narrowed to their texts and then, the widest first, until it
// has that quarter. So the list never scrolls sideways.
void restoreWidths(FlexGrid& grid);
// A list of rows: the widths as above after every load of the list, which fits its columns anew (a sort by a header
// click, a reload), and Home and End to its first and last row.
void setUpRowList(ZirbFlexPager& list);
// Stores the widths the list shows, unless it holds no rows: those widths fit only the captions.
void saveWidths(const FlexGrid& grid);
} // namespace ListColumns
