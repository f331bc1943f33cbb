// One message to 10,000 recipients sent by the mail component to a loopback SMTP server (aiosmtpd) that takes 100
// recipients per message, as many servers do: the RCPT commands the server was given, the messages it took, and the
// seconds from Send() until the component's last event, the median of 3 sends; beside the floor of the same message
// to the same recipients in one bare libcurl transfer, each recipient offered once, to a server that takes them all.
#include "BareSmtp.h"
#include "BenchMeasure.h"
#include "platform/mail/SmtpMailer.h"
#include "platform/mail/support/MailPeer.h"
#include "shared/TestMain.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>
#include <memory>

// Named for this benchmark: the benchmarks are compiled together.
namespace smtprecipients_bench {

constexpr int kRecipients = 10000;
constexpr int kSends = 3;
const QByteArray kMessage = "From: info@jansen-bv.nl\r\nTo: undisclosed-recipients:;\r\nSubject: Nieuwsbrief\r\n"
                            "\r\nBeste klant,\r\n\r\nHierbij onze nieuwsbrief.\r\n";

QString customer(int i) {
    return QStringLiteral("klant%1@voorbeeld.nl").arg(i, 5, 10, QLatin1Char('0'));
}

struct Run {
    double seconds = 0;
    qsizetype rcptCommands = 0;
    qsizetype messages = 0;
    bool ok = false;
};

// The server of one run, started before the clock runs.
std::unique_ptr<MailPeer> startPeer(int maxRecipients) {
    MailPeer::Options options;
    options.maxRecipients = maxRecipients;
    auto peer = std::make_unique<MailPeer>(options);
    if (!peer->start()) {
        std::fprintf(stderr, "%s\n", qPrintable(peer->error()));
        return nullptr;
    }
    return peer;
}

Run measured(MailPeer& peer, const std::function<bool()>& send) {
    Run run;
    run.seconds = Bench::millis([&] { run.ok = send(); }) / 1000;
    run.rcptCommands = peer.rcptCommands();
    run.messages = peer.messages().size();
    return run;
}

// Through the mail component, as the mail window sends.
Run componentSend(const QStringList& recipients) {
    const std::unique_ptr<MailPeer> peer = startPeer(0);
    if (!peer)
        return {};
    SmtpMailer mailer;
    MailSettings& s = mailer.settings();
    s.host = QStringLiteral("127.0.0.1:%1").arg(peer->smtpPort());
    s.fromAddress = QStringLiteral("info@jansen-bv.nl");
    s.fromName = QStringLiteral("Jansen & Zonen B.V.");
    s.bcc = recipients.join(';');
    s.subject = QStringLiteral("Nieuwsbrief");
    s.body = QStringLiteral("Beste klant,\n\nHierbij onze nieuwsbrief.\n");
    s.timeoutSeconds = 100;
    return measured(*peer, [&] {
        QEventLoop loop;
        bool ok = false;
        QObject::connect(&mailer, &SmtpMailer::SendSuccesful, &loop, [&] {
            ok = mailer.result().delivered == mailer.result().recipients;
            loop.quit();
        });
        QObject::connect(&mailer, &SmtpMailer::SendFailed, &loop, &QEventLoop::quit);
        mailer.Send();
        loop.exec();
        return ok;
    });
}

// One transfer offering every recipient once, with nothing around it.
Run bareSend(const QStringList& recipients) {
    const std::unique_ptr<MailPeer> peer = startPeer(-1);
    if (!peer)
        return {};
    return measured(*peer, [&] { return Bench::bareSmtpUpload(peer->smtpPort(), kMessage, recipients); });
}

} // namespace smtprecipients_bench

static int smtpRecipientsBench(int argc, char** argv) {
    using namespace smtprecipients_bench;
    QCoreApplication app(argc, argv);
    QStringList recipients;
    for (int i = 1; i <= kRecipients; ++i)
        recipients << customer(i);

    std::vector<double> rcpt, messages;
    bool ok = true;
    const Bench::Compared time = Bench::alternated(
        kSends,
        [&] {
            const Run run = componentSend(recipients);
            ok = ok && run.ok;
            rcpt.push_back(double(run.rcptCommands));
            messages.push_back(double(run.messages));
            return run.seconds;
        },
        [&] {
            const Run run = bareSend(recipients);
            ok = ok && run.ok && run.rcptCommands == kRecipients && run.messages == 1;
            return run.seconds;
        });
    if (!ok) {
        std::fprintf(stderr, "a send failed\n");
        return 1;
    }
    Bench::print("smtp_recipients", kRecipients, 0);
    Bench::print("smtp_recipients_rcpt_commands", Bench::median(rcpt), 0);
    Bench::print("smtp_recipients_messages", Bench::median(messages), 0);
    Bench::print("smtp_recipients_s", time.figure, 2);
    Bench::print("smtp_recipients_floor_rcpt_commands", kRecipients, 0);
    Bench::print("smtp_recipients_floor_s", time.floor, 2);
    return 0;
}

QUORVEL_TEST_ENTRY(smtpRecipientsBench)
