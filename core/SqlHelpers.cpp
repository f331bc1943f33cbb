/*
 * Gives the program small lookups on the main connection. DMax, DCount and Dlookup build a SELECT
 * from a field, a table and optional criteria, then read at most one row through firstRow. If that
 * read fails, firstRow adds an error notice to the outcome and leaves the value unset. BracketName
 * quotes the field names that go into that text. Load_Aanhef_Selecties fills two globals from
 * tblAdres's columns and tblAanhef. g_aSelectieVelden is reset as soon as the load starts, while
 * g_aAanhef is replaced only after its rows have been read.
 */
#include "core/SqlHelpers.h"

#include "core/AddressStore.h"
#include "core/QueryRows.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"

using AdoError::kClosedConnection;

QList<Variant> g_aSelectieVelden;
QList<std::array<QString, 4>> g_aAanhef;

namespace {
const QString kModule = QStringLiteral("mdlFunctions");

// Criteria are optional: ("SELECT MAX([ID]) AS Maximum", "tblAdres", "ID > 3") gives "SELECT
// MAX([ID]) AS Maximum FROM tblAdres WHERE ID > 3", and empty criteria drop the WHERE.
QString aggregateSql(const QString& select, const QString& table, const QString& criteria) {
    QString sql = select + QStringLiteral(" FROM ") + table;
    if (!criteria.isEmpty())
        sql += QStringLiteral(" WHERE ") + criteria;
    return sql;
}

// The first row of the query; false, with the error box of the procedure in the lookup, when it fails.
bool firstRow(const QString& sql, const QString& procedure, QueryRows& rows, CoreOutcome<Variant>& lookup,
              const QList<Variant>& values = {}) {
    // One row is enough: the aggregates give a single row, and Dlookup wants only the first one.
    rows = readRows(ProgramConnection(), sql, values, 1);
    if (!rows.ok)
        lookup.notices.append(ErrorNotice(rows.errorNumber, rows.error, kModule, procedure));
    return rows.ok;
}
} // namespace

QString BracketName(const QString& name) {
    QString escaped = name;
    // Doubling "]" keeps the whole name inside the brackets: a]b becomes [a]]b].
    escaped.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + escaped + QLatin1Char(']');
}

bool TestSQL(const QString& sql) {
    Connection* connection = ProgramConnection();
    if (!connection || !connection->isOpen())
        return false;
    {
        // Opening a command as a record set would run it: only queries are tested.
        Statement statement = connection->prepare(sql);
        if (!statement || !statement.isReadOnly())
            return false;
    }
    // Running the query is the test; at most one row is read and then dropped.
    return readRows(connection, sql, {}, 1).ok;
}

CoreOutcome<Variant> DMax(const QString& field, const QString& table, const QString& criteria) {
    QueryRows rows;
    CoreOutcome<Variant> lookup;
    if (firstRow(aggregateSql(QStringLiteral("SELECT MAX(%1) AS Maximum").arg(BracketName(field)), table, criteria),
                 QStringLiteral("DMax"), rows, lookup))
        lookup.value = rows.rows.isEmpty() ? Variant(0) : rows.value(0, QStringLiteral("Maximum"));
    return lookup;
}

CoreOutcome<Variant> DCount(const QString& field, const QString& table, const QString& criteria) {
    QueryRows rows;
    CoreOutcome<Variant> lookup;
    if (!firstRow(aggregateSql(QStringLiteral("SELECT COUNT(%1) AS Aantal").arg(BracketName(field)), table, criteria),
                  QStringLiteral("DCount"), rows, lookup))
        return lookup;
    const Variant count = rows.value(0, QStringLiteral("Aantal"));
    // A missing or non-numeric count becomes 0.
    lookup.value = !count.isEmpty() && count.isNumeric() ? count : Variant(0);
    return lookup;
}

CoreOutcome<Variant> Dlookup(const QString& field, const QString& table, const QString& criteria,
                             const QList<Variant>& values) {
    QueryRows rows;
    CoreOutcome<Variant> lookup;
    if (firstRow(aggregateSql(QStringLiteral("SELECT ") + BracketName(field), table, criteria),
                 QStringLiteral("Dlookup"), rows, lookup, values))
        lookup.value = rows.rows.isEmpty() ? Variant::null() : rows.rows.first().first();
    return lookup;
}

Variant Nz(const Variant& value, const Variant& defaultValue) {
    return value.isNull() ? defaultValue : value;
}

Variant NzNum(const Variant& value, const Variant& defaultValue) {
    return value.isNumeric() ? value : defaultValue;
}

Variant NzStr(const Variant& value, const Variant& defaultValue) {
    return value.toString().isEmpty() ? defaultValue : value;
}

CoreOutcome<> Load_Aanhef_Selecties() {
    // Reset before the connection check, so a failed load leaves a single Empty entry.
    g_aSelectieVelden = {Variant()};
    Connection* db = ProgramConnection();
    if (!db || !db->isOpen())
        return {false,
                {ErrorNotice(kClosedConnection, QStringLiteral("The connection is closed"), kModule,
                             QStringLiteral("Load_Aanhef_Selecties"))}};
    const CoreOutcome<QList<Field>> columns = AddressStore(*db).columns();
    if (columns.failed())
        return {false, {ErrorNotice(*columns.failure, kModule, QStringLiteral("Load_Aanhef_Selecties"))}};
    for (const Field& field : columns.value) {
        // Only columns with a defined size of 5 count as selection columns.
        if (field.definedSize != 5)
            continue;
        // Every column whose name contains Markering is entered as this workstation's own:
        // Markering_ followed by g_sComputerNaam.
        const QString name = field.name.contains(QLatin1String("Markering"))
                                 ? QStringLiteral("Markering_") + g_sComputerNaam
                                 : field.name;
        // Each name fills the trailing Empty entry and a new Empty is added after it, so columns a
        // and b give [a, b, Empty].
        g_aSelectieVelden.last() = name;
        g_aSelectieVelden.append(Variant());
    }

    // Salutations that cannot be read are passed over: the ones loaded before stay.
    const QueryRows rows = readRows(ProgramConnection(), QStringLiteral("select * from tblAanhef order by ID_Aanhef"));
    // A failed read or an empty table leaves the earlier salutations in place and still counts as
    // success.
    if (!rows.ok || rows.rows.isEmpty())
        return {true};
    // One entry more than there are rows; the extra last entry stays empty.
    QList<std::array<QString, 4>> salutations(rows.rows.size() + 1);
    for (int r = 0; r < rows.rows.size(); ++r) {
        salutations[r][1] = rows.value(r, QStringLiteral("Aanhef")).toString();
        salutations[r][2] = rows.value(r, QStringLiteral("Waarde")).toString();
        salutations[r][3] = rows.value(r, QStringLiteral("Aanheftekst")).toString();
    }
    // Replaced as a whole only once every row has been read.
    g_aAanhef = salutations;
    return {true};
}
