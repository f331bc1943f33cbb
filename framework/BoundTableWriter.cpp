/*
 * Writes one row of a navigated window. It first checks that the parent row still exists, then
 * writes the belonging rows, then the row itself. With a parent or belonging rows, writeRow wraps
 * all of this in a transaction of its own: it commits only when everything was written and rolls
 * back otherwise. A row alone goes straight to RecordWrite. Failures carry the connection's last
 * error.
 */
#include "framework/BoundTableWriter.h"

#include "core/DeletedRows.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"

namespace {
WriteResult failedWith(const QString& error) {
    return {WriteResult::Kind::Failed, AdoError::kProviderFailed, error};
}
} // namespace

BoundTableWriter::BoundTableWriter(Connection* connection, std::optional<clsNavigation::ParentRow> parent,
                                   clsNavigation::BelongingRows* belonging, qint64 readMark)
    : m_connection(connection), m_parent(std::move(parent)), m_belonging(belonging), m_readMark(readMark) {
    // A parent key of 0 or less is dropped. Nothing is then checked for the parent, and without
    // belonging rows no transaction is opened.
    if (m_parent && m_parent->key <= 0)
        m_parent.reset();
}

WriteResult BoundTableWriter::writeRow(StoredRecord& row, bool newRow) {
    if (!m_connection)
        return {WriteResult::Kind::Failed, AdoError::kClosedConnection, QStringLiteral("The connection is closed")};
    // A row alone is written in a transaction of its own already.
    const bool own = m_parent || m_belonging;
    if (own && !m_connection->beginTransaction())
        return connectionFailure();
    WriteResult result = writeInTransaction(row, newRow);
    if (!own)
        return result;
    // A failed commit turns a written result into Failed, and the rollback below then runs.
    if (result.written() && !m_connection->commit())
        result = connectionFailure();
    if (!result.written())
        m_connection->rollback();
    return result;
}

WriteResult BoundTableWriter::writeInTransaction(StoredRecord& row, bool newRow) {
    // The parent check comes first; its RowDeleted or Failed result is returned as it is.
    if (m_parent)
        if (const WriteResult there = parentThere(); !there.written())
            return there;
    QString error;
    if (m_belonging && !m_belonging->writeBelonging(row, error))
        return failedWith(error);
    // The belonging rows are written before the row itself, inside the same transaction.
    return newRow ? RecordWrite::insert(*m_connection, row) : RecordWrite::update(*m_connection, row);
}

WriteResult BoundTableWriter::parentThere() {
    // Only the key is bound; the table and key field names are placed in the text as given.
    const Variant there =
        m_connection->scalar(QStringLiteral("SELECT Count(*) FROM ") + m_parent->table + QStringLiteral(" WHERE ") +
                                 m_parent->keyField + QStringLiteral("=?"),
                             {Variant(m_parent->key)});
    // An empty value means the query failed, which is not the same as a count of 0.
    if (there.isEmpty())
        return connectionFailure();
    const std::optional<bool> deleted = DeletedRows::since(*m_connection, m_parent->table, m_parent->key, m_readMark);
    if (!deleted)
        return connectionFailure();
    // The parent counts as gone when no row has its key, or when DeletedRows reports it deleted
    // since the read mark, even if a row with that key exists now.
    if (there.toLong() == 0 || *deleted)
        return {WriteResult::Kind::RowDeleted, AdoError::kProviderFailed, QString()};
    return {WriteResult::Kind::Written, 0, QString()};
}

WriteResult BoundTableWriter::connectionFailure() const {
    return failedWith(m_connection->lastError());
}
