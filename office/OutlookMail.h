#pragma once

#include <QString>

// A new mail message in the personal-information manager: the address in To, or in Bcc when it holds ";", with
// the subject and body, shown modally; the body as the user left it. No mail program is reached: the body reads
// as the empty text, as it does whenever the message cannot be made or read.
QString ComposeOutlookMail(const QString& sTo, const QString& sSubject, const QString& sBody);
