// The data path of the paged grid: the key set and the page fill.
#include "controls/ZirbFlexPager.h"

#include "platform/db/AdoError.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DateText.h"
#include "platform/db/Field.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/RecordSet.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridCellRule.h"
#include "platform/ui/GridRedrawPause.h"
#include "platform/ui/GridStripes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WorkerWait.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

constexpr int MaxPageCount = 32767; // the largest value of the page scroll bar

// SQLite binds at most this many values in one statement; a page's keys stay well below it, since a page holds the
// rows that fit the grid's height, or a 32767th of the key set.
constexpr int MaxBoundValues = 32766;

// A key as the page query binds it: as text when its column holds text, whatever the value looks like (a text key
// "0123" is not the number 123), as a number when the column holds numbers.
Variant keyValue(const Variant& key, int columnType) {
    if (!AdoType::isText(columnType) && key.isNumber())
        return key;
    if (key.isDate())
        return canonicalDateText(key.toDateTime());
    return key.toString();
}

// One "?" for each key.
QString placeholdersFor(qsizetype count) {
    QString list = QStringLiteral("?,").repeated(count);
    list.chop(1);
    return list;
}

// The "?" placeholders of a text, by its tokens: one in a string literal or a name is none.
int placeholdersIn(const QString& sql) {
    int count = 0;
    for (const SqlToken& token : SqlTokenizer::tokenize(sql, true))
        count += token.isSymbol(sql, '?') ? 1 : 0;
    return count;
}

} // namespace

Connection* ZirbFlexPager::connection() {
    if (m_cnn)
        return m_cnn;
    if (!m_ownConnection)
        m_ownConnection = std::make_unique<Connection>();
    if (!m_ownConnection->isOpen() && !m_ownConnection->open(DataSourceOf(m_connectionString)))
        throw VbError(AdoError::kProviderFailed, m_ownConnection->lastError());
    return m_ownConnection.get();
}

void ZirbFlexPager::dropKeySet() {
    m_keySet.reset();
}

void ZirbFlexPager::LoadData(const GridQuery& query, double TopRecords, bool r_bIndexString,
                             const QString& r_sZoekveld) {
    loadData(query.statement(), query.values(), query.keyColumn(), TopRecords, r_bIndexString, r_sZoekveld);
}

bool ZirbFlexPager::reload(KeyRead keyRead, bool* dropped) {
    return loadData(m_SQL + m_OrderBy, m_values, m_sIndex, m_dTopRecords, m_bIndexString, QString(), keyRead, dropped);
}

void ZirbFlexPager::placeValues() {
    const SqlClauses clauses(m_SQL);
    m_valuesBefore.from = placeholdersIn(clauses.before(SqlClauses::Clause::From));
    m_valuesBefore.where = placeholdersIn(clauses.before(SqlClauses::Clause::Where));
    m_valuesBefore.orderBy = placeholdersIn(m_SQL);
    const int placeholders = m_valuesBefore.orderBy + placeholdersIn(m_OrderBy);
    if (placeholders != m_values.size())
        throw VbError(5, QStringLiteral("The query has %1 placeholders for %2 values: %3")
                             .arg(placeholders)
                             .arg(m_values.size())
                             .arg(m_SQL + m_OrderBy));
}

// The key set leaves the column list out, and the caller's order where the user sorts.
QList<Variant> ZirbFlexPager::keyValues() const {
    QList<Variant> values = m_values.mid(m_valuesBefore.from, m_valuesBefore.orderBy - m_valuesBefore.from);
    if (m_sortByClick.isEmpty())
        values += m_values.mid(m_valuesBefore.orderBy);
    return values;
}

