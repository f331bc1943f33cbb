#pragma once

class FlexGrid;

// The column widths of the lists of what hangs off an address (actions, contact-log entries, contact persons) and
// of the action list, whose last column is the text a user reads.
namespace ListColumns {
// A list just loaded: its columns fitted to their texts with the last one taking the rest of the width, then the
// widths the user stored. Whatever was stored (lists that share their stored widths give each other widths of
// other columns), the last column stays in sight: when the columns before it leave it less than a quarter of the
// width, they are narrowed to their texts and then, the widest first, until it has that quarter. It always reaches
// the list's right edge.
void restoreWidths(FlexGrid& grid);
} // namespace ListColumns
