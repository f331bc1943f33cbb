#include "core/SalutationStore.h"

namespace {
Variant storedText(const QString& text) {
    return text.isEmpty() ? Variant::null() : Variant(text);
}
} // namespace

SalutationKey SalutationRecord::key() const {
    return SalutationKey{storedKey(value(QStringLiteral("ID_Aanhef")))};
}

CoreOutcome<QList<SalutationRecord>> SalutationStore::all() {
    return outcome(readAll<SalutationRecord>(QStringLiteral("SELECT * FROM tblAanhef"), {}));
}

CoreOutcome<std::optional<SalutationRecord>> SalutationStore::read(SalutationKey key) {
    return outcome(
        readOne<SalutationRecord>(QStringLiteral("SELECT * FROM tblAanhef WHERE ID_Aanhef=?"), {Variant(key.value)}));
}

CoreOutcome<bool> SalutationStore::codeTaken(const QString& code, SalutationKey except) {
    const QueryRows rows = readRows(QStringLiteral("SELECT ID_Aanhef FROM tblAanhef WHERE Aanhef=? AND ID_Aanhef<>?"),
                                    {Variant(code), Variant(except.value)}, 1);
    return outcome(rows.ok && !rows.rows.isEmpty());
}

CoreOutcome<> SalutationStore::add(const Salutation& salutation) {
    return outcome(run(QStringLiteral("INSERT INTO tblAanhef(Aanhef,Waarde,Aanheftekst)VALUES(?,?,?)"),
                       {storedText(salutation.code), storedText(salutation.tav), storedText(salutation.aanheftekst)}));
}

CoreOutcome<> SalutationStore::update(SalutationKey key, const Salutation& salutation) {
    return outcome(run(QStringLiteral("UPDATE tblAanhef SET Aanhef=?,Waarde=?,Aanheftekst=? WHERE "
                                      "ID_Aanhef=?"),
                       {storedText(salutation.code), storedText(salutation.tav), storedText(salutation.aanheftekst),
                        Variant(key.value)}));
}

CoreOutcome<> SalutationStore::remove(SalutationKey key) {
    return outcome(run(QStringLiteral("DELETE FROM tblAanhef WHERE ID_Aanhef=?"), {Variant(key.value)}));
}
