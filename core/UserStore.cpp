/*
 * Reads and writes the user accounts of tblGebruiker, always with bound values. Reads go through
 * TableStore's readAll and readOne as UserRecord, and each call's outcome carries the error of its
 * last statement. The password column is read only by readWithPassword. The four rights are
 * numeric columns, written as -1 or 0 and read as set for any nonzero number.
 */
#include "core/UserStore.h"

#include "core/PasswordWrite.h"
#include "platform/db/Connection.h"

namespace {
const QString kColumns = QStringLiteral("GebruikerID, Gebruikersnaam, Admin, Toevoegen, Bewerken, Verwijderen");

// A right is stored as -1 (or any number but 0); Null is none.
Variant stored(bool right) {
    // Writes -1 for a right and 0 for none.
    return Variant(right ? -1 : 0);
}

bool isSet(const Variant& value) {
    // Null or a non-number counts as no right; 1 and -1 both grant it.
    return value.isNumber() && value.toLong() != 0;
}
} // namespace

UserKey UserRecord::key() const {
    // A row whose GebruikerID is Null or Empty gives key 0.
    return UserKey{storedKey(value(QStringLiteral("GebruikerID")))};
}

UserRights UserRecord::rights() const {
    return {isSet(value(QStringLiteral("Admin"))), isSet(value(QStringLiteral("Toevoegen"))),
            isSet(value(QStringLiteral("Bewerken"))), isSet(value(QStringLiteral("Verwijderen")))};
}

QString UserStore::adminName() {
    return QStringLiteral("Admin");
}

CoreOutcome<QList<UserRecord>> UserStore::allButAdmin() {
    // Lists every user except the one with adminName's name, as the database's <> compares the two
    // names.
    return outcome(readAll<UserRecord>(
        QStringLiteral("SELECT %1 FROM tblGebruiker WHERE Gebruikersnaam <> ?").arg(kColumns), {Variant(adminName())}));
}

// columns is written into the statement text; the callers here pass only kColumns, or kColumns
// plus Wachtwoord. The name is always bound.
std::optional<UserRecord> UserStore::readNamed(const QString& columns, const QString& name) {
    return readOne<UserRecord>(QStringLiteral("SELECT %1 FROM tblGebruiker WHERE Gebruikersnaam=?").arg(columns),
                               {Variant(name)});
}

CoreOutcome<std::optional<UserRecord>> UserStore::read(const QString& name) {
    return outcome(readNamed(kColumns, name));
}

CoreOutcome<std::optional<UserRecord>> UserStore::read(UserKey key) {
    // Gives none when no user has that key. A failed read also gives none, with the failure in the
    // outcome.
    return outcome(readOne<UserRecord>(QStringLiteral("SELECT %1 FROM tblGebruiker WHERE GebruikerID=?").arg(kColumns),
                                       {Variant(key.value)}));
}

CoreOutcome<std::optional<UserRecord>> UserStore::readWithPassword(const QString& name) {
    return outcome(readNamed(kColumns + QStringLiteral(", Wachtwoord"), name));
}

CoreOutcome<bool> UserStore::nameTaken(const QString& name, UserKey except) {
    // Counts other users of that name, leaving out the row with the except key, so renaming a user
    // to its own name does not count as taken.
    const QueryRows rows = readRows(
        QStringLiteral("SELECT COUNT(Gebruikersnaam) FROM tblGebruiker WHERE GebruikerID<>? AND Gebruikersnaam=?"),
        {Variant(except.value), Variant(name)}, 1);
    // A failed read gives false, with the failure attached to the outcome.
    return outcome(rows.ok && rows.rows.first().first().toLong() > 0);
}

CoreOutcome<> UserStore::add(const QString& name, const QString& storedPassword, const UserRights& rights) {
    return outcome(run(QStringLiteral("INSERT INTO tblGebruiker(Gebruikersnaam,Wachtwoord,Admin,"
                                      "Toevoegen,Bewerken,Verwijderen)VALUES(?,?,?,?,?,?)"),
                       {Variant(name), Variant(storedPassword), stored(rights.admin), stored(rights.add),
                        stored(rights.edit), stored(rights.remove)}));
}

CoreOutcome<> UserStore::update(UserKey key, const QString& name, const UserRights& rights,
                                const std::optional<QString>& storedPassword) {
    QString sql =
        QStringLiteral("UPDATE tblGebruiker SET Gebruikersnaam=?,Admin=?,Toevoegen=?,Bewerken=?,Verwijderen=?");
    // The parameters follow the placeholders in order: the name, the four rights, the password
    // when given, and the key last, for the WHERE clause.
    QList<Variant> params = {Variant(name), stored(rights.admin), stored(rights.add), stored(rights.edit),
                             stored(rights.remove)};
    // Without a new password the column is left out of the statement, so the stored password
    // stays.
    if (storedPassword) {
        sql += QStringLiteral(",Wachtwoord=?");
        params << Variant(*storedPassword);
    }
    params << Variant(key.value);
    return outcome(runErasingOld(sql + QStringLiteral(" WHERE GebruikerID=?"), params));
}

CoreOutcome<> UserStore::setPassword(UserKey key, const Variant& storedPassword) {
    return outcome(runErasingOld(QStringLiteral("UPDATE tblGebruiker SET Wachtwoord=? WHERE GebruikerID=?"),
                                 {storedPassword, Variant(key.value)}));
}

ReadRow UserStore::readRow(UserKey key) {
    // Only names the row (table, key column, key); nothing is read here.
    return {QStringLiteral("tblGebruiker"), QStringLiteral("GebruikerID"), key.value, std::nullopt};
}

CoreOutcome<> UserStore::remove(UserKey key) {
    return outcome(run(QStringLiteral("DELETE FROM tblGebruiker WHERE GebruikerID=?"), {Variant(key.value)}));
}

// Handles errors as run does, but goes through ExecuteErasingOld instead of the connection's
// execute.
bool UserStore::runErasingOld(const QString& sql, const QList<Variant>& params) {
    clearError();
    if (ExecuteErasingOld(m_connection, sql, params))
        return true;
    return fail(m_connection.errorNumber(), m_connection.lastError());
}
