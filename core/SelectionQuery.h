#pragma once

#include "core/StoredRecord.h"
#include "platform/db/Field.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The criteria of the selection window and the result query they make, apart from the window: the window hands in
// what its field lists and its criterion editor hold.
//
// A criterion is kept as the text the user's lists show and a saved selection stores: a condition on a column
// named "<table>.<column>" in one of a few fixed forms. The result query is written from those conditions read
// back: every column is one that the field lists took from the schema (written in brackets unless it is a plain
// name), and every value bound, so that a stored or typed text can never change the query itself.
namespace SelectionQuery {

// An item of a field list: its list text (the translated column name) and its Tag, "<table>.<column>", a tab and
// the column's defined size. A field of size 5 is a check-mark field.
struct FieldItem {
    QString text;
    QString tag;
};

// The column and the size a field item's Tag names; no column when the Tag holds no tab.
struct TagParts {
    QString column;
    int size = 0;
};
TagParts partsOfTag(const QString& tag);
bool isCheckMarkSize(int size);

// The column a criterion on the chosen field tests: the field Markering of the address table stands for this
// workstation's own mark column markColumn; any other column is itself.
QString criterionColumn(const QString& column, const QString& markColumn);

// The criterion editor when the user adds a criterion.
struct Editor {
    QString column;               // "<table>.<column>" of the chosen field
    QString fieldText;            // the chosen field's list text
    bool checkMark = false;       // a check-mark field: the check box is the value
    bool contains = true;         // "wel"; otherwise "niet"
    bool ticked = false;          // the check box
    QString value;                // the typed value
    bool orJoin = false;          // the connective "of"; otherwise "en"
    int type = AdoType::VarWChar; // the field's ADO type
};

// The words of the readable line, in the user's language.
struct Words {
    QString contains;    // "BEVAT"
    QString notContains; // "BEVAT NIET"
};

// A criterion as the window's two lists hold it: the condition, and the readable line with its connective.
struct Criterion {
    QString condition;
    QString line;
    QString connective; // "AND" or "OR"; an empty one joins as AND
};

// The criterion the editor makes; none without a field, or without a value for a value field. A value is searched
// for anywhere in the column as the lists show the column's values: a number in the program's notation as they
// write it ("1.234,56" as "1234,56"), a text as typed, also one that reads as a date. A saved criterion that tests
// a column for a date written yyyy-mm-dd is still read back.
std::optional<Criterion> criterionOf(const Editor& editor, const Words& words);

// The result query of the criteria, or the condition that could not be read back.
struct Result {
    // Each value of a criterion bound; the values all stand in the WHERE part, after FROM.
    BoundQuery query;
    QString unreadable; // a condition in no form the editor writes, or on a column no field list holds
    // Of an unreadable condition in a form the editor writes, on a column of the address or contact-person table
    // that no field list holds (a field deleted since): that column's name.
    QString missingColumn;
};

// One row per address and contact person of it (one for an address without contact persons): the key, each value
// field of the first 254 address items under its list text, and the address table's Bedrijf, ordered by
// Adresnaam; criteria on contact-person columns therefore act per contact person. A condition on a mark column of
// the address table is read back when markColumns (the address table's mark columns) names it. Without criteria
// there is no query.
Result resultQuery(const QList<FieldItem>& addressFields, const QList<FieldItem>& personFields,
                   const QList<Criterion>& criteria, const QStringList& markColumns);

// The key column of the result's rows, as the result grid pages them.
QString keyColumn();
// The mark columns among the address table's columns ("Markering_<workstation>"), in table order.
QStringList markColumnsOf(const QList<Field>& addressColumns);
// The item of the field Markering under its list text, which the address field list offers for this workstation's
// own mark column markColumn: none when the address table has no such column (markColumns) or the list holds the
// item already.
std::optional<FieldItem> ownMarksItem(const QList<FieldItem>& listed, const QStringList& markColumns,
                                      const QString& markColumn, const QString& text);

} // namespace SelectionQuery
