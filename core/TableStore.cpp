/*
 * Every statement a store runs clears the last error first and records a new one only on failure,
 * so errorNumber and error always describe the latest call alone.
 */
#include "core/TableStore.h"

#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"

qint64 storedKey(const Variant& value) {
    // Null and Empty both give key 0.
    return value.isNull() || value.isEmpty() ? 0 : value.toLong();
}

void TableStore::clearError() {
    m_errorNumber = 0;
    m_error.clear();
}

bool TableStore::fail(long number, const QString& error) {
    // A failure reported with number 0 still gets a nonzero number, because outcome treats 0 as
    // success.
    m_errorNumber = number != 0 ? number : AdoError::kProviderFailed;
    m_error = error;
    return false;
}

QueryRows TableStore::readRows(const QString& sql, const QList<Variant>& params, int maxRows) {
    clearError();
    QueryRows rows = ::readRows(&m_connection, sql, params, maxRows);
    if (!rows.ok)
        fail(rows.errorNumber, rows.error);
    return rows;
}

bool TableStore::run(const QString& sql, const QList<Variant>& params) {
    clearError();
    if (m_connection.execute(sql, params))
        return true;
    return fail(m_connection.errorNumber(), m_connection.lastError());
}
