#pragma once

#include "core/StoredRecord.h"

#include <QRegularExpression>
#include <QString>

// SQL text written with quoted literals in the form its values take when they are bound: each literal but the empty
// one becomes a "?", its value (with its doubled quotes single) appended in order.
inline BoundQuery boundLiterals(const QString& sql) {
    static const QRegularExpression literal(QStringLiteral("'((?:[^']|'')+)'"));
    BoundQuery bound;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = literal.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        bound.sql += sql.mid(from, match.capturedStart() - from) + QLatin1Char('?');
        bound.params.append(Variant(match.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"))));
        from = match.capturedEnd();
    }
    bound.sql += sql.mid(from);
    return bound;
}
