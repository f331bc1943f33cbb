/*
 * Keeps and queries tblVerwijderd, the trigger-fed record of deleted keys. install creates the
 * table, its index and one AFTER DELETE trigger for each numbered table that has its key column.
 * mark reads the highest entry, since looks for an entry of a table and key above a mark, and
 * forget empties the record. Each of these first checks that the table exists, so a book without
 * it behaves as if nothing was ever deleted.
 */
#include "core/DeletedRows.h"

#include "core/NumberedTables.h"
#include "core/mdlUpdate.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

namespace {

bool hasRecord(Connection& connection) {
    return TableExists(connection, QStringLiteral("tblVerwijderd"));
}

// A table name as SQL's literal and as its quoted name.
QString sqlLiteral(const QString& text) {
    return QLatin1Char('\'') + CheckSQL(text) + QLatin1Char('\'');
}
QString quotedIdentifier(const QString& name) {
    // Each double quote inside the name is doubled, so a name containing one still forms a single
    // quoted identifier: a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

bool noteFailure(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}
} // namespace

namespace DeletedRows {

qint64 mark(Connection& connection) {
    if (!hasRecord(connection))
        return 0;
    Statement last = connection.prepareNative(QStringLiteral("SELECT max(VerwijderdID) FROM tblVerwijderd"));
    // A failed prepare or step gives 0, as for a book without the record; a later since with mark
    // 0 then counts every entry of the key.
    return last && last.step() == Statement::Step::Row ? last.integer(0) : 0;
}

std::optional<bool> since(Connection& connection, const QString& table, qint64 key, qint64 mark) {
    if (!hasRecord(connection))
        return false;
    Statement deleted = connection.prepareNative(
        QStringLiteral("SELECT 1 FROM tblVerwijderd WHERE Tabel=? COLLATE NOCASE AND Sleutel=? AND VerwijderdID>?"),
        {table, key, mark});
    if (!deleted)
        return std::nullopt;
    switch (deleted.step()) {
    case Statement::Step::Row:
        return true;
    case Statement::Step::Done:
        return false;
    case Statement::Step::Failed:
        break;
    }
    return std::nullopt;
}

bool install(Connection& connection, QString* error) {
    if (!connection.executeNative(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS tblVerwijderd(VerwijderdID INTEGER PRIMARY KEY AUTOINCREMENT, Tabel "
            "nvarchar(64) NOT NULL COLLATE NOCASE, Sleutel INT NOT NULL)")) ||
        !connection.executeNative(
            QStringLiteral("CREATE INDEX IF NOT EXISTS VerwijderdSleutelIndex ON tblVerwijderd (Tabel, Sleutel)")))
        return noteFailure(error, connection.lastError());
    for (const NumberedTable& numbered : NumberedTables()) {
        // A table without its key column gets no trigger, since the trigger's OLD reference would
        // name a column that is not there.
        if (!FieldExists(connection, numbered.table, numbered.key))
            continue;
        const QString trigger =
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER DELETE ON %2 WHEN OLD.%4 IS NOT NULL BEGIN "
                           "INSERT INTO tblVerwijderd(Tabel,Sleutel) VALUES(%3,OLD.%4); END")
                .arg(quotedIdentifier(QStringLiteral("trgVerwijderd_") + numbered.table),
                     quotedIdentifier(numbered.table), sqlLiteral(numbered.table), quotedIdentifier(numbered.key));
        if (!connection.executeNative(trigger))
            return noteFailure(error, connection.lastError());
    }
    return true;
}

bool forget(Connection& connection) {
    if (!hasRecord(connection))
        return true;
    Statement any = connection.prepareNative(QStringLiteral("SELECT 1 FROM tblVerwijderd LIMIT 1"));
    // With an empty record nothing is deleted. The result then only tells whether the check could
    // be prepared: a failed step still gives true.
    if (!any || any.step() != Statement::Step::Row)
        return bool(any);
    return connection.executeNative(QStringLiteral("DELETE FROM tblVerwijderd"));
}

} // namespace DeletedRows
