#include "core/PersonStore.h"

#include <sqlite3.h>

namespace {
QString textOf(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}
} // namespace

PersonKey PersonRecord::key() const {
    return PersonKey{storedKey(value(QStringLiteral("PersoonID")))};
}

AddressKey PersonRecord::address() const {
    return AddressKey{storedKey(value(QStringLiteral("Nummer")))};
}

BoundQuery PersonStore::cardQuery(PersonKey key) {
    return {QStringLiteral("SELECT * FROM tblPersoon where PersoonId=?"), {Variant(key.value)}};
}

BoundQuery PersonStore::cardRowsOfAddress(AddressKey address) {
    return {QStringLiteral("SELECT * FROM tblPersoon WHERE Nummer=?"), {Variant(address.value)}};
}

BoundQuery PersonStore::listOfAddress(AddressKey address) {
    return {
        QStringLiteral("SELECT tblPersoon.PersoonID, tblPersoon.Adresnaam AS Contactpersoon, tblPersoon.Achternaam, "
                       "tblPersoon.Voornaam, tblPersoon.Tussenvoegsel FROM tblPersoon Where tblPersoon.Nummer=?"),
        {Variant(address.value)}};
}

QString PersonStore::listKeyColumn() {
    return QStringLiteral("tblPersoon.PersoonID");
}

CoreOutcome<std::optional<PersonRecord>> PersonStore::read(PersonKey key) {
    return outcome(
        readOne<PersonRecord>(QStringLiteral("SELECT * FROM tblPersoon WHERE PersoonID=?"), {Variant(key.value)}));
}

CoreOutcome<> PersonStore::remove(PersonKey key) {
    // The person's birthday action goes with the person, in the one transaction of the command. Older rows without
    // a link share the empty identifier: they are no one's birthday to take along.
    return outcome(run(QStringLiteral("DELETE FROM tblBijzondereDagen WHERE EntryID<>'' AND EntryID=(SELECT "
                                      "GeboortedatumEntryID FROM tblPersoon WHERE PersoonID=?);"
                                      "DELETE FROM tblPersoon WHERE PersoonID=?"),
                       {Variant(key.value)}));
}

CoreOutcome<ContactPersonName> ContactPersonNames::find(AddressKey address, const QString& name) {
    const auto failed = [this] {
        return CoreOutcome<ContactPersonName>{
            {ContactPersonName::Lookup::Failed, {}, {}},
            {},
            Failure{m_connection.errorNumber(), m_connection.lastError().isEmpty()
                                                    ? QString::fromUtf8(sqlite3_errmsg(m_connection.handle()))
                                                    : m_connection.lastError()}};
    };
    if (!m_statement)
        m_statement = m_connection.prepare(QStringLiteral(
            "SELECT Adresnaam, Achternaam, Tussenvoegsel FROM tblPersoon WHERE Nummer=? AND Adresnaam = ?"));
    if (!m_statement)
        return failed();
    sqlite3_stmt* s = m_statement.get();
    sqlite3_reset(s);
    m_statement.bind({Variant(address.value), Variant(name)});
    const int rc = sqlite3_step(s);
    CoreOutcome<ContactPersonName> found;
    if (rc == SQLITE_ROW)
        found.value = {ContactPersonName::Lookup::Found, textOf(s, 1), textOf(s, 2)};
    else if (rc != SQLITE_DONE)
        found = failed();
    sqlite3_reset(s);
    return found;
}
