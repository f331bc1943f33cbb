/*
 * Builds the address list's grid query. list reads the address table's columns and turns the
 * filter rules into one condition through condition and where. It then picks the column list with
 * select from the workstation's stored layout and tries it with opens, falling back to fixed when
 * the database refuses it. The query text and the filter's values are passed to Making::grid.
 * Typed values are always bound, and a stored layout is pasted into the text only after
 * isStoredLayout accepts it.
 */
#include "core/AddressListQuery.h"

#include "core/AddressStore.h"
#include "core/QueryRows.h"
#include "core/SearchNotation.h"
#include "core/SqlHelpers.h"
#include "core/mdlMeldingen.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

#include <QRegularExpression>
#include <algorithm>

namespace AddressListQuery {

// The one maker of the list's grid query.
struct Making {
    // Keyed on keyColumn, "tblAdres.AdresID", which the grid uses to page the rows.
    static GridQuery grid(BoundQuery query) { return GridQuery(std::move(query), keyColumn()); }
};

namespace {
bool isMarkColumn(const QString& name) {
    // A case-blind substring test, so both "Markering_PC1" and " markering" count as mark columns.
    return name.toLower().contains(QLatin1String("markering"));
}

// The layout stored for the workstation; empty when none is, or when it cannot be read (told in the outcome).
QString storedLayout(Connection& db, const QString& workstation, QList<Notice>& notices) {
    // Reads at most one row, and uses only its first value.
    const QueryRows rows =
        readRows(&db, QStringLiteral("SELECT VeldindelingHoofdvenster FROM tblVeldindeling WHERE Computernaam = ?"),
                 {workstation}, 1);
    if (!rows.ok)
        notices.append(
            ErrorNotice(rows.errorNumber, rows.error, QStringLiteral("mdlFunctions"), QStringLiteral("Dlookup")));
    // No row, a null, or an empty value all give an empty string, which select treats as no stored
    // layout.
    const Variant layout = rows.rows.isEmpty() ? Variant::null() : rows.rows.first().first();
    return layout.isNull() || layout.isEmpty() ? QString() : layout.toString();
}

// Whether the query runs: a layout whose columns the database refuses is not shown. Only a query is tried: a
// command would run.
bool opens(Connection& db, const QString& sql) {
    {
        // Kept in its own block, so the prepared statement is destroyed before readRows runs the
        // same text. isReadOnly refuses any statement that would write.
        Statement statement = db.prepare(sql);
        if (!statement || !statement.isReadOnly())
            return false;
    }
    return readRows(&db, sql, {}, 1).ok;
}
} // namespace

CoreOutcome<GridQuery> list(Connection& db, const QString& workstation, const QString& markColumn,
                            const QList<FilterRule>& rules) {
    CoreOutcome<GridQuery> outcome;
    const QList<Field> columns = AddressStore(db).columns().value;
    const std::optional<FilterCondition> filter = where(rules, columns);
    if (!filter) {
        // A rule on a column since removed, or on a name that is none: it names no column, and runs no query.
        const auto rule = std::find_if(rules.cbegin(), rules.cend(),
                                       [&](const FilterRule& r) { return ruleColumn(r, columns).isEmpty(); });
        outcome.notices.append(
            MeldingNotice(g_sMsgFilterVeldOntbreekt + QLatin1Char(' ') + rule->column.trimmed(), Vb::Exclamation));
        return outcome;
    }
    QString sql = select(storedLayout(db, workstation, outcome.notices), columns, markColumn);
    // The trial adds " WHERE AdresID=-1", so it runs the query and fetches no address rows.
    if (!opens(db, sql + QStringLiteral(" WHERE AdresID=-1")))
        sql = fixed(markColumn);
    outcome.value = Making::grid({filtered(sql, filter->sql), filter->values});
    return outcome;
}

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
    // Example: a VarWChar field Plaats of tblAdres, sized 50, adds "tblAdres.Plaats,"; a field
    // sized 5 or less is left out.
    for (const Field& field : fields)
        if (field.type == AdoType::VarWChar && !isMarkColumn(field.name) && field.definedSize > 5)
            columns += field.baseTable + QLatin1Char('.') + field.baseColumn + QLatin1Char(',');
    return columns;
}

bool isStoredLayout(const QString& layout, const QList<Field>& fields) {
    // Each comma-separated item must be exactly one bracketed name, with blanks allowed around it.
    // " [Plaats] " is accepted; "[Plaats],Postcode" is refused because of its second item.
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

QString ruleColumn(const FilterRule& rule, const QList<Field>& columns) {
    const QString name = rule.column.trimmed();
    for (const Field& field : columns)
        if (!name.isEmpty() && field.name.compare(name, Qt::CaseInsensitive) == 0)
            return field.name;
    return QString();
}

std::optional<FilterCondition> condition(const FilterRule& rule, const QList<Field>& columns) {
    const QString name = ruleColumn(rule, columns);
    if (name.isEmpty())
        return std::nullopt;
    // The table's own spelling of the column, quoted, is what goes into the text.
    const QString column = BracketName(name);
    switch (rule.test) {
    case FilterRule::Test::Contains: {
        // A typed "%", "_" or "\" is searched for as itself, as the drop-down lists' type-ahead does.
        const QString searched = LikeLiteral(SearchNotation::searchedText(rule.columnType, rule.text));
        // The bound pattern wraps the searched text in "%", so it matches anywhere in the column's
        // shown value.
        return FilterCondition{SearchNotation::shownColumn(rule.columnType, name, column) + QStringLiteral(" LIKE ?") +
                                   LikeEscapeFor(searched),
                               {Variant(QLatin1Char('%') + searched + QLatin1Char('%'))}};
    }
    case FilterRule::Test::Empty:
        // A column counts as empty when it is null and also when it holds ''.
        return FilterCondition{
            QStringLiteral("(") + column + QStringLiteral(" Is Null OR ") + column + QStringLiteral(" ='')"), {}};
    case FilterRule::Test::Marked:
        // Tests for the mark value 'X' only.
        return FilterCondition{column + QStringLiteral(" = 'X'"), {}};
    }
    return std::nullopt;
}

std::optional<FilterCondition> where(const QList<FilterRule>& rules, const QList<Field>& columns) {
    QStringList texts;
    FilterCondition joined;
    for (const FilterRule& rule : rules) {
        const std::optional<FilterCondition> one = condition(rule, columns);
        if (!one)
            return std::nullopt;
        texts << one->sql;
        joined.values += one->values;
    }
    // With no rules, the text and the values are both empty, and filtered then adds no WHERE.
    joined.sql = texts.join(QStringLiteral(" AND "));
    return joined;
}

QString filtered(const QString& select, const QString& where) {
    return where.isEmpty() ? select : select + QStringLiteral(" WHERE ") + where;
}

} // namespace AddressListQuery
