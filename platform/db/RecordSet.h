#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/RecordSetCriteria.h"
#include "platform/db/RecordSetOrder.h"
#include "platform/db/RecordSetRows.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>
#endif

class AsideWork;
class RecordSetEditor;

// A client-side static record set: every row of a query is read at open and kept in compact form, so that
// the count is known and moving, paging, finding, sorting and filtering cost no database round trip. It can
// write its changes back through its base table and key, one row at a time or as one batch, and it keeps
// each row's original values so that a row someone else changed meanwhile is reported, not overwritten.
class RecordSet : public QObject {
    Q_OBJECT

public:
    // What ADO calls pessimistic locking is Optimistic here: the database locks per transaction, not per row.
    enum class LockType { ReadOnly, Optimistic, BatchOptimistic };
    enum class EditMode { None, InProgress, Add };
    enum class FindStart { Current, First, Last };
    enum class Affect { All, Current };
    enum class ErrorKind { None, Failed, RowChanged, RowDeleted };
    // What absolutePosition and absolutePage report without a current row.
    enum Position { PositionUnknown = -1, PositionBof = -2, PositionEof = -3 };

    explicit RecordSet(Connection& connection, QObject* parent = nullptr);
    ~RecordSet() override;

    void setLockType(LockType lockType) { m_lockType = lockType; }
    LockType lockType() const { return m_lockType; }

    // Reads every row of the query and stands on the first. False and lastError when the query fails.
    bool open(const QString& jetSql, const QList<Variant>& params = {});
    // As open, but returns at once, before the rows are read: they are stepped on a thread of its own through a
    // connection of its own to the same file, and `done` runs on this record set's thread, from its event loop, once
    // they are in (true) or their read failed (false, with lastError; the record set is then closed). A query that
    // sorts a large table thus keeps this thread free. The query is prepared on this record set's connection first, so
    // that its text, a refusal (false at once) and the fields are that connection's as with open. Closing the record
    // set, opening it again or destroying it stops the read; `done` is then never called. A connection without a file,
    // or in a transaction (whose rows no other connection sees), reads right here, and `done` follows all the same.
    bool openAside(const QString& jetSql, const QList<Variant>& params, std::function<void(bool read)> done);
    // The rows of an openAside are still being read.
    bool readingAside() const { return m_aside != nullptr; }
    // Returns at once; the rows then arrive in batches from the event loop, each batch announced by
    // fetchProgress and the end by fetchComplete. The rows read so far are usable meanwhile.
    bool openAsync(const QString& jetSql, const QList<Variant>& params = {});
    void setFetchBatchSize(int rows) { m_batchSize = qMax(1, rows); }
    bool isFetching() const { return m_fetching; }
    // Reads the rows still to come at once, announced as a batch is; for a command that needs them now.
    void finishFetch();
    void close();
    bool isOpen() const { return m_open; }

    int recordCount() const { return int(m_view.size()); }
    bool bof() const { return m_view.empty() || m_pos < 0; }
    bool eof() const { return m_view.empty() || m_pos >= int(m_view.size()); }

    // Moves; false when the move cannot be made (no rows, already past an end, a pending edit that fails).
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();
    bool move(int rows);

    // 1-based; PositionUnknown without rows, PositionBof or PositionEof past the ends.
    int absolutePosition() const;
    bool setAbsolutePosition(int position);
    int pageSize() const { return m_pageSize; }
    void setPageSize(int rows) { m_pageSize = qMax(1, rows); }
    int pageCount() const;
    int absolutePage() const;
    // Stands on the first row of the page; a page past the last leaves the record set at EOF.
    bool setAbsolutePage(int page);

    // Searches from start, skipping skipRecords rows first, forward or backward. Not found leaves the record
    // set at EOF (forward) or BOF (backward) and returns false.
    bool find(const QString& criteria, int skipRecords = 0, bool forward = true, FindStart start = FindStart::Current);
    bool find(const RecordSetCriteria& criteria, int skipRecords = 0, bool forward = true,
              FindStart start = FindStart::Current);
    // "Naam ASC, Datum DESC"; empty for the order of the query. The current row stays current.
    bool setSort(const QString& sort);
    QString sort() const { return m_sortText; }
    // Criteria as find takes them, joined by AND and OR; empty shows every row. Moves to the first row.
    bool setFilter(const QString& criteria);
    QString filter() const { return m_filterText; }

