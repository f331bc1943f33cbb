#pragma once

#include "platform/db/Field.h"

#include <QList>
#include <QString>
#include <QStringList>

// The merge table of a workstation in the merge database: its name, and its columns for a source query.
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

} // namespace MergeTable
