/*
 * Runs a record set over a query: rows are stepped into compact storage all at once, in queued
 * batches, or on a worker thread through AsideWork, and each stored row gets a state (Unchanged,
 * Modified, Added, Deleted, Gone) by its fixed row number. A separate view vector of row numbers,
 * filtered and sorted, is what position, paging, find and valueAt work on, so stored rows are
 * never moved or erased. Edits start in setValue or addNew, keep a backup and the row's originals,
 * and reach the database through writeRows, which hands them to RecordSetEditor inside one
 * transaction. start must run before any read; close resets everything and bumps a generation
 * counter that queued callbacks of an earlier open compare against and then drop out.
 */
#include "platform/db/RecordSet.h"

#include "platform/db/AsideWork.h"
#include "platform/db/RecordSetEditor.h"

#include <QLoggingCategory>
#include <algorithm>
#include <numeric>
#include <sqlite3.h>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcDb)

RecordSet::RecordSet(Connection& connection, QObject* parent) : QObject(parent), m_connection(connection) {}

RecordSet::~RecordSet() {
    // The read under way stops before anything of this record set goes.
    m_aside.reset();
}

// ---- Opening and reading ----

RecordSet::Fetch RecordSet::stepInto(sqlite3_stmt* s, RecordSetRows& rows, QList<Field>& fields, bool& typesSettled,
                                     int limit, QString& error) {
    // At most limit rows are stepped; INT_MAX reads to the end. More only means the limit was
    // reached: with exactly 25 rows left and a limit of 25 this returns More, and the next call
    // gets SQLITE_DONE at once and returns Done with nothing appended.
    for (int n = 0; n < limit; ++n) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE)
            return Fetch::Done;
        if (rc != SQLITE_ROW) {
            error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(s)));
            return Fetch::Failed;
        }
        // typesSettled is the caller's flag, so across several batches of one read the computed
        // columns' types are settled once, from the first row stepped.
        if (!typesSettled) {
            FieldInfo::settleComputedTypes(s, fields);
            typesSettled = true;
        }
        rows.append(s, fields);
    }
    return Fetch::More;
}

// close runs first, so the generation moves on and any batch or callback still queued for an
// earlier open does nothing. On a failed prepare the record set stays closed with the connection's
// error. With m_pos 0 and an empty view, bof and eof are both true until rows arrive.
bool RecordSet::start(const QString& jetSql, const QList<Variant>& params) {
    close();
    clearError();
    m_fetch = m_connection.prepare(jetSql, params);
    if (!m_fetch)
        return fail(m_connection.lastError());
    m_fields = FieldInfo::describe(m_fetch.get());
    m_rows.reset(columnCount());
    m_editor = std::make_unique<RecordSetEditor>(m_connection, m_fields);
    m_open = true;
    m_pos = 0;
    return true;
}

bool RecordSet::open(const QString& jetSql, const QList<Variant>& params) {
    return start(jetSql, params) && readAll();
}

bool RecordSet::readAll() {
    // close leaves m_lastError alone; the message is copied and set again so the record set ends
    // closed with the reason the step failed.
    if (fetchRows(INT_MAX) == Fetch::Failed) {
        const QString message = m_lastError;
        close();
        return fail(message);
    }
    return true;
}

