#include "framework/SearchStatement.h"

#include "core/clsConnection.h"
#include "platform/db/SqlClauses.h"
#include "platform/vb/Variant.h"

#include <QRegularExpression>

namespace {
// The typed text keeps its own wildcards, as a search criterion always has.
QString likeCondition(const QString& column, const QString& text, QList<Variant>& values) {
    values << Variant(g_sWildcard + text + g_sWildcard);
    return column + QStringLiteral(" LIKE ?");
}

// A key that reads as a number is bound as the number a literal of it would be: whole as an integer, else a double.
Variant numberValue(const QString& key) {
    const double number = key.trimmed().toDouble();
    bool whole = false;
    const qint64 integer = numberToSql(number).toLongLong(&whole);
    return whole ? Variant(integer) : Variant(number);
}

// How many of the statement's own "?" stand before the place where its criteria are joined.
qsizetype placeholdersBeforeCriteria(const QString& sql) {
    const QChar mark(0x1);
    const QString marked = SqlClauses(sql).withCondition(QString(mark));
    const QString head = marked.left(marked.indexOf(mark));
    qsizetype count = 0;
    for (const SqlToken& token : SqlTokenizer::tokenize(head, true))
        count += token.isSymbol(head, '?') ? 1 : 0;
    return count;
}
} // namespace

bool SearchStatement::isNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return number.match(text.trimmed()).hasMatch();
}

SearchStatement::Bound SearchStatement::build() const {
    QString statement = sql;
    QList<Variant> values;
    if (lookup) {
        QString condition;
        if (!lookupByKey) {
            condition = likeCondition(column, lookupText, values);
        } else {
            // A numeric key compares as a number: a text, which a number column never equals, only when it is none.
            const QString key = lookupKey.toString();
            values << (isNumber(key) ? numberValue(key) : Variant(key));
            condition = column + QStringLiteral(" = ?");
        }
        statement = SqlClauses(statement).withCondition(condition);
    }
    if (!text.isEmpty())
        statement = SqlClauses(statement).withCondition(likeCondition(column, text, values));
    if (!sqlValues.isEmpty()) {
        const qsizetype before = values.isEmpty() ? sqlValues.size() : placeholdersBeforeCriteria(sql);
        values = sqlValues.mid(0, before) + values + sqlValues.mid(before);
    }
    return {SqlClauses(statement).withTop(count), values};
}
