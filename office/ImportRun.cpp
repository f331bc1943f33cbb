#include "office/ImportRun.h"

#include "core/ImportStatements.h"
#include "core/RecordNumbering.h"
#include "office/ImportCell.h"
#include "office/ImportLinkFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/formats/Workbook.h"

#include <QElapsedTimer>
#include <thread>
#include <unordered_map>

namespace {

using Outcome = ImportResult::Outcome;

// A transaction holds the write lock that other workstations wait for: it ends after this many rows or this long.
constexpr int kBatchRows = 500;
constexpr qint64 kBatchMs = 100;
// Between two transactions the lock stays free this long, so that a workstation waiting for it gets it.
constexpr int kPauseMs = 5;
// ADO's description for a field that a record set does not have.
const QString kNoSuchField =
    QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.");
const QString kMark = QStringLiteral("IMPORT");

// What became of a row: written, refused by a rule of the table, or not written because the book could not be.
enum class Written { Yes, Refused, Failed };

// A link as the run follows it.
struct Column {
    QString excelField;
    int sheetColumn = 0;
    int field = -1; // the address column among the table's fields; -1 when the table has none of that name
};

// Writes the rows of one sheet into tblAdres.
class RowWriter {
public:
    RowWriter(Connection& db, const QList<Field>& fields, const ImportJob& job)
        : m_db(db), m_fields(fields), m_job(job) {}

    // A savepoint per row, its statements prepared once.
    bool prepareSavepoint() {
        m_savepoint = m_db.prepareNative(QStringLiteral("SAVEPOINT rij"));
        m_release = m_db.prepareNative(QStringLiteral("RELEASE rij"));
        m_rollback = m_db.prepareNative(QStringLiteral("ROLLBACK TO rij"));
        return m_savepoint && m_release && m_rollback;
    }
    bool beginRow() { return m_savepoint.run({}); }
    bool keepRow() { return m_release.run({}); }
    bool dropRow() { return m_rollback.run({}) && m_release.run({}); }

    bool prepareLookup() {
        m_lookup = m_db.prepareNative(ImportStatements::addressByInternNummer());
        return bool(m_lookup);
    }

    // A new transaction numbers its new addresses afresh.
    void newBatch() { m_numbered = false; }

    // Writes one row: the values by column (in link order, a later link to a column over an earlier one),
    // into the address with the internal number when there is one, else into a new address. With the database's
    // message when it refused the row (a rule of the table) or could not write the book at all.
    Written write(const QList<std::pair<int, Variant>>& values, const QString* key, QString& message) {
        qint64 id = 0;
        bool found = false;
        if (key) {
            m_lookup.reset();
            if (!m_lookup.bind({Variant(key->toLower())}))
                return failed(message);
            const Statement::Step step = m_lookup.step();
            if (step == Statement::Step::Row) {
                id = m_lookup.integer(0);
                found = true;
            } else if (step == Statement::Step::Failed) {
                return failed(message);
            }
            m_lookup.reset();
        }
        QList<int> columns;
        QList<Variant> params;
        for (const auto& [field, value] : values) {
            const qsizetype at = columns.indexOf(field);
            if (at >= 0) {
                params[at] = value;
            } else {
                columns.append(field);
                params.append(value);
            }
        }
        if (found) {
            params << Variant(m_job.changeDate) << Variant(kMark) << Variant(id);
            return statementFor(columns, true).run(params) ? Written::Yes : failed(message);
        }
        if (!m_numbered) {
            QString error;
            if (!m_numbering.start(m_db, QStringLiteral("tblAdres"), QStringLiteral("AdresID"), m_job.workstation,
                                   &error)) {
                message = error;
                return Written::Failed;
            }
            m_numbered = true;
        }
        params = QList<Variant>{Variant(m_numbering.peek()), Variant(m_job.changeDate), Variant(kMark)} + params;
        if (!statementFor(columns, false).run(params))
            return failed(message);
        QString error;
        if (m_numbering.take(&error) == 0) {
            message = error;
            return Written::Failed;
        }
        return Written::Yes;
    }

private:
    // A row that breaks a rule of the table (a constraint, a trigger that refuses it, a value too large) is refused;
    // anything else (the book read-only, locked, full, unreadable) is a failure to write the book.
    Written failed(QString& message) const {
        message = m_db.engineMessage();
        return m_db.lastCallBrokeARule() ? Written::Refused : Written::Failed;
    }

    // One prepared statement per set of columns that rows write.
    Statement& statementFor(const QList<int>& columns, bool update) {
        QByteArray key(1, update ? 'U' : 'I');
        for (const int c : columns)
            key.append(reinterpret_cast<const char*>(&c), sizeof c);
        const auto found = m_statements.find(key);
        if (found != m_statements.end())
            return found->second;
        QStringList names;
        for (const int c : columns)
            names.append(SqlTokenizer::quoteName(m_fields.at(c).name));
        const QString table = QStringLiteral("tblAdres");
        const QString sql =
            update ? ImportStatements::update(table, QStringLiteral("AdresID"),
                                              names << QStringLiteral("DatumWijziging") << QStringLiteral("Status"))
                   : ImportStatements::insert(table,
                                              QStringList{QStringLiteral("AdresID"), QStringLiteral("DatumWijziging"),
                                                          QStringLiteral("Status")} +
                                                  names);
        return m_statements.emplace(key, m_db.prepareNative(sql)).first->second;
    }