bool RecordSet::openAside(const QString& jetSql, const QList<Variant>& params, std::function<void(bool)> done) {
    if (!start(jetSql, params))
        return false;
    const QString path = m_connection.path();
    // A path that is empty or starts with ':' has no file a second connection could open, and
    // inside a transaction its uncommitted rows are invisible to another connection. done is
    // queued rather than called, so it always runs after openAside has returned, as on the worker
    // path; the generation check drops it when the record set was closed or reopened meanwhile.
    if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || m_connection.inTransaction()) {
        const bool read = readAll();
        const quint64 generation = m_generation;
        QMetaObject::invokeMethod(
            this,
            [this, generation, read, done = std::move(done)] {
                if (generation == m_generation)
                    done(read);
            },
            Qt::QueuedConnection);
        return true;
    }
    // Prepared here only to be checked and described.
    m_fetch = Statement();
    // Everything a million rows cost is made on the worker; this thread then only takes it over.
    struct Read {
        RecordSetRows rows;
        QList<Field> fields;
        std::vector<quint8> states;
        std::vector<int> view;
        QString error;
    };
    // Shared between the worker and takeOver, so the result lives as long as whichever of them
    // still holds it.
    auto read = std::make_shared<Read>();
    read->rows.reset(columnCount());
    // The worker settles computed types on its own copy; m_fields on this thread stays as
    // described until takeOver swaps it in.
    read->fields = m_fields;
    const auto work = [read, jetSql, params](Connection& reader, const std::atomic<bool>&) {
        if (!reader.isOpen()) {
            read->error = reader.lastError();
            return;
        }
        const Statement statement = reader.prepare(jetSql, params);
        bool settled = false;
        if (!statement)
            read->error = reader.lastError();
        if (!statement ||
            stepInto(statement.get(), read->rows, read->fields, settled, INT_MAX, read->error) == Fetch::Failed)
            return;
        // Every row read arrives Unchanged, and the view is the identity because start cleared
        // sort and filter: 3 rows give view {0, 1, 2}.
        read->states.assign(size_t(read->rows.count()), Unchanged);
        read->view.resize(size_t(read->rows.count()));
        std::iota(read->view.begin(), read->view.end(), 0);
    };
    // Runs on this thread. On failure the record set is closed before done(false), and lastError
    // is set after close so it survives.
    const auto takeOver = [this, read, done = std::move(done)] {
        m_aside.reset();
        if (!read->error.isEmpty()) {
            close();
            fail(read->error);
            done(false);
            return;
        }
        m_fields = std::move(read->fields);
        m_typesSettled = true;
        m_rows = std::move(read->rows);
        m_states = std::move(read->states);
        // m_pos is still 0 from start, so the record set stands on the first row, or at BOF and
        // EOF when nothing came back.
        m_view = std::move(read->view);
        done(true);
    };
    // Destroying m_aside, through close, a new open or the destructor, is what stops this read,
    // and takeOver then never runs.
    m_aside = std::make_unique<AsideWork>(this, path, Connection::OpenMode::Inspect, work, takeOver);
    return true;
}

bool RecordSet::openAsync(const QString& jetSql, const QList<Variant>& params) {
    if (!start(jetSql, params))
        return false;
    m_fetching = true;
    scheduleFetch();
    return true;
}

void RecordSet::scheduleFetch() {
    // The generation tells a batch queued for an earlier open to do nothing.
    QMetaObject::invokeMethod(
        this,
        [this, generation = m_generation] {
            if (generation == m_generation && m_fetching)
                fetchBatch();
        },
        Qt::QueuedConnection);
}

void RecordSet::fetchBatch() {
    // fetchRows appends in query order; with a sort set, the whole view is rebuilt keeping the
    // current row, so rows of this batch take their sorted places among earlier ones.
    const Fetch result = fetchRows(m_batchSize);
    if (!m_order.isEmpty())
        rebuildView(true);
    // Taken before the signals, because a slot of fetchProgress may close or reopen the record
    // set.
    const quint64 generation = m_generation;
    // The statement is released as soon as the read ends; a Failed read ends with
    // fetchComplete(false) and lastError set by fetchRows.
    if (result != Fetch::More) {
        m_fetching = false;
        m_fetch = Statement();
    }
    emit fetchProgress(rowCountStored());
    if (generation != m_generation) // a handler closed or reopened the record set
        return;
    if (result == Fetch::More)
        scheduleFetch();
    else
        emit fetchComplete(result == Fetch::Done);
}

void RecordSet::finishFetch() {
    if (!m_fetching)
        return;
    // For one batch the size is INT_MAX, so every remaining row is read and fetchProgress and
    // fetchComplete are emitted as usual; the batch already queued then finds m_fetching false and
    // does nothing.
    const int batch = std::exchange(m_batchSize, INT_MAX);
    fetchBatch();
    m_batchSize = batch;
}

