#include "platform/db/SqlText.h"

#include "platform/db/SqlClauses.h"
#include "platform/vb/VbText.h"

#include <sqlite3.h>

QString CheckSQL(const QString& text) {
    QString out = text;
    return out.replace(QLatin1Char('\''), QLatin1String("''"));
}

namespace {
const QChar kLikeEscape = QLatin1Char('\\');
} // namespace

QString QuotedName(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString LikeLiteral(const QString& text) {
    QString pattern;
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == kLikeEscape)
            pattern += kLikeEscape;
        pattern += c;
    }
    return pattern;
}

QString LikeEscapeFor(const QString& pattern) {
    // Only an escaped pattern holds the escape character: LikeLiteral doubles every one of the text.
    if (!pattern.contains(kLikeEscape))
        return QString();
    return QLatin1String(" ESCAPE '") + kLikeEscape + QLatin1Char('\'');
}

namespace {
// Without the clause the text comes back as it is (but for the line break that ends a closing line comment).
QString cutBefore(const QString& sql, SqlClauses::Clause clause) {
    const SqlClauses clauses(sql);
    return clauses.has(clause) ? Vb::Trim(clauses.before(clause)) : clauses.before(clause);
}
} // namespace

QString StripOrderBY(const QString& sql) {
    return cutBefore(sql, SqlClauses::Clause::OrderBy);
}

QString StripWhereStatement(const QString& sql) {
    return cutBefore(sql, SqlClauses::Clause::Where);
}

bool SameSqlName(const QString& a, const QString& b) {
    return sqlite3_stricmp(a.toUtf8().constData(), b.toUtf8().constData()) == 0;
}

bool IsSqlKeyword(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    return sqlite3_keyword_check(utf8.constData(), int(utf8.size())) != 0;
}
