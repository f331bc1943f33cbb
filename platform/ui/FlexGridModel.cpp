/*
 * Holds a grid's cells as a row-major text vector plus a hash of formats keyed by row in the high
 * 32 bits and column in the low, and shows views only the rows below the fixed rows. Shape changes
 * go through reshape, which moves the surviving texts and formats into fresh storage, while
 * callers wrap it in the matching Qt reset or insert/remove notices. Single-cell edits report
 * through changed, which turns fixed-row edits into header notices and, while batching, defers the
 * rest into one whole-table dataChanged.
 */
#include "platform/ui/FlexGridModel.h"

#include <QFont>

QString FlexGridModel::checkMarkFontName() {
    return QStringLiteral("Wingdings 2");
}

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Builds fresh storage and moves each surviving cell across; removeAt wins when both are given.
// With removeAt 2, old rows 0,1,2,3 land on 0,1,nowhere,2; with insertAt 1, old rows 0,1,2 land on
// 0,2,3 and new row 1 starts empty. Columns past the new count are dropped, and new alignment
// slots start at -1.
void FlexGridModel::reshape(int rows, int cols, int insertAt, int removeAt) {
    QVector<QString> texts(qsizetype(rows) * cols);
    QHash<quint64, CellFormat> formats;
    // Old row r lands on new row mapRow(r), or nowhere.
    auto mapRow = [&](int r) {
        if (removeAt >= 0)
            return r == removeAt ? -1 : (r > removeAt ? r - 1 : r);
        if (insertAt >= 0)
            return r >= insertAt ? r + 1 : r;
        return r;
    };
    for (int r = 0; r < m_rows; ++r) {
        const int nr = mapRow(r);
        if (nr < 0 || nr >= rows)
            continue;
        for (int c = 0; c < qMin(cols, m_cols); ++c)
            texts[qsizetype(nr) * cols + c] = std::move(m_texts[qsizetype(r) * m_cols + c]);
    }
    for (auto it = m_formats.cbegin(); it != m_formats.cend(); ++it) {
        const int nr = mapRow(int(it.key() >> 32));
        const int c = int(it.key() & 0xffffffffu);
        if (nr >= 0 && nr < rows && c < cols)
            formats.insert(key(nr, c), it.value());
    }
    m_texts = std::move(texts);
    m_formats = std::move(formats);
    m_rows = rows;
    m_cols = cols;
    m_alignment.resize(cols, -1);
}

// Negative sizes become 0, and the fixed counts are clamped so they never exceed the new shape.
void FlexGridModel::setShape(int rows, int cols) {
    rows = qMax(0, rows);
    cols = qMax(0, cols);
    if (rows == m_rows && cols == m_cols)
        return;
    beginResetModel();
    reshape(rows, cols, -1, -1);
    m_fixedRows = qMin(m_fixedRows, rows);
    m_fixedCols = qMin(m_fixedCols, cols);
    endResetModel();
}

// Fixed rows are not model rows, so their count changes rowCount and needs a full reset.
void FlexGridModel::setFixedRows(int n) {
    n = qBound(0, n, m_rows);
    if (n == m_fixedRows)
        return;
    beginResetModel();
    m_fixedRows = n;
    endResetModel();
}

// Fixed columns stay in the model and only change the background chosen in data, so a dataChanged
// over every model cell is enough.
void FlexGridModel::setFixedCols(int n) {
    n = qBound(0, n, m_cols);
    if (n == m_fixedCols)
        return;
    m_fixedCols = n;
    if (m_rows > 0 && m_cols > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1));
}

QString FlexGridModel::text(int row, int col) const {
    return inRange(row, col) ? m_texts[qsizetype(row) * m_cols + col] : QString();
}

void FlexGridModel::setText(int row, int col, const QString& text) {
    if (!inRange(row, col))
        return;
    QString& cell = m_texts[qsizetype(row) * m_cols + col];
    if (cell == text)
        return;
    cell = text;
    changed(row, col);
}

// Keeps the shape, fixed counts and column alignments; only texts and formats go.
void FlexGridModel::clear() {
    for (QString& t : m_texts)
        t.clear();
    m_formats.clear();
    if (m_batching)
        m_batchDirty = true;
    else if (rowCount() > 0 && m_cols > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1));
}

// Inserting among the fixed rows (modelRow below 0) shifts which grid rows the view sees, so it
// resets instead of sending an insert notice.
void FlexGridModel::insertRowTexts(int row, const QStringList& cells) {
    row = qBound(0, row, m_rows);
    const int modelRow = row - m_fixedRows;
    if (modelRow >= 0)
        beginInsertRows({}, modelRow, modelRow);
    else
        beginResetModel();
    if (row == m_rows) {
        // An appended row moves no other row: the texts grow at their end and every format keeps its cell, so
        // that filling a list row by row takes time in step with its length.
        m_texts.resize(qsizetype(m_rows + 1) * m_cols);
        ++m_rows;
    } else {
        reshape(m_rows + 1, m_cols, row, -1);
    }
    // Cells past m_cols are ignored and missing ones stay empty.
    for (int c = 0; c < qMin(int(cells.size()), m_cols); ++c)
        m_texts[qsizetype(row) * m_cols + c] = cells[c];
    if (modelRow >= 0)
        endInsertRows();
    else
        endResetModel();
}

