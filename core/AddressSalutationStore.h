#pragma once

#include "core/AddressStore.h"
#include "core/CoreOutcome.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

#include <QList>
#include <QString>
#include <optional>

// The salutation line (Aanhef) and attention line (Tav) of addresses, for as many addresses as a mail merge has:
// the parts of an address's name that they are made of are read by its key, and the lines made of them are written
// back by its key, each through a statement prepared once, every value bound.
class AddressSalutationStore {
public:
    explicit AddressSalutationStore(Connection& connection) : m_connection(connection) {}

    // The address's Geslacht, Bedrijf, Contactpersoon, Adresnaam, Achternaam and Tussenvoegsel; none when no address
    // has that key (no error) or when the read fails.
    CoreOutcome<std::optional<AddressRecord>> readNameParts(AddressKey key);
    // Writes the address's two lines; true also when no address has that key.
    CoreOutcome<> writeLines(AddressKey key, const QString& aanhef, const QString& tav);

private:
    // Prepares the statement the first time; false when it cannot be.
    bool prepared(Statement& statement, const QString& sql);
    // The failure of a statement's preparing, or of its step, which SQLite describes.
    Failure prepareFailure() const;
    Failure stepFailure() const;

    Connection& m_connection;
    Statement m_read;
    Statement m_write;
    QList<Field> m_nameParts;
};
