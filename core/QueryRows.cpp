#include "core/QueryRows.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

namespace {
// ADO's "operation is not allowed when the object is closed".
constexpr long kClosedConnection = 3704;
} // namespace

int QueryRows::indexOf(const QString& name) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Variant QueryRows::value(int row, const QString& name) const {
    const int column = indexOf(name);
    if (row < 0 || row >= rows.size() || column < 0)
        return Variant();
    return rows.at(row).at(column);
}

QueryRows readRows(Connection* connection, const QString& sql, const QList<Variant>& params, int maxRows) {
    QueryRows result;
    if (!connection || !connection->isOpen()) {
        result.errorNumber = kClosedConnection;
        result.error = QStringLiteral("The connection is closed");
        return result;
    }
    Statement statement = connection->prepare(sql, params);
    if (!statement) {
        result.errorNumber = sqlite3_errcode(connection->handle());
        result.error = connection->lastError();
        return result;
    }
    sqlite3_stmt* s = statement.get();
    result.fields = FieldInfo::describe(s);
    int rc = SQLITE_DONE;
    while (maxRows < 0 || result.rows.size() < maxRows) {
        rc = sqlite3_step(s);
        if (rc != SQLITE_ROW)
            break;
        if (result.rows.isEmpty())
            FieldInfo::settleComputedTypes(s, result.fields);
        QList<Variant> row;
        row.reserve(result.fields.size());
        for (int i = 0; i < result.fields.size(); ++i)
            row.append(FieldInfo::value(s, i, result.fields.at(i)));
        result.rows.append(row);
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        result.errorNumber = sqlite3_errcode(connection->handle());
        result.error = QString::fromUtf8(sqlite3_errmsg(connection->handle()));
        connection->setLastError(QStringLiteral("%1 [%2]").arg(result.error, sql));
        return result;
    }
    result.ok = true;
    return result;
}
