#include "core/SqlNames.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace SqlNames {

bool isNewColumnName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    if (!plain.match(name).hasMatch())
        return false;
    const QByteArray ascii = name.toLatin1();
    return sqlite3_keyword_check(ascii.constData(), int(ascii.size())) == 0;
}

QStringList columnsOf(Connection& db, const QString& table) {
    QStringList columns;
    Statement s = db.prepareNative(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    if (!s)
        return columns;
    while (sqlite3_step(s.get()) == SQLITE_ROW)
        columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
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
