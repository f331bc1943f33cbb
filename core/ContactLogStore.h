#pragma once

#include "core/AddressStore.h"
#include "core/TableStore.h"

#include <QDate>
#include <QDateTime>
#include <optional>

// The key of an entry of an address's contact log (ContactID).
struct ContactLogKey {
    qint64 value = 0;

    bool isValid() const { return value > 0; }
    bool operator==(const ContactLogKey&) const = default;
};

// One entry of the contact log as stored: the day of a contact with an address and what happened.
class ContactLogRecord : public StoredRecord {
public:
    ContactLogRecord() = default;
    ContactLogRecord(QList<Field> fields, std::vector<Variant> values) : StoredRecord(fields, std::move(values)) {}

    ContactLogKey key() const;
    AddressKey address() const;
    QDate datum() const { return date(QStringLiteral("Datum")); }
    QString contact() const { return text(QStringLiteral("Contact")); }
};

// Every read and write of the contact log (tblContact) by the address card and the entry's card: they hand over keys
// and records; the store holds the statements, each value bound.
class ContactLogStore : public TableStore {
public:
    explicit ContactLogStore(Connection& connection) : TableStore(connection) {}

    // What the entry's card's navigator binds: every column of the entry of that key, the key bound.
    static BoundQuery cardQuery(ContactLogKey key);
    // The address card's list of the address's entries, the latest first: key, day and text.
    static BoundQuery listOfAddress(AddressKey address);
    // The column by which that list's pager knows its rows.
    static QString listKeyColumn();
    // The address's rows as its printed record card lists them: every column, in the order the database returns them.
    static BoundQuery cardRowsOfAddress(AddressKey address);

    // The entry of that key; none when there is no such entry or the read fails.
    CoreOutcome<std::optional<ContactLogRecord>> read(ContactLogKey key);
    // A new entry for the address at that moment, its key numbered for the workstation as every new row of the
    // address book is; the new key, or an invalid one with the failure when nothing was written.
    CoreOutcome<ContactLogKey> add(AddressKey address, const QDateTime& when, const QString& contact, long workstation);
    // The row of that key as a write finds it again (CheckedWrite), with the mark of the book's record of deleted rows
    // taken when it was read.
    static ReadRow readRow(ContactLogKey key, std::optional<qint64> mark);
    // Deletes the entry; true also when it is gone already.
    CoreOutcome<> remove(ContactLogKey key);
};
