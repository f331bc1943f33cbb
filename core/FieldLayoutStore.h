#pragma once

#include "core/TableStore.h"

#include <optional>

// A workstation's field layout of the address list: the fields it offers and the fields the list shows, each a
// list in the layout notation (LayoutTokens).
struct FieldLayout {
    QString available;
    QString visible;
};

// The workstations' field layouts (tblVeldindeling, a row per Computernaam) as the settings read and save them.
class FieldLayoutStore : public TableStore {
public:
    explicit FieldLayoutStore(Connection& connection) : TableStore(connection) {}

    // The workstation's layout, both lists empty when it has no row; none when the read fails.
    CoreOutcome<std::optional<FieldLayout>> read(const QString& computer);
    // Writes the workstation's row, adding it when it has none, in one transaction; false (nothing written) when
    // that fails.
    CoreOutcome<> save(const QString& computer, const FieldLayout& layout);
};