RecordSet::Fetch RecordSet::fetchRows(int limit) {
    sqlite3_stmt* s = m_fetch.get();
    if (!s)
        return Fetch::Done;
    const int before = m_rows.count();
    QString error;
    const Fetch result = stepInto(s, m_rows, m_fields, m_typesSettled, limit, error);
    if (result == Fetch::Failed)
        fail(error);
    if (result != Fetch::More)
        m_fetch = Statement();
    // States and view follow once the rows are in, so that a large read grows each of them once.
    const int after = m_rows.count();
    // New rows are Unchanged. Example: 25 rows before, 50 after, so states grow to 50 and rows 25
    // to 49 that pass the filter join the view.
    m_states.resize(size_t(after), Unchanged);
    appendToView(before, after);
    return result;
}

void RecordSet::appendToView(int first, int end) {
    // A record set that stood past its last row stays there; an empty one comes to stand on its first.
    const bool wasAtEnd = !m_view.empty() && m_pos >= int(m_view.size());
    if (m_filter.isEmpty()) {
        const size_t from = m_view.size();
        m_view.resize(from + size_t(end - first));
        std::iota(m_view.begin() + qsizetype(from), m_view.end(), first);
    } else {
        for (int row = first; row < end; ++row)
            if (m_filter.matches(m_rows, row))
                m_view.push_back(row);
    }
    if (wasAtEnd)
        m_pos = int(m_view.size());
}

void RecordSet::close() {
    // The generation moves first so callbacks already queued see the mismatch. lastError, lock
    // type and page size outlive close; shrink_to_fit gives back the memory of a large read.
    ++m_generation;
    m_aside.reset();
    m_fetch = Statement();
    m_fetching = false;
    m_open = false;
    m_editor.reset();
    m_fields.clear();
    m_typesSettled = false;
    m_rows.reset(0);
    m_states.clear();
    m_states.shrink_to_fit();
    m_originals.clear();
    m_view.clear();
    m_view.shrink_to_fit();
    m_pos = 0;
    m_sortText.clear();
    m_order = RecordSetOrder();
    m_filterText.clear();
    m_filter = RecordSetCriteria();
    m_editMode = EditMode::None;
    m_editRow = -1;
    m_editBackup.clear();
}

// ---- Position and pages ----

bool RecordSet::leaveRow() {
    // A pending edit is taken in first; when update fails (an Optimistic write refused) the move
    // is not made and the edit stays.
    return m_editMode == EditMode::None || update();
}

bool RecordSet::moveFirst() {
    if (m_view.empty() || !leaveRow())
        return false;
    m_pos = 0;
    return true;
}

bool RecordSet::moveLast() {
    if (m_view.empty() || !leaveRow())
        return false;
    m_pos = int(m_view.size()) - 1;
    return true;
}

bool RecordSet::moveNext() {
    if (eof() || !leaveRow())
        return false;
    ++m_pos;
    return true;
}

bool RecordSet::movePrevious() {
    if (bof() || !leaveRow())
        return false;
    --m_pos;
    return true;
}

bool RecordSet::move(int rows) {
    // The target is clamped to -1 through size, so overshooting lands on BOF or EOF: at m_pos 2 of
    // 5, move(10) gives 12 and stands at 5 (EOF), move(-10) at -1 (BOF). qint64 keeps m_pos plus a
    // huge count from overflowing.
    if (m_view.empty() || (rows > 0 && eof()) || (rows < 0 && bof()) || !leaveRow())
        return false;
    const qint64 target = qint64(m_pos) + rows;
    m_pos = int(qBound<qint64>(-1, target, qint64(m_view.size())));
    return true;
}

int RecordSet::absolutePosition() const {
    if (m_view.empty())
        return PositionUnknown;
    if (bof())
        return PositionBof;
    if (eof())
        return PositionEof;
    return m_pos + 1;
}

bool RecordSet::setAbsolutePosition(int position) {
    if (position < 1 || position > recordCount() || !leaveRow())
        return false;
    m_pos = position - 1;
    return true;
}

int RecordSet::pageCount() const {
    // Rounds up: 21 rows at 10 a page give 3 pages, no rows give 0.
    return (recordCount() + m_pageSize - 1) / m_pageSize;
}

