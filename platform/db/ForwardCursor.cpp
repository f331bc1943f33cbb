/*
 * Reads a query's rows one at a time from a prepared SQLite statement: open prepares the statement
 * and steps to the first row, moveNext steps on, and value converts columns of the current row
 * through FieldInfo. Stepping clears m_onRow first and releases the statement once it returns no
 * row, so eof, value and statement() all follow from that one place.
 */
#include "platform/db/ForwardCursor.h"

#include <sqlite3.h>

bool ForwardCursor::open(const QString& jetSql, const QList<Variant>& params) {
    close();
    m_statement = m_connection.prepare(jetSql, params);
    if (!m_statement) {
        m_lastError = m_connection.lastError();
        return false;
    }
    m_fields = FieldInfo::describe(m_statement.get());
    m_open = true;
    // An empty result still counts as a successful open; only a step that set lastError closes the
    // cursor and fails.
    if (!step()) {
        if (!m_lastError.isEmpty()) {
            close();
            return false;
        }
        return true;
    }
    // Computed columns take their types from this first row, so this must come after the first
    // successful step.
    FieldInfo::settleComputedTypes(m_statement.get(), m_fields);
    return true;
}

void ForwardCursor::close() {
    m_statement = Statement();
    m_fields.clear();
    m_open = false;
    m_onRow = false;
    m_lastError.clear();
}

bool ForwardCursor::step() {
    m_onRow = false;
    if (!m_statement)
        return false;
    const int rc = sqlite3_step(m_statement.get());
    if (rc == SQLITE_ROW) {
        m_onRow = true;
        return true;
    }
    if (rc != SQLITE_DONE)
        m_lastError = QString::fromUtf8(sqlite3_errmsg(m_connection.handle()));
    // Finished: let go of the statement, so that the read lock goes with it.
    m_statement = Statement();
    return false;
}

bool ForwardCursor::moveNext() {
    if (!m_onRow)
        return false;
    return step();
}

int ForwardCursor::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Variant ForwardCursor::value(int index) const {
    if (!m_onRow || index < 0 || index >= m_fields.size())
        return Variant();
    return FieldInfo::value(m_statement.get(), index, m_fields.at(index));
}
