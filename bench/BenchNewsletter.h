#pragma once

// The message the mailing benchmarks send: a newsletter to every recipient in Bcc, through the loopback peer.
#include "platform/mail/MailSettings.h"

#include <QStringList>

namespace Bench {

inline void newsletterTo(MailSettings& s, int smtpPort, const QStringList& recipients) {
    s.host = QStringLiteral("127.0.0.1:%1").arg(smtpPort);
    s.fromAddress = QStringLiteral("info@jansen-bv.nl");
    s.bcc = recipients.join(';');
    s.subject = QStringLiteral("Nieuwsbrief");
    s.body = QStringLiteral("Beste klant,\n\nHierbij onze nieuwsbrief.\n");
    s.timeoutSeconds = 100;
}

} // namespace Bench
