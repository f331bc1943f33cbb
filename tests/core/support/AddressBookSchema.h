#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class Connection;

// The address book's tables as they stood at each schema version, for building old files and checking new
// ones. Declared types are written as the program declares them.
namespace AddressBookSchema {

// One state of a column: from this version on it exists with this declared type.
struct ColumnState {
    const char* table;
    const char* column;
    const char* type;
    double from;            // 0 = in every address book; else present when the version is at least this
    const char* extra = ""; // key and reference clauses, for building old files
};

const QList<ColumnState>& history();
// The version the program brings every address book to.
inline constexpr double kCurrentVersion = 3.21;

// Table -> upper-case column name -> declared type (upper case, single blanks).
using Schema = QMap<QString, QMap<QString, QString>>;
Schema schemaAt(double version);
Schema schemaOf(Connection& db);
QString normalisedType(const QString& type);
bool isTextType(const QString& type);

// The text columns of a table that do not compare without regard to case.
QStringList columnsWithoutNoCase(Connection& db, const QString& table);
// "index on table(column)" for every index the file's schema declares itself.
QStringList indexesOf(Connection& db);
// "table.column -> table.column update/delete" for every foreign key.
QStringList foreignKeysOf(Connection& db);

// What indexesOf and foreignKeysOf give for an address book of the current version.
QStringList currentIndexes();
QStringList currentForeignKeys();

} // namespace AddressBookSchema
