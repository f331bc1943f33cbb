#pragma once

#include "platform/db/Field.h"
#include "platform/vb/Variant.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class Connection;

// A statement and the values bound to it: what a store hands a control that reads its rows itself (a list, an edit
// window's navigator), so that no value is ever written into the statement's text.
struct BoundQuery {
    QString sql;
    QList<Variant> params;

    bool operator==(const BoundQuery&) const = default;
};

// How a write went: written, or the row was changed or deleted by another workstation since it was read (nothing
// written, the other's values kept), or the database refused it.
struct WriteResult {
    enum class Kind { Written, RowChanged, RowDeleted, Failed };
    Kind kind = Kind::Failed;
    long errorNumber = 0;
    QString error;

    bool written() const { return kind == Kind::Written; }
    // The row is gone or is no longer as it was read: the user is told so, not shown an error.
    bool rowGone() const { return kind == Kind::RowChanged || kind == Kind::RowDeleted; }
};

// One row of a table as it was read, and the values a job set on it since. A store writes only the columns that were
// set, and finds the row only as it was read, so that a change another workstation made meanwhile to another column
// stays and one to the same column is reported. A value is converted once, when it is set, to what its column
// holds.
class StoredRecord {
public:
    StoredRecord() = default;
    // The row's columns (with the table they come from) and their values as read; a row of Empty values for a row
    // not stored yet.
    StoredRecord(QList<Field> fields, std::vector<Variant> values);

    const QList<Field>& fields() const { return m_fields; }
    // The column of that name, compared without regard to case; -1 when the row has none.
    int indexOf(const QString& column) const;
    bool has(const QString& column) const { return indexOf(column) >= 0; }

    // The value as set, else as read; Empty for a column the row does not have.
    Variant value(int column) const;
    Variant value(const QString& column) const { return value(indexOf(column)); }
    // As read (or as last written).
    Variant storedValue(int column) const;
    // The value as text, Null and Empty giving the empty text.
    QString text(const QString& column) const;
    // A check-mark column (a mark or selection column, text of size 5) holds "X" when ticked.
    bool ticked(const QString& column) const;
    // The day of a date column; an invalid date for Null.
    QDate date(const QString& column) const;

    // Sets the column, the value converted to what the column holds. False, with nothing set, when the row has no
    // such column or the value does not fit it (a text that is no date for a date column).
    bool set(int column, const Variant& value);
    bool set(const QString& column, const Variant& value) { return set(indexOf(column), value); }
    bool setTicked(const QString& column, bool on);
    // Whether the column was set to another value than it holds as read.
    bool isChanged(int column) const;
    QStringList changedColumns() const;
    bool hasChanges() const;

    // What a store writes and matches: the values as set and as read, one per field.
    const std::vector<Variant>& values() const { return m_values; }
    const std::vector<Variant>& storedValues() const { return m_stored; }
    // After a write: the values written (and read back) are what is stored now.
    void acceptWritten(std::vector<Variant> stored);

private:
    QList<Field> m_fields;
    std::vector<Variant> m_stored;
    std::vector<Variant> m_values;
};

// Writing a record into its table: the changed columns of a stored row, or every value set of a new one, always as
// bound values, in a transaction of their own (a savepoint inside an open one).
namespace RecordWrite {
WriteResult update(Connection& connection, StoredRecord& record);
WriteResult insert(Connection& connection, StoredRecord& record);
} // namespace RecordWrite
