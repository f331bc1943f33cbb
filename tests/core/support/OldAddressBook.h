#pragma once

#include "platform/vb/Variant.h"

#include <QMap>
#include <QString>
#include <QStringList>

class Connection;

// Address books as older versions of the program left them, for the upgrade tests.
namespace OldAddressBook {

// Makes the file with the tables, items and indexes of that schema version and a few rows in every table.
// The VERSION item holds versionValue; an Empty value leaves the item out.
bool create(const QString& path, double schemaVersion, const Variant& versionValue);

// Plain SQLite, past the program's dialect, for checks.
bool exec(Connection& db, const QString& sql);
QString text(Connection& db, const QString& sql);
QMap<QString, qint64> rowCounts(Connection& db);
// Every row of every table as text, in table and key order: equal dumps mean equal contents.
QStringList dump(Connection& db);

} // namespace OldAddressBook
