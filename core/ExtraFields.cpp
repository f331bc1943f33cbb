/*
 * Manages the extra columns of the address table together with their registration rows in
 * tblExtraVelden. add and remove first ask registered whether the name is known, and stop with
 * that read's failure when it fails. add creates the column through AddField before writing the
 * registration. remove deletes the registration only once the table no longer has a column of that
 * name. The two listing methods share fieldsOf, which turns rows into name and type pairs.
 */
#include "core/ExtraFields.h"

#include "core/AddressStore.h"
#include "core/QueryRows.h"
#include "core/SqlHelpers.h"
#include "core/SqlNames.h"
#include "core/mdlUpdate.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"

#include <iterator>

namespace {
struct FieldType {
    const char* definition; // of the column added to the address table
    const char* stored;     // the Veldtype word, always Dutch: the address card chooses its input by it
};
// By the key of the type, 1 to 6.
constexpr FieldType kTypes[] = {{"nvarchar(255) NULL", "Tekst"}, {"ntext NULL", "Memo"},
                                {"DATETIME NULL", "Datum"},      {"INT NULL", "Numeriek"},
                                {"FLOAT NULL", "Valuta"},        {"nvarchar(5) NULL", "Selectie"}};

// The failure of a read, under the number of a refused command when the database gave none.
Failure readFailure(const QueryRows& rows) {
    // When the read reports error 0, kProviderFailed stands in, so a failed read always carries a
    // non-zero number.
    return {rows.errorNumber != 0 ? rows.errorNumber : AdoError::kProviderFailed, rows.error};
}
} // namespace

int ExtraFields::typeCount() {
    // Counts the table, so type keys 1 to 6 map to kTypes[0] to kTypes[5].
    return int(std::size(kTypes));
}

CoreOutcome<std::optional<bool>> ExtraFields::registered(const QString& name) {
    const QueryRows rows =
        readRows(&m_connection, QStringLiteral("SELECT ExtraVeldNaam FROM tblExtraVelden WHERE ExtraVeldNaam=?"),
                 {Variant(name)}, 1);
    if (!rows.ok)
        return {std::nullopt, {}, readFailure(rows)};
    return {!rows.rows.isEmpty()};
}

CoreOutcome<ExtraFields::Added> ExtraFields::add(const QString& name, int type) {
    const CoreOutcome<std::optional<bool>> known = registered(name);
    // An empty optional means the registrations could not be read.
    if (!known.value)
        return {Added::Failed, {}, known.failure};
    const QString table = AddressStore::tableName();
    // The name is checked both as a registration and as a column the table already has, so a base
    // column is reported as Taken rather than added again.
    if (*known.value || !SqlNames::columnOf(m_connection, table, name).isEmpty())
        return {Added::Taken};
    // This runs after the Taken check, so the name of an existing column reports Taken even if it
    // would fail this test.
    if (!SqlNames::isNewColumnName(name))
        return {Added::InvalidName};
    // type is checked before it indexes kTypes as type - 1. For example, 0 or 7 gives Refused
    // without touching the table.
    if (type < 1 || type > typeCount() || !AddField(table, name, QLatin1String(kTypes[type - 1].definition)))
        return {Added::Refused};
    m_connection.execute(QStringLiteral("INSERT INTO tblExtraVelden(ExtraVeldNaam,Veldtype)VALUES(?,?)"),
                         {Variant(name), Variant(QLatin1String(kTypes[type - 1].stored))});
    return {Added::Added};
}

CoreOutcome<std::optional<qint64>> ExtraFields::addressesWithValue(const QString& name) {
    const QString column = SqlNames::columnOf(m_connection, AddressStore::tableName(), name);
    // A missing column counts as 0 addresses, not as a failure.
    if (column.isEmpty())
        return {0};
    // The column goes into the statement as the table spells it, bracketed, because a column name
    // cannot be bound as a parameter.
    const QString quoted = BracketName(column);
    const QueryRows rows = readRows(
        &m_connection, QStringLiteral("SELECT COUNT(*) AS Aantal FROM tblAdres WHERE trim(%1) <> ''").arg(quoted));
    if (!rows.ok)
        return {std::nullopt, {}, readFailure(rows)};
    // COUNT(*) yields one row, so the count is read from row 0.
    return {rows.value(0, QStringLiteral("Aantal")).toLong()};
}

CoreOutcome<std::optional<QList<ExtraFields::Field>>> ExtraFields::cardFields() {
    return fieldsOf(QStringLiteral("SELECT * FROM tblExtraVelden WHERE Veldtype <> 'Selectie' ORDER BY rowid"));
}

CoreOutcome<std::optional<QList<ExtraFields::Field>>> ExtraFields::all() {
    return fieldsOf(QStringLiteral("SELECT * FROM tblExtraVelden"));
}

CoreOutcome<std::optional<QList<ExtraFields::Field>>> ExtraFields::fieldsOf(const QString& sql) {
    const QueryRows rows = readRows(&m_connection, sql);
    if (!rows.ok)
        return {std::nullopt, {}, readFailure(rows)};
    QList<Field> fields;
    fields.reserve(rows.rows.size());
    for (int i = 0; i < rows.rows.size(); ++i)
        fields.append({NzStr(rows.value(i, QStringLiteral("ExtraVeldNaam")), QString()).toString(),
                       NzStr(rows.value(i, QStringLiteral("Veldtype")), QString()).toString()});
    return {fields};
}

CoreOutcome<> ExtraFields::remove(const QString& name) {
    const CoreOutcome<std::optional<bool>> registration = registered(name);
    if (!registration.value)
        return {false, {}, registration.failure};
    const bool known = *registration.value;
    // Only a registered field's column is dropped; a registration whose column is gone already is taken away all
    // the same.
    const QString table = AddressStore::tableName();
    const QString column = known ? SqlNames::columnOf(m_connection, table, name) : QString();
    if (!column.isEmpty())
        m_connection.execute(QStringLiteral("ALTER TABLE tblAdres DROP COLUMN ") + BracketName(column));
    // This test runs whether or not a drop was tried. A same-named column that is no registered
    // field, or a drop that left the column, keeps the registration and returns false.
    if (FieldExists(m_connection, table, name))
        return {false};
    m_connection.execute(QStringLiteral("DELETE FROM tblExtraVelden WHERE ExtraVeldNaam=?"), {Variant(name)});
    return {true};
}