    Connection& m_db;
    const QList<Field>& m_fields;
    const ImportJob& m_job;
    Statement m_lookup;
    Statement m_savepoint;
    Statement m_release;
    Statement m_rollback;
    std::unordered_map<QByteArray, Statement> m_statements;
    RecordNumbering m_numbering;
    bool m_numbered = false;
};

ImportResult ended(ImportResult& result, Outcome outcome, const QString& field, const QString& description, int row,
                   int column) {
    result.outcome = outcome;
    result.field = field;
    result.description = description;
    result.row = row;
    result.column = column;
    return result;
}

// Each link's column: the first cell of the header row, up to the end of its region, that shows the field. False,
// with the field of the first link that no header cell shows, when there is such a link.
bool findSheetColumns(const Workbook& book, const QList<ImportLink>& links, QList<Column>& columns, QString& missing) {
    columns.clear();
    const int searched = book.endOfRegionRight();
    for (const ImportLink& link : links) {
        Column c;
        c.excelField = link.excelField;
        const QString wanted = link.excelField.toLower();
        for (int col = 1; col <= searched && c.sheetColumn == 0; ++col)
            if (book.text(1, col).toLower() == wanted)
                c.sheetColumn = col;
        if (c.sheetColumn == 0) {
            missing = link.excelField;
            return false;
        }
        columns.append(c);
    }
    return true;
}

bool readFields(Connection& db, QList<Field>& fields) {
    const Statement probe = db.prepareNative(ImportStatements::describe(QStringLiteral("tblAdres")));
    if (!probe)
        return false;
    fields = probe.fields();
    return true;
}

// The address column each link fills; gives the sheet column of the internal number, 0 when no link fills it.
int matchAddressColumns(const QList<Field>& fields, const QList<ImportLink>& links, QList<Column>& columns) {
    int keyColumn = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString& name = links.at(i).column;
        for (int f = 0; f < fields.size(); ++f)
            if (fields.at(f).name.compare(name, Qt::CaseInsensitive) == 0 && ImportRun::isLinkable(fields.at(f).name))
                columns[i].field = f;
        if (columns.at(i).field >= 0 &&
            fields.at(columns.at(i).field).name.compare(QLatin1String("InternNummer"), Qt::CaseInsensitive) == 0)
            keyColumn = columns.at(i).sheetColumn;
    }
    return keyColumn;
}

// The sheet's rows from the second on, written in short transactions.
class SheetRows {
public:
    SheetRows(const ImportJob& job, const Workbook& book, Connection& db, const QList<Field>& fields,
              const QList<Column>& columns, int keyColumn, ImportResult& result)
        : m_job(job), m_book(book), m_db(db), m_fields(fields), m_columns(columns), m_keyColumn(keyColumn),
          m_result(result), m_writer(db, fields, job) {}

    bool prepare() {
        return (m_writer.prepareSavepoint() && (m_keyColumn == 0 || m_writer.prepareLookup())) || fail(0);
    }

    // Writes every row; false when the run ended early, the result saying why.
    bool writeAll() {
        const int last = m_book.lastRow();
        for (int r = 2; r <= last; ++r) {
            QStringList cells;
            bool any = false;
            for (const Column& c : m_columns) {
                cells.append(m_book.text(r, c.sheetColumn));
                any = any || !cells.last().isEmpty();
            }
            // A row with nothing in its linked cells (a blank row, formatting below the data) adds no address.
            if (any && !writeRow(r, cells))
                return false;
            if (m_job.rowDone)
                m_job.rowDone(r, last);
            if (m_open && (m_rowsInBatch >= kBatchRows || m_since.elapsed() >= kBatchMs)) {
                if (!commit())
                    return fail(r);
                std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
            }
        }
        if (!commit())
            return fail(last);
        // A run that wrote nothing still clears what an earlier run may have left.
        return m_committed || m_db.execute(ImportStatements::clearImportMarks()) || fail(last);
    }

private:
    // Writing the book failed: the transaction under way is rolled back, the ones committed before stay.
    bool fail(int row, const QString& message) {
        if (m_open) {
            m_db.rollback();
            m_open = false;
        }
        ended(m_result, Outcome::Failed, QString(), message, row, -1);
        m_result.lastRowWritten = m_lastCommitted;
        return false;
    }
    bool fail(int row) { return fail(row, m_db.lastError()); }

