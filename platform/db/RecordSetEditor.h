#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <vector>

// Writes a record set's rows to its base table. A row is found by its key and by the original values of the
// columns an update changes (of all columns, for a delete), so that a row another workstation changed or
// deleted meanwhile is reported instead of overwritten. Without a key in the record set the whole original row
// identifies it. The caller holds the transaction.
class RecordSetEditor {
public:
    enum class Outcome { Done, Failed, RowChanged, RowDeleted };

    RecordSetEditor(Connection& connection, const QList<Field>& fields);

    // Whether the field is a column of the base table; error says why not.
    bool isWritable(int field, QString* error);
    // The value converted to what the field holds; false when it cannot be (a text that is no date for a
    // date field).
    static bool convert(const Field& field, const Variant& value, Variant& out);

    // Inserts the row's values that were set, then reads the stored row back into values, so that keys the
    // database gave and default values show.
    Outcome insertRow(Variant* values, QString& error);
    Outcome updateRow(const Variant* values, const Variant* originals, QString& error);
    Outcome deleteRow(const Variant* originals, QString& error);
    // Reads the stored row that originals identify into values.
    Outcome readRow(Variant* values, const Variant* originals, QString& error);

private:
    bool resolveTable(QString& error);
    void appendMatch(QString& sql, QList<Variant>& params, int field, const Variant& value) const;
    void appendRowMatch(QString& sql, QList<Variant>& params, const Variant* originals) const;
    QString selectList() const;
    Outcome run(const QString& sql, const QList<Variant>& params, qint64& changed, QString& error);
    Outcome readInto(const QString& sql, const QList<Variant>& params, Variant* values, QString& error);
    Outcome missingRow(const Variant* originals, const QString& action, QString& error);
    Outcome runOnOneRow(const QString& sql, const QList<Variant>& params, const Variant* originals,
                        const QString& action, QString& error);
    QString describeRow(const Variant* originals) const;

    Connection& m_connection;
    const QList<Field>& m_fields;
    bool m_resolved = false;
    QString m_table;
    std::vector<int> m_columns; // fields that are columns of the base table
    std::vector<int> m_keys;    // fields that hold its primary key; empty when the record set lacks it
};
