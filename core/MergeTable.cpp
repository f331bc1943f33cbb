/*
 * Works out a workstation's merge table name and builds its create statements from a source's
 * fields. It also makes the native statements that drop, fill and empty that table. layoutFor
 * keeps its two statements and its column list in step, so the insert statement's count of marks
 * can be taken from columns.
 */
#include "core/MergeTable.h"

namespace MergeTable {

QString name(long werkplekNr) {
    return QString::number(werkplekNr) + QStringLiteral("tblMerge");
}

// Wraps the name in double quotes and doubles any inner quote, so a"b becomes "a""b".
QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

Layout layoutFor(const QString& table, const QList<Field>& sourceFields) {
    Layout layout;
    layout.createText = QStringLiteral("CREATE TABLE ") + table + QLatin1Char('(');
    QStringList definitions;
    for (const Field& field : sourceFields) {
        // A skipped field is left out of columns and createSql as well. Fields A (text) and B give
        // "CREATE TABLE 7tblMerge([A] nvarchar(255) NULL,[B] NTEXT NULL)".
        if (layout.createText.contains(QLatin1Char('[') + field.name + QLatin1Char(']')))
            continue;
        const QString type =
            field.type == AdoType::VarWChar ? QStringLiteral("nvarchar(255) NULL") : QStringLiteral("NTEXT NULL");
        layout.createText += QLatin1Char('[') + field.name + QStringLiteral("] ") + type + QLatin1Char(',');
        layout.columns.append(field.name);
        definitions.append(quoted(field.name) + QLatin1Char(' ') + type);
    }
    // Only the last comma goes, so no fields leaves "CREATE TABLE t()".
    if (layout.createText.endsWith(QLatin1Char(',')))
        layout.createText.chop(1);
    layout.createText += QLatin1Char(')');
    layout.createSql =
        QStringLiteral("CREATE TABLE ") + quoted(table) + QLatin1Char('(') + definitions.join(QLatin1Char(',')) + ')';
    return layout;
}

bool drop(Connection& work, const QString& table) {
    return work.executeNative(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(table));
}

Statement prepareInsert(Connection& work, const QString& table, qsizetype columns) {
    QStringList marks;
    for (qsizetype j = 0; j < columns; ++j)
        marks.append(QStringLiteral("?"));
    return work.prepareNative(
        QStringLiteral("INSERT INTO %1 VALUES(%2)").arg(quoted(table), marks.join(QLatin1Char(','))));
}

bool empty(Connection& work, const QString& table) {
    return work.executeNative(QStringLiteral("DELETE FROM ") + quoted(table));
}

} // namespace MergeTable
