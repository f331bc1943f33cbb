#pragma once

#include <QModelIndex>
#include <functional>

class QAbstractItemView;

// An editor beside a list shows the row the list highlights, however the user reached it: a click, the arrow keys,
// Home, End, PageUp and PageDown, a typed letter, or a row the window makes current after reading the list again.
// The editor follows the list's selection, never a click alone. The highlight goes with the current row, and a
// Ctrl+click or Ctrl+Space on it does not take it away, so that the list never stands on a row the editor does
// not show; a typed letter finds a row by its first column. `show` gets the newly highlighted row (its first column),
// once per change.
void followHighlightedRow(QAbstractItemView* list, std::function<void(const QModelIndex&)> show);
