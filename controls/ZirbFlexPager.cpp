/*
 * A grid control with two modes. With no connection in use it is a plain list filled by AddItem.
 * With one, it shows records a page at a time from a key set, and a blank spacer row above and
 * below the page turns it when stood on. CreateControls builds the grid, two read-only info boxes
 * and a vertical scroll bar once, and routes the grid's signals to handlers that re-emit them as
 * the control's events. A click in the header band sorts through sortBy and reload, which return
 * to the record the user stood on. The handlers share the current record key, the key set and the
 * sort in force.
 */
#include "controls/ZirbFlexPager.h"

#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridStripes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VirtualKey.h"
#include "platform/vb/VbText.h"

#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

namespace {
// The header band, in which a left click sorts: the grid's top 17 pixels.
constexpr int HeaderBandPixels = 17;
} // namespace

ZirbFlexPager::ZirbFlexPager(QWidget* parent) : ZirbControl(QStringLiteral("ZirbFlexPager"), parent) {
    setObjectName(QStringLiteral("ZirbFlexPager"));
    // With a single entry, GetFieldType and GetFieldSize return 0 for any column, since both
    // require an upper bound above 0.
    m_aFieldInfo.resize(1);
    // readProperties below replaces this with the stored or default stripe color.
    m_stripeColor = 0x00FFFFFF;
    // Unfilled: the room below the last whole row shows the window's background as the window paints it, a
    // gradient too, in place.
    setAutoFillBackground(false);
    resize(twipsToPixelsX(1155), twipsToPixelsY(945));
    // A mouse move over the header starts this timer. After half a second without another such
    // move, the pointer goes back to normal.
    tMousePointer = new QTimer(this);
    tMousePointer->setInterval(500);
    connect(tMousePointer, &QTimer::timeout, this, &ZirbFlexPager::onPointerTimer);
    // CreateControls runs before readProperties, whose own CreateControls call then returns at
    // once because the grid exists.
    CreateControls();
    // Built in code, a control starts as one loaded from a window without stored settings.
    readProperties(PropertyBag());
}

ZirbFlexPager::~ZirbFlexPager() {
    // A load under way stops here: nothing of it reaches a grid half gone.
    dropPendingLoad();
    m_whenLoaded.clear();
    m_aCaptions.clear();
    // The key set is closed before the pager goes.
    if (m_keySet)
        m_keySet->close();
    // CNN belongs to the host: it is let go, never closed.
    m_cnn = nullptr;
}

const DispatchTable& ZirbFlexPager::table() {
    static const DispatchTable t{
        {0x40030005, "CNN", DispatchKind::Variable},
        {0x40030008, "RS", DispatchKind::Variable},
        {0x4003000F, "InfoBox", DispatchKind::Variable},
        {0x40030010, "InfoBoxRecordCount", DispatchKind::Variable},
        {0x40030012, "RecordCount", DispatchKind::Variable},
        {0x40030013, "m_SQL", DispatchKind::Variable},
        {0x40030015, "m_OrderBy", DispatchKind::Variable},
        {0x40030017, "m_OrderByClick", DispatchKind::Variable},
        {0x4003001E, "m_sZoekveld", DispatchKind::Variable},
        {0x40030020, "m_sVScroll", DispatchKind::Variable},
        {0x40030021, "RecordIndex", DispatchKind::Variable},
        {0x40030022, "hwnd", DispatchKind::Variable},
        {0x40030026, "g_MSHFlexGrid", DispatchKind::Variable},
        {0x40030025, "VScroll1", DispatchKind::Variable},
        {0x40030024, "m_Form", DispatchKind::Variable},
        {0x68030003, "StripeColor", DispatchKind::Property},
        {0x68030002, "FirstColumnIndex", DispatchKind::Property},
        {0x68030001, "AllowColumnSort", DispatchKind::Property},
        {0x6003000C, "GetFieldType", DispatchKind::Method},
        {0x6003000D, "GetFieldSize", DispatchKind::Method},
        {0x60030019, "StripeGrid", DispatchKind::Method},
        {0x68030000, "ConnectionString", DispatchKind::Property},
        {0x6003001F, "ReloadData", DispatchKind::Method},
        {0x60030020, "ReloadPage", DispatchKind::Method},
        {0x60030024, "AddItem", DispatchKind::Method},
        {0x60030025, "LoadData", DispatchKind::Method},
        {0x60030026, "ResizeScroll", DispatchKind::Method},
        {0x60030027, "ShowInfoBox", DispatchKind::Method},
        {0x6003002A, "FindRecord", DispatchKind::Method},
        {0x6003002D, "ResizeColumns", DispatchKind::Method},
        {1, "DataLoaded", DispatchKind::Event},
        {2, "DblClick", DispatchKind::Event},
        {3, "Click", DispatchKind::Event},
        {4, "RowColChange", DispatchKind::Event},
        {5, "SelChange", DispatchKind::Event},
        {6, "MouseDown", DispatchKind::Event},
        {7, "MouseMove", DispatchKind::Event},
        {8, "MouseUp", DispatchKind::Event},
        {9, "GridGotFocus", DispatchKind::Event},
        {10, "GridLostFocus", DispatchKind::Event},
        {11, "KeyPress", DispatchKind::Event},
        {12, "KeyDown", DispatchKind::Event},
        {13, "KeyUp", DispatchKind::Event},
        {14, "ColumnResized", DispatchKind::Event},
        {15, "BeforeDataLoading", DispatchKind::Event},
        {16, "PageLoaded", DispatchKind::Event},
    };
    return t;
}

