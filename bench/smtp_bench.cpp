// One message of about 50 KB with one attachment sent from the mail window to a loopback SMTP server (aiosmtpd), from
// the click on Verzenden until the window took the component's last event, the median of 20 sends; beside the floor
// of the same bytes handed to the same server by a bare libcurl upload on the calling thread. While each send runs, a
// 10 ms timer ticks on the window's thread; its longest pause over a stretch of 50 ms that starts with the send is
// compared with its longest pause over an idle stretch of the same length.
#include "BareSmtp.h"
#include "BenchApp.h"
#include "BenchMeasure.h"
#include "TickWatch.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "framework/Forms.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/OfficeForms.h"
#include "office/frmMail.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/MimeWriter.h"
#include "platform/mail/SmtpMailer.h"
#include "platform/mail/support/MailPeer.h"
#include "shared/CardParts.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

// Named for this benchmark: the benchmarks are compiled together.
namespace smtp_bench {

using CardParts::part;

constexpr int kSends = 20;
// With base64 and headers the message comes to about 50 KB.
constexpr int kAttachmentBytes = 36 * 1024;
constexpr int kStretchMs = 50;

} // namespace smtp_bench

static int smtpBench(int argc, char** argv) {
    using namespace smtp_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    MailPeer peer({});
    if (!peer.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(peer.error()));
        return 1;
    }
    QByteArray data(kAttachmentBytes, Qt::Uninitialized);
    QRandomGenerator generator(50);
    for (char& c : data)
        c = char(generator.bounded(256));
    const QString attachment = dir.filePath(QStringLiteral("Offerte 2024.pdf"));
    QFile file(attachment);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return 1;
    file.close();

    // The program as start-up leaves it, the main window open, and the mail window over it as its callers show it.
    Bench::exportBinDir();
    MainWindowFixture fixture;
    registerOfficeForms();
    fixture.open();
    auto* window = qobject_cast<frmMail*>(Forms::load(QStringLiteral("frmMail")));
    if (!window)
        return 1;
    window->show();
    Bench::TickWatch watch(window);
    part<ZirbText>(window, "txtServer")->setText(QStringLiteral("127.0.0.1:%1").arg(peer.smtpPort()));
    part<ZirbText>(window, "txtFrom")->setText(QStringLiteral("info@jansen-bv.nl"));
    part<ZirbText>(window, "txtFromName")->setText(QStringLiteral("Jansen & Zonen B.V."));
    part<ZirbText>(window, "txtTo")->setText(QStringLiteral("piet@voorbeeld.nl"));
    part<ZirbText>(window, "txtToName")->setText(QStringLiteral("Piet Pietersen"));
    part<ZirbText>(window, "txtSubject")->setText(QStringLiteral("Offerte voorjaar 2024"));
    part<QPlainTextEdit>(window, "txtMsg")
        ->setPlainText(QStringLiteral(
            "Beste Piet,\n\nHierbij de offerte voor het voorjaar.\n\nMet vriendelijke groet,\nJansen\n"));
    part<ZirbText>(window, "txtAttach")->setText(attachment);

    QString failure;
    SmtpMailer* mailer = part<SmtpMailer>(window, "poSendMail");
    // The window's own handlers of the last event run first: they were connected first.
    const auto sendOnce = [&] {
        QEventLoop loop;
        QObject::connect(mailer, &SmtpMailer::SendSuccesful, &loop, &QEventLoop::quit);
        QObject::connect(mailer, &SmtpMailer::SendFailed, &loop, [&](const QString& reason) {
            failure = reason;
            loop.quit();
        });
        QTest::mouseClick(part<ZirbButton>(window, "cmdSend"), Qt::LeftButton);
        loop.exec();
    };
    const MailSettings& s = mailer->settings();

    // The bytes the mailer writes, for the bare upload.
    MailMessage message;
    message.from = {part<ZirbText>(window, "txtFrom")->text(), part<ZirbText>(window, "txtFromName")->text()};
    message.to = PairMailList(part<ZirbText>(window, "txtTo")->text(), part<ZirbText>(window, "txtToName")->text(),
                              QStringLiteral(";"));
    message.replyTo = message.from.address;
    message.subject = part<ZirbText>(window, "txtSubject")->text();
    message.body = part<QPlainTextEdit>(window, "txtMsg")->toPlainText();
    message.attachments = {{QStringLiteral("Offerte 2024.pdf"), data}};
    message.date = QDateTime::currentDateTime();
    message.messageId = QStringLiteral("bench@jansen-bv.nl");
    const QByteArray bytes = MimeWriter::write(message);

    sendOnce(); // warm up: the first connection, the certificate store and the kept account
    if (!failure.isEmpty() || s.attachments != attachment ||
        !Bench::bareSmtpUpload(peer.smtpPort(), bytes, {QStringLiteral("piet@voorbeeld.nl")})) {
        std::fprintf(stderr, "the send failed: %s\n", qPrintable(failure));
        return 1;
    }

    std::vector<double> gaps, idleGaps;
    const Bench::Compared send = Bench::alternated(
        kSends,
        [&] {
            watch.start();
            const double ms = Bench::millis(sendOnce);
            gaps.push_back(watch.stopAfter(kStretchMs));
            return ms;
        },
        [&] {
            return Bench::millis(
                [&] { Bench::bareSmtpUpload(peer.smtpPort(), bytes, {QStringLiteral("piet@voorbeeld.nl")}); });
        });
    for (int i = 0; i < kSends; ++i) {
        watch.start();
        idleGaps.push_back(watch.stopAfter(kStretchMs));
    }
    if (!failure.isEmpty() || peer.messages().size() != 2 * kSends + 2) {
        std::fprintf(stderr, "a send failed: %s\n", qPrintable(failure));
        return 1;
    }
    Bench::print("smtp_message_bytes", bytes.size(), 0);
    Bench::print("smtp_send_ms", send.figure, 2);
    Bench::print("smtp_send_floor_ms", send.floor, 2);
    Bench::print("smtp_ui_max_gap_ms", Bench::median(gaps), 2);
    Bench::print("smtp_ui_max_gap_worst_ms", *std::max_element(gaps.begin(), gaps.end()), 2);
    Bench::print("smtp_ui_max_gap_floor_ms", Bench::median(idleGaps), 2);
    return 0;
}

QUORVEL_TEST_ENTRY(smtpBench)
