#pragma once

#include <QString>

// The connection string of a database file ("Data Source=<path>", the path quoted when it needs to be).
QString ConnectionStringFor(const QString& databasePath);
// The database file a connection string names: its "Data Source" value, or the whole text when it holds no "="
// and so is a plain path. Empty when a string of pairs has no "Data Source".
QString DataSourceOf(const QString& connectionString);
