#pragma once

#include "core/CoreOutcome.h"
#include "core/GridQuery.h"
#include "platform/db/Field.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;

// A condition of the address list's filter: its SQL with a "?" for each value a user typed, and those values in the
// order of their "?". The values are bound wherever the condition runs, never written into the text.
struct FilterCondition {
    QString sql;
    QList<Variant> values;
};

// The address list's query, built from this workstation's stored column layout, the columns of the address table
// (AddressStore::columns), its mark column and the filter's rules.
namespace AddressListQuery {

// A rule of the address list's filter as the user made it on a column of the list: the column as the list's header
// row names it (a mark column as " Markering_<workstation>"), its type, and what the rule tests. The column is only a
// name: the filter tests the address table's column of that name, or none.
struct FilterRule {
    enum class Test { Contains, Empty, Marked };
    Test test = Test::Contains;
    QString column;
    int columnType = 0;
    // What Contains looks for, as typed: a date as the list shows it, a "%" as itself.
    QString text;

    bool operator==(const FilterRule&) const = default;
};

// The list for this workstation as its grid pages it: the layout stored for the workstation (its name bound) when
// the database opens it, else the fixed five columns; the mark column; the rules' conditions, their values bound. A
// layout that cannot be read is told, and the list is laid out as without one. A rule on a name that is no column of
// the address table is told, and makes no list (an empty query).
CoreOutcome<GridQuery> list(Connection& db, const QString& workstation, const QString& markColumn,
                            const QList<FilterRule>& rules);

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
// The column of the address table that a rule tests, as the table spells it: the rule's name without the blanks
// around it, compared without regard to case. Empty when the table has no such column.
QString ruleColumn(const FilterRule& rule, const QList<Field>& columns);
// A rule's condition on its column of the address table, the name quoted and a typed text bound; none when the
// table has no column of the rule's name.
std::optional<FilterCondition> condition(const FilterRule& rule, const QList<Field>& columns);
// The filter: the rules' conditions in list order, joined with " AND ", and their values in the same order; none
// when a rule names no column of the table.
std::optional<FilterCondition> where(const QList<FilterRule>& rules, const QList<Field>& columns);
// The query with " WHERE " and the filter's text when there is one; the filter's values are bound to it.
QString filtered(const QString& select, const QString& where);

} // namespace AddressListQuery

Q_DECLARE_METATYPE(AddressListQuery::FilterRule)
