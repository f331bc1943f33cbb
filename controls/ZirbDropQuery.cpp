/*
 * Builds the SQL texts that ZirbDrop's loadData runs, each by rewriting the caller's query through
 * SqlClauses. loadData asks for the ORDER BY tail and the probe first, then the list text with the
 * bound type-ahead condition, and last the count, built from that same list text.
 */
#include "controls/ZirbDropQuery.h"

#include "platform/db/SqlClauses.h"
#include "platform/db/SqlText.h"

namespace {
using Clause = SqlClauses::Clause;
} // namespace

QString ZirbDropQuery::sortTail(const QString& sql) {
    return SqlClauses(sql).after(Clause::OrderBy);
}

QString ZirbDropQuery::probeText(const QString& sql, bool hugeAmountOfRecords, double& topRecords) {
    const SqlClauses probe(SqlClauses(StripOrderBY(sql)).withDistinct(false));
    if (!hugeAmountOfRecords)
        return probe.text();
    if (!probe.hasTop(&topRecords))
        return probe.withTop(1);
    return probe.text();
}

QString ZirbDropQuery::withTopLimit(const QString& sql, double topRecords) {
    return SqlClauses(sql).withTop(topRecords);
}

ZirbDropQuery::Condition ZirbDropQuery::typeAheadCondition(const QString& textField, const QString& typed) {
    const QString pattern = LikeLiteral(typed);
    return {textField + QLatin1String(" LIKE ?") + LikeEscapeFor(pattern),
            {QLatin1Char('%') + pattern + QLatin1Char('%')}};
}

QString ZirbDropQuery::listText(const QString& sql, const QString& condition, bool distinct) {
    const QString filtered = condition.isEmpty() ? sql : SqlClauses(sql).withCondition(condition);
    return SqlClauses(filtered).withDistinct(distinct);
}

QString ZirbDropQuery::countText(const QString& listText) {
    const SqlClauses clauses(listText);
    if (!clauses.has(Clause::From))
        return listText;
    // The count keeps everything after FROM, with WHERE and filter, but drops the select list with
    // its DISTINCT. It therefore counts every matching row.
    return QLatin1String("SELECT COUNT(*) As AantalRecords FROM ") + clauses.after(Clause::From);
}
