// Two workstations that send one mailing of 12,000 recipients at the same moment, each from a connection of its own
// with its own workstation number, through one loopback SMTP server (aiosmtpd, 100 recipients per message): in
// seconds from both Send() calls until both components reported their end, the median of 3 runs; beside the floor of
// one workstation sending the mailing alone, the two taking turns. Every run counts at the server whom it reached how
// often: a recipient reached twice, or not at all, fails the benchmark.
#include "BenchMeasure.h"
#include "bench/BenchNewsletter.h"
#include "core/BookMailingJournal.h"
#include "core/WerkplekClaim.h"
#include "platform/db/LockFile.h"
#include "platform/mail/SmtpMailer.h"
#include "platform/mail/support/MailPeer.h"
#include "platform/mail/support/MailerRun.h"
#include "shared/TestMain.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

// Named for this benchmark: the benchmarks are compiled together.
namespace mailingtwoplaces_bench {

constexpr int kRecipients = 12000;
constexpr int kRuns = 3;

struct Run {
    double seconds = 0;
    qsizetype duplicates = 0;
    bool everyoneOnce = false;
};

// The workstations send at once; each holds its number while it runs, as a running program does.
Run send(const QString& book, const QStringList& recipients, int workstations) {
    MailPeer peer({});
    if (!peer.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(peer.error()));
        return {};
    }
    std::vector<std::unique_ptr<LockFile>> numbers;
    std::vector<std::unique_ptr<SmtpMailer>> mailers;
    for (int i = 0; i < workstations; ++i) {
        const long number = 11 + i;
        numbers.push_back(std::make_unique<LockFile>(WerkplekClaim::lockPath(book, number)));
        if (!numbers.back()->tryAcquireExclusive())
            return {};
        auto mailer = std::make_unique<SmtpMailer>();
        MailSettings& s = mailer->settings();
        Bench::newsletterTo(s, peer.smtpPort(), recipients);
        MailingMessage message;
        message.subject = s.subject;
        message.body = s.body;
        message.bcc = s.bcc;
        const MailingOwner owner{QStringLiteral("PC-BENCH-%1").arg(i), QStringLiteral("/bench/%1/").arg(i), number,
                                 QStringLiteral("Bench")};
        mailer->setJournal(std::make_shared<BookMailingJournal>(book, MailingPlan{}, message, owner));
        mailers.push_back(std::move(mailer));
    }
    Run run;
    run.seconds = Bench::millis([&] {
                      QEventLoop loop;
                      int ended = 0;
                      const auto oneEnded = [&] {
                          if (++ended == workstations)
                              loop.quit();
                      };
                      for (const auto& mailer : mailers) {
                          QObject::connect(mailer.get(), &SmtpMailer::SendSuccesful, &loop, oneEnded);
                          QObject::connect(mailer.get(), &SmtpMailer::SendFailed, &loop, oneEnded);
                      }
                      for (const auto& mailer : mailers)
                          mailer->Send();
                      loop.exec();
                  }) /
                  1000;
    const QStringList reached = MailerRun::reachedAddresses(peer);
    const QSet<QString> once(reached.cbegin(), reached.cend());
    run.duplicates = reached.size() - once.size();
    run.everyoneOnce = run.duplicates == 0 && once == QSet<QString>(recipients.cbegin(), recipients.cend());
    return run;
}

} // namespace mailingtwoplaces_bench

static int mailingTwoPlacesBench(int argc, char** argv) {
    using namespace mailingtwoplaces_bench;
    QCoreApplication app(argc, argv);
    const QStringList recipients = MailerRun::customers(kRecipients);
    QTemporaryDir dir;
    int books = 0;
    bool ok = true;
    qsizetype duplicates = 0;
    const auto timed = [&](int workstations) {
        const QString book = dir.filePath(QStringLiteral("Adresboek%1.db3").arg(++books));
        ok = ok && Bench::copyFromBinDir(QStringLiteral("AdresboekTemplate.db3"), book);
        const Run run = send(book, recipients, workstations);
        ok = ok && run.everyoneOnce;
        duplicates += run.duplicates;
        return run.seconds;
    };
    const Bench::Compared time = Bench::alternated(
        kRuns, [&] { return timed(2); }, [&] { return timed(1); });
    Bench::print("mailing_two_workstations_recipients", kRecipients, 0);
    Bench::print("mailing_two_workstations_duplicates", double(duplicates), 0);
    if (!ok) {
        std::fprintf(stderr, "a recipient was reached twice or not at all\n");
        return 1;
    }
    Bench::print("mailing_two_workstations_s", time.figure, 2);
    Bench::print("mailing_two_workstations_floor_s", time.floor, 2);
    return 0;
}

QUORVEL_TEST_ENTRY(mailingTwoPlacesBench)
