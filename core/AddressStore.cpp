/*
 * Carries out the address store's statements on tblAdres and reports each result as an outcome
 * built from the error fields. A public call clears them, fail() records what went wrong, and
 * outcome() attaches that error to the value. Column names that come from data go through
 * knownColumn() and into the SQL only as the table spells them, bracketed; every other value is
 * bound. Reading many addresses, reading keys from a query and opening record sets are handed to
 * SendOnAddresses with the keys as plain numbers.
 */
#include "core/AddressStore.h"

#include "core/QueryRows.h"
#include "core/SendOnAddresses.h"
#include "core/SqlHelpers.h"
#include "core/SqlNames.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/SqlTokenizer.h"

namespace {
const QString kTable = QStringLiteral("tblAdres");

// The "?" of a text, by its tokens: one in a literal or a name is none.
qsizetype placeholdersIn(const QString& sql) {
    qsizetype count = 0;
    for (const SqlToken& token : SqlTokenizer::tokenize(sql, true))
        count += token.isSymbol(sql, '?') ? 1 : 0;
    return count;
}

// Copies a row's values into the vector form that the AddressRecord constructor takes.
std::vector<Variant> valuesOf(const QList<Variant>& row) {
    return std::vector<Variant>(row.cbegin(), row.cend());
}

QList<qint64> numbersOf(const QList<AddressKey>& keys) {
    QList<qint64> numbers;
    numbers.reserve(keys.size());
    for (const AddressKey& key : keys)
        numbers.append(key.value);
    return numbers;
}
} // namespace

AddressKey AddressRecord::key() const {
    const Variant key = value(QStringLiteral("AdresID"));
    // A missing, null or empty AdresID gives key 0, which isValid() rejects, as for a card emptied
    // for a new address.
    return AddressKey{key.isNull() || key.isEmpty() ? 0 : key.toLong()};
}

void AddressStore::clearError() {
    m_errorNumber = 0;
    m_error.clear();
}

bool AddressStore::fail(long number, const QString& error) {
    // A zero number is replaced so that outcome(), which tests the number alone, still reports the
    // failure. The false return lets a caller write return outcome(fail(...)).
    m_errorNumber = number != 0 ? number : AdoError::kProviderFailed;
    m_error = error;
    return false;
}

CoreOutcome<QList<Field>> AddressStore::columns() {
    clearError();
    // Prepared for its columns only, never run.
    const Statement probe = m_connection.prepare(QStringLiteral("SELECT * FROM tblAdres WHERE AdresID=0"));
    if (!probe) {
        fail(m_connection.errorNumber(), m_connection.lastError());
        return outcome(QList<Field>());
    }
    return outcome(probe.fields());
}

BoundQuery AddressStore::cardQuery(AddressKey key) {
    return {QStringLiteral("SELECT * FROM tblAdres WHERE AdresID=?"), {Variant(key.value)}};
}

CoreOutcome<std::optional<AddressRecord>> AddressStore::read(AddressKey key, const QStringList& columns) {
    // Goes through the list read, so one key reads exactly as many keys do. An empty list with no
    // failure means no address has the key.
    const CoreOutcome<QList<AddressRecord>> found = read(QList<AddressKey>{key}, columns);
    if (found.value.isEmpty())
        return {std::nullopt, {}, found.failure};
    return {found.value.first()};
}

CoreOutcome<QList<AddressRecord>> AddressStore::read(const QList<AddressKey>& keys, const QStringList& columns) {
    // Failures come back in the outcome returned by rows(), not in the error fields, so this call
    // does not clear them.
    const CoreOutcome<QueryRows> rows = this->rows(keys, columns);
    if (rows.failed())
        return {{}, {}, rows.failure};
    QList<AddressRecord> records;
    records.reserve(rows.value.rows.size());
    for (const QList<Variant>& row : rows.value.rows)
        records.append(AddressRecord(rows.value.fields, valuesOf(row)));
    return {records};
}

