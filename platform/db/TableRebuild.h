#pragma once

#include <QString>

class Connection;

// Changes the declaration of one column by rebuilding its table, keeping the rows, the indexes and the
// other columns' declared types. Runs inside the caller's transaction.
namespace TableRebuild {
bool alterColumn(Connection& connection, const QString& table, const QString& column, const QString& definition);
}
