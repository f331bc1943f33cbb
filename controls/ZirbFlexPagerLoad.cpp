// Loading the paged grid: the key set of the host's query, read on a worker, and the list that comes in with it.
#include "controls/ZirbFlexPager.h"

#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/RecordSet.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/LoadingText.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QScopedValueRollback>
#include <algorithm>

namespace {
// The "?" placeholders of a text, by its tokens: one in a string literal or a name is none.
int placeholdersOf(const QString& sql) {
    int count = 0;
    for (const SqlToken& token : SqlTokenizer::tokenize(sql, true))
        count += token.isSymbol(sql, '?') ? 1 : 0;
    return count;
}
} // namespace

// Builds the query from the caller's statement, values and key column, with its top count and
// whether keys are text; the search field joins the key set as a column after the key, and no
// callback follows the load.
void ZirbFlexPager::LoadData(const GridQuery& query, double TopRecords, bool r_bIndexString,
                             const QString& r_sZoekveld) {
    Query asked;
    asked.sql = query.statement();
    asked.values = query.values();
    asked.index = query.keyColumn();
    asked.topRecords = TopRecords;
    asked.indexString = r_bIndexString;
    loadData(std::move(asked), r_sZoekveld, {});
}

// Like LoadData without a top count, search field or text flag, and with a callback that gets
// whether the load worked and the record index current before it.
void ZirbFlexPager::loadThen(const GridQuery& query, AfterLoad then) {
    Query asked;
    asked.sql = query.statement();
    asked.values = query.values();
    asked.index = query.keyColumn();
    loadData(std::move(asked), QString(), std::move(then));
}

void ZirbFlexPager::reload(AfterLoad then) {
    Query again = m_asked;
    // m_asked holds the statement with its ORDER BY split off into orderBy; joining them again
    // lets loadData split it the same way, so the reload keeps order, values and top count, though
    // not the search field.
    again.sql += again.orderBy;
    loadData(std::move(again), QString(), std::move(then));
}

void ZirbFlexPager::expectLoad() {
    // Shows the loading text before any load has started; dropExpectedLoad takes it back when no
    // load follows.
    m_expecting = true;
    ShowInfoBox();
    m_infoBox->setText(LoadingText::text());
}

void ZirbFlexPager::dropExpectedLoad() {
    if (!m_expecting)
        return;
    m_expecting = false;
    // With a load pending, the info boxes carry that load's loading text and stay up until its
    // keys are read.
    if (!m_pending) {
        m_infoBox->hide();
        m_infoBoxRecordCount->hide();
    }
    runWhenLoaded();
}

void ZirbFlexPager::whenLoaded(std::function<void()> then) {
    // Calls asked for during a load queue in order and run once it ends; otherwise they run at
    // once.
    if (loading())
        m_whenLoaded.append(std::move(then));
    else
        then();
}

void ZirbFlexPager::placeValues(Query& query) {
    const SqlClauses clauses(query.sql);
    // Counts the placeholders before FROM, before WHERE and in the whole statement without its
    // ORDER BY: for "SELECT ?, a FROM t WHERE b = ? ORDER BY ?" these are 1, 1 and 2, and the
    // ORDER BY's one makes 3.
    query.valuesBefore.from = placeholdersOf(clauses.before(SqlClauses::Clause::From));
    query.valuesBefore.where = placeholdersOf(clauses.before(SqlClauses::Clause::Where));
    query.valuesBefore.orderBy = placeholdersOf(query.sql);
    const int placeholders = query.valuesBefore.orderBy + placeholdersOf(query.orderBy);
    // Error 5 when counts and values differ, since the key set's and the page's value lists are
    // cut out of query.values by these counts.
    if (placeholders != query.values.size())
        throw VbError(5, QStringLiteral("The query has %1 placeholders for %2 values: %3")
                             .arg(placeholders)
                             .arg(query.values.size())
                             .arg(query.sql + query.orderBy));
}

// The key set leaves the column list out, and the caller's order where the user sorts.
QList<Variant> ZirbFlexPager::keyValues(const Query& query) {
    const Query::ValuesBefore& before = query.valuesBefore;
    // With the counts above, values [v1, v2, v3] give [v2], and [v2, v3] without a user sort,
    // which binds the query's own ORDER BY; v1 stays out because the key query replaces the column
    // list.
    QList<Variant> values = query.values.mid(before.from, before.orderBy - before.from);
    if (query.sort.isEmpty())
        values += query.values.mid(before.orderBy);
    return values;
}