WriteResult AddressStore::update(AddressRecord& record) {
    return RecordWrite::update(m_connection, record);
}

CoreOutcome<> AddressStore::remove(AddressKey key) {
    clearError();
    return outcome(run(QStringLiteral("DELETE FROM tblAdres WHERE AdresID=?"), {Variant(key.value)}));
}

CoreOutcome<std::optional<bool>> AddressStore::exists(AddressKey key) {
    clearError();
    const QueryRows rows = readRows(&m_connection, QStringLiteral("SELECT AdresID FROM tblAdres WHERE AdresID=?"),
                                    {Variant(key.value)}, 1);
    if (!rows.ok) {
        fail(rows.errorNumber, rows.error);
        return outcome(std::optional<bool>());
    }
    return outcome(std::optional<bool>(!rows.rows.isEmpty()));
}

CoreOutcome<std::optional<QList<AddressKey>>> AddressStore::tickedKeys(const QString& column) {
    using Keys = std::optional<QList<AddressKey>>;
    clearError();
    const QString known = knownColumn(column);
    // knownColumn() has already recorded the unknown-name failure, so outcome() returns none
    // together with it.
    if (known.isEmpty())
        return outcome(Keys());
    // Read row by row: a source of every address holds no row but its key.
    ForwardCursor cursor(m_connection);
    if (!cursor.open(QStringLiteral("SELECT AdresID FROM tblAdres WHERE %1='X'").arg(BracketName(known)))) {
        fail(m_connection.errorNumber(), cursor.lastError());
        return outcome(Keys());
    }
    QList<AddressKey> keys;
    for (; !cursor.eof(); cursor.moveNext())
        keys.append(AddressKey{cursor.value(0).toLong()});
    // The loop also ends when moving fails, so the cursor's error is checked after it to tell a
    // failed read from the end of the rows.
    if (!cursor.lastError().isEmpty()) {
        fail(m_connection.errorNumber(), cursor.lastError());
        return outcome(Keys());
    }
    return outcome(Keys(keys));
}

CoreOutcome<std::optional<qint64>> AddressStore::countTicked(const QString& column) {
    clearError();
    const QString known = knownColumn(column);
    if (known.isEmpty())
        return outcome(std::optional<qint64>());
    const QueryRows rows = readRows(
        &m_connection,
        QStringLiteral("SELECT Count(AdresID) AS Aantal FROM tblAdres WHERE %1='X'").arg(BracketName(known)), {}, 1);
    if (!rows.ok) {
        fail(rows.errorNumber, rows.error);
        return outcome(std::optional<qint64>());
    }
    // Count() always gives one row, so row 0 holds the number, 0 when nothing is ticked.
    return outcome(std::optional<qint64>(rows.value(0, QStringLiteral("Aantal")).toLong()));
}

CoreOutcome<std::optional<qint64>> AddressStore::countTickedListed(const QString& column, const GridQuery& list) {
    clearError();
    const QString known = knownColumn(column);
    if (known.isEmpty())
        return outcome(std::optional<qint64>());
    if (list.isEmpty())
        return outcome(std::optional<qint64>(0));
    // The list's own statement becomes a derived table, and its values are bound in place, since
    // the column name adds no placeholder of its own.
    const QueryRows rows = readRows(&m_connection,
                                    QStringLiteral("SELECT Count(AdresID) AS Aantal FROM tblAdres WHERE %1='X' AND "
                                                   "AdresID IN (SELECT AdresID FROM (%2))")
                                        .arg(BracketName(known), list.statement()),
                                    list.values(), 1);
    if (!rows.ok) {
        fail(rows.errorNumber, rows.error);
        return outcome(std::optional<qint64>());
    }
    return outcome(std::optional<qint64>(rows.value(0, QStringLiteral("Aantal")).toLong()));
}

