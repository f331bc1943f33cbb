#include "core/ContactLogStore.h"

ContactLogKey ContactLogRecord::key() const {
    return ContactLogKey{storedKey(value(QStringLiteral("ContactID")))};
}

AddressKey ContactLogRecord::address() const {
    return AddressKey{storedKey(value(QStringLiteral("AdresID")))};
}

BoundQuery ContactLogStore::cardQuery(ContactLogKey key) {
    return {QStringLiteral("SELECT * FROM tblContact where ContactID=?"), {Variant(key.value)}};
}

BoundQuery ContactLogStore::listOfAddress(AddressKey address) {
    return {QStringLiteral(
                "SELECT ContactID, Datum, Contact From tblContact WHERE AdresID=? Order By Datum DESC, ContactID DESC"),
            {Variant(address.value)}};
}

QString ContactLogStore::listKeyColumn() {
    return QStringLiteral("tblContact.ContactID");
}

std::optional<ContactLogRecord> ContactLogStore::read(ContactLogKey key) {
    return readOne<ContactLogRecord>(QStringLiteral("SELECT * FROM tblContact WHERE ContactID=?"),
                                     {Variant(key.value)});
}

bool ContactLogStore::remove(ContactLogKey key) {
    return run(QStringLiteral("DELETE FROM tblContact WHERE ContactID=?"), {Variant(key.value)});
}