void FlexGridModel::removeRowAt(int row) {
    if (row < 0 || row >= m_rows)
        return;
    const int modelRow = row - m_fixedRows;
    if (modelRow >= 0)
        beginRemoveRows({}, modelRow, modelRow);
    else
        beginResetModel();
    // Removing a fixed row resets the model, and the fixed count is then clamped to the smaller
    // row count.
    reshape(m_rows - 1, m_cols, -1, row);
    if (modelRow >= 0) {
        endRemoveRows();
    } else {
        m_fixedRows = qMin(m_fixedRows, m_rows);
        endResetModel();
    }
}

// A cell without a format starts from a default one; an edit that leaves it empty removes the
// entry, so the hash keeps only formatted cells, which data relies on for FontRole.
void FlexGridModel::editFormat(int row, int col, const std::function<void(CellFormat&)>& edit) {
    if (!inRange(row, col))
        return;
    const quint64 k = key(row, col);
    CellFormat f = m_formats.value(k);
    edit(f);
    if (f.isEmpty())
        m_formats.remove(k);
    else
        m_formats.insert(k, f);
    changed(row, col);
}

void FlexGridModel::setBackColor(int row, int col, const QColor& color) {
    editFormat(row, col, [&](CellFormat& f) { f.backColor = color; });
}

void FlexGridModel::setFontName(int row, int col, const QString& name) {
    editFormat(row, col, [&](CellFormat& f) { f.fontName = name; });
}

void FlexGridModel::setBold(int row, int col, bool bold) {
    editFormat(row, col, [&](CellFormat& f) { f.bold = bold; });
}

int FlexGridModel::colAlignment(int col) const {
    return col >= 0 && col < m_alignment.size() ? m_alignment[col] : -1;
}

void FlexGridModel::setColAlignment(int col, int alignment) {
    if (col < 0 || col >= m_cols)
        return;
    m_alignment[col] = alignment;
    if (rowCount() > 0)
        emit dataChanged(index(0, col), index(rowCount() - 1, col));
}

void FlexGridModel::setFixedBackColor(const QColor& color) {
    m_fixedBack = color;
}

// Ending a batch sends one whole-table dataChanged, and only when something changed during it.
void FlexGridModel::setBatching(bool on) {
    if (m_batching == on)
        return;
    m_batching = on;
    if (!on && m_batchDirty) {
        m_batchDirty = false;
        if (rowCount() > 0 && m_cols > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1));
    }
}

// Grid rows above the model have no index, so their edits are reported as a header change of that
// column, even while batching.
void FlexGridModel::changed(int row, int col) {
    if (row < m_fixedRows) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    if (m_batching) {
        m_batchDirty = true;
        return;
    }
    const QModelIndex i = index(row - m_fixedRows, col);
    emit dataChanged(i, i);
}

// Example: "P" in a cell whose font is checkMarkFontName() gives U+2714; "p" or any other text is
// returned unchanged.
QString FlexGridModel::displayText(int row, int col) const {
    const QString t = text(row, col);
    if (!t.isEmpty() && t.compare(QLatin1String("P")) == 0 &&
        m_formats.value(key(row, col)).fontName == checkMarkFontName())
        return QString(QChar(0x2714)); // HEAVY CHECK MARK, present in DejaVu Sans
    return t;
}

// Starts from base and overrides only what the cell's format sets.
QFont FlexGridModel::cellFont(int row, int col, const QFont& base) const {
    const auto it = m_formats.constFind(key(row, col));
    if (it == m_formats.cend())
        return base;
    QFont f = base;
    if (it->fontName == checkMarkFontName())
        f.setFamily(QStringLiteral("DejaVu Sans")); // the symbol font does not exist here; its check mark does
    else if (!it->fontName.isEmpty())
        f.setFamily(it->fontName);
    if (it->bold)
        f.setBold(true);
    if (it->fontSize > 0)
        f.setPointSizeF(it->fontSize);
    return f;
}

// With 5 grid rows and 1 fixed, the view sees 4.
int FlexGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows - m_fixedRows;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row() + m_fixedRows;
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, col);
    // Precedence: the cell's own colour, then the fixed colour for columns below m_fixedCols, then
    // the default colour for the others, else none.
    case Qt::BackgroundRole: {
        const QColor back = m_formats.value(key(row, col)).backColor;
        if (back.isValid())
            return back;
        if (col < m_fixedCols && m_fixedBack.isValid())
            return m_fixedBack;
        if (col >= m_fixedCols && m_defaultBack.isValid())
            return m_defaultBack;
        return {};
    }
    case Qt::FontRole:
        if (m_formats.contains(key(row, col)))
            return cellFont(row, col, m_baseFont);
        return {};
    // Codes 3 to 5 centre and 6 to 8 right-align; any other value, -1 included, aligns left. All
    // centre vertically.
    case Qt::TextAlignmentRole: {
        const int a = colAlignment(col);
        if (a == 3 || a == 4 || a == 5)
            return int(Qt::AlignHCenter | Qt::AlignVCenter);
        if (a == 6 || a == 7 || a == 8)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

#include "moc_FlexGridModel.cpp"
