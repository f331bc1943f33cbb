#include "core/SalutationStore.h"

namespace {
Variant storedText(const QString& text) {
    return text.isEmpty() ? Variant::null() : Variant(text);
}
} // namespace

SalutationKey SalutationRecord::key() const {
    return SalutationKey{storedKey(value(QStringLiteral("ID_Aanhef")))};
}

QList<SalutationRecord> SalutationStore::all() {
    return readAll<SalutationRecord>(QStringLiteral("SELECT * FROM tblAanhef"), {});
}

std::optional<SalutationRecord> SalutationStore::read(SalutationKey key) {
    return readOne<SalutationRecord>(QStringLiteral("SELECT * FROM tblAanhef WHERE ID_Aanhef=?"), {Variant(key.value)});
}

std::optional<bool> SalutationStore::codeTaken(const QString& code, SalutationKey except) {
    const QueryRows rows = readRows(QStringLiteral("SELECT ID_Aanhef FROM tblAanhef WHERE Aanhef=? AND ID_Aanhef<>?"),
                                    {Variant(code), Variant(except.value)}, 1);
    if (!rows.ok)
        return std::nullopt;
    return !rows.rows.isEmpty();
}

bool SalutationStore::add(const Salutation& salutation) {
    return run(QStringLiteral("INSERT INTO tblAanhef(Aanhef,Waarde,Aanheftekst)VALUES(?,?,?)"),
               {storedText(salutation.code), storedText(salutation.tav), storedText(salutation.aanheftekst)});
}

bool SalutationStore::update(SalutationKey key, const Salutation& salutation) {
    return run(QStringLiteral("UPDATE tblAanhef SET Aanhef=?,Waarde=?,Aanheftekst=? WHERE ID_Aanhef=?"),
               {storedText(salutation.code), storedText(salutation.tav), storedText(salutation.aanheftekst),
                Variant(key.value)});
}

bool SalutationStore::remove(SalutationKey key) {
    return run(QStringLiteral("DELETE FROM tblAanhef WHERE ID_Aanhef=?"), {Variant(key.value)});
}
