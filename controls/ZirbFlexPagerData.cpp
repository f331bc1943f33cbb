// The data path of the paged grid: the page fill from the key set.
#include "controls/ZirbFlexPager.h"

#include "platform/db/AdoError.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DateText.h"
#include "platform/db/Field.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/RecordSet.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/SqlText.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridCellRule.h"
#include "platform/ui/GridRedrawPause.h"
#include "platform/ui/GridStripes.h"
#include "platform/ui/Twips.h"

#include <QLineEdit>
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

// A page keeps the whole query, its keys' condition put before the WHERE's own, which keeps the order; a page read
// only for its columns ends before the WHERE. The keys stand where their condition stands, so they bind between the
// values before the WHERE and those of the WHERE's own condition.
QList<Variant> ZirbFlexPager::pageValues(const QList<Variant>& pageKeys) const {
    const Query::ValuesBefore& before = m_shown.valuesBefore;
    QList<Variant> values = m_shown.values.mid(0, before.where);
    if (pageKeys.isEmpty())
        return values;
    values += pageKeys;
    values += m_shown.values.mid(before.where,
                                 (m_shown.sort.isEmpty() ? m_shown.values.size() : before.orderBy) - before.where);
    return values;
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
    if (m_shown.topRecords > 0 && m_shown.topRecords < m_lPageSize)
        m_lPageSize = int(std::nearbyint(m_shown.topRecords));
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
    if (keys.size() + rowKeys.size() + m_shown.values.size() > MaxBoundValues)
        throw VbError(5, QStringLiteral("A page of %1 records has more keys than one query can bind").arg(m_lPageSize));
    QString condition = m_shown.index + QStringLiteral(" IN(") + placeholdersFor(keys.size()) + QLatin1Char(')');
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
    const QString whereText = SqlClauses(m_shown.sql).after(SqlClauses::Clause::Where);
    QString sql = StripWhereStatement(m_shown.sql);
    if (keyCondition.isEmpty())
        return sql; // read only for its columns
    sql += QStringLiteral(" WHERE ") + keyCondition;
    if (!whereText.isEmpty())
        sql += QStringLiteral(" AND ") + whereText;
    return sql + orderByClause(m_shown);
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
                          (m_shown.topRecords == m_lPageSize || m_keySet->absolutePage() == m_keySet->pageCount());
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
