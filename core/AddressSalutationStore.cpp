/*
 * Reads the name parts that an address's salutation and attention lines are built from, and writes
 * the two lines back by the address's key. Each goes through its own statement, prepared on first
 * use and kept for the store's life. A read resets its statement before binding and again after
 * every outcome, so the next call starts clean.
 */
#include "core/AddressSalutationStore.h"

#include <vector>

bool AddressSalutationStore::prepared(Statement& statement, const QString& sql) {
    // A statement that prepared before is reused; one that failed stays empty and is prepared
    // again on the next call.
    if (!statement)
        statement = m_connection.prepare(sql);
    return bool(statement);
}

Failure AddressSalutationStore::prepareFailure() const {
    return {m_connection.errorNumber(), m_connection.lastError()};
}

Failure AddressSalutationStore::stepFailure() const {
    return {m_connection.errorNumber(), m_connection.engineMessage()};
}

CoreOutcome<std::optional<AddressRecord>> AddressSalutationStore::readNameParts(AddressKey key) {
    if (!prepared(m_read, QStringLiteral("SELECT Geslacht, Bedrijf, Contactpersoon, Adresnaam, Achternaam, "
                                         "Tussenvoegsel FROM tblAdres WHERE AdresID=?")))
        return {std::nullopt, {}, prepareFailure()};
    // The fields depend only on the statement's SQL, so they are taken once. Their order is the
    // SELECT list's, and the loop below reads each value by that index.
    if (m_nameParts.isEmpty())
        m_nameParts = m_read.fields();
    m_read.reset();
    m_read.bind({Variant(key.value)});
    const Statement::Step step = m_read.step();
    // Done (no row) leaves the failure empty, so a key with no address gives none without an
    // error; only Failed carries the engine's message.
    if (step != Statement::Step::Row) {
        CoreOutcome<std::optional<AddressRecord>> none;
        if (step == Statement::Step::Failed)
            none.failure = stepFailure();
        m_read.reset();
        return none;
    }
    std::vector<Variant> values;
    values.reserve(size_t(m_nameParts.size()));
    for (int i = 0; i < m_nameParts.size(); ++i)
        values.push_back(m_read.value(i, m_nameParts.at(i)));
    m_read.reset();
    return {AddressRecord(m_nameParts, std::move(values))};
}

CoreOutcome<> AddressSalutationStore::writeLines(AddressKey key, const QString& aanhef, const QString& tav) {
    if (!prepared(m_write, QStringLiteral("UPDATE tblAdres SET Aanhef=?, Tav=? WHERE AdresID=?")))
        return {false, {}, prepareFailure()};
    // An UPDATE that matches no row still runs without error, which is why a missing key reports
    // true.
    if (m_write.run({Variant(aanhef), Variant(tav), Variant(key.value)}))
        return {true};
    return {false, {}, stepFailure()};
}
