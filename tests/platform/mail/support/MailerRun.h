#pragma once

#include "platform/mail/MailingResult.h"

#include <QList>
#include <QString>
#include <QStringList>

class MailPeer;
class SmtpMailer;

// One send of the mail component, as the mail tests drive it: its settings for a server on loopback, the send
// waited for, and what the server took.
namespace MailerRun {

// What the component reported of one send.
struct Outcome {
    int succeeded = 0;
    QStringList failures;
    QStringList status;
    QList<int> progress;
    // What the send said it waited for, the empty texts left out.
    QStringList waiting;
};

// A message from info@jansen-bv.nl to piet@voorbeeld.nl through the server on that port; the pauses before new
// tries shortened, as what they are for is tried, not their length.
void basicSettings(SmtpMailer& mailer, int port);
// The send, waited for until the component reports its end: thousands of recipients take a while on a busy machine.
Outcome sendAndWait(SmtpMailer& mailer);
// Every address the server took in a message, in the order of its messages.
QStringList reachedAddresses(const MailPeer& peer);
// "klant00000@voorbeeld.nl" and on, that many.
QStringList customers(int count);
QStringList addressesOf(const QList<MailingResult::Entry>& entries);

} // namespace MailerRun