// A page keeps the whole query, its keys' condition put before the WHERE's own, which keeps the order; a page read
// only for its columns ends before the WHERE. The keys stand where their condition stands, so they bind between the
// values before the WHERE and those of the WHERE's own condition.
QList<Variant> ZirbFlexPager::pageValues(const QList<Variant>& pageKeys) const {
    QList<Variant> values = m_values.mid(0, m_valuesBefore.where);
    if (pageKeys.isEmpty())
        return values;
    values += pageKeys;
    values += m_values.mid(m_valuesBefore.where,
                           (m_sortByClick.isEmpty() ? m_values.size() : m_valuesBefore.orderBy) - m_valuesBefore.where);
    return values;
}

QString ZirbFlexPager::keyQuery(const QString& zoekveld, double topRecords) {
    const SqlClauses clauses(m_SQL);
    if (!clauses.has(SqlClauses::Clause::From))
        throw VbError(5, QStringLiteral("The query has no FROM clause: %1").arg(m_SQL));
    QString sql =
        topRecords > 0 ? QStringLiteral("SELECT TOP %1 ").arg(numberToSql(topRecords)) : QStringLiteral("SELECT ");
    sql += m_sIndex;
    if (!zoekveld.isEmpty())
        sql += QLatin1Char(',') + zoekveld;
    if (!m_sRowKey.isEmpty())
        sql += QLatin1Char(',') + m_sRowKey;
    sql += QStringLiteral(" FROM ") + clauses.after(SqlClauses::Clause::From);
    if (clauses.isDistinct())
        sql = SqlClauses(sql).withDistinct(true);
    return sql + orderByClause();
}

void ZirbFlexPager::keepSortOnAField(Connection& cnn) {
    if (m_sortByClick.isEmpty())
        return;
    // The query's fields as a page reads them, prepared and never run. A name that could close its brackets is
    // nobody's column here.
    const Statement probe = cnn.prepare(m_SQL);
    const QList<Field> fields = probe.fields();
    const auto field = std::find_if(fields.cbegin(), fields.cend(), [&](const Field& f) {
        return !f.baseColumn.isEmpty() && SameSqlName(f.baseColumn, m_sortByClick.column);
    });
    if (field == fields.cend() || field->baseColumn.contains(QLatin1Char(']')))
        m_sortByClick = {};
    else
        m_sortByClick.column = field->baseColumn;
}

QString ZirbFlexPager::orderByClause() const {
    if (m_sortByClick.isEmpty())
        return m_OrderBy.isEmpty() ? QString() : QLatin1Char(' ') + m_OrderBy;
    return QStringLiteral(" ORDER BY [") + m_sortByClick.column +
           (m_sortByClick.ascending ? QStringLiteral("] ASC") : QStringLiteral("] DESC"));
}

void ZirbFlexPager::resetGrid() {
    FlexGrid* g = m_grid;
    g->clearStructure();
    g->setRowHeightMin(0);
    g->setRows(3);
    g->setCols(3);
    g->setFixedCols(0);
    g->setFixedRows(2);
}

bool ZirbFlexPager::openKeySet(RecordSet& keySet, const QString& keySql, KeyRead keyRead) {
    if (keyRead == KeyRead::Here)
        return keySet.open(keySql, keyValues());
    // The window paints and runs its timers meanwhile, the page it had under the box; what the user does waits.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    const bool opened = keySet.openReadElsewhere(keySql, keyValues(), RunWhileWaiting);
    QGuiApplication::restoreOverrideCursor();
    return opened;
}

