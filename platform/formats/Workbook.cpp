#include "platform/formats/Workbook.h"

#include "platform/formats/CsvReader.h"
#include "platform/formats/XlsReader.h"
#include "platform/formats/XlsxReader.h"

#include <QFileInfo>

bool Workbook::read(const QString& path) {
    clear();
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
    if (ok && m_rowPastTheLast > 0) {
        ok = false;
        m_error = QStringLiteral("%1 names row %2, past the last row of a sheet (%3)")
                      .arg(path)
                      .arg(m_rowPastTheLast)
                      .arg(kRows);
    }
    if (!ok) {
        const QString error = m_error;
        clear();
        m_error = error;
    }
    return ok;
}

void Workbook::clear() {
    m_rows.clear();
    m_lastRow = 0;
    m_rowPastTheLast = 0;
    m_error.clear();
}

QString Workbook::text(int row, int column) const {
    if (row < 1 || row > m_rows.size() || column < 1)
        return QString();
    const QStringList& cells = m_rows.at(row - 1);
    return column <= cells.size() ? cells.at(column - 1) : QString();
}

void Workbook::markUsed(int row) {
    if (row > kRows) {
        if (m_rowPastTheLast == 0)
            m_rowPastTheLast = row;
        return;
    }
    m_lastRow = qMax(m_lastRow, row);
}

void Workbook::setText(int row, int column, const QString& text) {
    if (row < 1)
        return;
    markUsed(row);
    if (row > kRows)
        return;
    if (column < 1 || column > kColumns || text.isEmpty())
        return;
    // Grown by halves, not a row or a cell at a time.
    if (m_rows.size() < row) {
        if (m_rows.capacity() < row)
            m_rows.reserve(qMax<qsizetype>(row, m_rows.capacity() * 3 / 2));
        m_rows.resize(row);
    }
    QStringList& cells = m_rows[row - 1];
    if (cells.size() < column) {
        if (cells.capacity() < column)
            cells.reserve(qMax<qsizetype>(column, cells.capacity() * 3 / 2));
        cells.resize(column);
    }
    cells[column - 1] = text;
}

int Workbook::endOfRegionRight() const {
    const auto filled = [this](int column) { return !text(1, column).isEmpty(); };
    int column = 1;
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
    return kColumns;
}
