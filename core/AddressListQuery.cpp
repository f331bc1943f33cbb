#include "core/AddressListQuery.h"

#include "core/AddressStore.h"

#include <QRegularExpression>

namespace AddressListQuery {

namespace {
bool isMarkColumn(const QString& name) {
    return name.toLower().contains(QLatin1String("markering"));
}
} // namespace

QString keyColumn() {
    return AddressStore::tableName() + QLatin1Char('.') + AddressStore::keyColumn();
}

QString prefix(const QString& markColumn) {
    return QStringLiteral("SELECT tblAdres.AdresID, tblAdres.AdresID AS ID, ") + markColumn +
           QStringLiteral(" AS Markering,");
}

QString fixed(const QString& markColumn) {
    return prefix(markColumn) + QStringLiteral("tblAdres.Adresnaam, tblAdres.Postadres, tblAdres.Postcode, "
                                               "tblAdres.Plaats, tblAdres.Land From tblAdres");
}

QString automaticColumns(const QList<Field>& fields) {
    QString columns;
    for (const Field& field : fields)
        if (field.type == AdoType::VarWChar && !isMarkColumn(field.name) && field.definedSize > 5)
            columns += field.baseTable + QLatin1Char('.') + field.baseColumn + QLatin1Char(',');
    return columns;
}

bool isStoredLayout(const QString& layout, const QList<Field>& fields) {
    static const QRegularExpression bracketed(QStringLiteral("^ *\\[([^\\[\\]]+)\\] *$"));
    const QStringList items = layout.split(QLatin1Char(','));
    for (const QString& item : items) {
        const QRegularExpressionMatch match = bracketed.match(item);
        if (!match.hasMatch())
            return false;
        const QString name = match.captured(1);
        if (isMarkColumn(name))
            return false;
        const bool known = std::any_of(fields.cbegin(), fields.cend(), [&](const Field& field) {
            return field.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            return false;
    }
    return true;
}

QString select(const QString& storedLayout, const QList<Field>& fields, const QString& markColumn) {
    if (storedLayout.isEmpty()) {
        // The last comma goes: after the last column, or after "AS Markering" when no column qualifies.
        QString sql = prefix(markColumn) + automaticColumns(fields);
        sql.chop(1);
        return sql + QStringLiteral(" FROM tblAdres");
    }
    if (!isStoredLayout(storedLayout, fields))
        return fixed(markColumn);
    return prefix(markColumn) + storedLayout + QStringLiteral(" FROM tblAdres");
}

FilterCondition where(const QList<FilterCondition>& conditions) {
    QStringList texts;
    FilterCondition joined;
    for (const FilterCondition& condition : conditions) {
        texts << condition.sql;
        joined.values += condition.values;
    }
    joined.sql = texts.join(QStringLiteral(" AND "));
    return joined;
}

QString filtered(const QString& select, const QString& where) {
    return where.isEmpty() ? select : select + QStringLiteral(" WHERE ") + where;
}

} // namespace AddressListQuery
