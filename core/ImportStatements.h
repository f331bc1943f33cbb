#pragma once

#include <QString>
#include <QStringList>

// The statements the imports prepare once on the address book and run for every row, each value bound. Table and
// column names are the program's own or columns the table itself describes, never text from the file imported.
namespace ImportStatements {
// Reads no row: its columns describe the table.
QString describe(const QString& table);
QString insert(const QString& table, const QStringList& columns);
// The columns set on the row whose key column holds the last value.
QString update(const QString& table, const QString& key, const QStringList& columns);

// Contact imports. Each lookup is answered from an index (the e-mail address, the name, the address of a person),
// whatever the size of the book; the comparisons beside it keep the rules: names equal as they are written, Null
// as the empty text. The address, or the contact person, with that e-mail address.
QString addressByEmail();
QString personByEmail();
// The private address without e-mail of that name, first name, infix and surname (?1 to ?4): one with that name,
// or (nameGiven false) one without a name.
QString privateAddressByName(bool nameGiven);
// The company without e-mail of that name (?1) and contact person (?2).
QString companyByName();
// The contact person without e-mail of that address and name.
QString personByName();

// Spreadsheet imports: the address with that internal number; the rows of this run no longer marked as imported.
QString addressByInternNummer();
QString clearImportMarks();
} // namespace ImportStatements
