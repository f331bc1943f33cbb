/*
 * Builds the contact-person statements as text with their values bound, reads and deletes persons
 * through the table store's helpers, and looks names up by address with one reused prepared
 * statement. A record's keys are taken from the PersoonID and Nummer columns of the row as read.
 */
#include "core/PersonStore.h"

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

ReadRow PersonStore::readRow(PersonKey key, std::optional<qint64> mark) {
    return {QStringLiteral("tblPersoon"), QStringLiteral("PersoonID"), key.value, mark};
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
    // The connection's own message is used when it has one, otherwise the engine's message; the
    // error number always comes from the connection.
    const auto failed = [this] {
        return CoreOutcome<ContactPersonName>{{ContactPersonName::Lookup::Failed, {}, {}},
                                              {},
                                              Failure{m_connection.errorNumber(), m_connection.lastError().isEmpty()
                                                                                      ? m_connection.engineMessage()
                                                                                      : m_connection.lastError()}};
    };
    // Prepared on the first call only; when preparing fails the member stays empty, so the next
    // call tries again.
    if (!m_statement)
        m_statement = m_connection.prepare(QStringLiteral(
            "SELECT Adresnaam, Achternaam, Tussenvoegsel FROM tblPersoon WHERE Nummer=? AND Adresnaam = ?"));
    if (!m_statement)
        return failed();
    // Clears what a previous call left bound or stepped before the new values go in.
    m_statement.reset();
    m_statement.bind({Variant(address.value), Variant(name)});
    const Statement::Step step = m_statement.step();
    CoreOutcome<ContactPersonName> found;
    // Only the first matching row is read: columns 1 and 2 are the surname and infix, column 0
    // being the name matched. Done leaves the default NotFound with empty names.
    if (step == Statement::Step::Row)
        found.value = {ContactPersonName::Lookup::Found, m_statement.text(1), m_statement.text(2)};
    else if (step == Statement::Step::Failed)
        found = failed();
    // Reset again so that the statement holds no read open between calls.
    m_statement.reset();
    return found;
}
