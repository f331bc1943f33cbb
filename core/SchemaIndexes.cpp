#include "core/SchemaIndexes.h"

#include "platform/db/Connection.h"

namespace {
// SQLite's own statements: the index names are the ones the template script uses.
constexpr const char* kIndexes[] = {
    // The reminder poll counts the flagged actions that are due; this index answers it without reading rows.
    "CREATE INDEX IF NOT EXISTS HerinneringIndex ON tblBijzondereDagen (Herinneren, Herinnerdatum, BijzondereDagenID)",
};
} // namespace

void AddMissingIndexes(Connection& db) {
    for (const char* statement : kIndexes)
        db.executeNative(QString::fromLatin1(statement));
}
