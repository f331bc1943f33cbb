/*
 * Builds the contact log's statements with every value bound. The static queries only describe
 * statements that windows run, while read, remove and add run their own and turn the result into
 * an outcome. add works inside its own transaction, so the key it numbers and the row it inserts
 * are committed or rolled back together.
 */
#include "core/ContactLogStore.h"

#include "core/RecordNumbering.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/vb/VbFormat.h"

ContactLogKey ContactLogRecord::key() const {
    return ContactLogKey{storedKey(value(QStringLiteral("ContactID")))};
}

AddressKey ContactLogRecord::address() const {
    return AddressKey{storedKey(value(QStringLiteral("AdresID")))};
}

BoundQuery ContactLogStore::cardQuery(ContactLogKey key) {
    return {QStringLiteral("SELECT * FROM tblContact where ContactID=?"), {Variant(key.value)}};
}

BoundQuery ContactLogStore::cardRowsOfAddress(AddressKey address) {
    return {QStringLiteral("SELECT * FROM tblContact WHERE AdresID=?"), {Variant(address.value)}};
}

BoundQuery ContactLogStore::listOfAddress(AddressKey address) {
    return {QStringLiteral(
                "SELECT ContactID, Datum, Contact From tblContact WHERE AdresID=? Order By Datum DESC, ContactID DESC"),
            {Variant(address.value)}};
}

// The mark passes through unchanged: CheckedWrite hands it to DeletedRows::since to ask whether
// this key was deleted after the window read the row.
ReadRow ContactLogStore::readRow(ContactLogKey key, std::optional<qint64> mark) {
    return {QStringLiteral("tblContact"), QStringLiteral("ContactID"), key.value, mark};
}

QString ContactLogStore::listKeyColumn() {
    return QStringLiteral("tblContact.ContactID");
}

CoreOutcome<std::optional<ContactLogRecord>> ContactLogStore::read(ContactLogKey key) {
    return outcome(
        readOne<ContactLogRecord>(QStringLiteral("SELECT * FROM tblContact WHERE ContactID=?"), {Variant(key.value)}));
}

CoreOutcome<> ContactLogStore::remove(ContactLogKey key) {
    return outcome(run(QStringLiteral("DELETE FROM tblContact WHERE ContactID=?"), {Variant(key.value)}));
}

CoreOutcome<ContactLogKey> ContactLogStore::add(AddressKey address, const QDateTime& when, const QString& contact,
                                                long workstation) {
    clearError();
    // The key is taken in the transaction that writes the entry.
    if (!m_connection.beginTransaction()) {
        fail(AdoError::kProviderFailed, m_connection.lastError());
        return outcome(ContactLogKey{});
    }
    // When start fails the key stays 0, which isValid rejects, so no insert runs and the
    // numbering's reason in error becomes the failure.
    RecordNumbering numbering;
    QString error;
    const ContactLogKey key{
        numbering.start(m_connection, QStringLiteral("tblContact"), QStringLiteral("ContactID"), workstation, &error)
            ? numbering.take(&error)
            : 0};
    // The moment as text, to the second: the form the entry's card and the list read back.
    const bool written =
        key.isValid() && run(QStringLiteral("INSERT INTO tblContact(ContactID,AdresID,Datum,Contact)VALUES(?,?,?,?)"),
                             {Variant(key.value), Variant(address.value),
                              Variant(Vb::Format(when, QStringLiteral("yyyy-mm-dd hh:mm:ss"))), Variant(contact)});
    // An insert that succeeds but whose commit fails also falls through to the failure and
    // rollback below.
    if (written && m_connection.commit())
        return outcome(key);
    // A failure the store already recorded keeps its number. Otherwise the numbering's reason, or
    // when there is none the connection's last error, is recorded as a provider failure.
    if (errorNumber() == 0)
        fail(AdoError::kProviderFailed, error.isEmpty() ? m_connection.lastError() : error);
    // Drops whatever this transaction wrote, and the caller gets the invalid key 0 together with
    // the failure.
    m_connection.rollback();
    return outcome(ContactLogKey{});
}