int RecordSet::absolutePage() const {
    const int position = absolutePosition();
    // The negative position codes pass through unchanged; position 21 at 10 a page is page 3.
    return position < 1 ? position : (position - 1) / m_pageSize + 1;
}

bool RecordSet::setAbsolutePage(int page) {
    if (page < 1 || m_view.empty() || !leaveRow())
        return false;
    // Example: 21 rows, 10 a page, page 4 starts at 30, which is past the end, so the record set
    // stands at 21 (EOF) and returns false.
    const qint64 first = qint64(page - 1) * m_pageSize;
    if (first >= recordCount()) {
        m_pos = recordCount();
        return false;
    }
    m_pos = int(first);
    return true;
}

// ---- Find, sort, filter ----

bool RecordSet::find(const QString& criteria, int skipRecords, bool forward, FindStart start) {
    clearError();
    if (!m_open)
        return fail(QStringLiteral("The record set is closed"));
    RecordSetCriteria criterion;
    QString error;
    if (!criterion.parse(criteria, m_fields, &error))
        return fail(error);
    return find(criterion, skipRecords, forward, start);
}

bool RecordSet::find(const RecordSetCriteria& criterion, int skipRecords, bool forward, FindStart start) {
    clearError();
    if (!m_open)
        return fail(QStringLiteral("The record set is closed"));
    if (!leaveRow())
        return false;
    const int count = recordCount();
    // from is a place in the view, not a stored row number; with FindStart::Current it may be -1
    // or the view's size, and the loops clamp it. Example: forward from m_pos 3 with skipRecords 1
    // starts at 4; on an empty view a forward search leaves m_pos 0, which is EOF.
    int from = start == FindStart::First ? 0 : start == FindStart::Last ? count - 1 : m_pos;
    from += forward ? skipRecords : -skipRecords;
    if (forward) {
        for (int i = qMax(from, 0); i < count; ++i)
            if (criterion.matches(m_rows, m_view[size_t(i)])) {
                m_pos = i;
                return true;
            }
        m_pos = count;
    } else {
        for (int i = qMin(from, count - 1); i >= 0; --i)
            if (criterion.matches(m_rows, m_view[size_t(i)])) {
                m_pos = i;
                return true;
            }
        m_pos = -1;
    }
    return false;
}

void RecordSet::rebuildView(bool keepCurrent) {
    // The current row is remembered by its stored number, not its place, so it can be found again
    // after sorting. Deleted and Gone rows never enter the view; stable_sort keeps the query order
    // among equal keys.
    const int current = currentRow();
    m_view.clear();
    for (int row = 0; row < rowCountStored(); ++row)
        if ((m_states[size_t(row)] != Deleted && m_states[size_t(row)] != Gone) && m_filter.matches(m_rows, row))
            m_view.push_back(row);
    if (!m_order.isEmpty())
        std::stable_sort(m_view.begin(), m_view.end(),
                         [this](int a, int b) { return m_order.compareRows(m_rows, a, b) < 0; });
    // Without keepCurrent, or when the current row no longer passes the filter, the record set
    // stands on the first row shown.
    m_pos = 0;
    if (keepCurrent && current >= 0) {
        const auto at = std::find(m_view.begin(), m_view.end(), current);
        if (at != m_view.end())
            m_pos = int(at - m_view.begin());
    }
}

bool RecordSet::setSort(const QString& sort) {
    clearError();
    RecordSetOrder order;
    QString error;
    // Parsing comes before leaveRow, so a bad sort leaves the sort, the view and any pending edit
    // as they were.
    if (!order.parse(sort, m_fields, &error))
        return fail(error);
    if (!leaveRow())
        return false;
    m_order = order;
    m_sortText = sort;
    rebuildView(true);
    return true;
}

bool RecordSet::setFilter(const QString& criteria) {
    clearError();
    RecordSetCriteria filter;
    QString error;
    if (!filter.parse(criteria, m_fields, &error))
        return fail(error);
    if (!leaveRow())
        return false;
    m_filter = filter;
    m_filterText = criteria;
    rebuildView(false);
    return true;
}

