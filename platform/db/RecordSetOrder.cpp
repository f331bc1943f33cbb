/*
 * Turns a Sort text into a list of field positions, each with a direction, and orders rows by that
 * list. compareRows asks RecordSetRows to compare one column at a time, in key order, and the
 * first column that differs decides. compare defines the order of two values of any kinds, and
 * RecordSetRows falls back on it when it cannot compare stored words directly.
 */
#include "platform/db/RecordSetOrder.h"

#include "platform/db/RecordSetRows.h"

// The name is trimmed and one pair of surrounding brackets is removed, so " [Naam] " is looked up
// as "Naam". When two fields share a name, the first one wins.
int fieldIndexOf(const QList<Field>& fields, QString name) {
    name = name.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool RecordSetOrder::parse(const QString& text, const QList<Field>& fields, QString* error) {
    m_keys.clear();
    const QStringList clauses = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& clause : clauses) {
        QString name = clause.trimmed();
        if (name.isEmpty())
            continue;
        bool descending = false;
        // The text after the last blank counts as a direction only when it is ASC or DESC. "Datum
        // DESC" gives the field "Datum", descending. "Eind datum" is looked up whole, ascending.
        const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
        if (blank > 0) {
            const QString word = name.mid(blank + 1);
            const bool desc = word.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
            if (desc || word.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0) {
                descending = desc;
                name = name.left(blank).trimmed();
            }
        }
        const int field = fieldIndexOf(fields, name);
        // An unknown field clears any keys already parsed, so a failed parse leaves no partial
        // order behind.
        if (field < 0) {
            m_keys.clear();
            if (error)
                *error = QStringLiteral("Sort: the record set has no field %1").arg(name);
            return false;
        }
        m_keys.push_back({field, descending});
    }
    return true;
}

// Booleans rank with the numbers, so True (stored as -1) sorts before 0.
static int rank(Variant::Kind kind) {
    switch (kind) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null:
        return 0;
    case Variant::Kind::Boolean:
    case Variant::Kind::Long:
    case Variant::Kind::Double:
    case Variant::Kind::Currency:
        return 1;
    case Variant::Kind::Date:
        return 2;
    case Variant::Kind::String:
        return 3;
    }
    // Reached only for a kind value outside the enumerators; it sorts with Null and Empty.
    return 0;
}

template <typename T> static int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int RecordSetOrder::compare(const Variant& a, const Variant& b) {
    const int ra = rank(a.kind()), rb = rank(b.kind());
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 1:
        // Two Longs are compared as integers, so large values keep their precision. Any other pair
        // of numbers goes through double: Long 3 against Double 2.5 compares 3.0 with 2.5 and
        // gives 1.
        if (a.kind() == Variant::Kind::Long && b.kind() == Variant::Kind::Long)
            return threeWay(a.toLong(), b.toLong());
        return threeWay(a.toDouble(), b.toDouble());
    case 2:
        return threeWay(a.toDateTime(), b.toDateTime());
    case 3:
        return a.toString().compare(b.toString(), Qt::CaseInsensitive);
    // Rank 0 covers Null and Empty, and all such values count as equal.
    default:
        return 0;
    }
}

int RecordSetOrder::compareRows(const RecordSetRows& rows, int a, int b) const {
    for (const Key& key : m_keys) {
        const int c = rows.compare(a, b, key.field);
        // For a descending key the sign is flipped, and later keys are consulted only when this
        // one ties.
        if (c != 0)
            return key.descending ? -c : c;
    }
    return 0;
}
