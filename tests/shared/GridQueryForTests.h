#pragma once

#include "core/GridQuery.h"

// The paged grid's tests and benchmark page tables of their own: they hand it a statement they wrote, its key
// column and the values of its "?".
struct GridQueryForTests {
    static GridQuery make(const QString& sql, const QString& keyColumn, const QList<Variant>& values = {}) {
        return GridQuery(BoundQuery{sql, values}, keyColumn);
    }
};

inline GridQuery gridQuery(const QString& sql, const QString& keyColumn, const QList<Variant>& values = {}) {
    return GridQueryForTests::make(sql, keyColumn, values);
}
