#include "core/RecordNumbering.h"

#include "core/NumberedTables.h"
#include "core/WerkplekClaim.h"
#include "core/mdlUpdate.h"
#include "platform/db/SqlText.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace {
// Record numbers never grow past 10^18, so the prefix ranges stop there.
constexpr int kHighestRangeExponent = 16;
// The figures after the workstation's two.
constexpr int kCounterFigures = 7;
constexpr qint64 kFirstRecordNumber = 100000000;

// A book of an older version, or one made by hand, gets the table at its first numbered row.
const QString kCounterTable = QStringLiteral("CREATE TABLE IF NOT EXISTS tblNummering(Tabel nvarchar(64) NOT NULL "
                                             "COLLATE NOCASE, Werkplek INT NOT NULL, Teller INT NOT NULL, "
                                             "PRIMARY KEY (Tabel, Werkplek))");
// Never down: a counter that stands higher stays.
const QString kStoreCounter =
    QStringLiteral("INSERT INTO tblNummering(Tabel,Werkplek,Teller) VALUES(?,?,?) ON CONFLICT(Tabel,Werkplek) "
                   "DO UPDATE SET Teller=excluded.Teller WHERE excluded.Teller>Teller");

// The highest key of the nine-figure scheme (or longer) whose text begins with the workstation's two figures: one
// range per length of number, the longest first, each answered from an index on the key. Shorter keys (carried over
// from older data) count for nothing. SQLite's own SQL, as it runs at every new row.
QString prefixMaximumSql(const QString& table, const QString& key, long workstation) {
    const QString k = QuotedName(key);
    QStringList ranges;
    qint64 scale = kFirstRecordNumber / 10;
    for (int exponent = kCounterFigures; exponent <= kHighestRangeExponent; ++exponent, scale *= 10)
        ranges.prepend(QStringLiteral("(SELECT MAX(%1) FROM %2 WHERE %1 >= %3 AND %1 < %4)")
                           .arg(k, QuotedName(table))
                           .arg(workstation * scale)
                           .arg((workstation + 1) * scale));
    return QStringLiteral("SELECT COALESCE(%1)").arg(ranges.join(QLatin1Char(',')));
}

// The counter part of the highest key held; 0 for none, and for a number outside the nine-figure scheme (a key
// carried over from older data).
qint64 counterOf(const Statement& held) {
    if (held.isNull(0))
        return 0;
    // Read as the whole number it is stored as: a double holds no more than 15 figures exactly.
    const qint64 highest = held.columnType(0) == Statement::ColumnType::Integer
                               ? held.integer(0)
                               : static_cast<qint64>(std::floor(held.real(0)));
    const QString text = QString::number(highest);
    return text.size() >= 9 ? text.mid(2).toLongLong() : 0;
}

// The counter the book keeps for the table and workstation, 0 for none yet; none when it cannot be read.
std::optional<qint64> keptCounter(Connection& connection, const QString& table, long workstation) {
    const QString read = QStringLiteral("SELECT Teller FROM tblNummering WHERE Tabel=? AND Werkplek=?");
    Statement kept = connection.prepareNative(read, {table, qint64(workstation)});
    if (!kept) {
        // A book without the table yet gets it with its first numbered row.
        if (!connection.executeNative(kCounterTable))
            return std::nullopt;
        kept = connection.prepareNative(read, {table, qint64(workstation)});
    }
    switch (kept ? kept.step() : Statement::Step::Failed) {
    case Statement::Step::Row:
        return kept.integer(0);
    case Statement::Step::Done:
        return 0;
    case Statement::Step::Failed:
        break;
    }
    return std::nullopt;
}

bool failWith(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

// What a book holds of a table's numbers and of the keys other rows name: the highest counter per workstation.
QString heldCountersSql(Connection& connection, const NumberedTable& numbered) {
    const auto column = [](const QString& name, const QString& table) {
        return QStringLiteral("SELECT %1 AS k FROM %2").arg(QuotedName(name), QuotedName(table));
    };
    QStringList sources{column(numbered.key, numbered.table)};
    for (const NumberedTable::Reference& reference : numbered.namedBy)
        if (FieldExists(connection, reference.table, reference.column))
            sources << column(reference.column, reference.table);
    return QStringLiteral("SELECT substr(t,1,2) AS w, max(CAST(substr(t,3) AS INTEGER)) FROM (SELECT CAST(CAST(k AS "
                          "INTEGER) AS TEXT) AS t FROM (%1) WHERE k >= %2) GROUP BY substr(t,1,2)")
        .arg(sources.join(QStringLiteral(" UNION ALL ")))
        .arg(kFirstRecordNumber);
}
} // namespace

bool RecordNumbering::start(Connection& connection, const QString& table, const QString& key, long workstation,
                            QString* error) {
    m_connection = nullptr;
    m_store = Statement();
    // Only a number of two figures gives keys that no other workstation makes: with another one every call would
    // find no number of its own and hand out the same first key again.
    if (workstation < WerkplekClaim::kFirstNumber || workstation > WerkplekClaim::kLastNumber)
        return failWith(error,
                        QStringLiteral("Workstation number %1 gives no record numbers (10 to 99)").arg(workstation));
    if (!connection.inTransaction())
        return failWith(
            error, QStringLiteral("A record number of %1 is taken in the transaction that writes its row").arg(table));
    Statement held = connection.prepareNative(prefixMaximumSql(table, key, workstation));
    if (!held || held.step() != Statement::Step::Row)
        return failWith(error, connection.lastError().isEmpty() ? connection.engineMessage() : connection.lastError());
    const std::optional<qint64> counter = keptCounter(connection, table, workstation);
    if (!counter)
        return failWith(error, connection.lastError());
    m_store = connection.prepareNative(kStoreCounter);
    if (!m_store)
        return failWith(error, connection.lastError());
    m_counter = qMax(*counter, counterOf(held)) + 1;
    m_connection = &connection;
    m_table = table;
    m_prefix = QString::number(workstation);
    m_workstation = workstation;
    return true;
}

qint64 RecordNumbering::peek() const {
    return (m_prefix + QStringLiteral("%1").arg(m_counter, kCounterFigures, 10, QLatin1Char('0'))).toLongLong();
}

qint64 RecordNumbering::take(QString* error) {
    if (!m_connection) {
        failWith(error, QStringLiteral("No record numbering was started"));
        return 0;
    }
    if (!m_store.run({m_table, qint64(m_workstation), m_counter})) {
        failWith(error, m_connection->engineMessage());
        return 0;
    }
    const qint64 number = peek();
    ++m_counter;
    return number;
}

bool RecordNumbering::startCounters(Connection& connection, QString* error) {
    if (!connection.executeNative(kCounterTable))
        return failWith(error, connection.lastError());
    for (const NumberedTable& numbered : NumberedTables()) {
        if (!FieldExists(connection, numbered.table, numbered.key))
            continue;
        Statement held = connection.prepareNative(heldCountersSql(connection, numbered));
        Statement store = connection.prepareNative(kStoreCounter);
        if (!held || !store)
            return failWith(error, connection.lastError());
        for (;;) {
            const Statement::Step step = held.step();
            if (step == Statement::Step::Done)
                break;
            if (step == Statement::Step::Failed || !store.run({numbered.table, held.integer(0), held.integer(1)}))
                return failWith(error, connection.engineMessage());
        }
    }
    return true;
}