QString ZirbFlexPager::keyQuery(const Query& query, const QString& zoekveld) const {
    const SqlClauses clauses(query.sql);
    if (!clauses.has(SqlClauses::Clause::From))
        throw VbError(5, QStringLiteral("The query has no FROM clause: %1").arg(query.sql));
    // The key column comes first, then the search field and the row key when set, so the key is
    // column 0 and a set row key the last column, as pageKeyCondition and FindRecord read them.
    QString sql = query.topRecords > 0 ? QStringLiteral("SELECT TOP %1 ").arg(numberToSql(query.topRecords))
                                       : QStringLiteral("SELECT ");
    sql += query.index;
    if (!zoekveld.isEmpty())
        sql += QLatin1Char(',') + zoekveld;
    if (!m_sRowKey.isEmpty())
        sql += QLatin1Char(',') + m_sRowKey;
    sql += QStringLiteral(" FROM ") + clauses.after(SqlClauses::Clause::From);
    // A DISTINCT went with the replaced column list, so it is put back on the key query.
    if (clauses.isDistinct())
        sql = SqlClauses(sql).withDistinct(true);
    return sql + orderByClause(query);
}

void ZirbFlexPager::keepSortOnAField(Connection& cnn, const QString& sql) {
    if (m_sortByClick.isEmpty())
        return;
    // The query's fields as a page reads them, prepared and never run. A name that could close its brackets is
    // nobody's column here.
    const Statement probe = cnn.prepare(sql);
    const QList<Field> fields = probe.fields();
    const auto field = std::find_if(fields.cbegin(), fields.cend(), [&](const Field& f) {
        return !f.baseColumn.isEmpty() && SameSqlName(f.baseColumn, m_sortByClick.column);
    });
    // The sort is dropped when no field of the query has that base column, or when the name holds
    // ']', since orderByClause wraps it in brackets; otherwise it takes the base column's own
    // spelling.
    if (field == fields.cend() || field->baseColumn.contains(QLatin1Char(']')))
        m_sortByClick = {};
    else
        m_sortByClick.column = field->baseColumn;
}

QString ZirbFlexPager::orderByClause(const Query& query) {
    // A user sort replaces the query's own ORDER BY, whose values keyValues leaves out for that
    // reason.
    if (query.sort.isEmpty())
        return query.orderBy.isEmpty() ? QString() : QLatin1Char(' ') + query.orderBy;
    return QStringLiteral(" ORDER BY [") + query.sort.column +
           (query.sort.ascending ? QStringLiteral("] ASC") : QStringLiteral("] DESC"));
}

void ZirbFlexPager::resetGrid() {
    FlexGrid* g = m_grid;
    // Back to an empty 3 by 3 grid with the two fixed header rows.
    g->clearStructure();
    g->setRowHeightMin(0);
    g->setRows(3);
    g->setCols(3);
    g->setFixedCols(0);
    g->setFixedRows(2);
}

void ZirbFlexPager::setCnn(Connection* connection) {
    // Another connection mid-load drops the pending load and clears the queued calls without
    // running them; should keysRead still be called, it finds no matching load and only tidies up.
    if (connection != m_cnn && loading()) {
        dropPendingLoad();
        m_expecting = false;
        m_whenLoaded.clear();
        m_infoBox->hide();
        m_infoBoxRecordCount->hide();
    }
    m_cnn = connection;
}

void ZirbFlexPager::dropPendingLoad() {
    if (!m_pending)
        return;
    m_pending.reset();
    // Undoes the busy cursor loadData set, once for each pending load.
    QGuiApplication::restoreOverrideCursor();
}

bool ZirbFlexPager::loadData(Query query, const QString& zoekveld, AfterLoad then) {
    if (!parentWidget())
        return false;
    emit BeforeDataLoading();
    // What was read for a load asked for before is of no use any more.
    dropPendingLoad();
    m_sZoekveld = zoekveld;
    auto load = std::make_unique<PendingLoad>();
    load->then = std::move(then);
    const bool started = guarded("LoadData", [&] {
        // The ORDER BY is split off before placeValues counts, so valuesBefore.orderBy counts only
        // the statement before it.
        query.orderBy = SqlClauses(query.sql).tail(SqlClauses::Clause::OrderBy);
        query.sql = StripOrderBY(query.sql);
        m_asked = query;
        placeValues(query);
        Connection* cnn = connection();
        // The clicked sort is checked on this connection before it becomes query.sort, so the key
        // and page queries order only by a column the query has.
        keepSortOnAField(*cnn, query.sql);
        query.sort = m_sortByClick;
        m_asked = query;
        const QString keySql = keyQuery(query, zoekveld);

        m_sConnectionInUse = cnn->path();
        if (!m_Form && !qobject_cast<QMainWindow*>(window()))
            m_Form = window();

        // Over the page it had, which the grid shows until the new list is in; drawn as the window goes on.
        ShowInfoBox();
        m_infoBox->setText(LoadingText::text());

        load->query = query;
        load->connection = cnn;
        load->keySet = std::make_unique<RecordSet>(*cnn);
        if (!load->keySet->openAside(keySql, keyValues(query), [this](bool read) { keysRead(read); }))
            throw VbError(AdoError::kCommandFailed, load->keySet->lastError());
        // The window takes the user's input meanwhile; the pointer says that the list is on its way.
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        m_pending = std::move(load);
    });
    // A throw anywhere above leaves m_pending unset and the callback still in load, which
    // loadFailed then receives.
    if (!started)
        loadFailed(load->then);
    return started;
}

