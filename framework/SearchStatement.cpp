#include "framework/SearchStatement.h"

#include "core/clsConnection.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/SqlText.h"
#include "platform/vb/Variant.h"

#include <QRegularExpression>

namespace {
QString likeCondition(const QString& column, const QString& text) {
    return column + QStringLiteral(" LIKE '") + g_sWildcard + CheckSQL(text) + g_sWildcard + QLatin1Char('\'');
}
} // namespace

bool SearchStatement::isNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return number.match(text.trimmed()).hasMatch();
}

QString SearchStatement::build() const {
    QString statement = sql;
    if (lookup) {
        QString condition;
        if (!lookupByKey) {
            condition = likeCondition(column, lookupText);
        } else {
            // A numeric key compares as a number: a quoted number is a text, which a number column never equals.
            const QString key = lookupKey.toString();
            condition = isNumber(key) ? column + QStringLiteral(" = ") + numberToSql(key.trimmed().toDouble())
                                      : column + QStringLiteral(" = '") + CheckSQL(key) + QLatin1Char('\'');
        }
        statement = SqlClauses(statement).withCondition(condition);
    }
    if (!text.isEmpty())
        statement = SqlClauses(statement).withCondition(likeCondition(column, text));
    return SqlClauses(statement).withTop(count);
}
