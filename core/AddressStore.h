#pragma once

#include "core/CoreOutcome.h"
#include "core/GridQuery.h"
#include "core/QueryRows.h"
#include "core/ReadRow.h"
#include "core/StoredRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;
class RecordSet;

// The key of an address (AdresID): a record number, 1 or more; 0 stands for no address (a card emptied for a new
// one).
struct AddressKey {
    qint64 value = 0;

    bool isValid() const { return value > 0; }
    bool operator==(const AddressKey&) const = default;
};

// One address as stored: the columns it was read with (all of them, or those a job asked for), each with its value
// as read and as set since. The columns every job knows have their own typed members; the extra fields and the mark
// and selection columns, which differ per address book, are read and set by name.
class AddressRecord : public StoredRecord {
public:
    AddressRecord() = default;
    AddressRecord(QList<Field> fields, std::vector<Variant> values) : StoredRecord(fields, std::move(values)) {}
    // A row of the address table read or made elsewhere (the card's navigator reads its row itself), taken as an
    // address with what was set on it.
    explicit AddressRecord(StoredRecord row) : StoredRecord(std::move(row)) {}

    AddressKey key() const;

    QString adresnaam() const { return text(QStringLiteral("Adresnaam")); }
    QString contactpersoon() const { return text(QStringLiteral("Contactpersoon")); }
    // The salutation's code (an Aanhef of tblAanhef).
    QString geslacht() const { return text(QStringLiteral("Geslacht")); }
    bool isCompany() const { return ticked(QStringLiteral("Bedrijf")); }
    QString postadres() const { return text(QStringLiteral("Postadres")); }
    QString postcode() const { return text(QStringLiteral("Postcode")); }
    QString plaats() const { return text(QStringLiteral("Plaats")); }
    QString land() const { return text(QStringLiteral("Land")); }
    QString telefoon1() const { return text(QStringLiteral("Telefoon1")); }
    QString telefoon2() const { return text(QStringLiteral("Telefoon2")); }
    QString gsm() const { return text(QStringLiteral("GSM")); }
    QString email() const { return text(QStringLiteral("Email")); }

    // The day of the last change, which every save of the card sets.
    bool setDatumWijziging(const QDate& day) { return set(QStringLiteral("DatumWijziging"), Variant(day)); }
};

// A column of the address table as a job reads it: the column, and the name the job knows it by (the column's own
// when empty).
struct AddressColumn {
    QString column;
    QString name;
};

// Every read and write of the address table (tblAdres): windows and jobs hand over keys and records, the store holds
// the statements, each value bound, and a column name from data (a mark column, a selection column) goes in only
// when it is a column of the table, as the table spells it. It is also the one way in to the addresses for the jobs
// that send them on (labels, letters, record cards, exports, a selection's e-mail).
//
// A call gives its result as an outcome: a failure leaves the value empty or false and says why.
class AddressStore {
public:
    explicit AddressStore(Connection& connection) : m_connection(connection) {}

    // The table's name, which jobs that check where a query's field comes from (its base table) compare with, and
    // which their messages name; its key column, for a write that must find its address still stored (a row of a
    // child card).
    static QString tableName();
    static QString keyColumn();
    static bool isAddressTable(const QString& table);
    // The address of that key as a write finds it again (CheckedWrite), with the mark of the book's record of deleted
    // rows taken when it was read.
    static ReadRow readRow(AddressKey key, std::optional<qint64> mark);
    // Whether the file of the connection is an address book: its table's key can be read (for no address).
    CoreOutcome<> isReadable();

    // The columns of the table in table order, as the table declares them; read from the schema, no row read.
    CoreOutcome<QList<Field>> columns();
    // What the address card's navigator binds: every column of the address of that key, the key bound.
    static BoundQuery cardQuery(AddressKey key);

    // The address of that key, with every column or with those asked for; none when no address has that key (no
    // error) or when the read fails.
    CoreOutcome<std::optional<AddressRecord>> read(AddressKey key, const QStringList& columns = {});
    // The addresses of these keys in the keys' order, one for each key still stored (a key given twice gives its
    // address twice), each with every column or with those asked for; read in one statement however many.
    CoreOutcome<QList<AddressRecord>> read(const QList<AddressKey>& keys, const QStringList& columns = {});

