/*
 * Reads rows through the program's shared connection, with two ways of failing: read throws a
 * VbError with the database's message, readOrShow shows the error box and returns the rows marked
 * not ok.
 */
#include "records/RecordRows.h"

#include "core/clsConnection.h"
#include "platform/db/AdoError.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/VbError.h"

namespace {
long numberOf(const QueryRows& rows) {
    // An error number of 0 means the database gave none, so the provider-failed number is used
    // instead.
    return rows.errorNumber ? rows.errorNumber : AdoError::kProviderFailed;
}
} // namespace

namespace RecordRows {
Connection* database() {
    return ProgramConnection();
}

QueryRows read(const QString& sql, const QList<Variant>& params, int maxRows) {
    QueryRows rows = readRows(database(), sql, params, maxRows);
    if (!rows.ok)
        throw VbError(numberOf(rows), rows.error);
    return rows;
}

QueryRows readOrShow(const QString& sql, const QList<Variant>& params, const QString& source, const QString& procedure,
                     int maxRows) {
    QueryRows rows = readRows(database(), sql, params, maxRows);
    if (!rows.ok)
        ShowErrorBox(numberOf(rows), rows.error, source, procedure);
    return rows;
}
} // namespace RecordRows
