#pragma once

#include "platform/db/Field.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <bit>
#include <memory>
#include <vector>

struct sqlite3_stmt;

// The rows of a record set in compact form: 9 bytes a value, texts in a pool of their own, so that a key
// set of a million rows stays small and is read fast.
class RecordSetRows {
public:
    void reset(int columns);
    int columns() const { return m_columns; }
    int count() const { return m_columns ? int(m_size / size_t(m_columns)) : 0; }

    // Appends the statement's current row.
    void append(sqlite3_stmt* statement, const QList<Field>& fields);
    // Appends a row of Empty values.
    void appendEmpty();

    Variant value(int row, int column) const;
    void setValue(int row, int column, const Variant& value);
    std::vector<Variant> row(int row) const;
    void setRow(int row, const std::vector<Variant>& values);
    void clearRow(int row);
    // The value as a number without building a Variant; false when it is no number.
    bool number(int row, int column, double& out) const;
    // The sort order of two rows' values in one column (RecordSetOrder::compare).
    int compare(int rowA, int rowB, int column) const;

private:
    // Cells live in blocks that double in size: growing never moves or copies what was read, and a large read
    // touches no more memory than it keeps.
    static constexpr int kFirstBlockBits = 6;
    struct Block {
        std::unique_ptr<quint8[]> kinds;
        std::unique_ptr<qint64[]> words; // Long, Boolean (-1/0), Date (day number * ms a day + ms), text index,
                                         // or the bits of a Double or Currency
    };
    static size_t blockOf(size_t cell) { return size_t(std::bit_width(cell >> kFirstBlockBits)); }
    static size_t blockStart(size_t block) { return block ? size_t(1) << (kFirstBlockBits + block - 1) : 0; }

    size_t at(int row, int column) const { return size_t(row) * size_t(m_columns) + size_t(column); }
    Variant::Kind kind(size_t cell) const {
        const size_t b = blockOf(cell);
        return Variant::Kind(m_blocks[b].kinds[cell - blockStart(b)]);
    }
    qint64 word(size_t cell) const {
        const size_t b = blockOf(cell);
        return m_blocks[b].words[cell - blockStart(b)];
    }
    // The kind and the word of a cell, its block found once.
    Variant::Kind read(size_t cell, qint64& word) const {
        const size_t b = blockOf(cell);
        const Block& block = m_blocks[b];
        const size_t offset = cell - blockStart(b);
        word = block.words[offset];
        return Variant::Kind(block.kinds[offset]);
    }
    void put(size_t cell, Variant::Kind kind, qint64 word) {
        const size_t b = blockOf(cell);
        m_blocks[b].kinds[cell - blockStart(b)] = quint8(kind);
        m_blocks[b].words[cell - blockStart(b)] = word;
    }
    void push(Variant::Kind kind, qint64 word);
    void store(size_t cell, const Variant& value);

    int m_columns = 0;
    size_t m_size = 0; // cells in use
    std::vector<Block> m_blocks;
    std::vector<QString> m_texts;
};
