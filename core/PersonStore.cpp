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

BoundQuery PersonStore::listOfAddress(AddressKey address) {
    return {
        QStringLiteral("SELECT tblPersoon.PersoonID, tblPersoon.Adresnaam AS Contactpersoon, tblPersoon.Achternaam, "
                       "tblPersoon.Voornaam, tblPersoon.Tussenvoegsel FROM tblPersoon Where tblPersoon.Nummer=?"),
        {Variant(address.value)}};
}

QString PersonStore::listKeyColumn() {
    return QStringLiteral("tblPersoon.PersoonID");
}

std::optional<PersonRecord> PersonStore::read(PersonKey key) {
    return readOne<PersonRecord>(QStringLiteral("SELECT * FROM tblPersoon WHERE PersoonID=?"), {Variant(key.value)});
}

bool PersonStore::remove(PersonKey key) {
    return run(QStringLiteral("DELETE FROM tblPersoon WHERE PersoonID=?"), {Variant(key.value)});
}
