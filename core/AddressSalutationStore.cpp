#include "core/AddressSalutationStore.h"

#include <sqlite3.h>

#include <vector>

bool AddressSalutationStore::prepared(Statement& statement, const QString& sql) {
    if (!statement)
        statement = m_connection.prepare(sql);
    if (statement)
        return true;
    m_errorNumber = m_connection.errorNumber();
    m_error = m_connection.lastError();
    return false;
}

void AddressSalutationStore::failStep() {
    m_errorNumber = m_connection.errorNumber();
    m_error = QString::fromUtf8(sqlite3_errmsg(m_connection.handle()));
}

std::optional<AddressRecord> AddressSalutationStore::readNameParts(AddressKey key) {
    m_errorNumber = 0;
    m_error.clear();
    if (!prepared(m_read, QStringLiteral("SELECT Geslacht, Bedrijf, Contactpersoon, Adresnaam, Achternaam, "
                                         "Tussenvoegsel FROM tblAdres WHERE AdresID=?")))
        return std::nullopt;
    sqlite3_stmt* read = m_read.get();
    if (m_nameParts.isEmpty())
        m_nameParts = FieldInfo::describe(read);
    sqlite3_reset(read);
    m_read.bind({Variant(key.value)});
    const int rc = sqlite3_step(read);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE)
            failStep();
        sqlite3_reset(read);
        return std::nullopt;
    }
    std::vector<Variant> values;
    values.reserve(size_t(m_nameParts.size()));
    for (int i = 0; i < m_nameParts.size(); ++i)
        values.push_back(FieldInfo::value(read, i, m_nameParts.at(i)));
    sqlite3_reset(read);
    return AddressRecord(m_nameParts, std::move(values));
}

bool AddressSalutationStore::writeLines(AddressKey key, const QString& aanhef, const QString& tav) {
    m_errorNumber = 0;
    m_error.clear();
    if (!prepared(m_write, QStringLiteral("UPDATE tblAdres SET Aanhef=?, Tav=? WHERE AdresID=?")))
        return false;
    if (m_write.run({Variant(aanhef), Variant(tav), Variant(key.value)}))
        return true;
    failStep();
    return false;
}
