#pragma once

#include <QString>
#include <optional>

class Connection;

// The book's record of deleted rows of the numbered tables (tblVerwijderd), kept by triggers on those tables, so that
// every writer's delete is in it, also another program's. A window that read a row notes how far the record went
// (mark); when its save finds the row of the key deleted since, a row now stored under that key is another one (a
// key given twice by an older program or by hand) and the save is refused as of a deleted row.
namespace DeletedRows {

// How far the record of deleted rows went: a row deleted later has a higher entry. 0 for a book without the record.
qint64 mark(Connection& connection);
// Whether the row of that key of the table was deleted after the mark; none when the record cannot be read. False for
// a book without the record.
std::optional<bool> since(Connection& connection, const QString& table, qint64 key, qint64 mark);

// Makes the record and its triggers where they are missing. False, with the reason, when they cannot be made.
bool install(Connection& connection, QString* error = nullptr);
// Forgets every entry, for when no other copy of the program has the book open: no window anywhere still shows a
// row read before. Writes nothing when there is nothing to forget.
bool forget(Connection& connection);

} // namespace DeletedRows
