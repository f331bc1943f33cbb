/*
 * Sets up an SMTP mailer for a loopback server and runs one send to its end, gathering every
 * signal into an Outcome. Callers use basicSettings first and then sendAndWait. The other helpers
 * turn the server's recorded messages and the result's entries into plain address lists for
 * comparison.
 */
#include "MailerRun.h"

#include "MailPeer.h"
#include "platform/mail/SmtpMailer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTest>

namespace MailerRun {

void basicSettings(SmtpMailer& mailer, int port) {
    MailSettings& s = mailer.settings();
    s.host = QStringLiteral("127.0.0.1:%1").arg(port);
    s.fromAddress = QStringLiteral("info@jansen-bv.nl");
    s.fromName = QStringLiteral("Jansen & Zonen B.V.");
    s.replyTo = s.fromAddress;
    s.to = QStringLiteral("piet@voorbeeld.nl");
    s.toNames = QStringLiteral("Piet Pietersen");
    s.subject = QStringLiteral("Offerte");
    s.body = QStringLiteral("Beste Piet,\n\nHierbij de offerte.\n");
    s.timeoutSeconds = 100;
    // With two deferred pauses, a put-off recipient is asked three times: once in the first round
    // and once after each pause, which the deferral test counts.
    s.reconnectPausesMs = {100, 200, 300};
    s.deferredPausesMs = {100, 200};
}

Outcome sendAndWait(SmtpMailer& mailer) {
    Outcome outcome;
    // The send is given up only when it reports nothing for that long: a busy machine slows it, it does not stop it.
    constexpr int kSilenceLimitMs = 120000;
    QElapsedTimer silence;
    silence.start();
    // The lambdas capture outcome and silence by reference, so the disconnect before returning
    // must run before these locals end; otherwise a later signal would write to them after they
    // are gone.
    QObject::connect(&mailer, &SmtpMailer::SendSuccesful, &mailer, [&] { ++outcome.succeeded; });
    QObject::connect(&mailer, &SmtpMailer::SendFailed, &mailer,
                     [&](const QString& reason) { outcome.failures << reason; });
    QObject::connect(&mailer, &SmtpMailer::Status, &mailer, [&](const QString& line) {
        outcome.status << line;
        silence.restart();
    });
    QObject::connect(&mailer, &SmtpMailer::Waiting, &mailer, [&](const QString& text) {
        if (!text.isEmpty())
            outcome.waiting << text;
        silence.restart();
    });
    QObject::connect(&mailer, &SmtpMailer::Progress, &mailer, [&](int percent) {
        outcome.progress << percent;
        silence.restart();
    });
    mailer.Send();
    // Each status, waiting or progress signal restarts the timer, so the loop stops only when
    // sending ends or two minutes pass with no report; qWait keeps the event loop turning so the
    // socket work can go on.
    while (mailer.isSending() && !silence.hasExpired(kSilenceLimitMs))
        QTest::qWait(50);
    if (mailer.isSending())
        outcome.failures
            << QStringLiteral("the send did not end: nothing reported for %1 s").arg(kSilenceLimitMs / 1000);
    // Anything still queued would arrive now.
    QCoreApplication::processEvents();
    mailer.disconnect(&mailer);
    return outcome;
}

QStringList reachedAddresses(const MailPeer& peer) {
    QStringList reached;
    for (const QJsonObject& m : peer.messages()) {
        for (const QJsonValue& address : m[QStringLiteral("rcpt_tos")].toArray())
            reached << address.toString();
    }
    return reached;
}

QStringList customers(int count) {
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << QStringLiteral("klant%1@voorbeeld.nl").arg(i, 5, 10, QLatin1Char('0'));
    return all;
}

QStringList addressesOf(const QList<MailingResult::Entry>& entries) {
    QStringList addresses;
    for (const MailingResult::Entry& entry : entries)
        addresses << entry.address;
    return addresses;
}

} // namespace MailerRun
