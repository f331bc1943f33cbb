#pragma once

#include "platform/vb/Variant.h"

#include <QList>
#include <QString>

class Connection;

// One e-mail to every address of a selection's result.
namespace SelectionMail {

// The recipients joined by ";": each mailbox of the e-mail texts once, as mail servers compare addresses
// (MailboxKey: "Jan@Voorbeeld.nl" and "jan@voorbeeld.nl" are one), in the spelling and order first met; Null and
// empty texts left out. A text that holds several addresses gives each of them; a part that holds none stays as it
// is, for the mail window to name.
QString recipientList(const QList<Variant>& emails);

// The recipient list of the result's addresses, handed over by their keys (one per result row), read on that
// connection; a read that fails throws a VbError.
QString recipientsOfResult(Connection& connection, const QList<qint64>& keys);

// Where the list goes in the mail window: a list of several (it holds ";") in Bcc, a single one in To and as its
// name.
struct Recipients {
    QString to;
    QString toName;
    QString bcc;
};
Recipients recipientsFor(const QString& list);

} // namespace SelectionMail