// ---- Values ----

Variant RecordSet::value(int field) const {
    const int row = currentRow();
    if (row < 0 || field < 0 || field >= columnCount())
        return Variant();
    return m_rows.value(row, field);
}

Variant RecordSet::valueAt(int position, int field) const {
    if (position < 1 || position > recordCount() || field < 0 || field >= columnCount())
        return Variant();
    // The position counts through the view, so it follows sort and filter: position 1 is
    // m_view[0].
    return m_rows.value(m_view[size_t(position - 1)], field);
}

std::vector<Variant> RecordSet::originalsOf(int row) const {
    // A row without kept originals is unchanged since it was read, so its present values are its
    // originals.
    const auto kept = m_originals.find(row);
    return kept == m_originals.end() ? m_rows.row(row) : kept->second;
}

void RecordSet::keepOriginals(int row) {
    // An Added row was never read, so it has no originals; and only the first change of a row
    // keeps them, so later edits never overwrite what was read.
    if (m_states[size_t(row)] == Added || m_originals.count(row))
        return;
    m_originals.emplace(row, m_rows.row(row));
}

bool RecordSet::setValue(int field, const Variant& value) {
    clearError();
    const int row = currentRow();
    if (row < 0)
        return fail(QStringLiteral("There is no current row to change"));
    if (m_lockType == LockType::ReadOnly)
        return fail(QStringLiteral("The record set is read-only"));
    if (field < 0 || field >= columnCount())
        return fail(QStringLiteral("The record set has no such field"));
    QString error;
    if (!m_editor->isWritable(field, &error))
        return fail(error);
    Variant converted;
    // The value is converted to the field's type before anything changes; a value that does not
    // fit leaves the row untouched.
    if (!RecordSetEditor::convert(m_fields.at(field), value, converted))
        return fail(
            QStringLiteral("The value %1 does not fit field %2").arg(value.toString(), m_fields.at(field).name));
    // Only the first setValue of an edit backs up the row and its state, which cancelUpdate
    // restores; later calls in the same edit, and calls after addNew, keep that backup.
    if (m_editMode == EditMode::None) {
        m_editMode = EditMode::InProgress;
        m_editRow = row;
        m_editState = m_states[size_t(row)];
        m_editBackup = m_rows.row(row);
    }
    keepOriginals(row);
    m_rows.setValue(row, field, converted);
    return true;
}

// ---- Editing ----

void RecordSet::removeFromView(int row) {
    // m_pos drops by one only when the entry removed lay before it, so the same row stays current:
    // view {4, 7, 9} at m_pos 2 (row 9), removing row 4 gives {7, 9} at m_pos 1. Removing the
    // current entry brings the next one up.
    const auto at = std::find(m_view.begin(), m_view.end(), row);
    if (at == m_view.end())
        return;
    const int index = int(at - m_view.begin());
    m_view.erase(at);
    if (index < m_pos)
        --m_pos;
}

bool RecordSet::addNew() {
    clearError();
    if (!m_open)
        return fail(QStringLiteral("The record set is closed"));
    if (m_lockType == LockType::ReadOnly)
        return fail(QStringLiteral("The record set is read-only"));
    if (!leaveRow())
        return false;
    // Kept so that cancelUpdate can return to where the record set stood.
    m_posBeforeAdd = m_pos;
    // The new row goes at the end of storage and of the view, whatever the sort or filter, until
    // the view is next rebuilt.
    m_rows.appendEmpty();
    m_states.push_back(Added);
    const int row = rowCountStored() - 1;
    m_view.push_back(row);
    m_pos = int(m_view.size()) - 1;
    m_editMode = EditMode::Add;
    m_editRow = row;
    m_editState = Added;
    m_editBackup.clear();
    return true;
}

bool RecordSet::addStored(std::vector<Variant> values) {
    clearError();
    if (!m_open)
        return fail(QStringLiteral("The record set is closed"));
    if (!leaveRow())
        return false;
    // Missing values are padded with default Variants and extra ones dropped, so the row always
    // has one value per field; the row is Unchanged and has no originals, and the lock type is not
    // checked.
    values.resize(size_t(m_fields.size()));
    m_rows.appendEmpty();
    m_states.push_back(Unchanged);
    const int row = rowCountStored() - 1;
    m_rows.setRow(row, values);
    m_view.push_back(row);
    m_pos = int(m_view.size()) - 1;
    return true;
}

