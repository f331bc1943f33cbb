/*
 * Collects the shown texts of one sheet, read by the reader that the file's suffix picks. Readers
 * push data in through wantsRow, keeps, setText, markUsed and hold. Row 1 goes to m_header; kept
 * cells below it go to m_cells, their texts into m_texts, with every cost counted against
 * kMaxHeldBytes. The first cell or row below row 1 ends the header and asks the column choice
 * once; that choice may stop the rows below or narrow their columns. After a read the cells are
 * sorted if they came out of order, so that text can binary-search them; a failed read keeps only
 * its error.
 */
#include "platform/formats/Workbook.h"

#include "platform/formats/CsvReader.h"
#include "platform/formats/XlsReader.h"
#include "platform/formats/XlsxReader.h"

#include <QFileInfo>
#include <algorithm>

namespace {
// What a kept cell costs beside its characters.
constexpr qint64 kCellBytes = 24;
} // namespace

bool Workbook::read(const QString& path, const ColumnChoice& choice) {
    // Starting from clear() means nothing from an earlier read survives, not even one that failed
    // halfway.
    clear();
    m_choice = choice;
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool ok = false;
    if (suffix == QLatin1String("csv"))
        ok = CsvReader::read(path, *this, m_error);
    else if (suffix == QLatin1String("xls"))
        ok = XlsReader::read(path, *this, m_error);
    else if (suffix == QLatin1String("xlsx"))
        ok = XlsxReader::read(path, *this, m_error);
    else
        m_error = QStringLiteral("%1 is no workbook (.xlsx, .xls or .csv)").arg(path);
    // Passing the memory bound takes precedence over every other outcome; a row past the last is
    // reported only when the reader itself succeeded.
    if (m_full) {
        ok = false;
        m_error = QStringLiteral("%1 holds more than a workbook may take in memory: %2 MB for the cells read")
                      .arg(path)
                      .arg(kMaxHeldBytes >> 20);
    } else if (ok && m_rowPastTheLast > 0) {
        ok = false;
        m_error = QStringLiteral("%1 names row %2, past the last row of a sheet (%3)")
                      .arg(path)
                      .arg(m_rowPastTheLast)
                      .arg(kRows);
    }
    // A sheet with nothing below row 1 never ends its header, so the choice is still asked once
    // here.
    if (ok && !m_headerEnded)
        endHeader();
    // The choice is held only while reading, so nothing it captures is kept afterwards.
    m_choice = nullptr;
    if (!ok) {
        // Copied first because clear() also empties m_error.
        const QString error = m_error;
        clear();
        m_error = error;
        return false;
    }
    if (!m_inOrder) {
        const auto before = [](const Cell& a, const Cell& b) {
            return a.row < b.row || (a.row == b.row && a.column < b.column);
        };
        // stable_sort keeps the read order among cells at one position, so the last written comes
        // last.
        std::stable_sort(m_cells.begin(), m_cells.end(), before);
        // A cell written twice keeps its last text.
        size_t kept = 0;
        // Keep cell i only when the next one lies strictly later; from (2,1,"a") followed by
        // (2,1,"b"), only "b" stays.
        for (size_t i = 0; i < m_cells.size(); ++i)
            if (i + 1 == m_cells.size() || before(m_cells[i], m_cells[i + 1]))
                m_cells[kept++] = m_cells[i];
        m_cells.resize(kept);
    }
    return true;
}

QString Workbook::protectedText(const QString& path) {
    return QStringLiteral("%1 is met een wachtwoord beveiligd. Sla de werkmap zonder wachtwoord op en importeer die.")
        .arg(path);
}

bool Workbook::readHeader(const QString& path) {
    // A choice of nullopt stops every row below row 1.
    return read(path, [](const Workbook&) { return std::nullopt; });
}

void Workbook::clear() {
    m_header.clear();
    // Swapping with an empty deque gives back its storage instead of only emptying it.
    std::deque<Cell>().swap(m_cells);
    m_texts.clear();
    m_inOrder = true;
    m_choice = nullptr;
    m_headerEnded = false;
    m_rowsWanted = true;
    m_kept.clear();
    m_held = 0;
    m_full = false;
    m_lastRow = 0;
    m_rowPastTheLast = 0;
    m_error.clear();
}

