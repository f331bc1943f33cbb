/*
 * Reads and writes tblAanhef through the TableStore helpers, with every value bound, and keeps the
 * Geslacht of addresses and contact persons in step with the codes. Update and remove both go
 * through writeWithCarriers. It opens a transaction and counts the carriers with carriers(). It
 * then runs the row's own statement and rewrites the carriers' Geslacht before committing. A step
 * that fails rolls back the whole transaction.
 */
#include "core/SalutationStore.h"

#include "platform/db/Connection.h"

namespace {
// Binds an empty text as Null, so the settings never store an empty string: a cleared field is
// stored as Null.
Variant storedText(const QString& text) {
    return text.isEmpty() ? Variant::null() : Variant(text);
}
} // namespace

// storedKey turns the ID_Aanhef value into the qint64 key, which counts as valid only above zero.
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

// Reads at most one row, leaving out the row of except. Example: with code "M" held by rows 3 and
// 5 and except 3, it finds row 5 and gives true. A failed read also gives false.
CoreOutcome<bool> SalutationStore::codeTaken(const QString& code, SalutationKey except) {
    const QueryRows rows = readRows(QStringLiteral("SELECT ID_Aanhef FROM tblAanhef WHERE Aanhef=? AND ID_Aanhef<>?"),
                                    {Variant(code), Variant(except.value)}, 1);
    return outcome(rows.ok && !rows.rows.isEmpty());
}

// All three texts go through storedText; no check for a code already taken is made here.
CoreOutcome<> SalutationStore::add(const Salutation& salutation) {
    return outcome(run(QStringLiteral("INSERT INTO tblAanhef(Aanhef,Waarde,Aanheftekst)VALUES(?,?,?)"),
                       {storedText(salutation.code), storedText(salutation.tav), storedText(salutation.aanheftekst)}));
}

CoreOutcome<std::optional<SalutationCarriers>> SalutationStore::carriers(SalutationKey key) {
    const CoreOutcome<std::optional<SalutationRecord>> row = read(key);
    // A failed read and a missing row both give none.
    if (row.failed() || !row.value)
        return outcome(std::optional<SalutationCarriers>());
    SalutationCarriers carriers{row.value->code()};
    // Another row that offers the same code leaves the carriers with a code that still exists, so
    // none of them is counted.
    const CoreOutcome<bool> offeredElsewhere = codeTaken(carriers.code, key);
    if (offeredElsewhere.failed())
        return outcome(std::optional<SalutationCarriers>());
    // An empty code, or one another row offers, returns zero counts: any() is then false and
    // writeWithCarriers leaves the carriers alone.
    if (carriers.code.isEmpty() || offeredElsewhere.value)
        return outcome(std::optional(carriers));
    // Counts the rows of each table whose Geslacht equals the code, writing through the pointer
    // into addresses or persons. A failed count gives none rather than half a result.
    for (auto [table, count] :
         {std::pair{"tblAdres", &carriers.addresses}, std::pair{"tblPersoon", &carriers.persons}}) {
        const QueryRows counted =
            readRows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Geslacht=?").arg(QLatin1String(table)),
                     {Variant(carriers.code)}, 1);
        if (!counted.ok || counted.rows.isEmpty())
            return outcome(std::optional<SalutationCarriers>());
        *count = counted.rows.first().first().toLong();
    }
    return outcome(std::optional(carriers));
}

CoreOutcome<> SalutationStore::update(SalutationKey key, const Salutation& salutation) {
    // The new code, as storedText gives it, is the value the carriers take, so an empty new code
    // clears theirs.
    return writeWithCarriers(key,
                             QStringLiteral("UPDATE tblAanhef SET Aanhef=?,Waarde=?,Aanheftekst=? WHERE ID_Aanhef=?"),
                             {storedText(salutation.code), storedText(salutation.tav),
                              storedText(salutation.aanheftekst), Variant(key.value)},
                             storedText(salutation.code));
}

CoreOutcome<> SalutationStore::remove(SalutationKey key) {
    // When the row is gone already, carriers() gives none and the DELETE changes nothing, so
    // remove still succeeds.
    return writeWithCarriers(key, QStringLiteral("DELETE FROM tblAanhef WHERE ID_Aanhef=?"), {Variant(key.value)},
                             Variant::null());
}

ReadRow SalutationStore::readRow(SalutationKey key) {
    return {QStringLiteral("tblAanhef"), QStringLiteral("ID_Aanhef"), key.value, std::nullopt};
}

CoreOutcome<> SalutationStore::writeWithCarriers(SalutationKey key, const QString& sql, const QList<Variant>& params,
                                                 const Variant& code) {
    // Cleared first, so that errorNumber and error below come only from this call's steps.
    clearError();
    if (!m_connection.beginTransaction())
        return outcome(fail(m_connection.errorNumber(), m_connection.lastError()));
    // Read inside the write lock: a code another workstation gave an address meanwhile is counted in.
    const CoreOutcome<std::optional<SalutationCarriers>> before = carriers(key);
    // The row's statement runs only when the carrier count succeeded.
    bool written = !before.failed() && run(sql, params);
    // A code typed in another case is the same code to the database; its carriers take the new spelling all the same.
    if (written && before.value && before.value->any() && before.value->code != code.toString()) {
        for (const char* table : {"tblAdres", "tblPersoon"})
            written =
                written && run(QStringLiteral("UPDATE %1 SET Geslacht=? WHERE Geslacht=?").arg(QLatin1String(table)),
                               {code, Variant(before.value->code)});
    }
    if (written && m_connection.commit())
        return outcome(true);
    // Only a failed commit is recorded here; an earlier failed step has already left its own
    // error.
    if (written)
        fail(m_connection.errorNumber(), m_connection.lastError());
    // The failure of the step that ended it stays the one reported.
    const long number = errorNumber();
    const QString description = error();
    // Undoes the row's write and any carrier updates alike, so the table and its carriers stay as
    // they were.
    m_connection.rollback();
    return outcome(fail(number, description));
}