    // A transaction that cannot clear its marks or commit is rolled back whole, with the database's message. The
    // marks are cleared in every transaction that writes rows, before its commit, so that no row is ever committed
    // with the mark: a run that fails, is cancelled or is ended midway leaves nothing marked as if imported.
    bool commit() {
        if (!m_open)
            return true;
        m_open = false;
        if (m_db.execute(ImportStatements::clearImportMarks()) && m_db.commit()) {
            m_committed = true;
            m_lastCommitted = qMax(m_lastCommitted, m_lastInBatch);
            return true;
        }
        const QString message = m_db.lastError();
        m_db.rollback();
        m_db.setLastError(message);
        return false;
    }

    bool beginBatch() {
        if (m_open)
            return true;
        if (!m_db.beginTransaction())
            return false;
        m_open = true;
        m_rowsInBatch = 0;
        m_since.start();
        m_writer.newBatch();
        return true;
    }

    // The cancel request and the links come first; a row the database refuses leaves nothing of itself behind,
    // the rows around it are written.
    bool writeRow(int r, const QStringList& cells) {
        const bool ending = m_job.ending && m_job.ending->load();
        if (ending || (m_job.cancel && m_job.cancel->load())) {
            if (!commit())
                return fail(r);
            if (ending || (m_job.askCancel && m_job.askCancel(r))) {
                ended(m_result, Outcome::Cancelled, QString(), QString(), r, 0);
                return false;
            }
        }
        for (const Column& c : m_columns) {
            if (c.field < 0) {
                if (!commit())
                    return fail(r);
                ended(m_result, Outcome::LinkError, c.excelField, kNoSuchField, r, c.sheetColumn);
                return false;
            }
        }
        if (!beginBatch())
            return fail(r);
        QList<std::pair<int, Variant>> values;
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            const ImportCell::Value v =
                ImportCell::forColumn(m_fields.at(m_columns.at(i).field), cells.at(i), m_job.yesWords);
            if (v.action != ImportCell::Action::Unchanged)
                values.append(
                    {m_columns.at(i).field, v.action == ImportCell::Action::Null ? Variant::null() : Variant(v.text)});
        }
        const QString key = m_keyColumn > 0 ? m_book.text(r, m_keyColumn) : QString();
        QString message;
        if (!m_writer.beginRow())
            return fail(r);
        switch (m_writer.write(values, m_keyColumn > 0 ? &key : nullptr, message)) {
        case Written::Yes:
            m_writer.keepRow();
            ++m_result.rowsWritten;
            m_lastInBatch = r;
            break;
        case Written::Refused:
            m_writer.dropRow();
            m_result.refusedRows.append(r);
            if (m_result.firstRefusal.isEmpty())
                m_result.firstRefusal = message;
            break;
        case Written::Failed:
            // No row after it could be written either: the run stops at the first.
            return fail(r, message);
        }
        ++m_rowsInBatch;
        return true;
    }

    const ImportJob& m_job;
    const Workbook& m_book;
    Connection& m_db;
    const QList<Field>& m_fields;
    const QList<Column>& m_columns;
    const int m_keyColumn;
    ImportResult& m_result;
    RowWriter m_writer;
    bool m_open = false;
    bool m_committed = false;
    int m_rowsInBatch = 0;
    int m_lastInBatch = 0;   // the last sheet row written in the transaction under way
    int m_lastCommitted = 0; // the last sheet row of a committed transaction
    QElapsedTimer m_since;
};

} // namespace

bool ImportRun::isLinkable(const QString& column) {
    for (const char* own : {"AdresID", "DatumWijziging", "Status", "GeboortedatumEntryID"})
        if (column.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

ImportLink ImportLink::fromText(const QString& link) {
    return {ImportLinkFile::columnOf(link), ImportLinkFile::excelFieldOf(link)};
}

ImportResult ImportRun::run() {
    ImportResult result;
    // Of the rows below the header only the linked columns are read; a link that the header does not show ends the
    // read there.
    Workbook book;
    QList<Column> columns;
    QString missing;
    bool linksFound = false;
    const bool read = book.read(m_job.workbook, [&](const Workbook& header) -> std::optional<QList<int>> {
        linksFound = findSheetColumns(header, m_job.links, columns, missing);
        if (!linksFound)
            return std::nullopt;
        QList<int> linked;
        for (const Column& c : columns)
            linked.append(c.sheetColumn);
        return linked;
    });
    if (!read)
        return ended(result, Outcome::Unreadable, QString(), book.error(), 0, 0);
    if (!linksFound)
        return ended(result, Outcome::LinkError, missing, m_job.notFoundText, 1, 0);

    Connection db;
    QList<Field> fields;
    if (!db.open(m_job.addressBook) || !readFields(db, fields))
        return ended(result, Outcome::Failed, QString(), db.lastError(), 0, -1);
    const int keyColumn = matchAddressColumns(fields, m_job.links, columns);

    SheetRows rows(m_job, book, db, fields, columns, keyColumn, result);
    if (!rows.prepare() || !rows.writeAll())
        return result;
    result.outcome = Outcome::Completed;
    return result;
}