bool ZirbFlexPager::loadData(const QString& sql, const QList<Variant>& values, const QString& index, double topRecords,
                             bool indexString, const QString& zoekveld, KeyRead keyRead, bool* dropped) {
    if (!parentWidget())
        return false;
    emit BeforeDataLoading();
    m_pageFailed = false;
    const quint64 load = ++m_loads;
    const QPointer<ZirbFlexPager> self(this);
    bool superseded = false;
    if (dropped)
        *dropped = false;
    const bool ok = guarded("LoadData", [&] {
        m_bCaptionsKept = false;
        m_bGridSized = false;
        m_OrderBy.clear();
        m_bIndexString = indexString;
        m_SQL = sql;
        m_values = values;
        m_sIndex = index;
        m_dTopRecords = topRecords;
        m_sZoekveld = zoekveld;
        // A sort keeps the page it had in view until the keys in their new order are in.
        if (keyRead == KeyRead::Here)
            resetGrid();

        m_OrderBy = SqlClauses(m_SQL).tail(SqlClauses::Clause::OrderBy);
        m_SQL = StripOrderBY(m_SQL);
        placeValues();
        Connection* cnn = connection();
        keepSortOnAField(*cnn);
        const QString keySql = keyQuery(zoekveld, topRecords);

        m_sConnectionInUse = cnn->path();
        auto keySet = std::make_unique<RecordSet>(*cnn);
        if (!m_Form && !qobject_cast<QMainWindow*>(window()))
            m_Form = window();

        ShowInfoBox();
        m_infoBox->setText(QStringLiteral("Loading..."));
        // Only the boxes: the grid below them shows the old page until the new one is in.
        m_infoBox->repaint();
        m_infoBoxRecordCount->repaint();
        const bool opened = openKeySet(*keySet, keySql, keyRead);
        // Gone while the keys were read elsewhere, loaded again or let go of its connection meanwhile: nothing of
        // this load is left to do.
        superseded = !self || load != m_loads || cnn != (m_cnn ? m_cnn : m_ownConnection.get());
        if (superseded)
            return;
        if (keyRead == KeyRead::OnWorker)
            resetGrid();
        m_keySet = std::move(keySet);
        if (!opened)
            throw VbError(AdoError::kCommandFailed, m_keySet->lastError());
        if (!m_keySet->eof())
            m_keySet->setAbsolutePage(1);

        const QString count = QString::number(m_keySet->recordCount());
        m_infoBox->setToolTip(count);
        m_recordCount = m_keySet->recordCount();
        m_infoBoxRecordCount->setText(count);
    });
    if (superseded) {
        if (dropped)
            *dropped = true;
        return false;
    }
    if (!ok) {
        // A failed load leaves the grid reset, wherever it failed.
        if (keyRead == KeyRead::OnWorker)
            resetGrid();
        return false;
    }
    LoadGrid(false, true);
    ResizeScroll();
    ResizeColumns();
    m_infoBox->clear();
    m_infoBox->hide();
    m_infoBoxRecordCount->hide();
    emit SelChange();
    emit DataLoaded();
    m_aCaptions.clear();
    for (int c = 0; c < m_grid->cols(); ++c)
        m_aCaptions << m_grid->textMatrix(1, c);
    m_bCaptionsKept = true;
    return !m_pageFailed;
}

void ZirbFlexPager::sizePage() {
    FlexGrid* g = m_grid;
    g->setScrollBarsMode(3);
    // The page holds the rows that fit the pager's height, so its height decides and not the grid's, which
    // the last page fill shrank to whole rows.
    const int h = g->rowHeight(2);
    const double fits = double(pixelsToTwipsY(height())) / h;
    if (h > 0 && fits - 1 > 3)
        g->setRows(int(std::nearbyint(fits)));
    if (g->rows() > 0) {
        m_lPageSize = g->rows() - 2;
        m_keySet->setPageSize(m_lPageSize);
    }
    if (m_keySet->pageCount() > MaxPageCount) {
        m_lPageSize = int(std::ceil(double(m_keySet->recordCount()) / MaxPageCount));
        m_keySet->setPageSize(m_lPageSize);
    }
    if (m_dTopRecords > 0 && m_dTopRecords < m_lPageSize)
        m_lPageSize = int(std::nearbyint(m_dTopRecords));
    m_bGridSized = true;
}