bool RecordSet::update() {
    clearError();
    if (m_editMode == EditMode::None)
        return true;
    const int row = m_editRow;
    // A row set back to exactly what was read becomes Unchanged again and loses its originals, so
    // nothing is written for it.
    if (m_states[size_t(row)] == Unchanged) {
        m_states[size_t(row)] = Modified;
        if (m_rows.row(row) == originalsOf(row)) {
            m_states[size_t(row)] = Unchanged;
            m_originals.erase(row);
        }
    }
    // Optimistic writes now; on a failed write the edit stays in progress, so the user can change
    // it again or cancel. BatchOptimistic leaves the row pending for updateBatch.
    if (m_lockType == LockType::Optimistic && m_states[size_t(row)] != Unchanged && !writeRows({row}))
        return false;
    m_editMode = EditMode::None;
    m_editRow = -1;
    m_editBackup.clear();
    return true;
}

void RecordSet::cancelUpdate() {
    if (m_editMode == EditMode::None)
        return;
    const int row = m_editRow;
    if (m_editMode == EditMode::Add) {
        // The cancelled new row is marked Gone, not erased, because stored row numbers never
        // change. Example: having stood at 3, with 3 rows left in the view, the record set stands
        // at 3, which is EOF.
        m_states[size_t(row)] = Gone;
        m_rows.clearRow(row);
        removeFromView(row);
        m_pos = qMin(m_posBeforeAdd, int(m_view.size()));
    } else {
        // Originals are dropped only when the row was Unchanged before this edit, because only
        // then were they kept by this edit.
        m_rows.setRow(row, m_editBackup);
        m_states[size_t(row)] = m_editState;
        if (m_editState == Unchanged)
            m_originals.erase(row);
    }
    m_editMode = EditMode::None;
    m_editRow = -1;
    m_editBackup.clear();
}

bool RecordSet::deleteCurrent() {
    clearError();
    const int row = currentRow();
    if (row < 0)
        return fail(QStringLiteral("There is no current row to delete"));
    if (m_lockType == LockType::ReadOnly)
        return fail(QStringLiteral("The record set is read-only"));
    // A new row being edited is only cancelled, which already removes it; an existing row being
    // edited is restored first and then deleted. An edit on another row is taken in first.
    if (m_editMode != EditMode::None && m_editRow == row) {
        if (m_editMode == EditMode::Add) {
            cancelUpdate();
            return true;
        }
        cancelUpdate();
    } else if (!leaveRow()) {
        return false;
    }
    // A new row never written just goes; any other row becomes Deleted, and Optimistic writes that
    // at once, putting back the former state on failure so the row stays in view.
    if (m_states[size_t(row)] == Added) {
        m_states[size_t(row)] = Gone;
    } else {
        const quint8 before = m_states[size_t(row)];
        m_states[size_t(row)] = Deleted;
        if (m_lockType == LockType::Optimistic && !writeRows({row})) {
            m_states[size_t(row)] = before;
            return false;
        }
    }
    removeFromView(row);
    return true;
}

int RecordSet::pendingCount() const {
    // Gone and Unchanged rows have nothing to write.
    return int(std::count_if(m_states.begin(), m_states.end(),
                             [](quint8 s) { return s == Modified || s == Added || s == Deleted; }));
}

bool RecordSet::updateBatch(Affect affect) {
    clearError();
    if (!m_open)
        return fail(QStringLiteral("The record set is closed"));
    const int current = currentRow();
    if (!leaveRow())
        return false;
    std::vector<int> rows;
    if (affect == Affect::Current) {
        if (current >= 0 && m_states[size_t(current)] != Unchanged)
            rows.push_back(current);
    } else {
        for (int row = 0; row < rowCountStored(); ++row) {
            const quint8 s = m_states[size_t(row)];
            if (s == Modified || s == Added || s == Deleted)
                rows.push_back(row);
        }
    }
    return rows.empty() || writeRows(rows);
}

