#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The one rule for names that go into SQL as names (a column an administrator adds, a language code, a column
// read back from data): a new name must be a plain name that is no SQL keyword; a name read from data is used only
// when it is a column of its table, spelt as the table spells it; and every name goes in quoted (BracketName).
namespace SqlNames {
// A name for a new column: a letter or "_" followed by at most 63 letters, digits or "_" (ASCII only), and no word
// that SQL reserves.
bool isNewColumnName(const QString& name);
// The table's columns in table order; empty when the table cannot be read.
QStringList columnsOf(Connection& db, const QString& table);
// The column of the table that the name names, compared without regard to case, as the table spells it; empty
// when the table has no such column.
QString columnOf(Connection& db, const QString& table, const QString& name);
} // namespace SqlNames
