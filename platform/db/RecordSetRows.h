#pragma once

#include "platform/db/Field.h"
#include "platform/db/Variant.h"

#include <QList>
#include <QString>
#include <vector>

struct sqlite3_stmt;

// The rows of a record set in compact form: 16 bytes a value, texts in a pool of their own, so that a key
// set of a million rows stays small and is read fast.
class RecordSetRows {
public:
    void reset(int columns);
    int columns() const { return m_columns; }
    int count() const { return m_columns ? int(m_cells.size() / size_t(m_columns)) : 0; }

    // Appends the statement's current row.
    void append(sqlite3_stmt* statement, const QList<Field>& fields);
    // Appends a row of Empty values.
    void appendEmpty();

    Variant value(int row, int column) const;
    void setValue(int row, int column, const Variant& value);
    std::vector<Variant> row(int row) const;
    void setRow(int row, const std::vector<Variant>& values);
    void clearRow(int row);
    // The value as a number without building a Variant; false when it is no number.
    bool number(int row, int column, double& out) const;
    // The sort order of two rows' values in one column (RecordSetOrder::compare).
    int compare(int rowA, int rowB, int column) const;

private:
    struct Cell {
        Variant::Kind kind = Variant::Kind::Empty;
        union {
            qint64 whole = 0; // Long, Boolean (-1/0), Date (day number * ms a day + ms of the day), text index
            double real;      // Double, Currency
        };
    };
    Cell& cell(int row, int column) { return m_cells[size_t(row) * size_t(m_columns) + size_t(column)]; }
    const Cell& cell(int row, int column) const { return m_cells[size_t(row) * size_t(m_columns) + size_t(column)]; }
    void store(Cell& target, const Variant& value);

    int m_columns = 0;
    std::vector<Cell> m_cells;
    std::vector<QString> m_texts;
};
