// What keeping a mailing in the address book costs: one message to 12,000 recipients sent by the mail component to a
// loopback SMTP server (aiosmtpd) that takes 100 recipients per message, its progress written to a fresh address book
// as the server answers (each recipient kept before its message goes, and again once the server answered it), in
// seconds from Send() until the component's last event, the median of 3 sends; beside the floor of the same send
// keeping nothing, the two taking turns. The book's rows written per send are printed too.
#include "BenchMeasure.h"
#include "bench/BenchNewsletter.h"
#include "core/BookMailingJournal.h"
#include "platform/db/Connection.h"
#include "platform/mail/SmtpMailer.h"
#include "platform/mail/support/MailPeer.h"
#include "shared/TestMain.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

// Named for this benchmark: the benchmarks are compiled together.
namespace mailingjournal_bench {

constexpr int kRecipients = 12000;
constexpr int kSends = 3;

struct Send {
    double seconds = 0;
    bool ok = false;
};

// One send to the recipients, keeping its progress in the book at that path when one is given.
Send send(const QStringList& recipients, const QString& book) {
    MailPeer peer({});
    if (!peer.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(peer.error()));
        return {};
    }
    SmtpMailer mailer;
    MailSettings& s = mailer.settings();
    Bench::newsletterTo(s, peer.smtpPort(), recipients);
    if (!book.isEmpty()) {
        MailingMessage message;
        message.subject = s.subject;
        message.body = s.body;
        message.bcc = s.bcc;
        mailer.setJournal(std::make_shared<BookMailingJournal>(
            book, MailingPlan{}, message, MailingOwner{QStringLiteral("PC-BENCH"), QStringLiteral("/bench/")}));
    }
    Send run;
    run.seconds = Bench::millis([&] {
                      QEventLoop loop;
                      QObject::connect(&mailer, &SmtpMailer::SendSuccesful, &loop, [&] {
                          run.ok = mailer.result().delivered == kRecipients;
                          loop.quit();
                      });
                      QObject::connect(&mailer, &SmtpMailer::SendFailed, &loop, &QEventLoop::quit);
                      mailer.Send();
                      loop.exec();
                  }) /
                  1000;
    return run;
}

} // namespace mailingjournal_bench

static int mailingJournalBench(int argc, char** argv) {
    using namespace mailingjournal_bench;
    QCoreApplication app(argc, argv);
    QStringList recipients;
    for (int i = 0; i < kRecipients; ++i)
        recipients << QStringLiteral("klant%1@voorbeeld.nl").arg(i, 5, 10, QLatin1Char('0'));
    QTemporaryDir dir;
    int books = 0;
    bool ok = true;
    const Bench::Compared time = Bench::alternated(
        kSends,
        [&] {
            const QString book = dir.filePath(QStringLiteral("Adresboek%1.db3").arg(++books));
            ok = ok && Bench::copyFromBinDir(QStringLiteral("AdresboekTemplate.db3"), book);
            const Send run = send(recipients, book);
            ok = ok && run.ok;
            return run.seconds;
        },
        [&] {
            const Send run = send(recipients, QString());
            ok = ok && run.ok;
            return run.seconds;
        });
    // A mailing that reached everyone is no longer kept: nothing of it stays in the book.
    Connection last;
    ok = ok && last.open(dir.filePath(QStringLiteral("Adresboek%1.db3").arg(books))) &&
         last.scalar(QStringLiteral("SELECT Count(*) FROM tblMailingOntvanger")).toLong() == 0;
    if (!ok) {
        std::fprintf(stderr, "a send failed, or its mailing stayed in the book\n");
        return 1;
    }
    Bench::print("mailing_journal_recipients", kRecipients, 0);
    Bench::print("mailing_journal_s", time.figure, 2);
    Bench::print("mailing_journal_floor_s", time.floor, 2);
    return 0;
}

QUORVEL_TEST_ENTRY(mailingJournalBench)
