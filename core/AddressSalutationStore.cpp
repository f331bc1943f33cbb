#include "core/AddressSalutationStore.h"

#include <sqlite3.h>

#include <vector>

bool AddressSalutationStore::prepared(Statement& statement, const QString& sql) {
    if (!statement)
        statement = m_connection.prepare(sql);
    return bool(statement);
}

Failure AddressSalutationStore::prepareFailure() const {
    return {m_connection.errorNumber(), m_connection.lastError()};
}

Failure AddressSalutationStore::stepFailure() const {
    return {m_connection.errorNumber(), QString::fromUtf8(sqlite3_errmsg(m_connection.handle()))};
}

CoreOutcome<std::optional<AddressRecord>> AddressSalutationStore::readNameParts(AddressKey key) {
    if (!prepared(m_read, QStringLiteral("SELECT Geslacht, Bedrijf, Contactpersoon, Adresnaam, Achternaam, "
                                         "Tussenvoegsel FROM tblAdres WHERE AdresID=?")))
        return {std::nullopt, {}, prepareFailure()};
    sqlite3_stmt* read = m_read.get();
    if (m_nameParts.isEmpty())
        m_nameParts = FieldInfo::describe(read);
    sqlite3_reset(read);
    m_read.bind({Variant(key.value)});
    const int rc = sqlite3_step(read);
    if (rc != SQLITE_ROW) {
        CoreOutcome<std::optional<AddressRecord>> none;
        if (rc != SQLITE_DONE)
            none.failure = stepFailure();
        sqlite3_reset(read);
        return none;
    }
    std::vector<Variant> values;
    values.reserve(size_t(m_nameParts.size()));
    for (int i = 0; i < m_nameParts.size(); ++i)
        values.push_back(FieldInfo::value(read, i, m_nameParts.at(i)));
    sqlite3_reset(read);
    return {AddressRecord(m_nameParts, std::move(values))};
}

CoreOutcome<> AddressSalutationStore::writeLines(AddressKey key, const QString& aanhef, const QString& tav) {
    if (!prepared(m_write, QStringLiteral("UPDATE tblAdres SET Aanhef=?, Tav=? WHERE AdresID=?")))
        return {false, {}, prepareFailure()};
    if (m_write.run({Variant(aanhef), Variant(tav), Variant(key.value)}))
        return {true};
    return {false, {}, stepFailure()};
}
