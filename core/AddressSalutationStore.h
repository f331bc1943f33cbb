#pragma once

#include "core/AddressStore.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

#include <QList>
#include <QString>
#include <optional>

// The salutation line (Aanhef) and attention line (Tav) of addresses, for as many addresses as a mail merge has:
// the parts of an address's name that they are made of are read by its key, and the lines made of them are written
// back by its key, each through a statement prepared once, every value bound.
//
// A failure says why in errorNumber() and error(), until the next call.
class AddressSalutationStore {
public:
    explicit AddressSalutationStore(Connection& connection) : m_connection(connection) {}

    // The address's Geslacht, Bedrijf, Contactpersoon, Adresnaam, Achternaam and Tussenvoegsel; none when no address
    // has that key (no error) or when the read fails.
    std::optional<AddressRecord> readNameParts(AddressKey key);
    // Writes the address's two lines; true also when no address has that key.
    bool writeLines(AddressKey key, const QString& aanhef, const QString& tav);

    long errorNumber() const { return m_errorNumber; }
    QString error() const { return m_error; }

private:
    // Prepares the statement the first time; false, with the error, when it cannot be.
    bool prepared(Statement& statement, const QString& sql);
    // Notes the failure of a statement's step, which SQLite describes.
    void failStep();

    Connection& m_connection;
    Statement m_read;
    Statement m_write;
    QList<Field> m_nameParts;
    long m_errorNumber = 0;
    QString m_error;
};