// Row 1 is read from m_header and needs no sorted cells, so a column choice can look at it during
// the read; other rows rely on the sort that read() ends with.
QString Workbook::text(int row, int column) const {
    if (row < 1 || column < 1)
        return QString();
    if (row == 1)
        return column <= m_header.size() ? m_header.at(column - 1) : QString();
    const auto found = std::lower_bound(m_cells.begin(), m_cells.end(), std::pair(row, column),
                                        [](const Cell& c, const std::pair<int, int>& at) {
                                            return c.row < at.first || (c.row == at.first && c.column < at.second);
                                        });
    return found != m_cells.end() && found->row == row && found->column == column ? m_texts.text(found->text)
                                                                                  : QString();
}

void Workbook::endHeader() {
    m_headerEnded = true;
    if (!m_choice)
        return;
    const std::optional<QList<int>> columns = m_choice(*this);
    if (!columns) {
        m_rowsWanted = false;
        return;
    }
    // Indexed by column from 1, so slot 0 is unused; columns out of range are ignored. An empty
    // list leaves every column false: nothing below row 1 is kept.
    m_kept = QList<bool>(kColumns + 1, false);
    for (const int c : *columns)
        if (c >= 1 && c <= kColumns)
            m_kept[c] = true;
}

bool Workbook::wantsRow(int row) {
    if (row > 1 && !m_headerEnded)
        endHeader();
    return row <= 1 || m_rowsWanted;
}

bool Workbook::keeps(int row, int column) const {
    // The range check also keeps m_kept.at(column) within its kColumns + 1 entries.
    if (column < 1 || column > kColumns || row < 1 || row > kRows)
        return false;
    return row == 1 || (m_rowsWanted && (m_kept.isEmpty() || m_kept.at(column)));
}

void Workbook::markUsed(int row) {
    // A row past the sheet leaves lastRow as it is; only the first such row is remembered, and
    // read() then fails.
    if (row > kRows) {
        if (m_rowPastTheLast == 0)
            m_rowPastTheLast = row;
        return;
    }
    m_lastRow = qMax(m_lastRow, row);
}

bool Workbook::hold(qint64 bytes) {
    m_held += bytes;
    // m_full only ever turns true, so once the bound is passed, every later call returns false.
    m_full = m_full || m_held > kMaxHeldBytes;
    return !m_full;
}

bool Workbook::setText(int row, int column, QStringView text) {
    if (row < 1)
        return !m_full;
    markUsed(row);
    // The header ends before keeps() is asked, so the first cell below row 1 is already judged by
    // the chosen columns.
    if (row > 1 && !m_headerEnded)
        endHeader();
    // An empty text is not stored, though its row still counts as used.
    if (text.isEmpty() || !keeps(row, column))
        return !m_full;
    if (row == 1) {
        // Columns before this one that were never written stay empty strings.
        if (m_header.size() < column)
            m_header.resize(column);
        m_header[column - 1] = text.toString();
        return hold(kCellBytes + text.size() * qint64(sizeof(QChar)));
    }
    // What is held is counted as it is taken: past the bound by one text at most.
    qint64 taken = kCellBytes;
    // taken starts at the fixed cost of a cell and is handed to the pool's add; hold then counts
    // the total.
    const Cell cell{row, column, m_texts.add(text, taken)};
    // A position equal to the last one also counts as out of order, so the compaction in read()
    // removes the duplicate.
    if (!m_cells.empty() &&
        (row < m_cells.back().row || (row == m_cells.back().row && column <= m_cells.back().column)))
        m_inOrder = false;
    m_cells.push_back(cell);
    return hold(taken);
}

int Workbook::endOfRegionRight() const {
    const auto filled = [this](int column) { return !text(1, column).isEmpty(); };
    int column = 1;
    // A1, B1 and C1 filled and D1 empty give 3; A1 filled, B1 to D1 empty and E1 filled give 5, as
    // does an empty A1 with E1 as the first filled cell.
    if (filled(1) && filled(2)) {
        while (column < kColumns && filled(column + 1))
            ++column;
        return column;
    }
    while (column < kColumns) {
        ++column;
        if (filled(column))
            return column;
    }
    // No filled cell to the right of A1 reaches the last column.
    return kColumns;
}
