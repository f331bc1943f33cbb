// How long the mail window's thread stalls while it sends one message to 12,000 recipients (in the Bcc, as a
// selection hands them over) through a loopback SMTP server (aiosmtpd) that takes 100 recipients per message:
// - mail_send_stall_ms: the server drops the connection once, after the data of the 37th message and before its
//   reply; the window goes on over a new connection and names that message's 100 recipients "mogelijk verzonden";
// - mail_brokenoff_stall_ms: the server takes 4 messages and then no more; after its new tries (pauses shortened
//   to 100 ms) the window names the 11,600 recipients not sent, in its box and one line each under Status;
// - mail_hangstop_stall_ms: the server falls silent after the data of the 37th message, keeping the connection open;
//   once the window has shown it waiting 3 s for the server, the user clicks Stoppen, and the window closes the
//   connection and names that message's 100 recipients "mogelijk verzonden" and the 8,300 after them not sent
//   (mail_hangstop_stop_s: the seconds from the click on Stoppen until the window took the last event).
// Each is the longest pause between the ticks of a 10 ms timer on the window's thread, from the click on Verzenden
// until the window took the component's last event and 50 ms more, the median of 3 sends (the worst beside it);
// the floor is the same watch over an idle window for as long as a send took, taking turns with the sends. The
// seconds of each send and what became of the recipients are printed too.
#include "BenchApp.h"
#include "BenchMeasure.h"
#include "TickWatch.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/clsConnection.h"
#include "framework/Forms.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/OfficeForms.h"
#include "office/frmMail.h"
#include "platform/db/Connection.h"
#include "platform/mail/SmtpMailer.h"
#include "platform/mail/support/MailPeer.h"
#include "shared/CardParts.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>
#include <memory>

// Named for this benchmark: the benchmarks are compiled together.
namespace smtpstall_bench {

using CardParts::part;

constexpr int kRecipients = 12000;
constexpr int kSends = 3;
constexpr int kTailMs = 50;

struct Send {
    double stallMs = 0;
    double seconds = 0;
    qsizetype delivered = 0;
    qsizetype uncertain = 0;
    qsizetype notSent = 0;
    int statusLines = 0;
    double stopSeconds = 0;
    bool ok = false;
};

// The mail window opened for a mailing to the recipients in the Bcc, as a selection hands them over, painted once
// with its Bcc line of 12,000 addresses laid out: a window of its own for each mailing, and a book that keeps none
// before it, as a mailing that did not reach everyone offers the rest on the next send of its message.
frmMail* openWindow(const QStringList& recipients) {
    Forms::unload(QStringLiteral("frmMail"));
    if (Connection* book = ProgramConnection(); !book || !book->execute(QStringLiteral("DELETE FROM tblMailing")))
        return nullptr;
    auto* window = qobject_cast<frmMail*>(Forms::load(QStringLiteral("frmMail")));
    if (!window)
        return nullptr;
    window->show();
    part<ZirbText>(window, "txtFrom")->setText(QStringLiteral("info@jansen-bv.nl"));
    part<ZirbText>(window, "txtFromName")->setText(QStringLiteral("Jansen & Zonen B.V."));
    part<ZirbText>(window, "txtBcc")->setText(recipients.join(QLatin1Char(';')));
    part<ZirbText>(window, "txtSubject")->setText(QStringLiteral("Nieuwsbrief voorjaar"));
    part<QPlainTextEdit>(window, "txtMsg")
        ->setPlainText(QStringLiteral("Beste klant,\n\nHierbij onze nieuwsbrief van het voorjaar.\n"));
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    window->repaint();
    return window;
}

// One send from the click until the window took its last event, with a server of its own; a server that falls
// silent is stopped once the window showed it waiting 3 s.
Send sendOnce(frmMail* window, const MailPeer::Options& options) {
    Send send;
    if (!window)
        return send;
    MailPeer peer(options);
    if (!peer.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(peer.error()));
        return send;
    }
    part<ZirbText>(window, "txtServer")->setText(QStringLiteral("127.0.0.1:%1").arg(peer.smtpPort()));
    // The pauses before new tries short, as the server comes back to no new try here.
    part<SmtpMailer>(window, "poSendMail")->settings().reconnectPausesMs = {100, 100, 100};
    Bench::TickWatch watch(window);
    watch.start();
    ZirbButton* sendButton = part<ZirbButton>(window, "cmdSend");
    QTest::mouseClick(sendButton, Qt::LeftButton);
    QElapsedTimer sinceStop;
    if (options.hangAfterData > 0) {
        const QLabel* progress = part<QLabel>(window, "lblProgress");
        if (!QTest::qWaitFor(
                [&] { return progress->text().startsWith(QStringLiteral("Wacht op antwoord van de server: 3 s")); },
                300000))
            return send;
        sinceStop.start();
        QTest::mouseClick(part<ZirbButton>(window, "cmdStop"), Qt::LeftButton);
    }
    if (!QTest::qWaitFor([&] { return sendButton->isEnabled(); }, 300000))
        return send;
    send.stopSeconds = sinceStop.isValid() ? sinceStop.elapsed() / 1000.0 : 0;
    send.seconds = watch.elapsedMs() / 1000.0;
    send.stallMs = watch.stopAfter(int(watch.elapsedMs()) + kTailMs);
    const MailingResult& result = part<SmtpMailer>(window, "poSendMail")->result();
    send.delivered = result.delivered;
    send.uncertain = result.uncertain.size();
    send.notSent = result.notSent.size();
    send.statusLines = part<QListWidget>(window, "lstStatus")->count();
    send.ok = result.recipients == kRecipients;
    return send;
}

