#pragma once

#include "core/AddressStore.h"
#include "core/StoredRecord.h"

#include <QList>
#include <optional>

class QWidget;

// The selection window as the windows it opens see it: while it is loaded they take its result (the query and the
// number of rows its grid counted) as their source, and they make it visible again when they close.
namespace SelectionWindow {
// The loaded selection window, or null.
QWidget* loaded();
// Its result query sSQL_RESULT, its values bound; empty when it is not loaded.
BoundQuery resultQuery();
// The rows its result grid counted; 0 when it is not loaded.
int resultCount();
// The keys of its result grid's rows in their order; none when it is not loaded or keeps no grid.
std::optional<QList<AddressKey>> resultGridKeys();
// Shows it again when it is loaded.
void showAgain();
} // namespace SelectionWindow
