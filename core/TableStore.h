#pragma once

#include "core/CoreOutcome.h"
#include "core/QueryRows.h"
#include "core/StoredRecord.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

class Connection;

// What the stores of the child tables share: their connection, statements run with bound values, rows read as
// records, and the error of the last call.
//
// A store's call gives its result as an outcome: a failure leaves the value empty or false and says why.
class TableStore {
protected:
    explicit TableStore(Connection& connection) : m_connection(connection) {}

    // The result of the call with the error of its last statement, if it failed.
    template <typename T> CoreOutcome<T> outcome(T value) const {
        CoreOutcome<T> result{std::move(value)};
        if (m_errorNumber != 0)
            result.failure = Failure{m_errorNumber, m_error};
        return result;
    }
    // The error of the last statement, until the next one: what a store that does not give outcomes reports.
    long errorNumber() const { return m_errorNumber; }
    QString error() const { return m_error; }

    // Every row the statement gives, each as a record of its columns.
    template <class Record> QList<Record> readAll(const QString& sql, const QList<Variant>& params) {
        const QueryRows rows = readRows(sql, params, -1);
        QList<Record> records;
        records.reserve(rows.rows.size());
        for (const QList<Variant>& row : rows.rows)
            records.append(Record(rows.fields, std::vector<Variant>(row.cbegin(), row.cend())));
        return records;
    }
    // The first row the statement gives; none when it gives none (no error) or fails.
    template <class Record> std::optional<Record> readOne(const QString& sql, const QList<Variant>& params) {
        const QueryRows rows = readRows(sql, params, 1);
        if (rows.rows.isEmpty())
            return std::nullopt;
        return Record(rows.fields, std::vector<Variant>(rows.rows.first().cbegin(), rows.rows.first().cend()));
    }
    QueryRows readRows(const QString& sql, const QList<Variant>& params, int maxRows);
    bool run(const QString& sql, const QList<Variant>& params);
    void clearError();
    bool fail(long number, const QString& error);

    Connection& m_connection;

private:
    long m_errorNumber = 0;
    QString m_error;
};

// A key column's value as a record number: 0 for Null or Empty.
qint64 storedKey(const Variant& value);
