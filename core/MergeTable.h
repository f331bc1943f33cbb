#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Field.h"

#include <QList>
#include <QString>
#include <QStringList>

// The merge table of a workstation in the merge database: its name, its columns for a source query, and the
// statements that fill and empty it.
namespace MergeTable {

// The workstation number without leading zeros followed by "tblMerge": 7 gives "7tblMerge".
QString name(long werkplekNr);

struct Layout {
    QStringList columns; // the merge columns, in the source's order
    // The statement as the merge builds it: a column goes in unless the text built so far already holds its name
    // in square brackets (a case-sensitive test, so only an exact repeat is left out); text columns (type 202)
    // are "nvarchar(255) NULL", every other type "NTEXT NULL".
    QString createText;
    // The same statement for SQLite, its names quoted (a name may begin with a digit).
    QString createSql;
};
Layout layoutFor(const QString& table, const QList<Field>& sourceFields);

// A name as SQLite quotes it.
QString quoted(const QString& name);

// On the merge database: drops the table, so that a fresh copy holds none; the statement that writes one row of
// that many columns, all bound; empties the table once its rows are merged. False or an empty statement, with the
// connection's lastError, on failure.
bool drop(Connection& work, const QString& table);
Statement prepareInsert(Connection& work, const QString& table, qsizetype columns);
bool empty(Connection& work, const QString& table);

} // namespace MergeTable
