#include "core/ResultQuery.h"

#include "platform/db/SqlClauses.h"
#include "platform/db/SqlText.h"

namespace ResultQuery {

BoundQuery count(const BoundQuery& result) {
    return {QStringLiteral("SELECT COUNT(*) FROM (") + StripOrderBY(result.sql) + QStringLiteral(")"), result.params};
}

std::optional<BoundQuery> withColumns(const BoundQuery& result, const QStringList& columns) {
    const qsizetype from = result.sql.indexOf(QStringLiteral(" FROM "), 0, Qt::CaseInsensitive);
    if (from < 0)
        return std::nullopt;
    // The chosen columns alone could otherwise repeat an address.
    const QString select =
        SqlClauses(result.sql).isDistinct() ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    // The select list holds no value: the result's values all stay, in their order.
    return BoundQuery{select + QStringLiteral("tblAdres.AdresID,") + columns.join(QLatin1Char(',')) +
                          result.sql.mid(from),
                      result.params};
}

} // namespace ResultQuery
