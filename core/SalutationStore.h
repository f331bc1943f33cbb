#pragma once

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

// Every read and write of the salutation codes (tblAanhef) by the settings: they hand over keys and values; the store
// holds the statements, each value bound.
class SalutationStore : public TableStore {
public:
    explicit SalutationStore(Connection& connection) : TableStore(connection) {}
    using TableStore::error;
    using TableStore::errorNumber;

    // Every code, in no particular order; empty also when the read fails (errorNumber()).
    QList<SalutationRecord> all();
    // The code of that key; none when there is no such row or the read fails.
    std::optional<SalutationRecord> read(SalutationKey key);
    // Whether a row besides the one of that key holds the code, compared as the database compares; none when that
    // cannot be read.
    std::optional<bool> codeTaken(const QString& code, SalutationKey except = {});

    bool add(const Salutation& salutation);
    bool update(SalutationKey key, const Salutation& salutation);
    // Deletes the row; true also when it is gone already.
    bool remove(SalutationKey key);
};