QString AddressStore::knownColumn(const QString& column) {
    // Empty when the table has no such column. The error is then set here, so every caller only
    // has to test for empty.
    const QString known = SqlNames::columnOf(m_connection, kTable, column);
    if (known.isEmpty())
        fail(AdoError::kUnknownName, QStringLiteral("no such column: ") + column);
    return known;
}

bool AddressStore::run(const QString& sql, const QList<Variant>& params) {
    if (m_connection.execute(sql, params))
        return true;
    return fail(m_connection.errorNumber(), m_connection.lastError());
}

// Ticking stores "X" and unticking stores Null, the two states the tick queries test. The && means
// nothing runs when the column is unknown.
CoreOutcome<> AddressStore::setTicked(AddressKey key, const QString& column, bool on) {
    clearError();
    const QString known = knownColumn(column);
    return outcome(!known.isEmpty() &&
                   run(QStringLiteral("UPDATE tblAdres SET %1=? WHERE AdresID=?").arg(BracketName(known)),
                       {on ? Variant(QStringLiteral("X")) : Variant::null(), Variant(key.value)}));
}

CoreOutcome<> AddressStore::tickAll(const QString& column, const GridQuery& list) {
    clearError();
    const QString known = knownColumn(column);
    if (known.isEmpty())
        return outcome(false);
    // An empty list ticks nothing, and that counts as success.
    if (list.isEmpty())
        return outcome(true);
    // Only a list keyed on tblAdres.AdresID lists addresses. Any other key fails before anything
    // is written.
    if (list.keyColumn() != kTable + QLatin1Char('.') + keyColumn())
        return outcome(fail(AdoError::kUnknownName, QStringLiteral("not a list of addresses: ") + list.keyColumn()));
    const QString set = QStringLiteral("UPDATE tblAdres SET %1='X'").arg(BracketName(known));
    // A list of the address table alone, its values all in its condition, ticks by that condition, as fast as a bare
    // UPDATE on a large book.
    const SqlClauses clauses(list.statement());
    const QString condition = clauses.after(SqlClauses::Clause::Where);
    // The fast path needs the list's FROM part to be the address table alone, with no GROUP BY or
    // ORDER BY. It also needs the WHERE part to hold exactly as many "?" as the list has values,
    // so every bound value belongs to that condition. Example: "SELECT … FROM tblAdres WHERE
    // Plaats=?" with one value becomes "UPDATE tblAdres SET [col]='X' WHERE Plaats=?" with that
    // value.
    const bool plain =
        !clauses.has(SqlClauses::Clause::GroupBy) && !clauses.has(SqlClauses::Clause::OrderBy) &&
        isAddressTable(
            SqlClauses(clauses.before(SqlClauses::Clause::Where)).after(SqlClauses::Clause::From).trimmed()) &&
        placeholdersIn(condition) == list.values().size();
    if (plain)
        return outcome(run(condition.isEmpty() ? set : set + QStringLiteral(" WHERE ") + condition, list.values()));
    // Any other list by the rows of its own statement: its key is the first of its columns named AdresID.
    return outcome(
        run(set + QStringLiteral(" WHERE AdresID IN (SELECT AdresID FROM (%1))").arg(list.statement()), list.values()));
}

CoreOutcome<> AddressStore::clearTicks(const QString& column) {
    clearError();
    const QString known = knownColumn(column);
    // Clears the column in every row, ticked or not.
    return outcome(!known.isEmpty() && run(QStringLiteral("UPDATE tblAdres SET %1=Null").arg(BracketName(known))));
}

CoreOutcome<> AddressStore::removeTicked(const QString& column) {
    clearError();
    const QString known = knownColumn(column);
    return outcome(!known.isEmpty() &&
                   run(QStringLiteral("DELETE FROM tblAdres WHERE %1='X'").arg(BracketName(known))));
}

