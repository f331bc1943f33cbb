/*
 * Stores a record set's cells as a one-byte kind plus a 64-bit word, kept in blocks that double in
 * size; texts sit in a separate pool and cells hold their pool index. Cell row*columns+column
 * holds a row's column, so reset must set the column count before any append. append reads a
 * SQLite row, taking Nulls and integers directly. store encodes a Variant into a cell and value
 * decodes it. compare works on raw words where both kinds allow it, and otherwise builds Variants
 * and asks RecordSetOrder::compare.
 */
#include "platform/db/RecordSetRows.h"

#include "platform/db/RecordSetOrder.h"

#include <sqlite3.h>

namespace {
constexpr qint64 kMsPerDay = 86400000;

// A field with no declared type counts as an integer field, so an integer from an untyped
// expression column is kept as a Long.
bool isIntegerType(const Field& f) {
    return f.declaredType.isEmpty() || f.type == AdoType::Integer || f.type == AdoType::SmallInt ||
           f.type == AdoType::BigInt || f.type == AdoType::UnsignedTinyInt;
}
} // namespace

void RecordSetRows::reset(int columns) {
    m_columns = columns;
    m_size = 0;
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_texts.clear();
    m_texts.shrink_to_fit();
}

void RecordSetRows::push(Variant::Kind kind, qint64 word) {
    // Block 0 has 64 cells, and block k from 1 on starts at cell 2^(5+k) and holds as many cells
    // as all blocks before it. When m_size reaches the next block's start, the new block therefore
    // gets m_size cells: block 1 covers cells 64–127 and block 2 covers 128–255.
    if (m_size == blockStart(m_blocks.size())) {
        // Left uninitialised: every cell is written before it is read, and untouched memory costs nothing.
        const size_t cells = m_blocks.empty() ? size_t(1) << kFirstBlockBits : m_size;
        m_blocks.push_back(
            {std::unique_ptr<quint8[]>(new quint8[cells]), std::unique_ptr<qint64[]>(new qint64[cells])});
    }
    put(m_size++, kind, word);
}

void RecordSetRows::append(sqlite3_stmt* statement, const QList<Field>& fields) {
    for (int c = 0; c < m_columns; ++c) {
        // Integers and Nulls, most of what key sets hold, go straight in; the rest by the field's rule.
        switch (sqlite3_column_type(statement, c)) {
        case SQLITE_NULL:
            push(Variant::Kind::Null, 0);
            continue;
        case SQLITE_INTEGER:
            // An SQLite integer in a field of another type, such as a date or a boolean, goes
            // through FieldInfo::value like every other value.
            if (isIntegerType(fields.at(c))) {
                push(Variant::Kind::Long, sqlite3_column_int64(statement, c));
                continue;
            }
            break;
        default:
            break;
        }
        // The Empty placeholder comes first so that store never reads uninitialised memory as a
        // String. Otherwise store could take a garbage word as a pool index and overwrite an
        // existing text.
        push(Variant::Kind::Empty, 0);
        store(m_size - 1, FieldInfo::value(statement, c, fields.at(c)));
    }
}

void RecordSetRows::appendEmpty() {
    for (int c = 0; c < m_columns; ++c)
        push(Variant::Kind::Empty, 0);
}

void RecordSetRows::store(size_t cell, const Variant& value) {
    // The old kind and word are read before put overwrites them; they decide whether a text slot
    // can be reused.
    const bool hadText = kind(cell) == Variant::Kind::String;
    const qint64 textIndex = word(cell);
    qint64 w = 0;
    switch (value.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null:
        break;
    case Variant::Kind::Boolean:
    case Variant::Kind::Long:
        w = value.toLong();
        break;
    case Variant::Kind::Double:
    case Variant::Kind::Currency:
        w = std::bit_cast<qint64>(value.toDouble());
        break;
    case Variant::Kind::Date: {
        const QDateTime moment = value.toDateTime();
        // The date is packed as the day number times the milliseconds in a day, plus the
        // milliseconds since midnight. For example, 2000-01-01 12:00 gives 2451545 * 86400000 +
        // 43200000.
        w = moment.date().toJulianDay() * kMsPerDay + moment.time().msecsSinceStartOfDay();
        break;
    }
    case Variant::Kind::String:
        // A changed text takes the place of the text it replaces.
        if (hadText) {
            w = textIndex;
            m_texts[size_t(textIndex)] = value.toString();
        } else {
            w = qint64(m_texts.size());
            m_texts.push_back(value.toString());
        }
        break;
    }
    put(cell, value.kind(), w);
}

