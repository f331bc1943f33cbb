/*
 * Presents a grid with fixed rows and columns on a QTableView. The model holds only the scrolling
 * rows, and the custom header is given a band as tall as the fixed rows, so grid row r is model
 * row r - fixedRows(); columns are the same in both. The current cell is kept in m_row and m_col
 * in grid numbers and pushed to the view by syncCurrent. Sizes are kept in twips and turned into
 * pixels by applySizes when the shape, fixed rows, font or model rows change. Changes made by code
 * run inside a SilentScope, whose raised m_silent keeps the view's reactions from raising Scroll,
 * RowColChange or SelChange and from scrolling.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/ui/Twips.h"
#include "platform/ui/VirtualKey.h"

#include "platform/ui/FlexGridHeader.h"
#include "platform/ui/FlexGridModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <cmath>

namespace {

// The Windows virtual key code of a Qt key, as the grid's key events report it. A key without one (a letter of
// another alphabet) reports its own code, so that it is still typed into the grid.
int virtualKey(int key) {
    const int vk = VirtualKey::fromQtKey(key);
    // The mask keeps the low 16 bits, so a Unicode letter key such as 0x0416 reports 0x0416.
    return vk != 0 ? vk : key & 0xffff;
}

} // namespace

// Code moves of the current cell or the scroll position: the view must not answer with the grid's events.
class SilentScope {
public:
    // A counter rather than a flag: setCols opens a scope and calls applySizes and syncCurrent,
    // which open their own, and the grid stays silent until the outermost one ends.
    explicit SilentScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~SilentScope() { --m_depth; }

private:
    int& m_depth;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this)) {
    m_header = new FlexGridHeader(this);
    setHorizontalHeader(m_header);
    setModel(m_model);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(0);
    // The view never edits a cell itself; text reaches the cells through the model.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    // Scrolling by whole rows makes the vertical scroll value a count of rows, which topRow and
    // setTopRow depend on.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    // The filters on both viewports turn mouse events into the grid's Mouse signals and let a
    // header press pick a column or start a column drag.
    viewport()->installEventFilter(this);
    m_header->viewport()->installEventFilter(this);
    // Tracking lets MouseMove be reported without a button held.
    viewport()->setMouseTracking(true);
    m_header->viewport()->setMouseTracking(true);
    m_model->setBaseFont(font());
    // The default row height is the font's line height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(defaultRowHeightPx());

    auto scrolled = [this] {
        if (!m_silent)
            emit Scroll();
    };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    // A reset may change the row count, so sizes are applied again and the current cell is
    // restored in the view.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applySizes();
        syncCurrent();
    });
    // A width the user drags is the column's width from then on, as one set by code would be.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        // setColumnWidth from code also emits sectionResized, but m_sizingColumn is only true
        // during a user's drag on a column edge, so only those resizes are taken.
        if (!m_sizingColumn || col < 0 || col >= m_colWidthTwips.size())
            return;
        m_colWidthTwips[col] = twipsFromPixels(size);
        m_userSized.insert(col);
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // Rows appended at the end move no other row: only they take their sizes, so that a list filled row by row
        // is not sized again at every row (the header resizes every row when its default is set).
        if (last == m_model->rowCount() - 1 && verticalHeader()->defaultSectionSize() == defaultSectionPx())
            applyRowSizes(first, last);
        else
            applySizes();
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &FlexGrid::applySizes);
    // Starts as a 2 by 2 grid with one fixed row and one fixed column, the same shape
    // clearStructure restores.
    setRows(2);
    setCols(2);
    setFixedRows(1);
    setFixedCols(1);
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::rows() const {
    return m_model->rows();
}

void FlexGrid::setRows(int rows) {
    SilentScope silent(m_silent);
    m_model->setShape(rows, m_model->cols());
    // Kept within the new rows: with m_row 5 and rows set to 3, m_row becomes 2.
    m_row = qBound(0, m_row, qMax(0, m_model->rows() - 1));
    syncCurrent();
}

int FlexGrid::cols() const {
    return m_model->cols();
}

void FlexGrid::setCols(int cols) {
    SilentScope silent(m_silent);
    m_model->setShape(m_model->rows(), cols);
    // New columns get -1, meaning no width set; fewer columns drop their entries.
    m_colWidthTwips.resize(m_model->cols(), -1);
    m_col = qBound(0, m_col, qMax(0, m_model->cols() - 1));
    applySizes();
    syncCurrent();
}

int FlexGrid::fixedRows() const {
    return m_model->fixedRows();
}

void FlexGrid::setFixedRows(int n) {
    SilentScope silent(m_silent);
    m_model->setFixedRows(n);
    // As in any flex grid, the current cell leaves the rows that became fixed.
    if (m_row < fixedRows() && fixedRows() < rows())
        m_row = fixedRows();
    applySizes();
    syncCurrent();
}

int FlexGrid::fixedCols() const {
    return m_model->fixedCols();
}

void FlexGrid::setFixedCols(int n) {
    m_model->setFixedCols(n);
    if (m_col < fixedCols() && fixedCols() < cols())
        m_col = fixedCols();
    syncCurrent();
}

void FlexGrid::syncCurrent() {
    SilentScope silent(m_silent);
    // A current cell in a fixed row, or beyond the model, has no view index, so the view's
    // selection is cleared instead.
    const int mr = m_row - fixedRows();
    if (mr >= 0 && mr < m_model->rowCount() && m_col < cols()) {
        // Through the view, so that it counts the cell as set and does not pick one of its own on focus.
        setCurrentIndex(m_model->index(mr, m_col));
    } else {
        selectionModel()->clear();
    }
}

void FlexGrid::setRow(int row) {
    // A row out of range is ignored and the current cell stays.
    if (row < 0 || row >= rows())
        return;
    m_row = row;
    syncCurrent();
}

void FlexGrid::setCol(int col) {
    if (col < 0 || col >= cols())
        return;
    m_col = col;
    syncCurrent();
}

// Runs pending item layout and geometry updates, so that scroll ranges, section positions and
// viewport positions are current before they are read or set.
void FlexGrid::layoutNow() const {
    auto* self = const_cast<FlexGrid*>(this);
    self->executeDelayedItemsLayout();
    self->updateGeometries();
}

int FlexGrid::topRow() const {
    // With one fixed row and a scroll value of 3, the top row is 4.
    return fixedRows() + verticalScrollBar()->value();
}

void FlexGrid::setTopRow(int row) {
    SilentScope silent(m_silent);
    layoutNow();
    // The inverse of topRow: row 4 with one fixed row sets the value 3, and a fixed row clamps to
    // 0.
    verticalScrollBar()->setValue(qMax(0, row - fixedRows()));
}

int FlexGrid::leftCol() const {
    // The column at the header's left edge; when no section lies there, the first non-fixed column
    // number is returned.
    const int c = m_header->logicalIndexAt(0);
    return c < 0 ? fixedCols() : c;
}

void FlexGrid::setLeftCol(int col) {
    if (col < 0 || col >= cols())
        return;
    SilentScope silent(m_silent);
    layoutNow();
    // Scrolls by pixels so that the column's left edge lands at the scroll position; the scroll
    // bar clamps it near the end.
    horizontalScrollBar()->setValue(m_header->sectionPosition(col));
}

QString FlexGrid::textMatrix(int row, int col) const {
    return m_model->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    m_model->setText(row, col, text);
}

int FlexGrid::twipsFromPixels(int pixels) const {
    return pixelsToTwipsX(pixels);
}

int FlexGrid::pixelsFromTwips(int twips) const {
    return twipsToPixelsX(twips);
}

int FlexGrid::defaultRowHeightPx() const {
    // Rows without a height of their own take this, unless a minimum raises it.
    return fontMetrics().height() + 6;
}

int FlexGrid::rowHeightPx(int row) const {
    // A row set to 0 stays at 0 whatever the minimum; any other height, set or default, is raised
    // to the minimum. An unset row of 22 pixels with a minimum worth 30 pixels gives 30.
    const auto it = m_rowHeightTwips.constFind(row);
    const int px = it == m_rowHeightTwips.cend() ? defaultRowHeightPx() : pixelsFromTwips(*it);
    if (px == 0 && it != m_rowHeightTwips.cend())
        return 0;
    return qMax(px, pixelsFromTwips(m_rowHeightMinTwips));
}

int FlexGrid::fixedRowsHeightPx() const {
    int h = 0;
    for (int r = 0; r < fixedRows(); ++r)
        h += rowHeightPx(r);
    return h;
}

// The size the view's rows take when they have no height of their own.
int FlexGrid::defaultSectionPx() const {
    return qMax(defaultRowHeightPx(), pixelsFromTwips(m_rowHeightMinTwips));
}

void FlexGrid::applyRowSizes(int firstModelRow, int lastModelRow) {
    SilentScope silent(m_silent);
    // The height keys are grid rows, hence the fixed rows added. Rows without a set height already
    // take the header's default section size.
    for (int mr = firstModelRow; mr <= lastModelRow; ++mr)
        if (m_rowHeightTwips.contains(mr + fixedRows()))
            verticalHeader()->resizeSection(mr, rowHeightPx(mr + fixedRows()));
}

void FlexGrid::applySizes() {
    SilentScope silent(m_silent);
    // Fixed rows have no section in the view; their heights only add up to the header band set at
    // the end.
    verticalHeader()->setDefaultSectionSize(defaultSectionPx());
    for (auto it = m_rowHeightTwips.cbegin(); it != m_rowHeightTwips.cend(); ++it) {
        const int mr = it.key() - fixedRows();
        if (mr >= 0 && mr < m_model->rowCount())
            verticalHeader()->resizeSection(mr, rowHeightPx(it.key()));
    }
    // Width 0 hides a column, -1 leaves the view's width, and a positive width is converted to
    // pixels.
    for (int c = 0; c < cols(); ++c) {
        const int w = c < m_colWidthTwips.size() ? m_colWidthTwips[c] : -1;
        setColumnHidden(c, w == 0);
        if (w > 0)
            setColumnWidth(c, pixelsFromTwips(w));
    }
    m_header->setBandHeight(fixedRowsHeightPx());
}

int FlexGrid::colWidth(int col) const {
    if (col < 0 || col >= cols())
        return 0;
    // Read from the view, so a column never given a width still reports its pixel width in twips.
    return isColumnHidden(col) ? 0 : twipsFromPixels(columnWidth(col));
}

void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols())
        return;
    // A negative width is stored as 0 and hides the column, as 0 does.
    m_colWidthTwips[col] = qMax(0, twips);
    setColumnHidden(col, twips <= 0);
    if (twips > 0)
        setColumnWidth(col, pixelsFromTwips(twips));
}

int FlexGrid::rowHeight(int row) const {
    return row >= 0 && row < rows() ? twipsFromPixels(rowHeightPx(row)) : 0;
}

void FlexGrid::setRowHeight(int row, int twips) {
    if (row < 0 || row >= rows())
        return;
    // Stored by grid row; a negative height is stored as 0, which hides the row.
    m_rowHeightTwips.insert(row, qMax(0, twips));
    applySizes();
}

void FlexGrid::setRowHeightMin(int twips) {
    m_rowHeightMinTwips = qMax(0, twips);
    applySizes();
}

int FlexGrid::colPos(int col) const {
    return twipsFromPixels(m_header->sectionPosition(col));
}

int FlexGrid::cellLeft() const {
    layoutNow();
    if (m_col < 0 || m_col >= cols())
        return 0;
    // Measured from the grid's outer left edge: the frame plus the column's place in the viewport,
    // which is negative for a column scrolled out to the left.
    return twipsFromPixels(frameWidth() + columnViewportPosition(m_col));
}

int FlexGrid::cellWidth() const {
    return colWidth(m_col);
}

int FlexGrid::cellHeight() const {
    return rowHeight(m_row);
}

int FlexGrid::cellTop() const {
    layoutNow();
    const int mr = m_row - fixedRows();
    // A fixed row lies in the header band, so its top is the sum of the rows above it. A scrolling
    // row's top is taken below the whole band.
    if (mr < 0) {
        int y = 0;
        for (int r = 0; r < m_row; ++r)
            y += rowHeightPx(r);
        return twipsFromPixels(y + frameWidth());
    }
    return twipsFromPixels(frameWidth() + fixedRowsHeightPx() + rowViewportPosition(mr));
}

int FlexGrid::widthTwips() const {
    return twipsFromPixels(width());
}

int FlexGrid::heightTwips() const {
    return twipsFromPixels(height());
}

void FlexGrid::setHeightTwips(int twips) {
    resize(width(), pixelsFromTwips(twips));
}

int FlexGrid::clientWidthTwips() const {
    int w = width() - 2 * frameWidth();
    // Bit 2 of the mode takes off the vertical scroll bar's width whenever the bar is allowed,
    // shown or not.
    if (m_scrollBars & 2)
        w -= verticalScrollBar()->sizeHint().width();
    return twipsFromPixels(qMax(0, w));
}

int FlexGrid::textWidthTwips(const QString& text) const {
    return twipsFromPixels(fontMetrics().horizontalAdvance(text));
}

int FlexGrid::colAlignment(int col) const {
    return m_model->colAlignment(col);
}

void FlexGrid::setColAlignment(int col, int alignment) {
    // A negative column sets the alignment of every column.
    if (col >= 0) {
        m_model->setColAlignment(col, alignment);
        return;
    }
    for (int c = 0; c < cols(); ++c)
        m_model->setColAlignment(c, alignment);
}

QString FlexGrid::cellFontName() const {
    const QString name = m_model->format(m_row, m_col).fontName;
    // A cell without a font name of its own shows the grid's font.
    return name.isEmpty() ? font().family() : name;
}

bool FlexGrid::cellFontBold() const {
    // Bold when either the cell's format or the grid's font is bold.
    return m_model->format(m_row, m_col).bold || font().bold();
}

double FlexGrid::cellFontSize() const {
    const double size = m_model->format(m_row, m_col).fontSize;
    return size > 0 ? size : font().pointSizeF();
}

QColor FlexGrid::backColorFixed() const {
    // Without a colour set, fixed cells are reported in the palette's Button colour.
    return m_model->fixedBackColor().isValid() ? m_model->fixedBackColor() : palette().color(QPalette::Button);
}

void FlexGrid::setBackColorFixed(const QColor& color) {
    m_model->setFixedBackColor(color);
    m_header->viewport()->update();
    viewport()->update();
}

OleColor FlexGrid::backColor() const {
    const QColor color = m_model->defaultBackColor();
    // An unset default cell colour is reported as the palette's Base colour.
    return qColorToVbColor(color.isValid() ? color : palette().color(QPalette::Base));
}

void FlexGrid::setBackColor(OleColor color) {
    m_model->setDefaultBackColor(vbColorToQColor(color, palette()));
    viewport()->update();
}

OleColor FlexGrid::backColorBkg() const {
    return qColorToVbColor(palette().color(QPalette::Base));
}

// Beyond the cells the view shows its base colour; cells without a colour of their own keep the colour they had.
void FlexGrid::setBackColorBkg(OleColor color) {
    // Pinned before the palette changes. Once set it stays, so a later call changes only the area
    // beyond the cells.
    if (!m_model->defaultBackColor().isValid())
        m_model->setDefaultBackColor(palette().color(QPalette::Base));
    QPalette p = palette();
    p.setColor(QPalette::Base, vbColorToQColor(color, p));
    setPalette(p);
}

QFont FlexGrid::fontFixed() const {
    // Unset, the fixed cells follow the grid's font.
    return m_fontFixed.value_or(font());
}

void FlexGrid::setFontFixed(const QFont& font) {
    m_fontFixed = font;
    m_header->viewport()->update();
}

void FlexGrid::setGridLines(int style) {
    m_gridLines = style;
    // Any style other than 0 shows the grid lines; the style is kept in m_gridLines.
    setShowGrid(style != 0);
}

bool FlexGrid::rowIsVisible(int row) const {
    if (row < 0 || row >= rows())
        return false;
    // A fixed row counts as visible when it has height. A scrolling row counts only when it lies
    // wholly in the viewport, so a row half cut off at the bottom does not.
    if (row < fixedRows())
        return rowHeightPx(row) > 0;
    layoutNow();
    const int mr = row - fixedRows();
    const int y = rowViewportPosition(mr);
    return y >= 0 && y + QTableView::rowHeight(mr) <= viewport()->height();
}

// While off, the model batches its changes and the widget does not repaint; turning it back on
// repaints both viewports once.
void FlexGrid::setRedraw(bool on) {
    if (m_redraw == on)
        return;
    m_redraw = on;
    m_model->setBatching(!on);
    setUpdatesEnabled(on);
    if (on) {
        viewport()->update();
        m_header->viewport()->update();
    }
}

void FlexGrid::setScrollBarsMode(int mode) {
    m_scrollBars = mode;
    // Bit 1 allows the horizontal bar and bit 2 the vertical one: 3 allows both, 0 neither.
    setHorizontalScrollBarPolicy(mode & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(mode & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::setBorderStyle(int style) {
    m_borderStyle = style;
    setFrameShape(style ? QFrame::StyledPanel : QFrame::NoFrame);
}

Qt::CursorShape FlexGrid::pointerShape() const {
    // Pointer 7 shows the vertical sizing cursor; any other value shows the arrow.
    return m_mousePointer == 7 ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

void FlexGrid::setMousePointer(int pointer) {
    m_mousePointer = pointer;
    viewport()->setCursor(pointerShape());
    m_header->viewport()->setCursor(pointerShape());
}

void FlexGrid::clear() {
    m_model->clear();
}

void FlexGrid::clearStructure() {
    SilentScope silent(m_silent);
    m_rowHeightTwips.clear();
    m_mergedRows.clear();
    m_mergeCells = 0;
    m_model->clear();
    // Going through a 0 by 0 shape drops every old cell. The start shape is then rebuilt on the
    // model directly, and the current cell is set to (1,1), the first non-fixed cell.
    m_model->setShape(0, 0);
    m_colWidthTwips.clear();
    m_userSized.clear();
    m_model->setShape(2, 2);
    m_model->setFixedRows(1);
    m_model->setFixedCols(1);
    m_colWidthTwips.fill(-1, 2);
    m_model->setColAlignment(0, -1);
    m_model->setColAlignment(1, -1);
    m_row = 1;
    m_col = 1;
    applySizes();
    syncCurrent();
}

void FlexGrid::addItem(const QString& item, int index) {
    SilentScope silent(m_silent);
    if (cols() == 0)
        setCols(1);
    // Tabs separate the cells of the new row: "a\tb" fills columns 0 and 1. A negative index
    // appends, and a grid without columns first gets one.
    m_model->insertRowTexts(index < 0 ? rows() : index, item.split(QLatin1Char('\t')));
    syncCurrent();
}

void FlexGrid::removeItem(int row) {
    if (row < 0 || row >= rows())
        return;
    SilentScope silent(m_silent);
    QHash<int, int> heights;
    // Set heights above the removed row keep their rows, and those below move up by one. With
    // heights on rows 2 and 5 and row 3 removed, they end up on rows 2 and 4; the removed row's
    // own height is dropped.
    for (auto it = m_rowHeightTwips.cbegin(); it != m_rowHeightTwips.cend(); ++it)
        if (it.key() != row)
            heights.insert(it.key() > row ? it.key() - 1 : it.key(), it.value());
    m_rowHeightTwips = heights;
    m_model->removeRowAt(row);
    if (m_row >= rows())
        m_row = qMax(0, rows() - 1);
    syncCurrent();
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Only moves made outside a SilentScope get past here. The view's row is turned back into a
    // grid row, and RowColChange is raised only when the cell really changed.
    if (m_silent || !current.isValid())
        return;
    const int r = current.row() + fixedRows();
    const int c = current.column();
    if (r == m_row && c == m_col)
        return;
    m_row = r;
    m_col = c;
    emit RowColChange();
}

void FlexGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    // Selections made by code inside a SilentScope raise no SelChange.
    if (!m_silent)
        emit SelChange();
}

// With one fixed column and column 1 hidden, this gives 2; it gives -1 when every non-fixed column
// is hidden.
int FlexGrid::firstUserCol() const {
    int c = fixedCols();
    while (c < cols() && isColumnHidden(c))
        ++c;
    return c < cols() ? c : -1;
}

QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // The fixed and hidden columns are never the user's cell: a move starts from the first column the user
    // may stand in.
    const int userCol = firstUserCol();
    const QModelIndex current = currentIndex();
    if (userCol >= 0 && current.isValid() && (current.column() < fixedCols() || isColumnHidden(current.column()))) {
        SilentScope silent(m_silent);
        selectionModel()->setCurrentIndex(m_model->index(current.row(), userCol), QItemSelectionModel::NoUpdate);
    }
    // The base move can land in a fixed column, for instance with Home; such a move is pulled to
    // the first column the user may stand in.
    QModelIndex i = QTableView::moveCursor(action, modifiers);
    if (i.isValid() && i.column() < fixedCols() && userCol >= 0)
        i = m_model->index(i.row(), userCol);
    // A row without height shows nothing (the empty first row of a list of added items): the cursor passes over it,
    // or stays where only such rows lie beyond.
    if (i.isValid() && rowHeightPx(i.row() + fixedRows()) == 0) {
        // The search runs upward when the move went above the old row and downward otherwise. With
        // rows 0 and 1 of zero height and Up from row 2, it walks past row 0 and the cursor stays
        // on row 2.
        const int step = current.isValid() && i.row() < current.row() ? -1 : 1;
        int r = i.row();
        while (r >= 0 && r < m_model->rowCount() && rowHeightPx(r + fixedRows()) == 0)
            r += step;
        i = r >= 0 && r < m_model->rowCount() ? m_model->index(r, i.column()) : currentIndex();
    }
    return i;
}

bool FlexGrid::event(QEvent* event) {
    // A cell made current by code while the grid was hidden does not scroll the grid once it shows, as it would not
    // have while shown: only the user's moves, TopRow and LeftCol scroll it. Shown before its window's layout gave
    // it its size, the grid would otherwise scroll its first columns out of view.
    if (event->type() != QEvent::Show)
        return QTableView::event(event);
    SilentScope silent(m_silent);
    return QTableView::event(event);
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Every scroll the view asks for while silent is dropped; setTopRow and setLeftCol still
    // scroll because they set the scroll bars directly.
    if (m_silent)
        return;
    QTableView::scrollTo(index, hint);
}

// Typed letters do not jump to a matching row; they only raise the grid's key signals.
void FlexGrid::keyboardSearch(const QString&) {}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    int keyCode = virtualKey(event->key());
    // KeyDown goes out before the view moves the cell, and a code of 0 stops the key there.
    emit KeyDown(keyCode, VirtualKey::shiftState(event->modifiers()));
    if (keyCode == 0)
        return;
    QTableView::keyPressEvent(event);
    // After the view's move, the current cell is selected again if the move left it unselected.
    keepCurrentSelected();
    const QString text = event->text();
    // Delete types the character 127 on some keyboards; like every control, the grid reports no key press for it.
    if (!text.isEmpty() && text[0].unicode() != 127 &&
        (text[0].unicode() >= 32 || text[0] == QLatin1Char('\r') || text[0] == QLatin1Char('\b') ||
         text[0] == QChar(27))) {
        // KeyPress is raised only for printable characters, Enter, Backspace and Escape.
        int keyAscii = text[0].unicode();
        emit KeyPress(keyAscii);
    }
    // Accepted in every case, so the key does not travel on to the parent widget.
    event->accept();
}

void FlexGrid::keyReleaseEvent(QKeyEvent* event) {
    int keyCode = virtualKey(event->key());
    emit KeyUp(keyCode, VirtualKey::shiftState(event->modifiers()));
    QTableView::keyReleaseEvent(event);
}

// Re-selects the current cell through syncCurrent, which keeps the selection and the current cell
// as one.
void FlexGrid::keepCurrentSelected() {
    const QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->isSelected(current))
        syncCurrent();
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    keepCurrentSelected();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // Click is raised only for the left button.
    if (event->button() == Qt::LeftButton)
        emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    emit LostFocus();
}

void FlexGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The default row height follows the font, so the model's base font and all sizes are
        // renewed.
        m_model->setBaseFont(font());
        applySizes();
    }
}

void FlexGrid::emitMouse(QObject* source, QMouseEvent* event) {
    // Mapped from the viewport that saw the event onto the grid itself, so header and cell
    // positions share one origin, then given in twips.
    const QPoint p = static_cast<QWidget*>(source)->mapTo(this, event->position().toPoint());
    const float x = float(twipsFromPixels(p.x()));
    const float y = float(twipsFromPixels(p.y()));
    const int shift = VirtualKey::shiftState(event->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Press and release report the button that changed; a move reports every button held.
        emit MouseDown(VirtualKey::mouseButtons(event->button()), shift, x, y);
        break;
    case QEvent::MouseMove:
        emit MouseMove(VirtualKey::mouseButtons(event->buttons()), shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(VirtualKey::mouseButtons(event->button()), shift, x, y);
        break;
    default:
        break;
    }
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    const bool onHeader = watched == m_header->viewport();
    if (watched != viewport() && !onHeader)
        return QTableView::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return QTableView::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int x = mouse->position().toPoint().x();
    if (onHeader && type == QEvent::MouseButtonPress) {
        // A left press on a column edge starts a width drag, which the sectionResized handler
        // takes as the user's width.
        m_sizingColumn = mouse->button() == Qt::LeftButton && m_header->edgeAt(x) >= 0;
        // A click on a fixed cell makes its column the current one before the button comes up; a press on a
        // column's edge only drags its width.
        const int c = m_header->logicalIndexAt(x);
        if (c >= 0 && !m_sizingColumn) {
            m_col = c;
            syncCurrent();
        }
        // The header takes no focus of its own, so a press on it gives the grid the focus.
        setFocus(Qt::MouseFocusReason);
    }
    emitMouse(watched, mouse);
    // Ended only after the release has been reported, so the whole drag is seen as sizing.
    if (type == QEvent::MouseButtonRelease)
        m_sizingColumn = false;
    // Over a column's edge the pointer shows that the width can be dragged, whatever pointer the grid was given.
    if (onHeader && type == QEvent::MouseMove)
        m_header->viewport()->setCursor(m_sizingColumn || m_header->edgeAt(x) >= 0 ? Qt::SplitHCursor : pointerShape());
    return QTableView::eventFilter(watched, event);
}

#include "moc_FlexGrid.cpp"
