// Type-ahead on the paged grid: a letter typed on the list moves it to the record whose text starts with it.
#include "controls/ZirbFlexPager.h"

#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/VbText.h"

#include <QApplication>

int ZirbFlexPager::rowStartingWith(const QString& text, int col, int from) const {
    const DataRows rows = dataRows();
    for (int r = qMax(from, rows.first); r <= rows.last && r < m_grid->rows(); ++r)
        if (!Vb::Trim(m_grid->textMatrix(r, 0)).isEmpty() &&
            Vb::Trim(m_grid->textMatrix(r, col)).startsWith(text, Qt::CaseInsensitive))
            return r;
    return -1;
}

void ZirbFlexPager::typeAhead(QChar typed) {
    guarded("typeAhead", [&] {
        const bool goingOn =
            m_typedAheadClock.isValid() && m_typedAheadClock.elapsed() <= QApplication::keyboardInputInterval();
        m_typedAheadClock.start();
        if (!goingOn)
            m_typedAhead.clear();
        // A blank starts no search: the list takes it for itself (on the address list it opens the address).
        if (m_typedAhead.isEmpty() && typed == QLatin1Char(' '))
            return;
        m_typedAhead += typed;
        FlexGrid* g = m_grid;
        RecordSet* rs = m_keySet.get();
        // The column the user stands in; the hidden key column counts as the first one shown.
        const int col = qMax(g->col(), qMin(g->fixedCols(), g->cols() - 1));
        // A growing text may still name the current record; a first character looks for the next one.
        int row = rowStartingWith(m_typedAhead, col, m_typedAhead.size() > 1 ? g->row() : g->row() + 1);
        const int startPosition = rs->absolutePosition();
        // The pages after this one, then from the first page on, until every page was read once.
        int position = startPosition;
        for (int pages = 0; row < 0 && m_pageRecords > 0 && pages <= rs->pageCount(); ++pages) {
            position += m_pageRecords;
            if (position > rs->recordCount())
                position = 1;
            rs->setAbsolutePosition(position);
            if (!LoadGrid(true, true))
                return;
            row = rowStartingWith(m_typedAhead, col, 0);
        }
        if (row < 0) {
            // Nowhere: the list stays on its record.
            if (rs->absolutePosition() != startPosition) {
                const QString key = m_recordIndex;
                rs->setAbsolutePosition(startPosition);
                LoadGrid(true, true);
                bool found = false;
                findLoadedRow(key, dataRows().first, found);
            }
            return;
        }
        g->setRow(row);
        showCurrentRow();
        onRowColChange();
    });
}
