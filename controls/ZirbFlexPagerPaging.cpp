// Moving over the paged grid's key set: page turns, the page scroll bar, finding a record and reloading.
#include "controls/ZirbFlexPager.h"

#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridRedrawPause.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbText.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>

// The pages turn from the page shown: the next starts behind its last record, the one before ends just before its
// first. Pages shown from where the key set's pages start (the first page, a page turned to by the page bar) turn to
// the key set's own pages; the whole page that ends at the last record (Ctrl+End) turns to the records just before
// it, none passed over and none shown twice.
void ZirbFlexPager::cmdNext_Click() {
    guarded("cmdNext_Click", [&] {
        RecordSet* rs = m_keySet.get();
        if (!rs || !rs->isOpen() || rs->eof() || m_pageRecords <= 0)
            return;
        const int next = rs->absolutePosition() + m_pageRecords;
        if (next > rs->recordCount())
            return;
        rs->setAbsolutePosition(next);
        if (LoadGrid(true, true)) {
            m_grid->setRow(3);
            m_grid->setTopRow(3);
        }
    });
}

void ZirbFlexPager::cmdPrev_Click() {
    guarded("cmdPrev_Click", [&] {
        RecordSet* rs = m_keySet.get();
        if (!rs || !rs->isOpen() || rs->bof())
            return;
        const int position = rs->absolutePosition();
        if (position <= 1) {
            m_grid->setRow(3);
            m_grid->setTopRow(2);
            return;
        }
        const QString firstShown = Vb::Trim(m_grid->textMatrix(dataRows().first, 0));
        rs->setAbsolutePosition(qMax(1, position - m_lPageSize));
        if (!LoadGrid(true, true))
            return;
        // The record before the one that was shown first.
        int row = m_grid->rows() - 2;
        for (int r = dataRows().first + 1; r < m_grid->rows(); ++r)
            if (Vb::Trim(m_grid->textMatrix(r, 0)) == firstShown)
                row = r - 1;
        m_grid->setRow(row);
    });
}

void ZirbFlexPager::moveToEdge(bool last, bool keepColumn) {
    guarded("moveToEdge", [&] {
        RecordSet* rs = m_keySet.get();
        FlexGrid* g = m_grid;
        if (!rs || !rs->isOpen() || rs->recordCount() == 0)
            return;
        // The last page ends at the last record, a whole page of them, as the first starts at the first: the last
        // page of the key set may hold one record alone.
        const int first = last ? qMax(1, rs->recordCount() - m_lPageSize + 1) : 1;
        if (rs->absolutePosition() != first) {
            rs->setAbsolutePosition(first);
            if (!LoadGrid(true, true))
                return;
            setScrollValue(last ? rs->pageCount() : 1);
        }
        int col = -1;
        for (int c = g->fixedCols(); c < g->cols() && !keepColumn; ++c)
            if (!g->isColumnHidden(c) && (col < 0 || last))
                col = c;
        if (col >= 0)
            g->setCol(col);
        const DataRows rows = dataRows();
        int row = last ? rows.last : rows.first;
        while (row > rows.first && Vb::Trim(g->textMatrix(row, 0)).isEmpty())
            --row;
        g->setRow(row);
        // The first column at the left edge; the last one comes into view at the right edge, with the columns
        // before it, not alone at the left.
        if (col >= 0 && !last)
            g->setLeftCol(col);
        else if (col >= 0)
            static_cast<QAbstractItemView*>(g)->scrollTo(g->model()->index(row - g->fixedRows(), col));
        showCurrentRow();
        onRowColChange();
    });
}

// Range and value of the page scroll bar follow the key set. Set by code, they never load a page: only the
// user's moves of the bar do.
void ZirbFlexPager::setScrollValue(int page) {
    const QSignalBlocker quiet(m_scrollBar);
    const int pages = m_keySet ? m_keySet->pageCount() : 0;
    m_scrollBar->setRange(1, qMax(1, pages));
    if (page < 0 && m_keySet)
        page = m_keySet->absolutePage();
    if (page >= 1)
        m_scrollBar->setValue(page);
}

void ZirbFlexPager::VScroll1_Change() {
    if (!m_scrollBar->isHidden())
        VScroll1_Scroll();
}

void ZirbFlexPager::VScroll1_Scroll() {
    guarded("VScroll1_Scroll", [&] {
        RecordSet* rs = m_keySet.get();
        if (!rs || rs->eof() || rs->absolutePage() == m_scrollBar->value())
            return;
        rs->setAbsolutePage(m_scrollBar->value());
        LoadGrid(true, true);
    });
}

bool ZirbFlexPager::findLoadedRow(const QString& id, int firstRow, bool& found) {
    FlexGrid* g = m_grid;
    for (int r = firstRow; r < g->rows(); ++r) {
        if (g->textMatrix(r, 0).compare(id, Qt::CaseInsensitive) != 0)
            continue;
        found = true;
        if (!g->rowIsVisible(r) && r > 2)
            g->setTopRow(r);
        g->setRow(r);
        return true;
    }
    return false;
}

