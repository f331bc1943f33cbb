#pragma once

#include "platform/vb/Variant.h"

#include <QList>
#include <QString>

class Connection;

// One e-mail to every address of a selection's result.
namespace SelectionMail {

// The e-mail addresses of the result: the grid's query without its ORDER BY tail, reading tblAdres.Email from the
// statement's own FROM on.
QString addressQuery(const QString& gridSql);

// The recipients joined by ";": each e-mail text once (case counts), in the order met; Null and empty texts left
// out.
QString recipientList(const QList<Variant>& emails);

// The recipient list of the result the grid's query reads, on that connection; a query that fails throws a VbError.
QString recipientsOfResult(Connection& connection, const QString& gridSql);

// Where the list goes in the mail window: a list of several (it holds ";") in Bcc, a single one in To and as its
// name.
struct Recipients {
    QString to;
    QString toName;
    QString bcc;
};
Recipients recipientsFor(const QString& list);

} // namespace SelectionMail
