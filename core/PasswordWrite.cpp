#include "core/PasswordWrite.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

bool ExecuteErasingOld(Connection& db, const QString& sql, const QList<Variant>& params) {
    sqlite3_exec(db.handle(), "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr);
    const bool ok = db.execute(sql, params);
    sqlite3_exec(db.handle(), "PRAGMA secure_delete=OFF", nullptr, nullptr, nullptr);
    if (ok && !db.inTransaction())
        sqlite3_wal_checkpoint_v2(db.handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return ok;
}
