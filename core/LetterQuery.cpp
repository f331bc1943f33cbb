/*
 * Builds SELECT statements over tblAdres from a column list, quoting each name with BracketName.
 * mergeColumns writes the shared column part, and ofAddress, ofTicked and forTemplate add the FROM
 * and WHERE parts.
 */
#include "core/LetterQuery.h"

#include "core/SqlHelpers.h"

namespace LetterQuery {

namespace {
// Check-mark columns are text of this defined size, and no other column is.
constexpr int kCheckMarkSize = 5;

bool isCheckMark(const Field& field) {
    return field.type == AdoType::VarWChar && field.definedSize == kCheckMarkSize;
}

QString mergeColumns(const QList<Field>& columns) {
    QString sql = QStringLiteral("SELECT [AdresID],[Bedrijf], ");
    for (const Field& field : columns) {
        // Only text and double columns are taken, and the size test applies to both types.
        if ((field.type == AdoType::VarWChar || field.type == AdoType::Double) && field.definedSize != kCheckMarkSize)
            sql += BracketName(field.name) + QLatin1Char(',');
    }
    // Removes the comma after the last column added.
    sql.chop(1);
    return sql;
}
} // namespace

BoundQuery ofAddress(const QList<Field>& columns, AddressKey key) {
    return {mergeColumns(columns) + QStringLiteral(" FROM tblAdres where AdresID=?"), {Variant(key.value)}};
}

BoundQuery ofTicked(const QList<Field>& columns, const QString& column) {
    for (const Field& field : columns) {
        // The column name from the settings is only matched, without regard to case, against the
        // table's own check-mark columns, and the table's spelling is what goes into the SQL.
        if (isCheckMark(field) && field.name.compare(column, Qt::CaseInsensitive) == 0)
            return {mergeColumns(columns) + QStringLiteral(" FROM tblAdres where ") + BracketName(field.name) +
                        QStringLiteral("='X'"),
                    {}};
    }
    // No match returns a default BoundQuery: an empty statement with no values.
    return {};
}

QString forTemplate(const QList<Field>& columns) {
    QString sql = QStringLiteral("SELECT [AdresID],");
    for (const Field& field : columns) {
        const bool merged =
            field.type == AdoType::VarWChar || field.type == AdoType::LongVarWChar || field.type == AdoType::Double;
        if (merged && field.definedSize != kCheckMarkSize)
            sql += BracketName(field.name) + QLatin1Char(',');
    }
    sql.chop(1);
    // AdresID=0 selects no address, so the statement yields only the columns.
    return sql + QStringLiteral(" FROM tblAdres where AdresID=0");
}

} // namespace LetterQuery