bool RecordSet::writeRows(const std::vector<int>& rows) {
    // Every row goes in one transaction, and the first outcome other than Done stops the loop.
    if (!m_connection.beginTransaction())
        return fail(m_connection.lastError());
    // New rows come back with what the database gave them; they are taken in only once all is committed.
    std::vector<std::vector<Variant>> inserted;
    QString error;
    RecordSetEditor::Outcome outcome = RecordSetEditor::Outcome::Done;
    for (int row : rows) {
        switch (m_states[size_t(row)]) {
        case Added: {
            std::vector<Variant> values = m_rows.row(row);
            outcome = m_editor->insertRow(values.data(), error);
            inserted.push_back(std::move(values));
            break;
        }
        case Modified:
            // The originals are what RecordSetEditor finds the stored row by, so a row someone
            // else changed or deleted comes back as RowChanged or RowDeleted rather than being
            // overwritten.
            outcome = m_editor->updateRow(m_rows.row(row).data(), originalsOf(row).data(), error);
            break;
        case Deleted:
            outcome = m_editor->deleteRow(originalsOf(row).data(), error);
            break;
        default:
            break;
        }
        if (outcome != RecordSetEditor::Outcome::Done)
            break;
    }
    // Only a failed commit leaves outcome Done, so its error is taken from the connection. After
    // the rollback no state, row or original has changed, and every change stays pending.
    if (outcome != RecordSetEditor::Outcome::Done || !m_connection.commit()) {
        if (outcome == RecordSetEditor::Outcome::Done)
            error = m_connection.lastError();
        m_connection.rollback();
        qCWarning(lcDb).noquote() << error;
        return fail(error, outcome == RecordSetEditor::Outcome::RowChanged   ? ErrorKind::RowChanged
                           : outcome == RecordSetEditor::Outcome::RowDeleted ? ErrorKind::RowDeleted
                                                                             : ErrorKind::Failed);
    }
    // The success loop walks the same rows in the same order as the write loop, so next meets the
    // inserted values in the order the Added rows were written. Deleted rows are already out of
    // the view and become Gone.
    size_t next = 0;
    for (int row : rows) {
        quint8& state = m_states[size_t(row)];
        if (state == Added)
            m_rows.setRow(row, inserted[next++]);
        if (state == Deleted) {
            state = Gone;
            m_rows.clearRow(row);
        } else {
            state = Unchanged;
        }
        m_originals.erase(row);
    }
    return true;
}

bool RecordSet::resync() {
    clearError();
    const int row = currentRow();
    if (row < 0)
        return fail(QStringLiteral("There is no current row to read again"));
    // A new row not yet written has nothing in the database to read again.
    if (m_states[size_t(row)] == Added)
        return true;
    // The edit is dropped without restoring its backup, since the row is overwritten by what is
    // read.
    if (m_editMode != EditMode::None && m_editRow == row) {
        m_editMode = EditMode::None;
        m_editRow = -1;
        m_editBackup.clear();
    }
    std::vector<Variant> values = m_rows.row(row);
    QString error;
    // values starts as the current row and is what readRow leaves in it; the originals tell it
    // which stored row to read.
    const RecordSetEditor::Outcome outcome = m_editor->readRow(values.data(), originalsOf(row).data(), error);
    if (outcome != RecordSetEditor::Outcome::Done)
        return fail(error, outcome == RecordSetEditor::Outcome::RowDeleted ? ErrorKind::RowDeleted : ErrorKind::Failed);
    m_rows.setRow(row, values);
    m_originals.erase(row);
    m_states[size_t(row)] = Unchanged;
    return true;
}

// ---- Errors ----

bool RecordSet::fail(const QString& message, ErrorKind kind) {
    // Always false, so a caller can return fail(...) directly.
    m_lastError = message;
    m_lastErrorKind = kind;
    return false;
}

void RecordSet::clearError() {
    m_lastError.clear();
    m_lastErrorKind = ErrorKind::None;
}

#include "moc_RecordSet.cpp"
