#include "mainwindow/SelectionMail.h"

#include "platform/db/AdoError.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/SqlClauses.h"
#include "platform/vb/VbError.h"

#include <QSet>

namespace SelectionMail {

QString addressQuery(const QString& gridSql) {
    return QStringLiteral("SELECT tblAdres.Email FROM ") + SqlClauses(gridSql).after(SqlClauses::Clause::From);
}

QString recipientList(const QList<Variant>& emails) {
    QSet<QString> listed;
    QStringList list;
    for (const Variant& email : emails) {
        if (email.isNull() || email.isEmpty())
            continue;
        const QString text = email.toString();
        if (text.isEmpty() || listed.contains(text))
            continue;
        listed.insert(text);
        list.append(text);
    }
    return list.join(QLatin1Char(';'));
}

QString recipientsOfResult(Connection& connection, const QString& gridSql) {
    ForwardCursor rows(connection);
    if (!rows.open(addressQuery(gridSql)))
        throw VbError(AdoError::kCommandFailed, rows.lastError());
    QList<Variant> emails;
    for (; !rows.eof(); rows.moveNext())
        emails.append(rows.value(0));
    if (!rows.lastError().isEmpty())
        throw VbError(AdoError::kCommandFailed, rows.lastError());
    return recipientList(emails);
}

Recipients recipientsFor(const QString& list) {
    if (list.contains(QLatin1Char(';')))
        return {QString(), QString(), list};
    return {list, list, QString()};
}

} // namespace SelectionMail
