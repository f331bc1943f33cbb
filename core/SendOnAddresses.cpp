#include "core/SendOnAddresses.h"

#include "core/AddressStore.h"
#include "core/SqlHelpers.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/RecordSet.h"

#include <QHash>

#include <algorithm>

namespace {
const QString kAdresID = QStringLiteral("AdresID");
const QString kSendOnTable = QStringLiteral("tblAdres");

int keyField(const QList<Field>& fields) {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(kAdresID, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].baseTable.compare(kSendOnTable, Qt::CaseInsensitive) == 0 &&
            fields[i].baseColumn.compare(kAdresID, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The keys as one JSON array, bound as a single parameter however many there are.
QString keyArray(const QList<qint64>& keys) {
    QString text;
    text.reserve(keys.size() * 11 + 2);
    text += QLatin1Char('[');
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += QString::number(keys[i]);
    }
    text += QLatin1Char(']');
    return text;
}
} // namespace

CoreOutcome<QList<qint64>> SendOnAddresses::readKeys(const QString& sql, const QList<Variant>& params,
                                                     QList<Column>* columns) {
    const auto failed = [](long number, const QString& error) {
        return CoreOutcome<QList<qint64>>{{}, {}, Failure{number, error}};
    };
    ForwardCursor cursor(m_connection);
    if (!cursor.open(sql, params))
        return failed(m_connection.errorNumber(), cursor.lastError());
    const int key = keyField(cursor.fields());
    if (key < 0)
        return failed(AdoError::kCommandFailed, QStringLiteral("The addresses' query has no field AdresID"));
    if (columns) {
        columns->clear();
        for (const Field& field : cursor.fields()) {
            if (field.baseTable.compare(kSendOnTable, Qt::CaseInsensitive) != 0 || field.baseColumn.isEmpty())
                return failed(AdoError::kCommandFailed, QStringLiteral("The field %1 of the addresses' query is no "
                                                                       "column of tblAdres")
                                                            .arg(field.name));
            columns->append({field.baseColumn, field.name});
        }
    }
    QList<qint64> keys;
    for (; !cursor.eof(); cursor.moveNext())
        keys.append(cursor.value(key).toLong());
    if (!cursor.lastError().isEmpty())
        return failed(m_connection.errorNumber(), cursor.lastError());
    return {keys};
}

CoreOutcome<QueryRows> SendOnAddresses::rows(const QList<qint64>& keys, const QStringList& columns) {
    QList<Column> asked;
    asked.reserve(columns.size());
    for (const QString& column : columns)
        asked.append({column, QString()});
    return rows(keys, asked);
}

CoreOutcome<QString> SendOnAddresses::rowsSql(const QList<Column>& columns, bool withKey) {
    QString selectList;
    if (columns.isEmpty()) {
        selectList = QStringLiteral("tblAdres.*");
    } else {
        // Only columns the table has reach the statement, so a name from a stored setting cannot change it.
        const CoreOutcome<QList<Field>> table = AddressStore(m_connection).columns();
        if (table.failed())
            return {{}, {}, table.failure};
        for (const Column& c : columns) {
            const auto named = [&c](const Field& field) {
                return field.name.compare(c.column, Qt::CaseInsensitive) == 0;
            };
            if (std::none_of(table.value.cbegin(), table.value.cend(), named))
                return {{}, {}, Failure{AdoError::kCommandFailed, QStringLiteral("no such column: ") + c.column}};
            if (!selectList.isEmpty())
                selectList += QLatin1Char(',');
            selectList += QStringLiteral("tblAdres.") + BracketName(c.column);
            if (!c.name.isEmpty() && c.name != c.column)
                selectList += QStringLiteral(" AS ") + BracketName(c.name);
        }
    }
    // One statement for any number of keys: the key list joined to the table keeps its order and its repeats, and
    // a key without a row drops out.
    if (withKey)
        selectList += QStringLiteral(", sendOnKey.value AS sendOnKey");
    return {QStringLiteral("SELECT ") + selectList +
            QStringLiteral(" FROM json_each(?) AS sendOnKey CROSS JOIN tblAdres ON tblAdres.AdresID = "
                           "sendOnKey.value ORDER BY sendOnKey.key")};
}

CoreOutcome<QueryRows> SendOnAddresses::rows(const QList<qint64>& keys, const QList<Column>& columns) {
    const CoreOutcome<QString> sql = rowsSql(columns, true);
    if (sql.failed()) {
        QueryRows failed;
        failed.errorNumber = sql.failure->number;
        failed.error = sql.failure->description;
        return {failed, {}, sql.failure};
    }
    // Each address is read once, in the order of the keys' values, which is the order the table keeps them in:
    // keys in any other order (by name, say) would otherwise read the table's pages here and there. The rows are
    // then put in the keys' order, the key read along as a last column that is dropped.
    QList<qint64> ascending = keys;
    std::sort(ascending.begin(), ascending.end());
    ascending.erase(std::unique(ascending.begin(), ascending.end()), ascending.end());
    QueryRows read = readRows(&m_connection, sql.value, {Variant(keyArray(ascending))});
    if (!read.ok)
        return {read, {}, Failure{read.errorNumber, read.error}};
    QHash<qint64, int> rowOfKey;
    rowOfKey.reserve(read.rows.size());
    for (int i = 0; i < read.rows.size(); ++i)
        rowOfKey.insert(read.rows[i].takeLast().toLong(), i);
    read.fields.removeLast();
    QueryRows result;
    result.ok = true;
    result.fields = read.fields;
    result.rows.reserve(keys.size());
    for (const qint64 key : keys)
        if (const auto found = rowOfKey.constFind(key); found != rowOfKey.constEnd())
            result.rows.append(read.rows.at(*found));
    return {result};
}

CoreOutcome<> SendOnAddresses::open(RecordSet& records, const QList<qint64>& keys, const QList<Column>& columns) {
    const CoreOutcome<QString> sql = rowsSql(columns);
    if (sql.failed())
        return {false, {}, sql.failure};
    if (!records.open(sql.value, {Variant(keyArray(keys))}))
        return {false, {}, Failure{m_connection.errorNumber(), records.lastError()}};
    return {true};
}