void ZirbFlexPager::initProperties() {
    // A newly placed pager keeps the values it was created with.
}

void ZirbFlexPager::readProperties(const PropertyBag& bag) {
    // A pager without stored settings allows column sorting and hides column 0 as the key.
    m_allowColumnSort = bag.read(QStringLiteral("AllowColumnSort"), true).toBool();
    m_firstColumnIndex = bag.read(QStringLiteral("FirstColumnIndex"), true).toBool();
    m_stripeColor = bag.read(QStringLiteral("StripeColor"), OleColor(0x00FBEED7)).value<OleColor>();
    CreateControls();
}

void ZirbFlexPager::writeProperties(PropertyBag& bag) const {
    bag.write(QStringLiteral("AllowColumnSort"), m_allowColumnSort, true);
    bag.write(QStringLiteral("FirstColumnIndex"), m_firstColumnIndex, true);
    bag.write(QStringLiteral("StripeColor"), m_stripeColor, OleColor(0x00FBEED7));
}

QObject* ZirbFlexPager::keySetObject() const {
    return m_keySet.get();
}
QObject* ZirbFlexPager::infoBoxObject() const {
    return m_infoBox;
}
QObject* ZirbFlexPager::infoBoxRecordCountObject() const {
    return m_infoBoxRecordCount;
}
QObject* ZirbFlexPager::gridObject() const {
    return m_grid;
}
QObject* ZirbFlexPager::scrollObject() const {
    return m_scrollBar;
}

void ZirbFlexPager::setStripeColor(OleColor color) {
    m_stripeColor = color;
    propertyWritten("StripeColor");
}

void ZirbFlexPager::setFirstColumnIndex(bool on) {
    m_firstColumnIndex = on;
    propertyWritten("FirstColumnIndex");
}

void ZirbFlexPager::setAllowColumnSort(bool on) {
    m_allowColumnSort = on;
    propertyWritten("AllowColumnSort");
}

QString ZirbFlexPager::connectionString() {
    // Reading the property also puts it in use, which switches the pager to record mode when it is
    // not empty.
    m_sConnectionInUse = m_connectionString;
    return m_connectionString;
}

void ZirbFlexPager::setConnectionString(const QString& value) {
    m_connectionString = value;
    m_sConnectionInUse = value;
    propertyWritten("Connectionstring");
}

