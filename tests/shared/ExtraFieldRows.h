#pragma once

#include "core/QueryRows.h"
#include "platform/db/Connection.h"

#include <QStringList>

// What the book holds of its extra fields: the address table's columns as SQLite lists them, and each registered
// field as "name|type word".
namespace ExtraFieldRows {

inline QStringList addressColumns(Connection& db) {
    QStringList out;
    for (const QList<Variant>& row : readRows(&db, "SELECT name FROM pragma_table_info('tblAdres')").rows)
        out << row.first().toString();
    return out;
}

inline QStringList registered(Connection& db) {
    QStringList out;
    for (const QList<Variant>& row : readRows(&db, "SELECT ExtraVeldNaam, Veldtype FROM tblExtraVelden").rows)
        out << row.at(0).toString() + '|' + row.at(1).toString();
    return out;
}

} // namespace ExtraFieldRows
