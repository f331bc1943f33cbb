#pragma once

#include "platform/vb/Variant.h"

#include <QList>
#include <QString>

struct sqlite3_stmt;

// ADO's type codes, which the program reads back from its record sets.
namespace AdoType {
enum : int {
    SmallInt = 2,
    Integer = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    Boolean = 11,
    UnsignedTinyInt = 17,
    BigInt = 20,
    Guid = 72,
    WChar = 130, // fixed-length text
    Numeric = 131,
    DBTimeStamp = 135,
    VarWChar = 202,
    LongVarWChar = 203,
    LongVarBinary = 205,
};
// A text type: fixed-length, variable-length or long text.
bool isText(int type);
// A number type, and of those the ones that hold whole numbers only.
bool isNumber(int type);
bool isWholeNumber(int type);
} // namespace AdoType

// What a record set tells about one of its columns.
struct Field {
    QString name;
    int type = AdoType::VarWChar; // ADO type code, from the declared type of the column
    int definedSize = 0;          // the n of nvarchar(n); the storage size for other types
    QString declaredType;         // as the schema writes it; empty for computed columns
    QString baseTable;            // table and column the value comes from; empty for computed columns
    QString baseColumn;
};

namespace FieldInfo {
// Type code and defined size for a declared column type such as "nvarchar(5) NULL" or "DATETIME".
void typeFromDeclaration(const QString& declaredType, int& type, int& definedSize);
// The columns of a prepared statement, with their metadata.
QList<Field> describe(sqlite3_stmt* statement);
// Settles the type of computed columns from the first row read, as no declaration names it.
void settleComputedTypes(sqlite3_stmt* statement, QList<Field>& fields);
// The current row's value of column i, converted by the column's type.
Variant value(sqlite3_stmt* statement, int i, const Field& field);
} // namespace FieldInfo