void ZirbFlexPager::CreateControls() {
    // The grid doubles as the built flag, so repeated calls create nothing twice.
    if (m_grid)
        return;
    guarded("CreateControls", [&] {
        m_grid = new FlexGrid(this);
        m_grid->setObjectName(QStringLiteral("MSHFlexGridZirbFlexPager"));
        // Whole rows light up, so the current record stands out across its columns.
        m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_grid->setGeometry(rect());

        m_infoBox = new QLineEdit(this);
        m_infoBox->setObjectName(QStringLiteral("InfoBoxZirbFlexPager"));
        m_infoBoxRecordCount = new QLineEdit(this);
        m_infoBoxRecordCount->setObjectName(QStringLiteral("InfoBoxRecordZirbFlexPager"));
        // Both boxes stay hidden, without focus, until ShowInfoBox places and shows them above the
        // grid.
        for (QLineEdit* box : {m_infoBox, m_infoBoxRecordCount}) {
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
            box->setFrame(false);
            box->hide();
            box->raise();
        }
        m_scrollBar = new QScrollBar(Qt::Vertical, this);
        m_scrollBar->setObjectName(QStringLiteral("VScrollZirbFlexPager"));
        m_scrollBar->setProperty("Tag", QStringLiteral("ZirbFlexPager"));
        m_scrollBar->setFocusPolicy(Qt::NoFocus);
        // The range starts at 1 to 1 until something resizes it. Every value change goes to
        // VScroll1_Change.
        m_scrollBar->setRange(1, 1);
        m_scrollBar->setSingleStep(1);
        m_scrollBar->setPageStep(1);
        m_scrollBar->hide();
        m_scrollBar->raise();
        connect(m_scrollBar, &QScrollBar::valueChanged, this, &ZirbFlexPager::VScroll1_Change);

        FlexGrid* g = m_grid;
        connect(g, &FlexGrid::GotFocus, this, &ZirbFlexPager::onGotFocus);
        connect(g, &FlexGrid::LostFocus, this, &ZirbFlexPager::GridLostFocus);
        connect(g, &FlexGrid::Click, this, &ZirbFlexPager::onClick);
        connect(g, &FlexGrid::DblClick, this, &ZirbFlexPager::DblClick);
        connect(g, &FlexGrid::SelChange, this, &ZirbFlexPager::SelChange);
        connect(g, &FlexGrid::MouseDown, this, &ZirbFlexPager::MouseDown);
        connect(g, &FlexGrid::MouseMove, this, &ZirbFlexPager::onMouseMove);
        connect(g, &FlexGrid::MouseUp, this, &ZirbFlexPager::onMouseUp);
        connect(g, &FlexGrid::KeyPress, this, &ZirbFlexPager::onKeyPress);
        connect(g, &FlexGrid::KeyDown, this, &ZirbFlexPager::onKeyDown);
        connect(g, &FlexGrid::KeyUp, this, &ZirbFlexPager::KeyUp);
        connect(g, &FlexGrid::RowColChange, this, &ZirbFlexPager::onRowColChange);
        connect(g, &FlexGrid::Scroll, this, &ZirbFlexPager::onScroll);
    });
}

void ZirbFlexPager::resizeEvent(QResizeEvent* event) {
    ZirbControl::resizeEvent(event);
    if (!m_grid)
        return;
    m_grid->setGeometry(0, 0, width(), height());
    m_grid->show();
    // In record mode a resize reloads the page and refits the columns and the grid height. The
    // scroll bar is sized again after the fit, and onScroll keeps the top row off the spacer rows.
    if (isVisible() && !m_sConnectionInUse.isEmpty()) {
        m_bGridSized = false;
        ReloadPage();
        ResizeScroll();
        m_grid->setScrollBarsMode(3);
        GridStripes::refitColumns(*m_grid, m_firstColumnIndex ? 1 : 0);
        fitGridHeight();
        ResizeScroll();
        onScroll();
    }
}

// ---- Handlers of the inner grid ----

void ZirbFlexPager::onGotFocus() {
    FlexGrid* g = m_grid;
    // Focus arriving on header row 0 moves to row 1. Focus on the hidden key column moves to
    // column 1.
    if (g->row() == 0 && g->rows() > 1)
        g->setRow(1);
    if (g->col() == 0 && m_firstColumnIndex && g->cols() > 1)
        g->setCol(1);
    emit GridGotFocus();
}

void ZirbFlexPager::onClick() {
    onRowColChange();
    emit Click();
}

void ZirbFlexPager::onKeyPress(int& keyAscii) {
    // Enter works as a click on the current row.
    if (keyAscii == 13)
        onClick();
    // keyAscii is passed by reference, so the host's handler runs first and can change it. A host
    // that sets it to 0 stops the type-ahead, since 0 is below 32.
    emit KeyPress(keyAscii);
    if (m_listOfRows && keyAscii >= 32 && keyAscii != 127 && m_keySet && m_keySet->isOpen())
        typeAhead(QChar(keyAscii));
}