QString ZirbFlexPager::pageKeyCondition(QList<Variant>& pageKeys) {
    RecordSet& rs = *m_keySet;
    const int position = rs.absolutePosition();
    const QList<Field>& fields = rs.fields();
    const int keyType = fields.isEmpty() ? AdoType::VarWChar : fields.first().type;
    const int rowKey = m_sRowKey.isEmpty() ? -1 : int(fields.size()) - 1;
    QList<Variant> keys, rowKeys;
    QSet<QString> listed;
    m_pageRecords = 0;
    for (int i = 0; i < m_lPageSize && !rs.eof(); ++i, ++m_pageRecords) {
        const Variant key = keyValue(rs.value(0), keyType);
        const QString seen = (key.isNumber() ? QStringLiteral("n") : QStringLiteral("t")) + key.toString();
        if (!listed.contains(seen)) {
            listed.insert(seen);
            keys << key;
        }
        if (rowKey > 0 && !rs.value(rowKey).isNull())
            rowKeys << keyValue(rs.value(rowKey), fields[rowKey].type);
        rs.move(1);
    }
    if (rs.eof() && rs.recordCount() > 0)
        rs.moveLast();
    if (!rs.eof())
        rs.setAbsolutePosition(position);
    pageKeys.clear();
    if (keys.isEmpty())
        return QString();
    if (keys.size() + rowKeys.size() + m_values.size() > MaxBoundValues)
        throw VbError(5, QStringLiteral("A page of %1 records has more keys than one query can bind").arg(m_lPageSize));
    QString condition = m_sIndex + QStringLiteral(" IN(") + placeholdersFor(keys.size()) + QLatin1Char(')');
    if (rowKey > 0) {
        // A row key is Null only where a record has a single row, which its record key picks alone.
        const QString none = m_sRowKey + QStringLiteral(" Is Null");
        condition += rowKeys.isEmpty()
                         ? QStringLiteral(" AND ") + none
                         : QStringLiteral(" AND (") + m_sRowKey + QStringLiteral(" IN(") +
                               placeholdersFor(rowKeys.size()) + QStringLiteral(") OR ") + none + QLatin1Char(')');
    }
    pageKeys = keys + rowKeys;
    return condition;
}

QString ZirbFlexPager::pageQuery(const QString& keyCondition) const {
    const QString whereText = SqlClauses(m_SQL).after(SqlClauses::Clause::Where);
    QString sql = StripWhereStatement(m_SQL);
    if (keyCondition.isEmpty())
        return sql; // read only for its columns
    sql += QStringLiteral(" WHERE ") + keyCondition;
    if (!whereText.isEmpty())
        sql += QStringLiteral(" AND ") + whereText;
    return sql + orderByClause();
}

