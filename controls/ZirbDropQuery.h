#pragma once

#include <QString>

// The SQL texts of a drop-down list: the probe that learns the list's table and columns, the list query with the
// type-ahead condition, and the count. A marker such as " WHERE " counts wherever it stands in the upper-cased
// text, also inside a sub-select; every replacement replaces all occurrences.
class ZirbDropQuery {
public:
    static bool contains(const QString& sql, QLatin1String marker);
    // The text after the first " ORDER BY ", as written; empty when there is none.
    static QString sortTail(const QString& sql);
    // The probe: the text before ORDER BY, upper-cased, without DISTINCT. For huge lists it reads one row until a
    // limit is in the query; a limit already there is read back into topRecords.
    static QString probeText(const QString& sql, bool hugeAmountOfRecords, double& topRecords);
    // The query with its limit: upper-cased, every "SELECT " made "SELECT TOP n ".
    static QString withTopLimit(const QString& sql, double topRecords);
    // The rows whose text column contains the typed text anywhere. The text is a literal: its quotes are doubled
    // and its wildcards escaped, so that a typed "%" or "_" matches only itself.
    static QString typeAheadCondition(const QString& textField, const QString& typed);
    // The list query: the condition joined to the query's WHERE (or as a WHERE of its own) before its ORDER BY,
    // upper-cased, with DISTINCT after every SELECT when distinct is true and nowhere otherwise.
    static QString listText(const QString& sql, const QString& condition, bool distinct);
    // "SELECT COUNT(*) As AantalRecords FROM " and the list text from its first FROM on.
    static QString countText(const QString& listText);
};