void ZirbFlexPager::onKeyDown(int& keyCode, int shift) {
    emit KeyDown(keyCode, shift);
    const bool ctrl = (shift & 2) != 0;
    // Home and End are handled only with an open key set, and only with Ctrl held or in
    // list-of-rows mode. The host hears the key first.
    if ((keyCode != VirtualKey::Home && keyCode != VirtualKey::End) || (!ctrl && !m_listOfRows) || !m_keySet ||
        !m_keySet->isOpen())
        return;
    moveToEdge(keyCode == VirtualKey::End, !ctrl);
    // The key is zeroed once the pager has moved, so the key counts as handled.
    keyCode = 0;
}

bool ZirbFlexPager::inHeaderBand(float xTwips, float yTwips, bool strict) const {
    const int x = twipsToPixelsX(xTwips);
    const int y = twipsToPixelsY(yTwips);
    // Strict means inside the grid's width with y from 1 to 16 pixels. The loose test only needs y
    // below 17, negative values included.
    if (strict)
        return y > 0 && y < HeaderBandPixels && x > 0 && x < m_grid->width();
    return y < HeaderBandPixels;
}

void ZirbFlexPager::onMouseMove(int button, int shift, float x, float y) {
    // The pointer changes only when the grid has a header and sorting is allowed.
    if (m_grid->fixedRows() > 0 && m_allowColumnSort) {
        if (inHeaderBand(x, y, true)) {
            m_grid->setMousePointer(7);
            tMousePointer->start();
        } else {
            m_grid->setMousePointer(1);
            tMousePointer->stop();
        }
    }
    emit MouseMove(button, shift, x, y);
}

void ZirbFlexPager::onPointerTimer() {
    m_grid->setMousePointer(1);
    tMousePointer->stop();
}

void ZirbFlexPager::onMouseUp(int button, int shift, float x, float y) {
    // The reload below can lead to the control being destroyed, so MouseUp is emitted only while
    // this pointer still holds it.
    const QPointer<ZirbFlexPager> self(this);
    guarded("g_MSHFlexGrid_MouseUp", [&] {
        tMousePointer->stop();
        m_grid->setMousePointer(1);
        // Letting go of a column edge ends a width drag, not a click on the header.
        if (m_grid->fixedRows() > 0 && inHeaderBand(x, y, false) && !m_grid->sizingColumn()) {
            if (button == 1 && m_allowColumnSort) {
                // The sort column is named by the header text of the current column.
                const QString name = m_grid->textMatrix(0, m_grid->col());
                // Ascending first; the column sorted ascending the other way round. A computed column has no base
                // column to order by; sorting it could only fail.
                if (!name.isEmpty())
                    sortBy({name, m_sortByClick != GridSort{name, true}});
            } else if (button == 2) {
                // The right button drops the user's sort, back to the query's own order.
                sortBy({});
            }
        }
    });
    if (self)
        emit MouseUp(button, shift, x, y);
}

void ZirbFlexPager::sortBy(const GridSort& sort) {
    m_sortByClick = sort;
    // Back to the record the user stands on as the keys come in, in the column the sort was asked for in.
    const auto standOnIt = [this, leftCol = m_grid->leftCol(), col = m_grid->col()](const QString& stoodOn) {
        if (m_firstColumnIndex) {
            FindRecord(stoodOn);
            m_recordIndex = stoodOn;
        }
        m_grid->setLeftCol(leftCol);
        m_grid->setCol(col);
        // The load's own handlers saw the cell the load stood on; the host hears of the one it is back on.
        emit RowColChange();
    };
    reload([this, standOnIt](bool loaded, const QString& stoodOn) {
        // A failed load without a user sort is not retried, so a failing query cannot start an
        // endless reload.
        if (loaded || m_sortByClick.isEmpty()) {
            standOnIt(stoodOn);
            return;
        }
        // A user sort the database refuses is dropped, not kept and stored: back to the caller's order.
        m_sortByClick = {};
        reload([standOnIt](bool, const QString& stoodOnAgain) { standOnIt(stoodOnAgain); });
    });
}