// The longest pause of the same watch over the idle window, for that long.
double idleStall(frmMail* window, double seconds) {
    Bench::TickWatch watch(window);
    watch.start();
    return watch.stopAfter(int(seconds * 1000) + kTailMs);
}

struct Figures {
    std::vector<double> stall, floor, seconds, stopSeconds;
    Send last;
    bool ok = true;
};

Figures measure(const QStringList& recipients, const MailPeer::Options& options) {
    Figures figures;
    frmMail* window = nullptr;
    for (int i = 0; i < kSends; ++i) {
        const auto sendOne = [&] {
            window = openWindow(recipients);
            figures.last = sendOnce(window, options);
            figures.ok = figures.ok && figures.last.ok;
            figures.stall.push_back(figures.last.stallMs);
            figures.seconds.push_back(figures.last.seconds);
            figures.stopSeconds.push_back(figures.last.stopSeconds);
        };
        if (i % 2 == 0) {
            sendOne();
            if (window)
                figures.floor.push_back(idleStall(window, figures.last.seconds));
        } else {
            if (window)
                figures.floor.push_back(idleStall(window, figures.seconds.back()));
            sendOne();
        }
    }
    return figures;
}

void print(const char* prefix, const Figures& figures) {
    const auto name = [&](const char* rest) { return QByteArray(prefix) + rest; };
    Bench::print(name("_stall_ms").constData(), Bench::median(figures.stall), 1);
    Bench::print(name("_stall_worst_ms").constData(), *std::max_element(figures.stall.begin(), figures.stall.end()), 1);
    Bench::print(name("_stall_floor_ms").constData(), Bench::median(figures.floor), 1);
    Bench::print(name("_s").constData(), Bench::median(figures.seconds), 2);
    if (figures.stopSeconds.front() > 0)
        Bench::print(name("_stop_s").constData(), Bench::median(figures.stopSeconds), 2);
    Bench::print(name("_delivered").constData(), double(figures.last.delivered), 0);
    Bench::print(name("_uncertain").constData(), double(figures.last.uncertain), 0);
    Bench::print(name("_not_sent").constData(), double(figures.last.notSent), 0);
    Bench::print(name("_status_lines").constData(), figures.last.statusLines, 0);
}

} // namespace smtpstall_bench

static int smtpStallBench(int argc, char** argv) {

    using namespace smtpstall_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);

    // The program as start-up leaves it, the main window open, and the mail window over it as its callers show it.
    Bench::exportBinDir();
    MainWindowFixture fixture;
    registerOfficeForms();
    fixture.open();
    QStringList recipients;
    for (int i = 1; i <= kRecipients; ++i)
        recipients << QStringLiteral("klant%1@voorbeeld.nl").arg(i, 5, 10, QLatin1Char('0'));

    MailPeer::Options dropped;
    dropped.dropAfterData = 37;
    const Figures drop = measure(recipients, dropped);
    MailPeer::Options stopping;
    stopping.maxMessages = 4;
    const Figures brokenOff = measure(recipients, stopping);
    MailPeer::Options silent;
    silent.hangAfterData = 37;
    const Figures hangStop = measure(recipients, silent);
    if (!drop.ok || !brokenOff.ok || !hangStop.ok || drop.last.uncertain != 100 ||
        drop.last.delivered != kRecipients - 100 || brokenOff.last.notSent != kRecipients - 400 ||
        hangStop.last.delivered != 3600 || hangStop.last.uncertain != 100 || hangStop.last.notSent != 8300) {
        for (const Send& send : {drop.last, brokenOff.last, hangStop.last})
            std::fprintf(stderr, "a send did not end as it should: %lld delivered, %lld uncertain, %lld not sent%s\n",
                         qlonglong(send.delivered), qlonglong(send.uncertain), qlonglong(send.notSent),
                         send.ok ? "" : ", not all counted");
        return 1;
    }
    Bench::print("mail_send_recipients", kRecipients, 0);
    print("mail_send", drop);
    print("mail_brokenoff", brokenOff);
    print("mail_hangstop", hangStop);
    return 0;
}

QUORVEL_TEST_ENTRY(smtpStallBench)
