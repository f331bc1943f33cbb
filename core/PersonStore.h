#pragma once

#include "core/AddressStore.h"
#include "core/TableStore.h"
#include "platform/db/Connection.h"

#include <optional>

// The key of a contact person (PersoonID), by which the address card's list and the person's card know it.
struct PersonKey {
    qint64 value = 0;

    bool isValid() const { return value > 0; }
    bool operator==(const PersonKey&) const = default;
};

// One contact person of an address as stored, with its values as read and as set since.
class PersonRecord : public StoredRecord {
public:
    PersonRecord() = default;
    PersonRecord(QList<Field> fields, std::vector<Variant> values) : StoredRecord(fields, std::move(values)) {}

    PersonKey key() const;
    // The address the person belongs to (Nummer).
    AddressKey address() const;
    QString adresnaam() const { return text(QStringLiteral("Adresnaam")); }
    // The calendar appointment of the person's birthday; empty when none mirrors it.
    QString geboortedatumEntryID() const { return text(QStringLiteral("GeboortedatumEntryID")); }
};

// Every read and write of the contact persons (tblPersoon) by the address card and the person's card: they hand over
// keys and records; the store holds the statements, each value bound.
class PersonStore : public TableStore {
public:
    explicit PersonStore(Connection& connection) : TableStore(connection) {}

    // What the person's card's navigator binds: every column of the person of that key, the key bound.
    static BoundQuery cardQuery(PersonKey key);
    // The address card's list of the address's persons: key, name, surname, first name and infix.
    static BoundQuery listOfAddress(AddressKey address);
    // The column by which that list's pager knows its rows.
    static QString listKeyColumn();
    // The address's rows as its printed record card lists them: every column, in the order the database returns them.
    static BoundQuery cardRowsOfAddress(AddressKey address);

    // The person of that key; none when there is no such person or the read fails.
    CoreOutcome<std::optional<PersonRecord>> read(PersonKey key);
    // The row of that key as a write finds it again (CheckedWrite), with the mark of the book's record of deleted rows
    // taken when it was read.
    static ReadRow readRow(PersonKey key, std::optional<qint64> mark);
    // Deletes the person with its birthday action; true also when it is gone already.
    CoreOutcome<> remove(PersonKey key);
};

// The surname and infix of an address's contact person, found by the address and the person's name as the address
// carries it.
struct ContactPersonName {
    enum class Lookup { NotFound, Found, Failed };
    Lookup lookup = Lookup::NotFound;
    QString achternaam;
    QString tussenvoegsel;
};

// Looks contact persons up by name through one statement prepared on the first call, for as many addresses as a
// merge has.
class ContactPersonNames {
public:
    explicit ContactPersonNames(Connection& connection) : m_connection(connection) {}

    // The first person of the address with exactly that name; Failed, with the failure, when the read fails.
    CoreOutcome<ContactPersonName> find(AddressKey address, const QString& name);

private:
    Connection& m_connection;
    Statement m_statement;
};
