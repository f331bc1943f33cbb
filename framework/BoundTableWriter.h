#pragma once

#include "framework/clsNavigation.h"

#include <optional>

class Connection;

// The writer of a navigated window that has none of its own: the changed columns of a stored row, found by its key
// and by the values it held as read, or every value set of a new row, each value bound. The row it hangs off is
// checked to be there and the rows that belong to it are written in the same transaction, so that a failure halfway
// leaves none of them written.
class BoundTableWriter final : public clsNavigation::RowWriter {
public:
    // The read mark is how far the book's record of deleted rows went when the window read its row: a parent row
    // deleted since is gone, whatever row now has its key.
    BoundTableWriter(Connection* connection, std::optional<clsNavigation::ParentRow> parent,
                     clsNavigation::BelongingRows* belonging, qint64 readMark);

    WriteResult writeRow(StoredRecord& row, bool newRow) override;

private:
    WriteResult writeInTransaction(StoredRecord& row, bool newRow);
    // Written, RowDeleted when the parent row is gone, Failed when it cannot be read.
    WriteResult parentThere();
    WriteResult connectionFailure() const;

    Connection* m_connection;
    std::optional<clsNavigation::ParentRow> m_parent;
    clsNavigation::BelongingRows* m_belonging;
    qint64 m_readMark;
};
