#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The sheet of a workbook that opens first, as the texts its cells show, columns 1 to 256. Reads ".xlsx" (the
// active sheet, with its number formats), ".csv" (every value as written) and ".xls" (the first sheet, values
// only), told apart by the file's extension.
class Workbook {
public:
    static constexpr int kColumns = 256;
    // The last row a sheet can have; a file that names a row past it is no workbook.
    static constexpr int kRows = 1048576;

    // False, with the reason in error(), when the file cannot be read as a workbook of its kind.
    bool read(const QString& path);
    QString error() const { return m_error; }

    // The row of the last used cell, a cell with a value or with formatting only; 0 for an empty sheet.
    int lastRow() const { return m_lastRow; }
    // The text of a cell, rows and columns from 1; "" outside the sheet and past column 256.
    QString text(int row, int column) const;
    // The column that moving to the end of the region to the right from A1 reaches: the last filled cell of row
    // 1's first run of filled cells when A1 and B1 are both filled, else the next filled cell to the right; the
    // last column of the sheet when there is none. Counted no further than column 256.
    int endOfRegionRight() const;

    // For the readers: sets a cell's text (a column past 256 only marks the row as used) and marks a row used. A
    // row past kRows is not kept: the read then fails.
    void setText(int row, int column, const QString& text);
    void markUsed(int row);
    void clear();

private:
    QList<QStringList> m_rows; // row r at index r - 1, up to its last filled column
    int m_lastRow = 0;
    int m_rowPastTheLast = 0; // the first row a reader named past kRows
    QString m_error;
};