bool ZirbFlexPager::LoadGrid(bool bVisible, bool bRedraw) {
    if (!m_keySet || !m_keySet->isOpen())
        return false;
    FlexGrid* g = m_grid;
    m_pageShort = false;
    const bool ok = guarded("LoadGrid", [&] {
        GridRedrawPause pause(*g);
        g->clear();
        const int keptCol = g->col() > 1 ? g->col() : g->fixedCols();
        if (!m_bGridSized)
            sizePage();

        ForwardCursor page(*connection());
        QList<Variant> pageKeys;
        const QString keyCondition = pageKeyCondition(pageKeys);
        if (!page.open(pageQuery(keyCondition), pageValues(pageKeys)))
            throw VbError(AdoError::kCommandFailed, page.lastError());
        const QList<Field>& fields = page.fields();
        g->setCols(int(fields.size()));
        if (g->cols() > 1)
            g->setFixedCols(1);
        g->setRows(m_lPageSize + 4);
        g->setFixedRows(2);
        m_aFieldInfo.resize(fields.size());
        for (int j = 0; j < fields.size(); ++j) {
            const Field& f = fields[j];
            m_aFieldInfo[j] = {f.type, f.definedSize};
            g->setColAlignment(j, 1);
            g->setTextMatrix(0, j, f.baseColumn);
            if (m_bCaptionsKept)
                g->setTextMatrix(1, j, j < m_aCaptions.size() ? m_aCaptions[j] : QString());
            else if (g->textMatrix(1, j).isEmpty())
                g->setTextMatrix(1, j,
                                 f.name.contains(QLatin1Char('.')) ? f.name.section(QLatin1Char('.'), 1, 1) : f.name);
        }
        int rowsRead = 0;
        if (!m_keySet->eof()) {
            for (int i = 1; i <= m_lPageSize && !page.eof(); ++i, ++rowsRead) {
                for (int j = 0; j < fields.size(); ++j)
                    GridCellRule::fill(*g, i + 2, j, fields[j], page.value(j));
                g->setMergeRow(i + 2, false);
                page.moveNext();
            }
        }
        // Fewer rows than the key set lists for the page: records were deleted, or no longer meet the query, since
        // the key set was read.
        m_pageShort = rowsRead < m_pageRecords;
        page.close();
        g->setRowHeightMin(0);
        g->setRowHeight(0, 0);
        if (g->cols() > 1 && m_firstColumnIndex)
            g->setColWidth(0, 0);
        if (g->cols() < 3) {
            if (g->cols() == 2) {
                g->setCols(3);
                g->setColWidth(1, g->clientWidthTwips());
                g->setColWidth(2, 0);
            } else {
                g->setCols(2);
                g->setColWidth(0, g->clientWidthTwips());
                g->setColWidth(1, 0);
            }
        }
        if (bVisible)
            g->setVisible(true);
        for (int c = 0; c < g->cols(); ++c) {
            g->setTextMatrix(g->rows() - 1, c, QStringLiteral(" "));
            g->setTextMatrix(2, c, QStringLiteral(" "));
        }
        placePage();
        // Striped once the page has its final rows, so a page without spacer rows is striped alike.
        if (bRedraw)
            StripeGrid(true);
        if (g->cols() > 1)
            g->setCol(keptCol);
        onScroll();
        const int top = g->topRow();
        setScrollValue(-1);
        if (m_firstColumnIndex)
            g->setColWidth(0, 0);
        const int row = g->row();
        g->setTopRow(top);
        onRowColChange();
        g->setRow(row);
        if (!bRedraw)
            pause.leaveToCaller();
    });
    if (!ok) {
        // A page that cannot be read leaves no key set: the grid acts as one without data until the next load.
        m_pageFailed = true;
        dropKeySet();
        return false;
    }
    emit PageLoaded();
    return true;
}

void ZirbFlexPager::placePage() {
    FlexGrid* g = m_grid;
    // An empty key set has no current page, so its page counts as a middle one.
    const bool lastPage = m_keySet->recordCount() > 0 &&
                          (m_dTopRecords == m_lPageSize || m_keySet->absolutePage() == m_keySet->pageCount());
    if (lastPage) {
        g->setMergeCells(1);
        if (m_keySet->pageCount() == 1) {
            g->removeItem(g->rows() - 1);
            g->removeItem(2);
        } else {
            g->setTopRow(3);
        }
    } else {
        g->setMergeCells(2);
        g->setMergeRow(2, true);
        g->setMergeRow(g->rows() - 1, true);
        g->setRow(3);
    }
    fitGridHeight();
}

void ZirbFlexPager::fitGridHeight() {
    // The grid shows whole rows, the header and one page, so the spacer rows lie just outside the view.
    FlexGrid* g = m_grid;
    g->resize(width(), height());
    g->layoutNow();
    const int pageRows = qMin(m_lPageSize, g->rows() - g->fixedRows());
    const int fitted = 2 * g->frameWidth() + g->fixedRowsHeightPx() + pageRows * g->rowHeightPx(g->fixedRows()) +
                       (g->horizontalScrollBar()->isVisible() ? g->horizontalScrollBar()->height() : 0);
    g->resize(width(), qMin(height(), fitted));
}
