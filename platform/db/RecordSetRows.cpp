#include "platform/db/RecordSetRows.h"

#include "platform/db/RecordSetOrder.h"

#include <sqlite3.h>

namespace {
constexpr qint64 kMsPerDay = 86400000;

bool isIntegerType(const Field& f) {
    return f.declaredType.isEmpty() || f.type == AdoType::Integer || f.type == AdoType::SmallInt ||
           f.type == AdoType::BigInt || f.type == AdoType::UnsignedTinyInt;
}
} // namespace

void RecordSetRows::reset(int columns) {
    m_columns = columns;
    m_cells.clear();
    m_cells.shrink_to_fit();
    m_texts.clear();
    m_texts.shrink_to_fit();
}

void RecordSetRows::append(sqlite3_stmt* statement, const QList<Field>& fields) {
    for (int c = 0; c < m_columns; ++c) {
        // Integers and Nulls, most of what key sets hold, go straight in; the rest by the field's rule.
        Cell cell;
        switch (sqlite3_column_type(statement, c)) {
        case SQLITE_NULL:
            cell.kind = Variant::Kind::Null;
            break;
        case SQLITE_INTEGER:
            if (isIntegerType(fields.at(c))) {
                cell.kind = Variant::Kind::Long;
                cell.whole = sqlite3_column_int64(statement, c);
                break;
            }
            [[fallthrough]];
        default:
            store(cell, FieldInfo::value(statement, c, fields.at(c)));
            break;
        }
        m_cells.push_back(cell);
    }
}

void RecordSetRows::appendEmpty() {
    m_cells.resize(m_cells.size() + size_t(m_columns));
}

void RecordSetRows::store(Cell& target, const Variant& value) {
    const bool hadText = target.kind == Variant::Kind::String;
    const qint64 textIndex = target.whole;
    target.kind = value.kind();
    switch (value.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null:
        target.whole = 0;
        break;
    case Variant::Kind::Boolean:
    case Variant::Kind::Long:
        target.whole = value.toLong();
        break;
    case Variant::Kind::Double:
    case Variant::Kind::Currency:
        target.real = value.toDouble();
        break;
    case Variant::Kind::Date: {
        const QDateTime moment = value.toDateTime();
        target.whole = moment.date().toJulianDay() * kMsPerDay + moment.time().msecsSinceStartOfDay();
        break;
    }
    case Variant::Kind::String:
        // A changed text takes the place of the text it replaces.
        if (hadText) {
            target.whole = textIndex;
            m_texts[size_t(textIndex)] = value.toString();
        } else {
            target.whole = qint64(m_texts.size());
            m_texts.push_back(value.toString());
        }
        break;
    }
}

Variant RecordSetRows::value(int row, int column) const {
    const Cell& c = cell(row, column);
    switch (c.kind) {
    case Variant::Kind::Empty:
        return Variant();
    case Variant::Kind::Null:
        return Variant::null();
    case Variant::Kind::Boolean:
        return Variant(c.whole != 0);
    case Variant::Kind::Long:
        return Variant(c.whole);
    case Variant::Kind::Double:
        return Variant(c.real);
    case Variant::Kind::Currency:
        return Variant::currency(c.real);
    case Variant::Kind::Date: {
        const qint64 day = c.whole / kMsPerDay;
        return Variant(
            QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(c.whole - day * kMsPerDay))));
    }
    case Variant::Kind::String:
        return Variant(m_texts[size_t(c.whole)]);
    }
    return Variant();
}

void RecordSetRows::setValue(int row, int column, const Variant& value) {
    store(cell(row, column), value);
}

std::vector<Variant> RecordSetRows::row(int row) const {
    std::vector<Variant> values;
    values.reserve(size_t(m_columns));
    for (int c = 0; c < m_columns; ++c)
        values.push_back(value(row, c));
    return values;
}

void RecordSetRows::setRow(int row, const std::vector<Variant>& values) {
    for (int c = 0; c < m_columns && size_t(c) < values.size(); ++c)
        setValue(row, c, values[size_t(c)]);
}

void RecordSetRows::clearRow(int row) {
    for (int c = 0; c < m_columns; ++c) {
        Cell& target = cell(row, c);
        if (target.kind == Variant::Kind::String)
            m_texts[size_t(target.whole)].clear();
        target = Cell();
    }
}

bool RecordSetRows::number(int row, int column, double& out) const {
    const Cell& c = cell(row, column);
    switch (c.kind) {
    case Variant::Kind::Boolean:
    case Variant::Kind::Long:
        out = double(c.whole);
        return true;
    case Variant::Kind::Double:
    case Variant::Kind::Currency:
        out = c.real;
        return true;
    default:
        return false;
    }
}

int RecordSetRows::compare(int rowA, int rowB, int column) const {
    const Cell& a = cell(rowA, column);
    const Cell& b = cell(rowB, column);
    if (a.kind == Variant::Kind::Long && b.kind == Variant::Kind::Long)
        return a.whole < b.whole ? -1 : (a.whole > b.whole ? 1 : 0);
    if (a.kind == Variant::Kind::Date && b.kind == Variant::Kind::Date)
        return a.whole < b.whole ? -1 : (a.whole > b.whole ? 1 : 0);
    if (a.kind == Variant::Kind::String && b.kind == Variant::Kind::String)
        return m_texts[size_t(a.whole)].compare(m_texts[size_t(b.whole)], Qt::CaseInsensitive);
    return RecordSetOrder::compare(value(rowA, column), value(rowB, column));
}
