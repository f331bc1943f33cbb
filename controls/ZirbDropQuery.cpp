#include "controls/ZirbDropQuery.h"

#include "platform/db/SqlText.h"

namespace {
const QLatin1String kOrderBy(" ORDER BY ");
const QLatin1String kDistinct(" DISTINCT ");
const QLatin1String kSelect("SELECT ");
const QLatin1String kTop(" TOP ");
const QLatin1String kFrom(" FROM ");
const QLatin1String kWhere(" WHERE ");
// Backslash is no letter, so upper-casing the whole statement leaves the escape intact.
const QChar kEscape = QLatin1Char('\\');

QString numberText(double value) {
    return QString::number(value, 'g', 15);
}
} // namespace

bool ZirbDropQuery::contains(const QString& sql, QLatin1String marker) {
    return sql.toUpper().contains(marker);
}

QString ZirbDropQuery::sortTail(const QString& sql) {
    const qsizetype p = sql.toUpper().indexOf(kOrderBy);
    return p < 0 ? QString() : sql.mid(p + kOrderBy.size());
}

QString ZirbDropQuery::probeText(const QString& sql, bool hugeAmountOfRecords, double& topRecords) {
    QString probe = StripOrderBY(sql).toUpper().replace(kDistinct, QLatin1String(" "));
    if (!hugeAmountOfRecords)
        return probe;
    const qsizetype top = probe.indexOf(kTop);
    if (top < 0)
        return probe.replace(kSelect, QLatin1String("SELECT TOP 1 "));
    const qsizetype from = top + kTop.size();
    const qsizetype blank = probe.indexOf(QLatin1Char(' '), from);
    bool ok = false;
    const double limit = probe.mid(from, blank < 0 ? -1 : blank - from).toDouble(&ok);
    if (ok)
        topRecords = limit;
    return probe;
}

QString ZirbDropQuery::withTopLimit(const QString& sql, double topRecords) {
    return sql.toUpper().replace(kSelect, QLatin1String("SELECT TOP ") + numberText(topRecords) + QLatin1Char(' '));
}

QString ZirbDropQuery::typeAheadCondition(const QString& textField, const QString& typed) {
    QString literal;
    bool escaped = false;
    for (const QChar c : typed) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == kEscape) {
            literal += kEscape;
            escaped = true;
        }
        literal += c;
    }
    QString condition = textField + QLatin1String(" LIKE '%") + CheckSQL(literal) + QLatin1String("%'");
    if (escaped)
        condition += QLatin1String(" ESCAPE '") + kEscape + QLatin1Char('\'');
    return condition;
}

QString ZirbDropQuery::listText(const QString& sql, const QString& condition, bool distinct) {
    // The condition goes before the ORDER BY tail, where the database accepts it.
    const qsizetype order = sql.toUpper().indexOf(kOrderBy);
    QString head = order < 0 ? sql : sql.left(order);
    const QString tail = order < 0 ? QString() : sql.mid(order);
    if (!condition.isEmpty())
        head += (contains(head, kWhere) ? QLatin1String(" AND (") : QLatin1String(" WHERE (")) + condition +
                QLatin1Char(')');
    QString list = (head + tail).toUpper().replace(kDistinct, QLatin1String(" "));
    if (distinct)
        list.replace(kSelect, QLatin1String("SELECT DISTINCT "));
    return list;
}

QString ZirbDropQuery::countText(const QString& listText) {
    const qsizetype from = listText.toUpper().indexOf(kFrom);
    if (from < 0)
        return listText;
    return QLatin1String("SELECT COUNT(*) As AantalRecords FROM ") + listText.mid(from + kFrom.size() - 1);
}