void ZirbFlexPager::onRowColChange() {
    guarded("g_MSHFlexGrid_RowColChange", [&] {
        FlexGrid* g = m_grid;
        if (m_sConnectionInUse.isEmpty()) {
            // List mode: selecting the row at the top of the view brings the row above it into view.
            if (g->topRow() == g->row()) {
                if (g->row() > 1) {
                    g->setTopRow(g->row() - 1);
                } else {
                    g->setTopRow(g->row());
                    g->setRow(g->row() + 1);
                }
            }
        } else {
            // An empty key marks a spacer or padding row.
            const QString key = Vb::Trim(g->textMatrix(g->row(), 0));
            // On the last page, a blank row below row 2 sends the cursor back to the last row that
            // holds a key. Row 3 becomes the top row.
            if (key.isEmpty() && g->row() > 2 && m_scrollBar->value() == m_scrollBar->maximum()) {
                // Past the last record of the last page: back onto the last row that has one.
                for (int r = g->rows() - 1; r >= 2; --r) {
                    if (!Vb::Trim(g->textMatrix(r, 0)).isEmpty()) {
                        g->setRow(r);
                        g->setTopRow(3);
                        break;
                    }
                }
                m_recordIndex = Vb::Trim(g->textMatrix(g->row(), 0));
            } else {
                if (key.isEmpty())
                    onScroll();
                // Only the blank spacer rows turn the page: on a single page rows 2 and Rows - 1 hold records.
                if (key.isEmpty() && g->row() == 2) {
                    cmdPrev_Click();
                    onScroll();
                } else if (key.isEmpty() && g->row() == g->rows() - 1) {
                    cmdNext_Click();
                    onScroll();
                }
                // Rows 0 and 1 are headers and never set the record index.
                if (g->row() > 1)
                    m_recordIndex = Vb::Trim(g->textMatrix(g->row(), 0));
            }
            // A page may hold more rows than the view (a raised page size, a small window): the record the keys
            // moved to is always one the list shows.
            showCurrentRow();
        }
        emit RowColChange();
    });
}

void ZirbFlexPager::onScroll() {
    guarded("g_MSHFlexGrid_Scroll", [&] {
        FlexGrid* g = m_grid;
        // Nothing is clamped while mergeCells is 1.
        if (g->mergeCells() == 1)
            return;
        const int top = topWithoutSpacers();
        if (top != g->topRow())
            g->setTopRow(top);
    });
}

ZirbFlexPager::DataRows ZirbFlexPager::dataRows() const {
    const FlexGrid* g = m_grid;
    // A single page has no spacer rows: its records start right under the header.
    const bool spacers = !(g->mergeCells() == 1 && m_keySet && m_keySet->pageCount() == 1);
    // With spacers, records fill rows 3 to Rows - 2: 12 rows hold records in rows 3 to 10. A
    // single page holds them from the fixed rows to the last row.
    return spacers ? DataRows{3, g->rows() - 2} : DataRows{g->fixedRows(), g->rows() - 1};
}

int ZirbFlexPager::rowsInView() const {
    const FlexGrid* g = m_grid;
    // The grid is laid out first so that the heights measured below are current ones.
    g->layoutNow();
    const int rowPx = g->rowHeightPx(qMin(g->fixedRows(), g->rows() - 1));
    // The first row below the header, or the last row if there are fewer, sets the row height. A
    // 200-pixel view with 18-pixel rows holds 11 rows, and a zero row height counts as 1.
    return rowPx > 0 ? qMax(1, g->viewport()->height() / rowPx) : 1;
}

int ZirbFlexPager::topWithoutSpacers() const {
    // The top row lies between the first data row and the one that shows the last data row at the bottom.
    const DataRows rows = dataRows();
    // With records in rows 3 to 40 and 10 rows in view, the top row is bounded to 3 through 31.
    // When fewer records than the view holds, it stays at 3.
    return qBound(rows.first, m_grid->topRow(), qMax(rows.first, rows.last - rowsInView() + 1));
}