Variant RecordSetRows::value(int row, int column) const {
    qint64 w = 0;
    switch (read(at(row, column), w)) {
    case Variant::Kind::Empty:
        return Variant();
    case Variant::Kind::Null:
        return Variant::null();
    case Variant::Kind::Boolean:
        return Variant(w != 0);
    case Variant::Kind::Long:
        return Variant(w);
    case Variant::Kind::Double:
        return Variant(std::bit_cast<double>(w));
    case Variant::Kind::Currency:
        return Variant::currency(std::bit_cast<double>(w));
    case Variant::Kind::Date: {
        // Decoding reverses the packing: the word above gives day 2451545 and 43200000 ms, which
        // is 12:00.
        const qint64 day = w / kMsPerDay;
        return Variant(QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(w - day * kMsPerDay))));
    }
    case Variant::Kind::String:
        return Variant(m_texts[size_t(w)]);
    }
    return Variant();
}

void RecordSetRows::setValue(int row, int column, const Variant& value) {
    store(at(row, column), value);
}

std::vector<Variant> RecordSetRows::row(int row) const {
    std::vector<Variant> values;
    values.reserve(size_t(m_columns));
    for (int c = 0; c < m_columns; ++c)
        values.push_back(value(row, c));
    return values;
}

void RecordSetRows::setRow(int row, const std::vector<Variant>& values) {
    // Only the first min(columns, values.size()) cells are written; a shorter vector leaves the
    // remaining cells unchanged.
    for (int c = 0; c < m_columns && size_t(c) < values.size(); ++c)
        setValue(row, c, values[size_t(c)]);
}

void RecordSetRows::clearRow(int row) {
    for (int c = 0; c < m_columns; ++c) {
        const size_t cell = at(row, c);
        // The pooled text is emptied to release its characters, but its slot stays in the pool
        // until reset.
        if (kind(cell) == Variant::Kind::String)
            m_texts[size_t(word(cell))].clear();
        put(cell, Variant::Kind::Empty, 0);
    }
}

bool RecordSetRows::number(int row, int column, double& out) const {
    qint64 w = 0;
    switch (read(at(row, column), w)) {
    case Variant::Kind::Boolean:
    case Variant::Kind::Long:
        // A Boolean's stored -1 or 0 comes out as -1.0 or 0.0.
        out = double(w);
        return true;
    case Variant::Kind::Double:
    case Variant::Kind::Currency:
        out = std::bit_cast<double>(w);
        return true;
    default:
        return false;
    }
}

int RecordSetRows::compare(int rowA, int rowB, int column) const {
    qint64 a = 0, b = 0;
    const Variant::Kind ka = read(at(rowA, column), a);
    const Variant::Kind kb = read(at(rowB, column), b);
    // Date words sort in time order because the day number outweighs any millisecond count. Texts
    // are compared case-insensitively, as in RecordSetOrder::compare, without building Variants.
    // Every other pairing builds two Variants.
    if (ka == kb && (ka == Variant::Kind::Long || ka == Variant::Kind::Date))
        return a < b ? -1 : (a > b ? 1 : 0);
    if (ka == Variant::Kind::String && kb == Variant::Kind::String)
        return m_texts[size_t(a)].compare(m_texts[size_t(b)], Qt::CaseInsensitive);
    return RecordSetOrder::compare(value(rowA, column), value(rowB, column));
}
