#pragma once

#include <QString>

class Connection;

// Changes the declaration of one column by rebuilding its table (SQLite has no ALTER COLUMN), keeping the
// rows, the indexes, the triggers, the AUTOINCREMENT counter and the other columns' declarations as written.
// Runs inside the caller's transaction, so that a failure changes nothing once the caller rolls back; the
// column is looked up before anything changes, so an unknown table or column leaves the schema untouched.
//
// Dropping the old table would make SQLite run the ON DELETE actions of the tables that refer to it, so those
// actions must be off: the caller switches foreign keys off before its transaction (they cannot change inside
// one), and the rebuild checks the foreign keys itself before it returns. When they are still on, a table that
// other tables refer to is not rebuilt, rather than lose their rows.
namespace TableRebuild {
bool alterColumn(Connection& connection, const QString& table, const QString& column, const QString& definition);
}
