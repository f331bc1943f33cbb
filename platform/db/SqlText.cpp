#include "platform/db/SqlText.h"

#include "platform/vb/VbText.h"

QString CheckSQL(const QString& text) {
    QString out = text;
    return out.replace(QLatin1Char('\''), QLatin1String("''"));
}

QString StripOrderBY(const QString& sql) {
    const qsizetype p = sql.toUpper().indexOf(QLatin1String(" ORDER BY "));
    if (p < 0)
        return sql;
    return Vb::Trim(sql.left(p));
}
