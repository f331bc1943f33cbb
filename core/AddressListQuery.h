#pragma once

#include "platform/db/Field.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

// A condition of the address list's filter: its SQL with a "?" for each value a user typed, and those values in the
// order of their "?". The values are bound wherever the condition runs, never written into the text.
struct FilterCondition {
    QString sql;
    QList<Variant> values;
};

// The address list's query, built from this workstation's stored column layout, the columns of the address table
// (AddressStore::columns), its mark column and the filter rules' conditions. Pure text work: the caller reads the
// layout and the columns, tests the result and loads it with the filter's values.
namespace AddressListQuery {

// The key column of the list's rows, as the list's grid pages them.
QString keyColumn();

// "SELECT tblAdres.AdresID, tblAdres.AdresID AS ID, <mark column> AS Markering," - the key, the key again for the
// list's hidden ID column, and the mark column.
QString prefix(const QString& markColumn);
// The list of the fixed five columns, for a layout that is refused or does not open.
QString fixed(const QString& markColumn);
// The columns of an automatic layout: every text column of the address table wider than 5 that is no mark column, in
// table order, each as "<table>.<column>" followed by a comma.
QString automaticColumns(const QList<Field>& fields);
// True for a layout as the settings dialog stores it: bracketed names of the address table's columns joined by commas.
// A workstation's mark column is not one of them: the dialog never offers it, and it holds another workstation's marks.
// Anything else would put text from a shared table into the query unchecked.
bool isStoredLayout(const QString& layout, const QList<Field>& fields);
// The query without filter: the stored layout when there is one it accepts, else the automatic layout when none is
// stored, else the fixed five columns.
QString select(const QString& storedLayout, const QList<Field>& fields, const QString& markColumn);
// The filter: the rules' conditions in list order, joined with " AND ", and their values in the same order.
FilterCondition where(const QList<FilterCondition>& conditions);
// The query with " WHERE " and the filter's text when there is one; the filter's values are bound to it.
QString filtered(const QString& select, const QString& where);

} // namespace AddressListQuery