CoreOutcome<> AddressStore::copyTicks(const QString& from, const QString& to) {
    clearError();
    const QString source = knownColumn(from);
    // The destination is looked up only when the source is known, so only the first unknown name
    // is recorded as the error.
    const QString destination = source.isEmpty() ? QString() : knownColumn(to);
    return outcome(!destination.isEmpty() && run(QStringLiteral("UPDATE tblAdres SET %1='X' WHERE %2='X'")
                                                     .arg(BracketName(destination), BracketName(source))));
}

QString AddressStore::tableName() {
    return kTable;
}

QString AddressStore::keyColumn() {
    return QStringLiteral("AdresID");
}

ReadRow AddressStore::readRow(AddressKey key, std::optional<qint64> mark) {
    return {tableName(), keyColumn(), key.value, mark};
}

bool AddressStore::isAddressTable(const QString& table) {
    // Table names are compared case-insensitively, so "TBLADRES" also counts as the address table.
    return table.compare(kTable, Qt::CaseInsensitive) == 0;
}

CoreOutcome<> AddressStore::isReadable() {
    clearError();
    Statement probe = m_connection.prepare(QStringLiteral("SELECT AdresID FROM tblAdres WHERE AdresID=0"));
    if (!probe)
        return outcome(fail(m_connection.errorNumber(), m_connection.lastError()));
    // Done (no row, since AdresID=0) counts as readable; only a step that fails means the table
    // cannot be read.
    if (probe.step() != Statement::Step::Failed)
        return outcome(true);
    return outcome(fail(m_connection.errorNumber(), m_connection.engineMessage()));
}

WriteResult AddressStore::insert(AddressRecord& record) {
    return RecordWrite::insert(m_connection, record);
}

// ---- The address list ----

CoreOutcome<std::optional<AddressRecord>> AddressStore::readSummary(AddressKey key) {
    clearError();
    // Reads exactly the columns the list shows, bound on the key, with at most one row.
    const QueryRows rows = readRows(&m_connection,
                                    QStringLiteral("SELECT AdresID, Adresnaam, Postadres, Postcode, Plaats, Telefoon1, "
                                                   "Telefoon2, GSM, Email FROM tblAdres WHERE AdresID=?"),
                                    {Variant(key.value)}, 1);
    if (!rows.ok) {
        fail(rows.errorNumber, rows.error);
        return outcome(std::optional<AddressRecord>());
    }
    // A missing key gives none with no failure, because the error fields were cleared above.
    if (rows.rows.isEmpty())
        return outcome(std::optional<AddressRecord>());
    return outcome(std::optional<AddressRecord>(AddressRecord(rows.fields, valuesOf(rows.rows.first()))));
}

// ---- Addresses sent on ----

CoreOutcome<QList<AddressKey>> AddressStore::keysOf(const BoundQuery& query, QList<AddressColumn>* columns) {
    // The keys are converted even when the read failed, and the failure is passed on with them
    // unchanged.
    const CoreOutcome<QList<qint64>> numbers = SendOnAddresses(m_connection).readKeys(query.sql, query.params, columns);
    QList<AddressKey> keys;
    keys.reserve(numbers.value.size());
    for (const qint64 number : numbers.value)
        keys.append(AddressKey{number});
    return {keys, {}, numbers.failure};
}

CoreOutcome<QueryRows> AddressStore::rows(const QList<AddressKey>& keys, const QStringList& columns) {
    // Keys go on as plain numbers in their given order; the order, duplicates and missing keys are
    // handled by SendOnAddresses.
    return SendOnAddresses(m_connection).rows(numbersOf(keys), columns);
}

CoreOutcome<QueryRows> AddressStore::rows(const QList<AddressKey>& keys, const QList<AddressColumn>& columns) {
    return SendOnAddresses(m_connection).rows(numbersOf(keys), columns);
}

CoreOutcome<> AddressStore::open(RecordSet& records, const QList<AddressKey>& keys,
                                 const QList<AddressColumn>& columns) {
    return SendOnAddresses(m_connection).open(records, numbersOf(keys), columns);
}