bool ZirbFlexPager::FindRecord(const QString& r_ID) {
    if (!parentWidget())
        return false;
    bool found = false;
    guarded("FindRecord", [&] {
        FlexGrid* g = m_grid;
        if (!g)
            return;
        GridRedrawPause pause(*g);
        RecordSet* rs = m_keySet.get();
        if (!r_ID.isEmpty() && rs && rs->isOpen()) {
            if (rs->eof())
                return;
            rs->moveFirst();
            // The key set's first column holds the keys.
            const Variant key =
                Variant(r_ID).isNumeric() && !m_shown.indexString ? Variant(Variant(r_ID).toDouble()) : Variant(r_ID);
            rs->find(RecordSetCriteria::keyEquals(0, key), 0, true, RecordSet::FindStart::First);
            found = !rs->eof();
            int page = rs->absolutePage();
            if (page < 1) {
                rs->setAbsolutePage(1);
                page = 1;
            }
            rs->moveFirst();
            rs->setAbsolutePage(page);
            setScrollValue(page);
            LoadGrid(false, false);
            StripeGrid(false);
            // The found row becomes the current record, as the user's move onto it would make it.
            if (findLoadedRow(r_ID, 2, found))
                onRowColChange();
        } else {
            if (findLoadedRow(r_ID, 1, found) && g->row() >= 2 && g->topRow() > 2)
                g->setTopRow(g->row() - 1);
            StripeGrid(false);
        }
    });
    return found;
}

void ZirbFlexPager::ReloadData() {
    reloadDataThen({});
}

void ZirbFlexPager::reloadDataThen(std::function<void()> then) {
    FlexGrid* g = m_grid;
    if (!g)
        return;
    reload([this, col = g->col(), leftCol = g->leftCol(), then = std::move(then)](bool, const QString& stoodOn) {
        guarded("ReloadData", [&] {
            FlexGrid* grid = m_grid;
            if (m_firstColumnIndex) {
                FindRecord(stoodOn);
                m_recordIndex = stoodOn;
                grid->setLeftCol(leftCol);
                grid->setCol(col);
                emit RowColChange();
            } else {
                grid->setLeftCol(leftCol);
                grid->setCol(col);
            }
        });
        if (then)
            then();
    });
}

void ZirbFlexPager::reloadKeepingPlace(const QString& key, int position) {
    FlexGrid* g = m_grid;
    reload([this, key, position, col = g->col(), leftCol = g->leftCol()](bool, const QString&) {
        // Read again by the grid itself: where it comes to stand is no move of the user's.
        const QScopedValueRollback settling(m_settling, true);
        guarded("ReloadPage", [&] {
            RecordSet* rs = m_keySet.get();
            if (!FindRecord(key) && rs && rs->isOpen() && rs->recordCount() > 0 && position > 0) {
                rs->setAbsolutePosition(qMin(position, rs->recordCount()));
                FindRecord(rs->value(0).toString());
            }
            m_grid->setLeftCol(leftCol);
            m_grid->setCol(col);
            emit RowColChange();
        });
    });
}

void ZirbFlexPager::ReloadPage() {
    QString key;
    int position = 0;
    guarded("ReloadPage", [&] {
        FlexGrid* g = m_grid;
        if (!g)
            return;
        GridRedrawPause pause(*g);
        const int leftCol = g->leftCol();
        const int row = g->row();
        const int top = g->topRow();
        // The page fill moves the current key onto its own current row: the record to keep is the one before it.
        key = m_recordIndex;
        position = m_keySet && m_keySet->isOpen() && !m_keySet->eof()
                       ? m_keySet->absolutePosition() + qMax(0, row - dataRows().first)
                       : 0;
        LoadGrid(true, false);
        if (m_pageShort)
            return;
        g->setRow(row > g->row() ? g->topRow() : row);
        if (top < g->rows())
            g->setTopRow(top);
        FindRecord(key);
        // A page laid out anew for another height holds other records on the remembered row: the record stays
        // current, and the remembered row serves only where the record has left the page (it was deleted).
        const bool onRecord =
            !key.isEmpty() && Vb::Trim(g->textMatrix(g->row(), 0)).compare(key, Qt::CaseInsensitive) == 0;
        if (!onRecord && row < g->rows())
            g->setRow(row);
        onRowColChange();
        g->setLeftCol(leftCol);
    });
    // The list and its count show what the query lists now, not the rows it listed before a change.
    if (m_pageShort)
        guarded("ReloadPage", [&] { reloadKeepingPlace(key, position); });
}

void ZirbFlexPager::ResizeScroll() {
    FlexGrid* g = m_grid;
    if (!g)
        return;
    // The page bar lies over the grid's own vertical bar, which the spacer rows would otherwise show.
    const int width = qMax(twipsToPixelsX(255), g->verticalScrollBar()->sizeHint().width());
    const int margin = g->frameWidth();
    m_scrollBar->setGeometry(g->x() + g->width() - width - margin, g->y() + margin, width, g->height() - 2 * margin);
    g->setScrollBarsMode(3);
    if (!m_keySet || !m_keySet->isOpen()) {
        m_scrollBar->hide();
        g->setVisible(true);
    } else {
        m_scrollBar->setVisible(m_keySet->pageCount() >= 2 && m_shown.topRecords != m_lPageSize);
    }
    m_scrollBar->raise();
    if (m_scrollBar->isVisibleTo(this)) {
        m_infoBoxRecordCount->resize(g->width() - m_infoBox->width(), m_infoBoxRecordCount->height());
        m_infoBoxRecordCount->move(m_infoBox->x() + m_infoBox->width() - m_scrollBar->width(),
                                   m_infoBoxRecordCount->y());
    } else if (!m_sConnectionInUse.isEmpty()) {
        m_infoBoxRecordCount->resize(g->width() - m_infoBox->width() - twipsToPixelsX(40),
                                     m_infoBoxRecordCount->height());
    } else {
        m_infoBoxRecordCount->resize(g->width() - m_infoBox->width() - m_scrollBar->width() - twipsToPixelsX(60),
                                     m_infoBoxRecordCount->height());
    }
}
