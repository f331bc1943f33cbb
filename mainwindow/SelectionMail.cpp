#include "mainwindow/SelectionMail.h"

#include "core/SendOnAddresses.h"
#include "platform/vb/VbError.h"

#include <QSet>

namespace SelectionMail {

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

QString recipientsOfResult(Connection& connection, const QList<qint64>& keys) {
    SendOnAddresses addresses(connection);
    const QueryRows rows = addresses.rows(keys, QStringList{QStringLiteral("Email")});
    if (!rows.ok)
        throw VbError(addresses.errorNumber(), addresses.error());
    QList<Variant> emails;
    emails.reserve(rows.rows.size());
    for (const QList<Variant>& row : rows.rows)
        emails.append(row.at(0));
    return recipientList(emails);
}

Recipients recipientsFor(const QString& list) {
    if (list.contains(QLatin1Char(';')))
        return {QString(), QString(), list};
    return {list, list, QString()};
}

} // namespace SelectionMail
