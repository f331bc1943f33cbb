#include "platform/db/SqlText.h"

QString CheckSQL(const QString& text) {
    QString out = text;
    return out.replace(QLatin1Char('\''), QLatin1String("''"));
}

static QString trimBlanks(const QString& s) {
    qsizetype from = 0, to = s.size();
    while (from < to && s.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && s.at(to - 1) == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

QString StripOrderBY(const QString& sql) {
    const qsizetype p = sql.toUpper().indexOf(QLatin1String(" ORDER BY "));
    if (p < 0)
        return sql;
    return trimBlanks(sql.left(p));
}