    const QList<Field>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const { return fieldIndexOf(m_fields, name); }
    // The current row's value; Empty without a current row or such a field (and in a new row for a field
    // not yet set).
    Variant value(int field) const;
    Variant value(const QString& name) const { return value(fieldIndex(name)); }
    // The value in the row at that position (from 1) of the rows shown, without moving there; Empty when there is
    // no such row or field.
    Variant valueAt(int position, int field) const;
    bool setValue(int field, const Variant& value);
    bool setValue(const QString& name, const Variant& value) { return setValue(fieldIndex(name), value); }

    EditMode editMode() const { return m_editMode; }
    // Appends an empty row and makes it current; update takes it in.
    bool addNew();
    // Appends a row another writer has just stored, with its values as stored, and makes it current: nothing of
    // it is pending.
    bool addStored(std::vector<Variant> values);
    // Takes the current row's changes in: Optimistic writes them at once, BatchOptimistic at updateBatch.
    bool update();
    void cancelUpdate();
    bool deleteCurrent();
    // Writes every pending change (or the current row's) in one transaction; on any failure nothing is written
    // and the changes stay pending.
    bool updateBatch(Affect affect = Affect::All);
    // Rows with changes not yet written.
    int pendingCount() const;
    // Reads the current row again from the database, dropping its unwritten changes. A new row not yet
    // written keeps what was set.
    bool resync();

    QString lastError() const { return m_lastError; }
    ErrorKind lastErrorKind() const { return m_lastErrorKind; }

signals:
    void fetchProgress(int rowsSoFar);
    void fetchComplete(bool ok);

private:
    enum RowState : quint8 { Unchanged, Modified, Added, Deleted, Gone };
    enum class Fetch { More, Done, Failed };

    bool start(const QString& jetSql, const QList<Variant>& params);
    // Steps the statement into the rows, at most `limit` of them, the computed columns' types settled on the first
    // row; `error` says why a step failed.
    static Fetch stepInto(sqlite3_stmt* s, RecordSetRows& rows, QList<Field>& fields, bool& typesSettled, int limit,
                          QString& error);
    Fetch fetchRows(int limit);
    // Every row still to come; false, closed, when one cannot be read.
    bool readAll();
    void fetchBatch();
    void scheduleFetch();
    // Shows the stored rows first..end-1 that pass the filter.
    void appendToView(int first, int end);
    void rebuildView(bool keepCurrent);

    int columnCount() const { return int(m_fields.size()); }
    int rowCountStored() const { return int(m_states.size()); }
    std::vector<Variant> originalsOf(int row) const;
    void keepOriginals(int row);
    int currentRow() const { return bof() || eof() ? -1 : m_view[size_t(m_pos)]; }
    bool leaveRow();
    void removeFromView(int row);
    bool writeRows(const std::vector<int>& rows);
    bool fail(const QString& message, ErrorKind kind = ErrorKind::Failed);
    void clearError();

    Connection& m_connection;
    LockType m_lockType = LockType::ReadOnly;
    bool m_open = false;
    QList<Field> m_fields;
    bool m_typesSettled = false;
    std::unique_ptr<RecordSetEditor> m_editor;

    // A row's number is its place in here and never changes.
    RecordSetRows m_rows;
    std::vector<quint8> m_states;
    // Values as read, kept only for rows that changed since.
    std::unordered_map<int, std::vector<Variant>> m_originals;
    // The rows shown, in the sort and filter order; m_pos indexes it, -1 is BOF and its size EOF.
    std::vector<int> m_view;
    int m_pos = 0;
    int m_pageSize = 10;

    QString m_sortText;
    RecordSetOrder m_order;
    QString m_filterText;
    RecordSetCriteria m_filter;

    EditMode m_editMode = EditMode::None;
    int m_editRow = -1;
    quint8 m_editState = Unchanged;
    std::vector<Variant> m_editBackup;
    int m_posBeforeAdd = 0;

    Statement m_fetch;
    std::unique_ptr<AsideWork> m_aside;
    bool m_fetching = false;
    int m_batchSize = 25;
    quint64 m_generation = 0;

    QString m_lastError;
    ErrorKind m_lastErrorKind = ErrorKind::None;
};
