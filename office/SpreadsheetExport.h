#pragma once

#include "platform/vb/Variant.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class RecordSet;

// Writing the spreadsheet export file: a header line of field names and one line per row, values separated by
// ";", every line ending in CR LF, UTF-8 without byte-order mark. The rows stream from the database to the file;
// nothing is kept per row.
namespace SpreadsheetExport {

struct Outcome {
    bool ok = false;
    long number = 0; // the error's number and description for the error box
    QString description;
};

struct Job {
    QString database;      // the address book, opened read-only by the run
    QString sql;           // in the program's SQL
    QList<Variant> params; // the values of its "?" placeholders, in their order
    int firstColumn = 0;
    QByteArray decimalPoint; // the user's decimal separator
    QString path;            // the file made
    // After row j (from 0) of the count the query's COUNT(*) gave, on the thread that runs the job.
    std::function<void(qint64 j, qint64 count)> rowWritten;
    // Right after the file is closed, on the same thread.
    std::function<void(const QString& path)> fileClosed;
};

// Runs the query on a connection of its own and writes its rows; safe on a worker thread.
Outcome writeQuery(const Job& job);
// Writes the rows of a record set in its filter and sort order, leaving it where it stands; job.database and
// job.sql are not used. On the record set's own thread.
Outcome writeRecordSet(const RecordSet& rows, const Job& job);

} // namespace SpreadsheetExport
