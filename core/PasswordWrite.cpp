/*
 * Turns secure delete on only around the one command, then empties the log when no transaction is
 * open.
 */
#include "core/PasswordWrite.h"

#include "platform/db/Connection.h"

bool ExecuteErasingOld(Connection& db, const QString& sql, const QList<Variant>& params) {
    db.setSecureDelete(true);
    const bool ok = db.execute(sql, params);
    db.setSecureDelete(false);
    if (ok && !db.inTransaction())
        db.checkpointAndTruncateLog();
    return ok;
}
