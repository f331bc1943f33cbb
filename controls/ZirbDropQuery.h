#pragma once

#include "platform/vb/Variant.h"

#include <QList>
#include <QString>

// The SQL texts of a drop-down list: the probe that learns the list's table and columns, the list query with the
// type-ahead condition, and the count. Clauses are those of the statement itself (not of a sub-select, a literal
// or a comment), and the caller's text keeps its letter case.
class ZirbDropQuery {
public:
    // A condition with a "?" for each typed value, and those values in the order of their "?": the typed text is
    // bound wherever the condition runs, never written into the SQL text.
    struct Condition {
        QString sql;
        QList<Variant> values;
    };
    // The text after the ORDER BY, as written; empty when there is none.
    static QString sortTail(const QString& sql);
    // The probe: the text before ORDER BY, without DISTINCT. For huge lists it reads one row until a limit is in
    // the query; a limit already there is read back into topRecords.
    static QString probeText(const QString& sql, bool hugeAmountOfRecords, double& topRecords);
    // The query with its limit: "TOP n" after the SELECT.
    static QString withTopLimit(const QString& sql, double topRecords);
    // The rows whose text column contains the typed text anywhere: "<field> LIKE ?" with "%<text>%" bound. The
    // text's wildcards are escaped (with an ESCAPE clause), so that a typed "%" or "_" matches only itself.
    static Condition typeAheadCondition(const QString& textField, const QString& typed);
    // The list query: the condition joined to the query's WHERE (or as a WHERE of its own) before its GROUP BY,
    // HAVING or ORDER BY, with DISTINCT after the SELECT when distinct is true and nowhere otherwise.
    static QString listText(const QString& sql, const QString& condition, bool distinct);
    // "SELECT COUNT(*) As AantalRecords FROM " and the list text after its FROM.
    static QString countText(const QString& listText);
};
