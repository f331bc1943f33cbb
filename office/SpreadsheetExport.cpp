/*
 * Writes query results or a loaded record set into a file, a header line first and then a line per
 * row. Both entry points hand writeLines() two callbacks, one appending the current row and one
 * moving on, while ExportFile collects the bytes and writes them out in pieces of about 256 KB.
 * Errors come back as an Outcome with an error number and message.
 */
#include "office/SpreadsheetExport.h"

#include "core/ResultQuery.h"
#include "office/ExportCells.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/RecordSet.h"

#include <QFile>

namespace {
// VB's number for a file that cannot be written.
constexpr long kFileAccess = 75;
constexpr qsizetype kBufferBytes = 256 * 1024;

// The export file, written in large pieces.
class ExportFile {
public:
    // Extra room past the threshold, since spill() writes only after a row has pushed the buffer
    // over it.
    explicit ExportFile(const QString& path) : m_file(path) { m_buffer.reserve(kBufferBytes + 4096); }

    bool open() { return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    QByteArray& buffer() { return m_buffer; }
    // Writes the buffer out once it is full.
    bool spill() { return m_buffer.size() < kBufferBytes || flush(); }
    bool close() {
        const bool ok = flush() && m_file.flush();
        m_file.close();
        return ok && m_file.error() == QFileDevice::NoError;
    }
    SpreadsheetExport::Outcome failure() const {
        return {false, kFileAccess, m_file.errorString() + QStringLiteral(": ") + m_file.fileName()};
    }

private:
    bool flush() {
        const bool ok = m_buffer.isEmpty() || m_file.write(m_buffer) == m_buffer.size();
        // Emptied even after a failed write; the caller stops at the false anyway.
        m_buffer.resize(0);
        return ok;
    }

    QFile m_file;
    QByteArray m_buffer;
};

QList<ExportCells::Kind> kindsOf(const QList<Field>& fields) {
    QList<ExportCells::Kind> kinds;
    kinds.reserve(fields.size());
    for (const Field& field : fields)
        kinds.append(ExportCells::kindOf(field));
    return kinds;
}

// Writes the header line, then a line for each row: `appendRow` appends the current one (false when there is none)
// and `next` moves on (false at the end).
SpreadsheetExport::Outcome writeLines(const SpreadsheetExport::Job& job, const QList<Field>& fields, qint64 count,
                                      const std::function<bool(QByteArray&)>& appendRow,
                                      const std::function<bool()>& next) {
    ExportFile file(job.path);
    if (!file.open())
        return file.failure();
    ExportCells::appendHeader(file.buffer(), fields, job.firstColumn);
    // j counts rows from 0 for rowWritten; count may be 0 when the total is unknown.
    for (qint64 j = 0; appendRow(file.buffer()); ++j) {
        if (!file.spill())
            return file.failure();
        if (job.rowWritten)
            job.rowWritten(j, count);
        if (!next())
            break;
    }
    // An earlier failure returns before this, so fileClosed hears only of a complete file.
    if (!file.close())
        return file.failure();
    if (job.fileClosed)
        job.fileClosed(job.path);
    return {true, 0, QString()};
}
} // namespace

namespace SpreadsheetExport {

Outcome writeQuery(const Job& job) {
    Connection connection;
    if (!connection.open(job.database, Connection::OpenMode::Inspect))
        return {false, AdoError::kProviderFailed, connection.lastError()};
    // The count only moves the progress bar: without one the bar stays where it is.
    const BoundQuery counting = ResultQuery::count({job.sql, job.params});
    const Variant counted = connection.scalar(counting.sql, counting.params);
    // A count that fails or is not a number becomes 0.
    const qint64 count = counted.isNumber() ? counted.toLong() : 0;
    ForwardCursor rows(connection);
    if (!rows.open(job.sql, job.params))
        return {false, AdoError::kCommandFailed, rows.lastError()};
    const QList<Field> fields = rows.fields();
    const QList<ExportCells::Kind> kinds = kindsOf(fields);
    const ExportCells cells(job.decimalPoint);
    Outcome outcome = writeLines(
        job, fields, count,
        [&](QByteArray& out) {
            if (rows.eof())
                return false;
            cells.appendRow(out, rows.statement(), fields, kinds, job.firstColumn);
            return true;
        },
        [&] { return rows.moveNext(); });
    // A loop that ended on moveNext() returning false is still a failure when the cursor reports
    // an error.
    if (outcome.ok && !rows.lastError().isEmpty())
        return {false, AdoError::kCommandFailed, rows.lastError()};
    return outcome;
}

Outcome writeRecordSet(const RecordSet& rows, const Job& job) {
    const QList<Field>& fields = rows.fields();
    const QList<ExportCells::Kind> kinds = kindsOf(fields);
    const ExportCells cells(job.decimalPoint);
    const int count = rows.recordCount();
    // Record positions run from 1 to count: with count 3, rows 1, 2 and 3 are written and
    // ++position reaching 4 ends the loop, while an empty set gives only the header.
    int position = 1;
    return writeLines(
        job, fields, count,
        [&](QByteArray& out) {
            if (position > count)
                return false;
            for (int i = qMax(0, job.firstColumn); i < fields.size(); ++i) {
                if (i > job.firstColumn)
                    out.append(';');
                cells.appendValue(out, rows.valueAt(position, i), kinds[i]);
            }
            out.append("\r\n", 2);
            return true;
        },
        [&] { return ++position <= count; });
}

} // namespace SpreadsheetExport
