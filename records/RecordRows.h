#pragma once

#include "core/QueryRows.h"
#include "platform/db/AdoError.h"

#include <QList>
#include <QString>

class Connection;

// The rows the address card and its windows read from the program's database, and what a failed read does.
namespace RecordRows {
// The program's shared connection; null while there is none.
Connection* database();
// The rows of the query. A failed read throws the database's message, under its number or else the provider's.
QueryRows read(const QString& sql, const QList<Variant>& params = {}, int maxRows = -1);
// The rows of the query. A failed read shows the standard error box of that window and procedure, under the
// database's number or else the provider's, and gives rows that are not ok.
QueryRows readOrShow(const QString& sql, const QList<Variant>& params, const QString& source, const QString& procedure,
                     int maxRows = -1);
} // namespace RecordRows
