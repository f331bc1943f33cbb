#pragma once

#include "platform/db/Field.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <vector>

class RecordSetRows;

// The order of a record set's Sort property: "Naam ASC, Datum DESC".
class RecordSetOrder {
public:
    // False and an error text on an unknown field or a malformed clause; an empty text gives no order.
    bool parse(const QString& text, const QList<Field>& fields, QString* error);
    bool isEmpty() const { return m_keys.empty(); }

    // Negative, zero or positive as row a sorts before, with or after row b.
    int compareRows(const RecordSetRows& rows, int a, int b) const;

    // The order of two values: Null and Empty first, then numbers, dates and texts; texts without regard to
    // case. Values of different kinds order by kind.
    static int compare(const Variant& a, const Variant& b);

private:
    struct Key {
        int field;
        bool descending;
    };
    std::vector<Key> m_keys;
};

// A field's position by its name (a bracketed name too), without regard to case; -1 when there is none.
int fieldIndexOf(const QList<Field>& fields, QString name);