    // Writes the columns set on the record since it was read. The address is found by its key and by what those
    // columns held when read: when another workstation changed one of them meanwhile, or deleted the address,
    // nothing is written and the result says so.
    WriteResult update(AddressRecord& record);
    // Writes a new address: every value set on the record, its key among them, as bound values; the record then
    // holds the row as stored (the table's defaults included).
    WriteResult insert(AddressRecord& record);
    // Deletes the address of that key; true also when it is gone already.
    CoreOutcome<> remove(AddressKey key);
    // Whether an address has that key; none when the read fails.
    CoreOutcome<std::optional<bool>> exists(AddressKey key);

    // Check-mark columns (this workstation's mark column and the selection columns, "X" or Null): one address's tick
    // set or cleared; every address a list of addresses shows ticked (the rows of its query, as its grid pages them,
    // its values bound; none for no list, and a list keyed otherwise fails);
    // every tick of the column cleared; every ticked address deleted; and every address ticked in one column ticked in
    // another as well.
    CoreOutcome<> setTicked(AddressKey key, const QString& column, bool on);
    CoreOutcome<> tickAll(const QString& column, const GridQuery& list);
    CoreOutcome<> clearTicks(const QString& column);
    CoreOutcome<> removeTicked(const QString& column);
    CoreOutcome<> copyTicks(const QString& from, const QString& to);
    // The addresses ticked in the column, in the table's order; their number. None when the read fails.
    CoreOutcome<std::optional<QList<AddressKey>>> tickedKeys(const QString& column);
    CoreOutcome<std::optional<qint64>> countTicked(const QString& column);
    // How many of them the list shows (its filter may hide the others).
    CoreOutcome<std::optional<qint64>> countTickedListed(const QString& column, const GridQuery& list);

    // ---- The address list ----
    // The name, post address, phone numbers and e-mail address of the address of that key, read in one statement on
    // its key, as a row change of the list reads them many times over: no column more, since each column read costs
    // its description. None when no address has that key (no error) or when the read fails.
    CoreOutcome<std::optional<AddressRecord>> readSummary(AddressKey key);

    // ---- Addresses sent on ----
    // The keys the rows of a source query show, in the query's order, one per row, so that an address listed with
    // each of its contact persons comes once for each: its field AdresID, or the field that shows tblAdres.AdresID
    // under another name; the read fails when the query has no such field. Given columns, they become the query's
    // fields as columns of the table under the query's names, so that rows() and open() give the same fields; a
    // field that is no column of the table then fails the read.
    CoreOutcome<QList<AddressKey>> keysOf(const BoundQuery& query, QList<AddressColumn>* columns = nullptr);
    // The rows of these keys, in the keys' order: a key given twice gives its row twice, a key no longer stored
    // (deleted meanwhile) gives none. The fields are the columns asked for, in that order, or every column when
    // none are; a column the table does not have fails the read.
    CoreOutcome<QueryRows> rows(const QList<AddressKey>& keys, const QStringList& columns = {});
    CoreOutcome<QueryRows> rows(const QList<AddressKey>& keys, const QList<AddressColumn>& columns);
    // The same rows in a record set, which holds many of them compactly (a sheet of labels for every address).
    CoreOutcome<> open(RecordSet& records, const QList<AddressKey>& keys, const QList<AddressColumn>& columns = {});

private:
    // The result of the call, with the error it failed with, if it did.
    template <typename T> CoreOutcome<T> outcome(T value) const {
        CoreOutcome<T> result{std::move(value)};
        if (m_errorNumber != 0)
            result.failure = Failure{m_errorNumber, m_error};
        return result;
    }
    // The table's own spelling of the column; empty, with the error, when it has no such column.
    QString knownColumn(const QString& column);
    bool run(const QString& sql, const QList<Variant>& params = {});
    void clearError();
    bool fail(long number, const QString& error);

    Connection& m_connection;
    long m_errorNumber = 0;
    QString m_error;
};
