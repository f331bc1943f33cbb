#pragma once

#include "platform/formats/TextPool.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

// The sheet of a workbook that opens first, as the texts its cells show, columns 1 to 256. Reads ".xlsx" (the
// active sheet, with its number formats), ".csv" (every value as written) and ".xls" (the first sheet, values
// only), told apart by the file's extension.
//
// Row 1 is kept whole; of the rows below it only the columns asked for, so that a sheet costs what is taken from
// it. What a read keeps in memory (the texts, and the shared texts and number formats they are made from) has a
// bound: a workbook that would take more is refused, whatever its size on disk.
class Workbook {
public:
    static constexpr int kColumns = 256;
    // The last row a sheet can have; a file that names a row past it is no workbook.
    static constexpr int kRows = 1048576;
    // The memory a read may take for the cells it keeps.
    static constexpr qint64 kMaxHeldBytes = qint64(256) << 20;

    // What the user is told of a workbook that a password protects: it is read once it is saved without one.
    static QString protectedText(const QString& path);

    // Decides, once row 1 is read, which columns of the rows below it are kept; nullopt ends the read there.
    using ColumnChoice = std::function<std::optional<QList<int>>(const Workbook& header)>;

    // False, with the reason in error(), when the file cannot be read as a workbook of its kind. Without a choice
    // every column is kept.
    bool read(const QString& path, const ColumnChoice& choice = {});
    // Row 1 alone: the rows below it are not read.
    bool readHeader(const QString& path);
    QString error() const { return m_error; }

    // The row of the last used cell, a cell with a value or with formatting only; 0 for an empty sheet.
    int lastRow() const { return m_lastRow; }
    // The text of a cell, rows and columns from 1; "" outside the sheet, past column 256 and in a column not kept.
    QString text(int row, int column) const;
    // The column that moving to the end of the region to the right from A1 reaches: the last filled cell of row
    // 1's first run of filled cells when A1 and B1 are both filled, else the next filled cell to the right; the
    // last column of the sheet when there is none. Counted no further than column 256.
    int endOfRegionRight() const;

    // For the readers. Whether the rows from this one on are read: not once row 1 is all that is wanted. A row
    // below row 1 ends row 1: it is complete when a reader moves on to a later row.
    bool wantsRow(int row);
    // Whether a cell's text is kept, so that a reader need not work out the text of a cell that is not.
    bool keeps(int row, int column) const;
    // Sets a cell's text (a column past 256 only marks the row as used) and marks its row used; false once what
    // the read holds passes the bound, after which the read fails. A row past kRows is not kept: the read then
    // fails.
    bool setText(int row, int column, QStringView text);
    void markUsed(int row);
    // Memory that a reader holds for the cells' sake (shared texts, number formats), counted against the bound;
    // false once it is passed.
    bool hold(qint64 bytes);
    void clear();

private:
    struct Cell {
        qint32 row;
        qint32 column;
        TextPool::Ref text;
    };
    void endHeader();

    QStringList m_header;     // row 1, up to its last filled column
    std::deque<Cell> m_cells; // the kept cells below row 1, in the order read
    TextPool m_texts;
    bool m_inOrder = true; // the cells came in row and column order
    ColumnChoice m_choice;
    bool m_headerEnded = false;
    bool m_rowsWanted = true;
    QList<bool> m_kept; // by column, from 1; empty: every column
    qint64 m_held = 0;
    bool m_full = false;
    int m_lastRow = 0;
    int m_rowPastTheLast = 0; // the first row a reader named past kRows
    QString m_error;
};
