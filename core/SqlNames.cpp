#include "core/SqlNames.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

#include <QRegularExpression>

namespace SqlNames {

bool isNewColumnName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    if (!plain.match(name).hasMatch())
        return false;
    return !IsSqlKeyword(name);
}

QStringList columnsOf(Connection& db, const QString& table) {
    QStringList columns;
    Statement s = db.prepareNative(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    if (!s)
        return columns;
    while (s.step() == Statement::Step::Row)
        columns << s.text(0);
    return columns;
}

QString columnOf(Connection& db, const QString& table, const QString& name) {
    if (name.isEmpty())
        return QString();
    for (const QString& column : columnsOf(db, table)) {
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return QString();
}

} // namespace SqlNames
