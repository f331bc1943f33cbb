#include "mainwindow/SelectionMail.h"

#include "core/AddressStore.h"
#include "platform/mail/MailMessage.h"
#include "platform/vb/VbError.h"

#include <QSet>

namespace SelectionMail {

QString recipientList(const QList<Variant>& emails) {
    QSet<QString> listed;
    QStringList list;
    for (const Variant& email : emails) {
        if (email.isNull() || email.isEmpty())
            continue;
        // A stored value may hold several addresses ("a@x.nl, b@y.nl"): each goes on the list on its own.
        // One mail per mailbox: the first spelling met goes on the list.
        for (const QString& address : AddressesInValue(email.toString())) {
            const QString mailbox = MailboxKey(address);
            if (listed.contains(mailbox))
                continue;
            listed.insert(mailbox);
            list.append(address);
        }
    }
    return list.join(QLatin1Char(';'));
}

QString recipientsOfResult(Connection& connection, const QList<qint64>& keys) {
    QList<AddressKey> addresses;
    addresses.reserve(keys.size());
    for (const qint64 key : keys)
        addresses.append(AddressKey{key});
    const QueryRows rows =
        AddressStore(connection).rows(addresses, QStringList{QStringLiteral("Email")}).valueOrThrow();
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
