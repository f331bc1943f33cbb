/*
 * Reads a merge's records from one database table. open counts the rows, then prepares a statement
 * over all columns in rowid order and keeps it in a Cursor. next and value step through that
 * statement and read from it. Before a successful open, next is false and value is empty.
 */
#include "platform/formats/MergeRecords.h"

#include "platform/db/Connection.h"

namespace {
// Doubles each quote in the name and wraps it in quotes, so the name is read as one identifier:
// a"b becomes "a""b".
QString quotedName(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}
} // namespace

struct TableMergeRecords::Cursor {
    Statement statement;
    bool onRow = false;
    Connection& connection;
};

TableMergeRecords::TableMergeRecords() = default;

TableMergeRecords::~TableMergeRecords() = default;

bool TableMergeRecords::open(Connection& connection, const QString& table) {
    // Reopening drops the previous cursor, columns and error first, so after a failed open there
    // are no rows left to step through.
    m_cursor.reset();
    m_columns.clear();
    m_error.clear();
    Statement count = connection.prepareNative(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quotedName(table)));
    // A count that yields no row is a failure too.
    if (!count || count.step() != Statement::Step::Row) {
        m_error = connection.lastError();
        return false;
    }
    m_count = count.integer(0);
    Statement rows = connection.prepareNative(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quotedName(table)));
    if (!rows) {
        m_error = connection.lastError();
        return false;
    }
    for (int i = 0; i < rows.columnCount(); ++i)
        m_columns.append(rows.columnName(i));
    m_cursor.reset(new Cursor{std::move(rows), false, connection});
    return true;
}

bool TableMergeRecords::next() {
    if (!m_cursor)
        return false;
    const Statement::Step step = m_cursor->statement.step();
    // onRow goes false after the last row or a failure, so value returns empty instead of reading
    // a statement that has no current row.
    m_cursor->onRow = step == Statement::Step::Row;
    if (step == Statement::Step::Failed)
        m_error = m_cursor->connection.engineMessage();
    return m_cursor->onRow;
}

QByteArrayView TableMergeRecords::value(int column) const {
    if (!m_cursor || !m_cursor->onRow || column < 0 || column >= m_columns.size())
        return {};
    return m_cursor->statement.utf8(column);
}
