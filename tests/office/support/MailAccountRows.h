#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class frmMail;

// The mail account as the settings store holds it: what the mail window kept in section SendMail, and the rows of
// the account store (RegSettings) that name a default mail account.
namespace MailAccountRows {
// "Key=Value" texts of section SendMail.
void keep(const QStringList& keyValues);
// One value of the account store: the key path below "Software\Microsoft\Internet Account Manager" (empty for the
// key itself), the value name and the value.
void addAccountValue(const QString& subKey, const QString& valueName, const QString& value);
// The mail window as its callers load it.
frmMail* load();
// The mail window loaded and shown, with the account of Jansen & Zonen B.V. on the server on that port of this
// computer; null when it did not show.
frmMail* shownWithAccount(int port);
} // namespace MailAccountRows
