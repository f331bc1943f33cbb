#pragma once

#include "core/CoreOutcome.h"
#include "core/ReadRow.h"
#include "core/TableStore.h"

#include <optional>

// The key of a salutation code (ID_Aanhef).
struct SalutationKey {
    qint64 value = 0;

    bool isValid() const { return value > 0; }
    bool operator==(const SalutationKey&) const = default;
};

// One salutation code as stored: the code letter, the attention line and the salutation that go with it.
class SalutationRecord : public StoredRecord {
public:
    SalutationRecord() = default;
    SalutationRecord(QList<Field> fields, std::vector<Variant> values) : StoredRecord(fields, std::move(values)) {}

    SalutationKey key() const;
    QString code() const { return text(QStringLiteral("Aanhef")); }
    QString tav() const { return text(QStringLiteral("Waarde")); }
    QString aanheftekst() const { return text(QStringLiteral("Aanheftekst")); }
};

// What the settings write of a salutation code; an empty text is stored as Null.
struct Salutation {
    QString code;
    QString tav;
    QString aanheftekst;
};

// The addresses and contact persons that carry a salutation code (their Geslacht) and would be left without one if
// the code went.
struct SalutationCarriers {
    QString code; // the code as stored
    qint64 addresses = 0;
    qint64 persons = 0;

    bool any() const { return addresses > 0 || persons > 0; }
};

// Every read and write of the salutation codes (tblAanhef) by the settings: they hand over keys and values; the store
// holds the statements, each value bound. A call that fails gives an empty or false value and says why in its failure.
// Addresses and contact persons carry a code as text; no write leaves one of them with a code that no row offers.
class SalutationStore : public TableStore {
public:
    explicit SalutationStore(Connection& connection) : TableStore(connection) {}

    // Every code, in no particular order.
    CoreOutcome<QList<SalutationRecord>> all();
    // The code of that key; none when there is no such row.
    CoreOutcome<std::optional<SalutationRecord>> read(SalutationKey key);
    // Whether a row besides the one of that key holds the code, compared as the database compares.
    CoreOutcome<bool> codeTaken(const QString& code, SalutationKey except = {});

    // Who carries the stored code of that row and finds it in no other row, compared as the database compares;
    // none when the row is gone.
    CoreOutcome<std::optional<SalutationCarriers>> carriers(SalutationKey key);

    CoreOutcome<> add(const Salutation& salutation);
    // Writes the row; the carriers of its old code take the new one (none for an empty code), in one transaction.
    CoreOutcome<> update(SalutationKey key, const Salutation& salutation);
    // Deletes the row, and the code of its carriers with it, in one transaction; succeeds also when it is gone
    // already.
    CoreOutcome<> remove(SalutationKey key);
    // The code of that key as a write finds it again (CheckedWrite): its key is never given twice.
    static ReadRow readRow(SalutationKey key);

private:
    // The row's own write, then its carriers given `code` (Null for none); rolled back as a whole when a step fails.
    CoreOutcome<> writeWithCarriers(SalutationKey key, const QString& sql, const QList<Variant>& params,
                                    const Variant& code);
};
