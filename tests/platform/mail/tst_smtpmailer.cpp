/*
 * Drives the SMTP mailer end to end against a local test peer that records each message and
 * protocol event as JSON, and checks what arrives, what the dialogue held, and how failures,
 * refusals, deferrals and large recipient lists are reported. initTestCase prepares one shared
 * scratch folder, certificate and binary attachment, and moves the home and configuration folders
 * into it, so the secret store writes there. Each test starts its own peer, fills a mailer through
 * basicSettings, runs sendAndWait, then compares the peer's record with the mailer's Outcome and
 * result.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/mail/SmtpMailer.h"
#include "platform/os/SecretStore.h"
#include "shared/TestMain.h"
#include "support/MailPeer.h"
#include "support/MailTestFiles.h"
#include "support/MailerRun.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTest>
#endif

using namespace MailerRun;

namespace {

// The account the peer accepts; tests search the scratch folder for this password to find every
// place it was kept.
const QString kUser = QStringLiteral("jansen");
const QString kPassword = QStringLiteral("Zomer-2024_geheim");

// Where the first event that begins with the prefix stands; -1 when none does.
qsizetype firstStartingWith(const QStringList& events, const QString& prefix) {
    // Linear scan; the -1 for no match makes an ordering check such as "STARTTLS before AUTH" fail
    // instead of passing by accident.
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (events.at(i).startsWith(prefix))
            return i;
    }
    return -1;
}

} // namespace

class TestSmtpMailer : public QObject {
    Q_OBJECT

private:
    // Shared by all tests: prepare runs once, and later tests write their own files into the same
    // folder.
    MailTestFiles m_files;

private slots:
    void initTestCase() {
        QString error;
        // Passing true for ownHome moves HOME into the folder as well, so a search of that folder
        // covers anything written under home or configuration.
        QVERIFY2(m_files.prepare(QStringLiteral("gegevens.bin"), true, &error), qPrintable(error));
    }

    void plainMessageArrivesWhole() {
        // Default options: a peer that takes every message without TLS or login.
        MailPeer peer({});
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        // A long name with non-ASCII characters, a dash and parentheses must come back unchanged
        // from the attachment's part header.
        const QString named = QStringLiteral("Prijslijst €ë – voorjaar 2024, definitief overzicht (kopie).pdf");
        const QByteArray namedData = "%PDF-1.4\n% prijslijst\n";
        const QString namedPath = m_files.write(named, namedData);
        QVERIFY(!namedPath.isEmpty());
        // The CR LF inside the subject must travel as text and must not start a header of its own;
        // the peer's decoded Subject must equal it exactly.
        const QString subject = QStringLiteral("Offerte ë en € \r\nvolgt hierbij");
        // Lines that begin with a dot, and a line that is only a dot, check dot-stuffing:
        // unescaped, the lone dot would end DATA early.
        const QString body =
            QStringLiteral("<p>Beste Piet,</p>\n.punt aan het begin\n..twee punten\n.\n<p>Groet</p>\n");

        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        MailSettings& s = mailer.settings();
        s.to = QStringLiteral("piet@voorbeeld.nl; marie@voorbeeld.nl");
        s.toNames = QStringLiteral("Piet Pietersen;Marie Müller");
        s.cc = QStringLiteral("kees@voorbeeld.nl");
        s.ccNames = QStringLiteral("de Vries, Kees");
        // Blanks and an empty entry between separators must be dropped, leaving exactly one
        // blind-copy recipient.
        s.bcc = QStringLiteral(" geheim@voorbeeld.nl ;; ");
        s.subject = subject;
        s.body = body;
        s.html = true;
        s.priority = 1;
        s.receipt = true;
        // Blanks around the attachment list must be trimmed too; the order of the list decides the
        // order of the parts.
        s.attachments = QStringLiteral(" %1;%2 ").arg(m_files.binary(), namedPath);
        const Outcome outcome = sendAndWait(mailer);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
        QCOMPARE(outcome.succeeded, 1);

        const QList<QJsonObject> messages = peer.messages();
        QCOMPARE(messages.size(), 1);
        const QJsonObject m = messages.first();
        QCOMPARE(m["mail_from"].toString(), QStringLiteral("info@jansen-bv.nl"));
        // The envelope lists To first, then Cc, then Bcc, each in the order given.
        QCOMPARE(m["rcpt_tos"].toArray(),
                 (QJsonArray{"piet@voorbeeld.nl", "marie@voorbeeld.nl", "kees@voorbeeld.nl", "geheim@voorbeeld.nl"}));
        // The blind copy gets the message through the envelope only: there is no Bcc header, and
        // its name appears nowhere in the raw bytes.
        QVERIFY(!m["header_names"].toArray().contains(QStringLiteral("Bcc")));
        QVERIFY(!QByteArray::fromBase64(m["raw"].toString().toLatin1()).contains("geheim"));
        QCOMPARE(m["defects"].toArray(), QJsonArray());
        QCOMPARE(m["headers"]["Subject"].toString(), subject);
        QCOMPARE(m["from"].toArray(), QJsonArray{MailPeer::mailbox("Jansen & Zonen B.V.", "info@jansen-bv.nl")});
        QCOMPARE(m["to"].toArray(), (QJsonArray{MailPeer::mailbox("Piet Pietersen", "piet@voorbeeld.nl"),
                                                MailPeer::mailbox("Marie Müller", "marie@voorbeeld.nl")}));
        QCOMPARE(m["cc"].toArray(), QJsonArray{MailPeer::mailbox("de Vries, Kees", "kees@voorbeeld.nl")});
        // Reply-To carries only the address, without the sender's display name.
        QCOMPARE(m["reply_to"].toArray(), QJsonArray{MailPeer::mailbox("", "info@jansen-bv.nl")});
        // Setting receipt asks for a read notification addressed to the sender, so it must equal
        // From.
        QCOMPARE(m["notification_to"].toArray(), m["from"].toArray());
        QCOMPARE(m["headers"]["X-Priority"].toString(), QStringLiteral("1"));
        // RFC 5322 date form with English day and month names, whatever the locale.
        QVERIFY(QRegularExpression(R"(^[A-Z][a-z]{2}, \d{2} [A-Z][a-z]{2} \d{4} \d{2}:\d{2}:\d{2} [+-]\d{4}$)")
                    .match(m["headers"]["Date"].toString())
                    .hasMatch());
        QVERIFY(m["headers"]["Message-ID"].toString().endsWith(QStringLiteral("@jansen-bv.nl>")));
        QCOMPARE(m["content_type"].toString(), QStringLiteral("multipart/mixed"));
        QCOMPARE(m["body_type"].toString(), QStringLiteral("text/html"));
        // withLineFeeds turns the wire's CR LF back into LF, so the check also proves the dotted
        // lines were unstuffed on arrival.
        QCOMPARE(MailPeer::withLineFeeds(m["body"].toString()), body);

        const QJsonArray attachments = m["attachments"].toArray();
        QCOMPARE(attachments.size(), 2);
        QCOMPARE(attachments[0]["name"].toString(), QStringLiteral("gegevens.bin"));
        QCOMPARE(QByteArray::fromBase64(attachments[0]["data"].toString().toLatin1()), m_files.binaryData());
        QCOMPARE(attachments[1]["name"].toString(), named);
        // The MIME type is taken from the .pdf extension; the binary part's type is not checked.
        QCOMPARE(attachments[1]["type"].toString(), QStringLiteral("application/pdf"));
        QCOMPARE(QByteArray::fromBase64(attachments[1]["data"].toString().toLatin1()), namedData);

        // The server's replies come through, and nothing the client said.
        QVERIFY(outcome.status.filter(QRegularExpression("^250")).size() > 0);
        // Status lines carry the server's replies only; echoing client commands would put AUTH
        // data into the visible log.
        QVERIFY(
            outcome.status
                .filter(QRegularExpression("^(MAIL FROM|RCPT TO|EHLO|AUTH)", QRegularExpression::CaseInsensitiveOption))
                .isEmpty());
        QVERIFY(!outcome.progress.isEmpty());
        // The final progress report must be 100, so a progress bar ends full.
        QCOMPARE(outcome.progress.last(), 100);
    }

    void uuencodedAttachmentsInAPlainBody() {
        MailPeer peer({});
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        const QString named = QStringLiteral("Overzicht €.txt");
        const QByteArray namedData = "regel 1\nregel 2\n";
        const QString namedPath = m_files.write(named, namedData);
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        // Encoding 1 selects uuencoding: the message stays text/plain, and the files follow the
        // body as uu blocks rather than MIME parts.
        mailer.settings().encoding = 1;
        mailer.settings().attachments = m_files.binary() + ';' + namedPath;
        const Outcome outcome = sendAndWait(mailer);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));

        const QJsonObject m = peer.messages().value(0);
        QCOMPARE(m["content_type"].toString(), QStringLiteral("text/plain"));
        QVERIFY(m["attachments"].toArray().isEmpty());
        QVERIFY(MailPeer::withLineFeeds(m["body"].toString()).startsWith(mailer.settings().body));
        const QJsonArray blocks = m["uu"].toArray();
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks[0]["name"].toString(), QStringLiteral("gegevens.bin"));
        QCOMPARE(QByteArray::fromBase64(blocks[0]["data"].toString().toLatin1()), m_files.binaryData());
        QCOMPARE(blocks[1]["name"].toString(), named);
        QCOMPARE(QByteArray::fromBase64(blocks[1]["data"].toString().toLatin1()), namedData);
    }

    void startTlsLoginKeepsThePasswordOnlyInTheSecretsFile() {
        // This peer demands TLS and a login with these credentials.
        MailPeer peer(MailPeer::withAccount(m_files.certificate(), m_files.key(), kUser, kPassword));
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        MailSettings& s = mailer.settings();
        // Trusting the test certificate lets the self-signed server pass TLS verification.
        s.caFile = m_files.certificate();
        s.login = true;
        s.userName = kUser;
        s.password = kPassword;
        Outcome outcome = sendAndWait(mailer);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
        QCOMPARE(outcome.succeeded, 1);
        QStringList events = peer.events();
        // STARTTLS must come before the first AUTH command, no AUTH may go over plain text, and
        // exactly one login must succeed.
        QVERIFY(events.indexOf("SMTP STARTTLS") >= 0);
        QVERIFY(events.indexOf("SMTP STARTTLS") < firstStartingWith(events, "SMTP AUTH-COMMAND"));
        QVERIFY(!events.contains("SMTP AUTH-COMMAND plain"));
        QVERIFY(events.filter(QRegularExpression("^SMTP AUTH \\S+ ok$")).size() == 1);

        // Kept in the file of the user's configuration folder, readable by the user alone, and nowhere else.
        const QString secrets = SecretStore::userFilePath();
        // The secrets file sits under the redirected configuration folder, because XDG_CONFIG_HOME
        // was pointed there in prepare.
        QVERIFY(secrets.startsWith(QDir(m_files.path()).filePath(QStringLiteral("config"))));
        QCOMPARE(MailTestFiles::modeOf(secrets), 0600u);
        // The entry is keyed by the mailer's scope, the host with its port, and the user name.
        QCOMPARE(SecretStore::forUser().lookup(SmtpMailer::SecretScope, s.host, kUser), kPassword);
        // Searching the whole scratch folder finds the password in exactly one file; canonical
        // paths on both sides keep symlinked temp folders from causing a mismatch.
        QCOMPARE(MailTestFiles::filesHolding({m_files.path()}, kPassword),
                 QStringList{QFileInfo(secrets).canonicalFilePath()});
        for (const QString& line : outcome.status)
            QVERIFY(!line.contains(kPassword));

        // A second send with the box empty logs in with the kept password.
        s.password.clear();
        outcome = sendAndWait(mailer);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
        QCOMPARE(outcome.succeeded, 1);
        QCOMPARE(peer.events().filter(QRegularExpression("^SMTP AUTH \\S+ ok$")).size(), 2);
        QCOMPARE(peer.messages().size(), 2);
        QVERIFY(peer.messages().at(1)["authenticated"].toBool());
    }

    void failuresAreReportedAndNothingIsSent_data() {
        // addFailureRows supplies the kind and reason columns and the peer's failure cases; this
        // row adds a To value that is no address.
        MailPeer::addFailureRows();
        QTest::newRow("the only recipient no address") << "address"
                                                       << "Ongeldig e-mailadres: piet pietersen";
    }

    void failuresAreReportedAndNothingIsSent() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const MailPeer::Options options =
            MailPeer::failureOptions(kind, m_files.certificate(), m_files.key(), kUser, kPassword);
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        int port = peer.smtpPort();
        // The listening server is destroyed at the end of this block, so the port was in use a
        // moment ago and nothing listens on it when the mailer connects.
        if (kind == "refused") {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            port = closed.serverPort();
        }
        SmtpMailer mailer;
        basicSettings(mailer, port);
        MailSettings& s = mailer.settings();
        s.login = true;
        s.userName = kUser;
        // The 535 case logs in with a wrong password; every other case uses the right one.
        s.password = kind == "535" ? QStringLiteral("fout") : kPassword;
        // Without a CA file the self-signed certificate cannot be verified, which the untrusted
        // case relies on.
        s.caFile = kind == "untrusted" ? QString() : m_files.certificate();
        // The file lies in a folder that does not exist, so it can never be opened.
        const QString missing = QDir(m_files.path()).filePath(QStringLiteral("weg/Offerte 2024.pdf"));
        if (kind == "550")
            s.to = QStringLiteral("onbekend@voorbeeld.nl");
        if (kind == "attachment")
            s.attachments = m_files.binary() + ';' + missing;
        // The failure text names the missing file, so its full path is added to the expected
        // reason.
        if (kind == "attachment")
            reason += missing;
        if (kind == "address")
            s.to = QStringLiteral("piet pietersen");

        const Outcome outcome = sendAndWait(mailer);
        QCOMPARE(outcome.succeeded, 0);
        // Exactly one failure is reported, and no success.
        QCOMPARE(outcome.failures.size(), 1);
        QVERIFY2(outcome.failures.first().contains(reason), qPrintable(outcome.failures.first()));
        QVERIFY(peer.messages().isEmpty());
        // No DATA command was ever given, so the peer received nothing to deliver.
        QVERIFY(peer.events().filter(QRegularExpression("^SMTP DATA")).isEmpty());
        if (kind == "auth-no-tls")
            QVERIFY2(peer.events().filter("AUTH").isEmpty(), qPrintable(peer.events().join(" | ")));
        // A bad attachment or address is caught before any connection: the peer saw no events at
        // all.
        if (kind == "attachment" || kind == "address")
            QCOMPARE(peer.events(), QStringList());
        // A failed send keeps no password, whatever the cause.
        QCOMPARE(SecretStore::forUser().lookup(SmtpMailer::SecretScope, s.host, kUser), QString());
    }

    // A server that refuses some recipients, or takes only so many per message: the others get the message, each
    // once; the refused ones come back with the server's reply, those it still puts off at the end in a group of
    // their own with its reply, and the send counts as done.
    void someRecipientsRefused_data() {
        QTest::addColumn<QStringList>("reject");
        QTest::addColumn<QStringList>("defer");
        QTest::addColumn<int>("maxRecipients");
        QTest::addColumn<QList<int>>("messageSizes");
        // Each entry is written as the address, a bar, then the server's reply text.
        QTest::addColumn<QStringList>("refused");  // "address|reply"
        QTest::addColumn<QStringList>("deferred"); // "address|reply"
        // The 450 is tried again in each later round, and named with the server's reply after the last: put off,
        // not refused.
        QTest::newRow("550 and a 450 that stays")
            << QStringList{"r2@voorbeeld.nl", "r7@voorbeeld.nl"} << QStringList{"r5@voorbeeld.nl"} << 0 << QList<int>{7}
            << QStringList{"r2@voorbeeld.nl|550 5.1.1 Mailbox unavailable",
                           "r7@voorbeeld.nl|550 5.1.1 Mailbox unavailable"}
            << QStringList{"r5@voorbeeld.nl|450 4.2.1 Mailbox busy, try again later"};
        // Ten recipients at four per message give messages of 4, 4 and 2.
        QTest::newRow("four per message")
            << QStringList() << QStringList() << 4 << QList<int>{4, 4, 2} << QStringList() << QStringList();
        // The refused recipient takes no place in a message, so the nine left are split 4, 4, 1.
        QTest::newRow("four per message, one refused")
            << QStringList{"r3@voorbeeld.nl"} << QStringList() << 4 << QList<int>{4, 4, 1}
            << QStringList{"r3@voorbeeld.nl|550 5.1.1 Mailbox unavailable"} << QStringList();
    }
    void someRecipientsRefused() {
        QFETCH(QStringList, reject);
        QFETCH(QStringList, defer);
        QFETCH(int, maxRecipients);
        QFETCH(QList<int>, messageSizes);
        QFETCH(QStringList, refused);
        QFETCH(QStringList, deferred);
        MailPeer peer(MailPeer::refusing(reject, defer, maxRecipients));
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        QStringList all;
        // Ten recipients, the first in To and the other nine in Bcc, so the split over messages is
        // driven by the envelope.
        for (int i = 0; i < 10; ++i)
            all << QStringLiteral("r%1@voorbeeld.nl").arg(i);
        mailer.settings().to = all.first();
        mailer.settings().bcc = all.mid(1).join(';');
        const Outcome outcome = sendAndWait(mailer);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
        QCOMPARE(outcome.succeeded, 1);

        QList<int> sizes;
        for (const QJsonObject& m : peer.messages())
            sizes << int(m["rcpt_tos"].toArray().size());
        QCOMPARE(sizes, messageSizes);
        // What should arrive is every address minus the refused and deferred ones, in the original
        // order.
        QStringList expected = all;
        QStringList refusedText;
        for (const MailingResult::Entry& r : mailer.result().refused) {
            refusedText << r.address + '|' + r.reply;
            expected.removeOne(r.address);
        }
        QCOMPARE(refusedText, refused);
        QStringList deferredText;
        for (const MailingResult::Entry& d : mailer.result().deferred) {
            deferredText << d.address + '|' + d.reply;
            expected.removeOne(d.address);
        }
        QCOMPARE(deferredText, deferred);
        QCOMPARE(reachedAddresses(peer), expected);
        QCOMPARE(mailer.result().delivered, expected.size());
        // Each deferred address gets one 450 in the first round and one after each deferred pause:
        // with two pauses, 3 per address.
        QCOMPARE(peer.events().filter("SMTP RCPT 450").size(),
                 defer.size() * (1 + mailer.settings().deferredPausesMs.size()));
    }

    // Thousands of recipients reach a server as real ones are: each recipient once, in messages the server takes,
    // with about one RCPT per recipient, whatever its limit, the wording and length of its replies, or the messages
    // it carries on one connection.
    void thousandsOfRecipients_data() {
        QTest::addColumn<int>("recipients");
        QTest::addColumn<int>("maxRecipients"); // as MailPeer::Options: 0 the peer's own 100, -1 none
        QTest::addColumn<QString>("okReply");   // empty: the peer's own "250 2.1.5 Recipient OK"
        QTest::addColumn<int>("perConnection");
        QTest::addColumn<double>("rcptPerRecipient"); // the most RCPT commands per recipient
        // 12,000 recipients at 100 per message give 120 messages; the 1.1 factor allows up to
        // 13,200 RCPT commands.
        QTest::newRow("12,000 at 100 per message") << 12000 << 0 << QString() << 0 << 1.1;
        QTest::newRow("13,000 without a limit") << 13000 << -1 << QString() << 0 << 1.0;
        // Replies of 480 characters check that long reply lines are read whole.
        QTest::newRow("2,000 with replies of 480 characters")
            << 2000 << -1 << "250 2.1.5 " + QString(470, 'x') << 0 << 1.0;
        // 3,000 recipients at 100 per message give 30 messages, so the peer closes with 421 after
        // 20 and the mailer must reconnect for the rest.
        QTest::newRow("3,000 at 100 per message, 20 messages per connection") << 3000 << 0 << QString() << 20 << 1.1;
    }
    void thousandsOfRecipients() {
        QFETCH(int, recipients);
        QFETCH(int, maxRecipients);
        QFETCH(QString, okReply);
        QFETCH(int, perConnection);
        QFETCH(double, rcptPerRecipient);
        MailPeer::Options options = MailPeer::refusing({}, {}, maxRecipients);
        options.okReply = okReply;
        options.messagesPerConnection = perConnection;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        QStringList all;
        for (int i = 0; i < recipients; ++i)
            all << QStringLiteral("klant%1@voorbeeld.nl").arg(i, 5, 10, QLatin1Char('0'));
        mailer.settings().to = all.first();
        mailer.settings().bcc = all.mid(1).join(';');
        const Outcome outcome = sendAndWait(mailer);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
        QCOMPARE(outcome.succeeded, 1);
        QCOMPARE(mailer.result().delivered, recipients);
        QCOMPARE(mailer.result().recipients, recipients);

        // A limit of 0 means the peer's own 100; -1 means no limit, and the size check is skipped.
        const int limit = maxRecipients == 0 ? 100 : maxRecipients;
        for (const QJsonObject& m : peer.messages())
            QVERIFY(limit < 0 || m["rcpt_tos"].toArray().size() <= limit);
        // Each recipient arrives exactly once, and in the order given.
        QCOMPARE(reachedAddresses(peer), all);
        const qsizetype rcptCommands = peer.rcptCommands();
        qInfo().noquote() << recipients << "recipients:" << peer.messages().size() << "messages," << rcptCommands
                          << "RCPT commands";
        // The cast truncates the allowance, for example 1.1 × 3,000 gives 3,300 RCPT commands.
        QVERIFY2(rcptCommands <= qsizetype(rcptPerRecipient * recipients), qPrintable(QString::number(rcptCommands)));
        QCOMPARE(outcome.progress.last(), 100);
        // The server did close a connection that had carried its share.
        QCOMPARE(peer.events().contains("SMTP CLOSED 421"), perConnection > 0);
    }

    // A stored value that holds no address is named with why and skipped; the others get the message, and
    // nothing of the value goes into the dialogue or the headers.
    void valuesThatAreNoAddressAreSkipped_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("others");
        // The line break tries to smuggle an extra RCPT into the dialogue; the whole value must be
        // skipped.
        QTest::newRow("a line break in a copy") << "cc"
                                                << "kees@voorbeeld.nl\r\nRCPT TO:<ander@voorbeeld.nl>" << 10;
        QTest::newRow("a name without domain") << "to"
                                               << "piet" << 10;
        QTest::newRow("a blank inside") << "to"
                                        << "piet pietersen@voorbeeld.nl" << 10;
    }
    void valuesThatAreNoAddressAreSkipped() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, others);
        MailPeer peer({});
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        QStringList good;
        for (int i = 0; i < others; ++i)
            good << QStringLiteral("r%1@voorbeeld.nl").arg(i);
        QStringList bcc = good.mid(1);
        MailSettings& s = mailer.settings();
        s.to = good.first();
        s.toNames = QStringLiteral("Piet Pietersen");
        if (field == "to") {
            // The bad value goes before the good one, and the names shift to match, so the good
            // address keeps its own display name.
            s.to = value + ';' + s.to;
            s.toNames = QStringLiteral("Onbekend;Piet Pietersen");
        } else if (field == "cc") {
            s.cc = value;
        } else {
            // Otherwise the value goes into the middle of the Bcc list.
            bcc.insert(bcc.size() / 2, value);
        }
        s.bcc = bcc.join(';');
        const Outcome outcome = sendAndWait(mailer);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
        QCOMPARE(outcome.succeeded, 1);
        const MailingResult& result = mailer.result();
        // Recipients counts the skipped value as well, so it is one more than those delivered.
        QCOMPARE(result.recipients, others + 1);
        QCOMPARE(result.delivered, others);
        QCOMPARE(result.skipped.size(), 1);
        QCOMPARE(result.skipped.first().address, value);
        // The reason is compared word for word with the text the mailer gives.
        QCOMPARE(result.skipped.first().reply, QString("geen geldig e-mailadres"));
        QVERIFY(result.refused.isEmpty() && result.notSent.isEmpty() && result.uncertain.isEmpty());

        for (const QJsonObject& m : peer.messages()) {
            QCOMPARE(m["to"].toArray(), QJsonArray{MailPeer::mailbox("Piet Pietersen", good.first())});
            QCOMPARE(m["cc"].toArray(), QJsonArray());
            // No part of the injected command text may appear in the raw message.
            QVERIFY(!QByteArray::fromBase64(m["raw"].toString().toLatin1()).contains("ander@"));
        }
        QCOMPARE(reachedAddresses(peer), good);
        // The RCPT allowance of 10% over the good recipients leaves room for retries but not for a
        // second pass over all.
        QVERIFY(peer.rcptCommands() <= qsizetype(1.1 * others));
    }

    // A stored value with several addresses, written as offices write them, sends to each; only a part that holds
    // no address is skipped.
    void valuesHoldingAddressesSendToEach_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("skipped");
        QTest::newRow("two with a comma and a blank")
            << "a@x.nl, b@y.nl" << QStringList{"a@x.nl", "b@y.nl"} << QStringList();
        QTest::newRow("two with a comma") << "a@x.nl,b@y.nl" << QStringList{"a@x.nl", "b@y.nl"} << QStringList();
        QTest::newRow("in angle brackets") << "<x@y.nl>" << QStringList{"x@y.nl"} << QStringList();
        QTest::newRow("a trailing separator") << "x@y.nl," << QStringList{"x@y.nl"} << QStringList();
        QTest::newRow("names with a comma in quotes")
            << "\"Jansen, Jan\" <jan@x.nl>; Piet <piet@y.nl>;" << QStringList{"jan@x.nl", "piet@y.nl"} << QStringList();
        QTest::newRow("one good, one no address") << "a@x.nl, piet" << QStringList{"a@x.nl"} << QStringList{"piet"};
    }
    void valuesHoldingAddressesSendToEach() {
        QFETCH(QString, value);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, skipped);
        MailPeer peer({});
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        // Each value is tried in To and in Bcc, with a fresh mailer for each and one shared peer.
        for (const QString& field : {"to", "bcc"}) {
            SmtpMailer mailer;
            basicSettings(mailer, peer.smtpPort());
            MailSettings& s = mailer.settings();
            // As the mail window gets a selection: one value in To and as its name, several in Bcc.
            if (field == QLatin1String("to")) {
                s.to = value;
                s.toNames = value;
            } else {
                s.to.clear();
                s.toNames.clear();
                s.bcc = "r1@voorbeeld.nl;" + value + ";r2@voorbeeld.nl";
            }
            // Counting first makes the message of this round the last one the peer holds.
            const qsizetype before = peer.messages().size();
            const Outcome outcome = sendAndWait(mailer);
            QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
            QCOMPARE(peer.messages().size(), before + 1);
            const QJsonObject m = peer.messages().last();
            QStringList reached;
            for (const QJsonValue& address : m["rcpt_tos"].toArray())
                reached << address.toString();
            const QStringList expected = field == QLatin1String("to") ? addresses
                                                                      : QStringList{"r1@voorbeeld.nl"} + addresses +
                                                                            QStringList{"r2@voorbeeld.nl"};
            QCOMPARE(reached, expected);
            QCOMPARE(addressesOf(mailer.result().skipped), skipped);
            QCOMPARE(mailer.result().delivered, expected.size());
            // Recipients equals the delivered addresses plus the skipped parts.
            QCOMPARE(mailer.result().recipients, expected.size() + skipped.size());
            // In To each address stands alone, the value's text is no name of it.
            if (field == QLatin1String("to")) {
                QJsonArray to;
                for (const QString& address : addresses)
                    to << MailPeer::mailbox("", address);
                // Each address in To gets an empty display name: the value's text must not become
                // a name.
                QCOMPARE(m["to"].toArray(), to);
            }
        }
    }

    void popLoginComesFirstAndOverTls() {
        // With pop set, the peer also runs a POP3 server that asks for the same account.
        MailPeer::Options options = MailPeer::withAccount(m_files.certificate(), m_files.key(), kUser, kPassword);
        options.pop = true;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        MailSettings& s = mailer.settings();
        s.popLogin = true;
        // The POP host uses the peer's POP port, which differs from its SMTP port.
        s.popHost = QStringLiteral("127.0.0.1:%1").arg(peer.popPort());
        s.userName = kUser;
        s.password = kPassword;
        s.caFile = m_files.certificate();
        const Outcome outcome = sendAndWait(mailer);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
        QCOMPARE(outcome.succeeded, 1);
        const QStringList events = peer.events();
        // POP before SMTP: STLS, then USER and PASS over TLS, then the first EHLO; a missing event
        // gives -1 and fails the order check.
        const qsizetype stls = events.indexOf("POP STLS");
        const qsizetype user = events.indexOf("POP USER jansen tls");
        const qsizetype pass = events.indexOf("POP PASS ok tls");
        const qsizetype ehlo = firstStartingWith(events, "SMTP EHLO");
        QVERIFY2(stls >= 0 && stls < user && user < pass && pass < ehlo, qPrintable(events.join(" | ")));
        // No POP credential may go over plain text.
        QVERIFY(events.filter(QRegularExpression("^POP (USER|PASS) .* plain$")).isEmpty());
        // POP server replies reach the status lines too.
        QVERIFY(outcome.status.contains(QStringLiteral("+OK Logged in")));
    }

    // A mailer that goes while its server keeps silent stops the transfer and reports nothing more.
    void aMailerThatGoesStopsItsSend() {
        // The server accepts no connection and never answers, so the send stays waiting on its
        // greeting.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // Made on the heap so it can be deleted while the send is in progress.
        auto* mailer = new SmtpMailer;
        basicSettings(*mailer, silent.serverPort());
        int reports = 0;
        // The lambdas count any end report; the test's own object is their context, so they
        // outlive the mailer.
        connect(mailer, &SmtpMailer::SendSuccesful, this, [&] { ++reports; });
        connect(mailer, &SmtpMailer::SendFailed, this, [&] { ++reports; });
        mailer->Send();
        // Waiting until the connection arrives makes sure the deletion hits a send that has
        // started.
        QTRY_VERIFY(silent.hasPendingConnections());
        delete mailer;
        // Any signal queued before the deletion would be delivered here; reports must stay 0.
        QCoreApplication::processEvents();
        QCOMPARE(reports, 0);
    }
};

// Runs the test class without a GUI application.
QUORVEL_TEST_GUILESS_MAIN(TestSmtpMailer)
#include "tst_smtpmailer.moc"