void ZirbFlexPager::loadFailed(const AfterLoad& then) {
    m_expecting = false;
    // A failed load leaves the grid reset and without a key set, wherever it failed.
    resetGrid();
    dropKeySet();
    m_pageFailed = true;
    const QString stoodOn = m_recordIndex;
    if (then)
        then(false, stoodOn);
    runWhenLoaded();
}

void ZirbFlexPager::keysRead(bool read) {
    // Taking the pending load empties m_pending, so the load counts as over before any callback
    // runs.
    std::unique_ptr<PendingLoad> load = std::move(m_pending);
    m_expecting = false;
    QGuiApplication::restoreOverrideCursor();
    // Let go of its connection meanwhile (its window closing): nothing of this load is left to do.
    if (!load || load->connection != (m_cnn ? m_cnn : m_ownConnection.get())) {
        m_infoBox->hide();
        m_infoBoxRecordCount->hide();
        runWhenLoaded();
        return;
    }
    // The callbacks, signals and queued calls below can delete this pager, so each later step
    // checks the pointer first.
    const QPointer<ZirbFlexPager> self(this);
    const QString stoodOn = m_recordIndex;
    m_shown = load->query;
    m_keySet = std::move(load->keySet);
    bool loaded = false;
    {
        // m_settling stays true while the key set is shown and goes back to its old value
        // afterwards.
        const QScopedValueRollback settling(m_settling, true);
        loaded = showLoaded(read);
    }
    if (self && load->then)
        load->then(loaded, stoodOn);
    if (self)
        runWhenLoaded();
}

bool ZirbFlexPager::showLoaded(bool read) {
    // With captions not kept, this first page fill names the columns from the fields; the page is
    // sized anew, and only this load's failure is noted.
    resetGrid();
    m_bCaptionsKept = false;
    m_bGridSized = false;
    m_pageFailed = false;
    const bool counted = guarded("LoadData", [&] {
        // A failed key read goes through guarded like any other error, ending with no key set and
        // a false result.
        if (!read)
            throw VbError(AdoError::kCommandFailed, m_keySet->lastError());
        if (!m_keySet->eof())
            m_keySet->setAbsolutePage(1);
        const QString count = QString::number(m_keySet->recordCount());
        m_infoBox->setToolTip(count);
        m_recordCount = m_keySet->recordCount();
        m_infoBoxRecordCount->setText(count);
    });
    if (!counted) {
        dropKeySet();
        m_pageFailed = true;
        return false;
    }
    const QPointer<ZirbFlexPager> self(this);
    // LoadGrid sets m_pageFailed when the first page cannot be read, which makes the result false.
    LoadGrid(false, true);
    ResizeScroll();
    ResizeColumns();
    m_infoBox->clear();
    m_infoBox->hide();
    m_infoBoxRecordCount->hide();
    emit SelChange();
    if (!self)
        return false;
    emit DataLoaded();
    if (!self)
        return false;
    // Captions are kept after DataLoaded, so names the host puts on row 1 in its handler stay on
    // every later page, which LoadGrid fills from m_aCaptions.
    m_aCaptions.clear();
    for (int c = 0; c < m_grid->cols(); ++c)
        m_aCaptions << m_grid->textMatrix(1, c);
    m_bCaptionsKept = true;
    return !m_pageFailed;
}

void ZirbFlexPager::runWhenLoaded() {
    const QPointer<ZirbFlexPager> self(this);
    // Each call is taken off before it runs; one that starts a new load stops the loop, and the
    // rest wait for the end of that load.
    while (self && !loading() && !m_whenLoaded.isEmpty())
        m_whenLoaded.takeFirst()();
}