void ZirbFlexPager::showCurrentRow() {
    FlexGrid* g = m_grid;
    int top = g->mergeCells() == 1 ? g->topRow() : topWithoutSpacers();
    const DataRows rows = dataRows();
    const int inView = rowsInView();
    const int row = g->row();
    // The view scrolls as little as it can: with top 3 and 10 rows in view, row 15 makes 6 the
    // top. A header or spacer row only keeps the clamped top.
    if (row >= rows.first && row <= rows.last) {
        if (row < top)
            top = row;
        else if (row > top + inView - 1)
            top = row - inView + 1;
    }
    if (top != g->topRow())
        g->setTopRow(top);
}

// ---- Published methods ----

void ZirbFlexPager::StripeGrid(bool bRedraw) {
    guarded("StripeGrid",
            [&] { GridStripes::stripeGrid(*m_grid, vbColorToQColor(m_stripeColor, palette()), bRedraw); });
}

void ZirbFlexPager::ResizeColumns() {
    if (m_grid) {
        // In record mode, a change in column widths can add or remove the horizontal scroll bar,
        // so the height is fitted again.
        GridStripes::resizeColumns(*m_grid, m_firstColumnIndex);
        if (!m_sConnectionInUse.isEmpty())
            fitGridHeight(); // a horizontal scroll bar may have come or gone
    }
    // ColumnResized is emitted even when there is no grid.
    emit ColumnResized();
}

void ZirbFlexPager::ShowInfoBox() {
    FlexGrid* g = m_grid;
    if (!g || !m_infoBox || !m_infoBoxRecordCount)
        return;
    const int top = g->y() + twipsToPixelsY(30);
    // The boxes are as high as the caption row or the font plus 2 pixels, whichever is larger.
    const int height = qMax(twipsToPixelsY(g->rowHeight(1)), m_infoBox->fontMetrics().height() + 2);
    // The text box takes 80% of the grid width, less 40 twips and the scroll bar. The count box
    // follows right after it at its own width.
    const int width = int((g->width() - twipsToPixelsX(40) - m_scrollBar->width()) * 0.8);
    m_infoBox->setGeometry(g->x() + twipsToPixelsX(30), top, width, height);
    QPalette p = m_infoBox->palette();
    p.setColor(QPalette::Base, g->backColorFixed());
    m_infoBox->setPalette(p);
    m_infoBox->show();
    m_infoBox->raise();
    m_infoBoxRecordCount->setGeometry(m_infoBox->x() + m_infoBox->width(), top, m_infoBoxRecordCount->width(), height);
    if (m_infoBoxRecordCount->text().isEmpty())
        m_infoBoxRecordCount->setText(QStringLiteral("0"));
    m_infoBoxRecordCount->setPalette(p);
    m_infoBoxRecordCount->show();
    m_infoBoxRecordCount->raise();
}

void ZirbFlexPager::AddItem(const QString& r_sItem) {
    FlexGrid* g = m_grid;
    if (!g)
        return;
    // The first item after a reset empties the grid of rows and fixed rows and cells.
    if (!m_bGridSized) {
        g->setRowHeightMin(0);
        g->setRows(0);
        g->setFixedCols(0);
        g->setFixedRows(0);
        m_bGridSized = true;
    }
    g->addItem(r_sItem);
    // The key column is hidden. When exactly one other column remains, it takes the grid's whole
    // client width.
    if (m_firstColumnIndex) {
        g->setColWidth(0, 0);
        if (g->cols() == 2)
            g->setColWidth(1, g->clientWidthTwips());
    } else if (g->cols() == 1) {
        g->setColWidth(0, g->clientWidthTwips());
    }
}

int ZirbFlexPager::GetFieldType(double dCol) {
    // The column is rounded to the nearest integer, ties to even by default: 1.5 gives 2, and 2.5
    // also gives 2. An index out of range gives 0.
    const int i = int(std::nearbyint(dCol));
    const int upper = int(m_aFieldInfo.size()) - 1;
    return i >= 0 && i <= upper && upper > 0 ? m_aFieldInfo[i].type : 0;
}

int ZirbFlexPager::GetFieldSize(double dCol) {
    const int i = int(std::nearbyint(dCol));
    const int upper = int(m_aFieldInfo.size()) - 1;
    return i >= 0 && i <= upper && upper > 0 ? m_aFieldInfo[i].size : 0;
}

#include "moc_ZirbFlexPager.cpp"
