/*
 * Reads a whole query result into memory through a forward cursor, copying every column of each
 * row, and looks values up by row and by column name compared without regard to case.
 */
#include "core/QueryRows.h"

#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"

using AdoError::kClosedConnection;

int QueryRows::indexOf(const QString& name) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Variant QueryRows::value(int row, const QString& name) const {
    const int column = indexOf(name);
    // A row out of range or an unknown column gives an empty Variant.
    if (row < 0 || row >= rows.size() || column < 0)
        return Variant();
    return rows.at(row).at(column);
}

QueryRows readRows(Connection* connection, const QString& sql, const QList<Variant>& params, int maxRows) {
    QueryRows result;
    // A null or closed connection never reaches the cursor; both report the closed-connection
    // number.
    if (!connection || !connection->isOpen()) {
        result.errorNumber = kClosedConnection;
        result.error = QStringLiteral("The connection is closed");
        return result;
    }
    ForwardCursor cursor(*connection);
    bool ok = cursor.open(sql, params);
    if (ok) {
        result.fields = cursor.fields();
        while (!cursor.eof() && (maxRows < 0 || result.rows.size() < maxRows)) {
            QList<Variant> row;
            row.reserve(result.fields.size());
            for (int i = 0; i < result.fields.size(); ++i)
                row.append(cursor.value(i));
            result.rows.append(row);
            // Stopping here, before moveNext, keeps the cursor from stepping past the last row
            // wanted; with maxRows 0 the loop condition fails first and no row is read.
            if (maxRows >= 0 && result.rows.size() >= maxRows)
                break;
            // A false moveNext with no message is the end of the rows; with a message, the rows
            // read so far stay in the result but ok stays false.
            if (!cursor.moveNext() && !cursor.lastError().isEmpty()) {
                ok = false;
                break;
            }
        }
    }
    // The error number comes from the connection, the text from the cursor.
    if (!ok) {
        result.errorNumber = connection->errorNumber();
        result.error = cursor.lastError();
        return result;
    }
    result.ok = true;
    return result;
}
