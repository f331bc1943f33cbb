#pragma once

#include "core/StoredRecord.h"

#include <QList>
#include <QString>

class ChildLists;
struct GridQueryForTests;
namespace AddressListQuery {
struct Making;
}
namespace SelectionQuery {
struct Making;
}

// A list's query as the paged grid reads it: the statement, the values bound to its "?" in their order, and the
// column whose values key the list's rows. Only the query builders and stores of the core make one, so that a window
// hands the grid a list it chose, never SQL text it wrote or edited.
class GridQuery {
public:
    // No list: the grid loads nothing from it.
    GridQuery() = default;

    const QString& statement() const { return m_query.sql; }
    const QList<Variant>& values() const { return m_query.params; }
    const QString& keyColumn() const { return m_keyColumn; }
    // The statement and its values, for what reads the list's rows itself (an export, a window it is handed to).
    const BoundQuery& bound() const { return m_query; }
    bool isEmpty() const { return m_query.sql.isEmpty(); }

    bool operator==(const GridQuery&) const = default;

private:
    GridQuery(BoundQuery query, QString keyColumn) : m_query(std::move(query)), m_keyColumn(std::move(keyColumn)) {}

    // The makers: the child records' lists, the address list and the selection's result (each in its source).
    friend class ChildLists;
    friend struct AddressListQuery::Making;
    friend struct SelectionQuery::Making;
    // The grid's own tests and benchmark page queries of their own tables.
    friend struct GridQueryForTests;

    BoundQuery m_query;
    QString m_keyColumn;
};
