/*
 * Turns SQLite column metadata into Field descriptions with ADO type codes and sizes, and reads
 * cell values as those types. describe works on a prepared statement. settleComputedTypes needs a
 * stepped row, since it types columns that have no declared type by what the current row stores.
 * value then reads each cell by its field's type, falling back to SQLite's storage class where the
 * stored value does not fit that type.
 */
#include "platform/db/Field.h"

#include "platform/db/DateText.h"

#include <QRegularExpression>
#include <sqlite3.h>

bool AdoType::isText(int type) {
    return type == WChar || type == VarWChar || type == LongVarWChar;
}

bool AdoType::isWholeNumber(int type) {
    return type == SmallInt || type == Integer || type == UnsignedTinyInt || type == BigInt;
}

bool AdoType::isNumber(int type) {
    return isWholeNumber(type) || type == Single || type == Double || type == Currency || type == Numeric;
}

namespace FieldInfo {

// The base is the upper-cased text before the first space or "(", and n is the first number inside
// the parentheses. So "nvarchar(50)" gives NVARCHAR and 50, hence VarWChar of size 50, while
// "DECIMAL(10,2)" gives Numeric of size 19 whatever its digits.
void typeFromDeclaration(const QString& declaredType, int& type, int& definedSize) {
    // Compiled once: every column of every query passes here.
    static const QRegularExpression sizePattern(QStringLiteral("\\(\\s*(\\d+)"));
    static const QRegularExpression baseEnd(QStringLiteral("[\\s(]"));
    const QString decl = declaredType.trimmed().toUpper();
    const QString base = decl.section(baseEnd, 0, 0);
    const auto match = sizePattern.match(decl);
    const int n = match.hasMatch() ? match.captured(1).toInt() : 0;

    auto set = [&](int t, int size) {
        type = t;
        definedSize = size;
    };
    // Order matters: the long-text names are tested before the "contains CHAR" test, so LONGCHAR
    // becomes LongVarWChar. TEXT without a size is long text, but TEXT(100) is VarWChar of 100.
    // INTEGER passes the INT prefix test and becomes Integer of 4, and an unknown name falls to
    // VarWChar of 255.
    if (base == QLatin1String("NTEXT") || base == QLatin1String("MEMO") || base == QLatin1String("LONGTEXT") ||
        base == QLatin1String("LONGCHAR") || base == QLatin1String("NOTE") || (base == QLatin1String("TEXT") && n == 0))
        set(AdoType::LongVarWChar, 536870910);
    else if (base.contains(QLatin1String("CHAR")) || base == QLatin1String("TEXT") || base == QLatin1String("STRING"))
        set(AdoType::VarWChar, n > 0 ? n : 255);
    else if (base == QLatin1String("DATETIME") || base == QLatin1String("DATE") || base == QLatin1String("TIME") ||
             base == QLatin1String("TIMESTAMP"))
        set(AdoType::Date, 8);
    else if (base == QLatin1String("BIT") || base == QLatin1String("YESNO") || base == QLatin1String("BOOLEAN") ||
             base == QLatin1String("LOGICAL"))
        set(AdoType::Boolean, 2);
    else if (base == QLatin1String("CURRENCY") || base == QLatin1String("MONEY"))
        set(AdoType::Currency, 8);
    else if (base == QLatin1String("REAL") || base == QLatin1String("SINGLE"))
        set(AdoType::Single, 4);
    else if (base == QLatin1String("FLOAT") || base == QLatin1String("DOUBLE") || base == QLatin1String("NUMBER"))
        set(AdoType::Double, 8);
    else if (base == QLatin1String("DECIMAL") || base == QLatin1String("NUMERIC"))
        set(AdoType::Numeric, 19);
    else if (base == QLatin1String("SMALLINT") || base == QLatin1String("SHORT"))
        set(AdoType::SmallInt, 2);
    else if (base == QLatin1String("BYTE") || base == QLatin1String("TINYINT"))
        set(AdoType::UnsignedTinyInt, 1);
    else if (base == QLatin1String("BIGINT"))
        set(AdoType::BigInt, 8);
    else if (base.startsWith(QLatin1String("INT")) || base == QLatin1String("LONG") ||
             base == QLatin1String("COUNTER") || base == QLatin1String("AUTOINCREMENT") ||
             base == QLatin1String("IDENTITY"))
        set(AdoType::Integer, 4);
    else if (base == QLatin1String("UNIQUEIDENTIFIER") || base == QLatin1String("GUID"))
        set(AdoType::Guid, 16);
    else if (base == QLatin1String("BLOB") || base == QLatin1String("IMAGE") || base == QLatin1String("LONGBINARY") ||
             base == QLatin1String("OLEOBJECT") || base == QLatin1String("BINARY") ||
             base == QLatin1String("VARBINARY"))
        set(AdoType::LongVarBinary, 1073741823);
    else
        set(AdoType::VarWChar, 255);
}

// A null pointer, as for a Null column, gives a null QString rather than an empty one.
static QString columnText(const unsigned char* p) {
    return p ? QString::fromUtf8(reinterpret_cast<const char*>(p)) : QString();
}

// Makes one Field per result column, with its name, declared type and the table and column it
// comes from.
QList<Field> describe(sqlite3_stmt* statement) {
    QList<Field> fields;
    const int n = sqlite3_column_count(statement);
    fields.reserve(n);
    for (int i = 0; i < n; ++i) {
        Field f;
        f.name = QString::fromUtf8(sqlite3_column_name(statement, i));
        f.declaredType = QString::fromUtf8(sqlite3_column_decltype(statement, i));
        f.baseTable = QString::fromUtf8(sqlite3_column_table_name(statement, i));
        f.baseColumn = QString::fromUtf8(sqlite3_column_origin_name(statement, i));
        // An expression column has no declared type, so only its size, 255, is set here;
        // settleComputedTypes may type it later.
        if (!f.declaredType.isEmpty())
            typeFromDeclaration(f.declaredType, f.type, f.definedSize);
        else
            f.definedSize = 255;
        fields.append(f);
    }
    return fields;
}

// Reads the storage class of the current row, so it must follow a step that returned a row. Only
// columns without a declared type change: an integer gives Integer of 4, a real gives Double of 8,
// and a blob gives LongVarBinary. Null or text leaves the field as it was.
void settleComputedTypes(sqlite3_stmt* statement, QList<Field>& fields) {
    for (int i = 0; i < fields.size(); ++i) {
        Field& f = fields[i];
        if (!f.declaredType.isEmpty())
            continue;
        switch (sqlite3_column_type(statement, i)) {
        case SQLITE_INTEGER:
            f.type = AdoType::Integer;
            f.definedSize = 4;
            break;
        case SQLITE_FLOAT:
            f.type = AdoType::Double;
            f.definedSize = 8;
            break;
        case SQLITE_BLOB:
            f.type = AdoType::LongVarBinary;
            break;
        default:
            break;
        }
    }
}

// A stored Null is Null for every field type; every other value is read by the field's type first.
Variant value(sqlite3_stmt* statement, int i, const Field& field) {
    const int storage = sqlite3_column_type(statement, i);
    if (storage == SQLITE_NULL)
        return Variant::null();
    switch (field.type) {
    case AdoType::Date: {
        const QString text = columnText(sqlite3_column_text(statement, i));
        const QDateTime moment = parseCanonicalDate(text);
        if (moment.isValid())
            return Variant(moment);
        // A date text not in the canonical form is tried through Variant's own date conversion,
        // and kept as plain text when that fails too.
        const QDateTime other = Variant(text).toDateTime();
        return other.isValid() ? Variant(other) : Variant(text);
    }
    case AdoType::Boolean:
        // Read as an integer, a text that is not a number gives 0 and so false.
        return Variant(sqlite3_column_int64(statement, i) != 0);
    case AdoType::Currency:
        return Variant::currency(sqlite3_column_double(statement, i));
    case AdoType::SmallInt:
    case AdoType::Integer:
    case AdoType::UnsignedTinyInt:
    case AdoType::BigInt:
        // A whole-number column holding a real or a text keeps the value as stored, so 2.5 in an
        // INTEGER column keeps its fraction.
        if (storage == SQLITE_FLOAT)
            return Variant(sqlite3_column_double(statement, i));
        if (storage == SQLITE_TEXT)
            return Variant(columnText(sqlite3_column_text(statement, i)));
        return Variant(static_cast<qint64>(sqlite3_column_int64(statement, i)));
    case AdoType::Single:
    case AdoType::Double:
    case AdoType::Numeric:
        if (storage == SQLITE_TEXT)
            return Variant(columnText(sqlite3_column_text(statement, i)));
        return Variant(sqlite3_column_double(statement, i));
    default:
        break;
    }
    // Text columns and computed columns: the stored kind decides.
    switch (storage) {
    case SQLITE_INTEGER:
        // A text column holding an integer reads as its text, 12 as "12"; only a computed column,
        // with no declared type, keeps the number.
        if (field.declaredType.isEmpty())
            return Variant(static_cast<qint64>(sqlite3_column_int64(statement, i)));
        return Variant(columnText(sqlite3_column_text(statement, i)));
    case SQLITE_FLOAT:
        if (field.declaredType.isEmpty())
            return Variant(sqlite3_column_double(statement, i));
        return Variant(columnText(sqlite3_column_text(statement, i)));
    default:
        return Variant(columnText(sqlite3_column_text(statement, i)));
    }
}

} // namespace FieldInfo
