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

bool SendOnAddresses::fail(long number, const QString& error) {
    m_errorNumber = number;
    m_error = error;
    return false;
}

bool SendOnAddresses::readKeys(const QString& sql, const QList<Variant>& params, QList<qint64>& keys,
                               QList<Column>* columns) {
    keys.clear();
    ForwardCursor cursor(m_connection);
    if (!cursor.open(sql, params))
        return fail(m_connection.errorNumber(), cursor.lastError());
    const int key = keyField(cursor.fields());
    if (key < 0)
        return fail(AdoError::kCommandFailed, QStringLiteral("The addresses' query has no field AdresID"));
    if (columns) {
        columns->clear();
        for (const Field& field : cursor.fields()) {
            if (field.baseTable.compare(kSendOnTable, Qt::CaseInsensitive) != 0 || field.baseColumn.isEmpty())
                return fail(AdoError::kCommandFailed, QStringLiteral("The field %1 of the addresses' query is no "
                                                                     "column of tblAdres")
                                                          .arg(field.name));
            columns->append({field.baseColumn, field.name});
        }
    }
    for (; !cursor.eof(); cursor.moveNext())
        keys.append(cursor.value(key).toLong());
    if (!cursor.lastError().isEmpty())
        return fail(m_connection.errorNumber(), cursor.lastError());
    return true;
}

QueryRows SendOnAddresses::rows(const QList<qint64>& keys, const QStringList& columns) {
    QList<Column> asked;
    asked.reserve(columns.size());
    for (const QString& column : columns)
        asked.append({column, QString()});
    return rows(keys, asked);
}

QString SendOnAddresses::rowsSql(const QList<Column>& columns, bool withKey) {
    QString selectList;
    if (columns.isEmpty()) {
        selectList = QStringLiteral("tblAdres.*");
    } else {
        // Only columns the table has reach the statement, so a name from a stored setting cannot change it.
        AddressStore addresses(m_connection);
        const QList<Field> table = addresses.columns();
        if (table.isEmpty()) {
            fail(addresses.errorNumber(), addresses.error());
            return QString();
        }
        for (const Column& c : columns) {
            const auto named = [&c](const Field& field) {
                return field.name.compare(c.column, Qt::CaseInsensitive) == 0;
            };
            if (std::none_of(table.cbegin(), table.cend(), named)) {
                fail(AdoError::kCommandFailed, QStringLiteral("no such column: ") + c.column);
                return QString();
            }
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
    return QStringLiteral("SELECT ") + selectList +
           QStringLiteral(" FROM json_each(?) AS sendOnKey CROSS JOIN tblAdres ON tblAdres.AdresID = "
                          "sendOnKey.value ORDER BY sendOnKey.key");
}

QueryRows SendOnAddresses::rows(const QList<qint64>& keys, const QList<Column>& columns) {
    const QString sql = rowsSql(columns, true);
    if (sql.isEmpty()) {
        QueryRows failed;
        failed.errorNumber = m_errorNumber;
        failed.error = m_error;
        return failed;
    }
    // Each address is read once, in the order of the keys' values, which is the order the table keeps them in:
    // keys in any other order (by name, say) would otherwise read the table's pages here and there. The rows are
    // then put in the keys' order, the key read along as a last column that is dropped.
    QList<qint64> ascending = keys;
    std::sort(ascending.begin(), ascending.end());
    ascending.erase(std::unique(ascending.begin(), ascending.end()), ascending.end());
    QueryRows read = readRows(&m_connection, sql, {Variant(keyArray(ascending))});
    if (!read.ok) {
        fail(read.errorNumber, read.error);
        return read;
    }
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
    return result;
}

bool SendOnAddresses::open(RecordSet& records, const QList<qint64>& keys, const QList<Column>& columns) {
    const QString sql = rowsSql(columns);
    if (sql.isEmpty())
        return false;
    if (!records.open(sql, {Variant(keyArray(keys))}))
        return fail(m_connection.errorNumber(), records.lastError());
    return true;
}
