#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/mail/SmtpMailer.h"
#include "shared/TestMain.h"
#include "support/MailPeer.h"
#include "support/MailerRun.h"

#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#endif

using namespace MailerRun;

namespace {

// Keeps what the send tells its journal, one line per call ("offering 100", "settled 100 reached"), and fails the
// call of that number (from 1) when asked to.
class RecordingJournal : public MailingJournal {
public:
    QStringList calls;
    int failAt = 0;

    bool begin(QStringList* envelope, QList<MailingResult::Entry>*) override {
        return note(QStringLiteral("begin %1").arg(envelope->size()));
    }
    bool offering(const QStringList& recipients) override {
        return note(QStringLiteral("offering %1").arg(recipients.size()));
    }
    bool settled(const QList<RecipientOutcome>& outcomes) override {
        QMap<int, int> byState;
        for (const RecipientOutcome& o : outcomes)
            ++byState[int(o.state)];
        const char* names[] = {"not sent", "reached", "unsure", "refused", "deferred"};
        QStringList parts;
        for (auto it = byState.cbegin(); it != byState.cend(); ++it)
            parts << QStringLiteral("%1 %2").arg(it.value()).arg(QLatin1String(names[it.key()]));
        return note(QStringLiteral("settled ") + parts.join(QStringLiteral(", ")));
    }
    void end() override { calls << QStringLiteral("end"); }
    QString failure() const override { return QStringLiteral("schijf vol"); }

private:
    bool note(const QString& call) {
        calls << call;
        return calls.size() != failAt;
    }
};

} // namespace

// A mailing to thousands of recipients through a server that fails as real ones do: it drops a connection, stops
// taking messages, or puts recipients off for later. Whoever the server confirmed gets the message once, and the
// others are named with why.
class TestSmtpMailing : public QObject {
    Q_OBJECT

private slots:
    // A connection dropped after a message's data, before the server's reply: the mailing goes on over a new
    // connection from the first recipient not confirmed; those of the lost message are named uncertain and not
    // sent again; everyone else gets the message once.
    void aDroppedConnectionGoesOn_data() {
        QTest::addColumn<int>("recipients");
        QTest::addColumn<int>("droppedMessage");
        QTest::addColumn<int>("perConnection");
        QTest::newRow("12,000 at 100 per message, the 37th dropped") << 12000 << 37 << 0;
        QTest::newRow("3,000, 10 messages per connection, the 10th dropped") << 3000 << 10 << 10;
        QTest::newRow("the only message dropped") << 5 << 1 << 0;
    }
    void aDroppedConnectionGoesOn() {
        QFETCH(int, recipients);
        QFETCH(int, droppedMessage);
        QFETCH(int, perConnection);
        MailPeer::Options options;
        options.dropAfterData = droppedMessage;
        options.messagesPerConnection = perConnection;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        const QStringList all = customers(recipients);
        mailer.settings().to = all.first();
        mailer.settings().bcc = all.mid(1).join(';');
        const Outcome outcome = sendAndWait(mailer);

        const QList<QJsonObject> messages = peer.messages();
        QVERIFY(messages.size() >= droppedMessage);
        QStringList lost;
        for (const QJsonValue& address : messages.at(droppedMessage - 1)["rcpt_tos"].toArray())
            lost << address.toString();
        QVERIFY(!lost.isEmpty());
        const MailingResult& result = mailer.result();
        QCOMPARE(addressesOf(result.uncertain), lost);
        QCOMPARE(result.delivered, recipients - lost.size());
        QVERIFY(result.refused.isEmpty() && result.notSent.isEmpty() && result.skipped.isEmpty());
        QCOMPARE(result.stopped, QString());
        // Each recipient once, the lost message's ones included, as the server kept that message.
        QStringList reached = reachedAddresses(peer);
        QCOMPARE(reached.size(), recipients);
        reached.sort();
        QCOMPARE(reached, all);
        QVERIFY(peer.events().contains("SMTP DROPPED after DATA"));
        if (lost.size() == recipients) {
            QCOMPARE(outcome.succeeded, 0);
            QCOMPARE(outcome.failures,
                     QStringList{"De verbinding viel weg voordat de server de ontvangst van het bericht bevestigde."});
        } else {
            QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
            QCOMPARE(outcome.succeeded, 1);
        }
        QVERIFY(outcome.status.filter("krijgen het niet nog eens").size() == 1);
    }

    // A connection that breaks whatever the server answered last, a recipient refused just before, or a server that
    // falls silent after a message's data: the mailing goes on over a new connection from the first recipient not
    // confirmed. Only the server's answer to a recipient refuses it; the silent message's recipients are named
    // uncertain and not sent again; everyone else gets the message once.
    void aBrokenConnectionGoesOnWhateverCameBefore_data() {
        QTest::addColumn<QList<int>>("refused");
        QTest::addColumn<int>("silentMessage");
        QTest::newRow("550, then a drop at the next RCPT") << QList<int>{150} << 0;
        QTest::newRow("two 550s, each followed by a drop") << QList<int>{150, 2345} << 0;
        QTest::newRow("a 550 to the first recipient, then a drop") << QList<int>{0} << 0;
        QTest::newRow("the server falls silent after the 3rd message's data") << QList<int>() << 3;
    }
    void aBrokenConnectionGoesOnWhateverCameBefore() {
        QFETCH(QList<int>, refused);
        QFETCH(int, silentMessage);
        const QStringList all = customers(3000);
        MailPeer::Options options;
        for (const int i : refused)
            options.reject << all.at(i);
        options.dropAfterReject = !refused.isEmpty();
        options.hangAfterData = silentMessage;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        // How long the server may keep silent is not what is tried here.
        mailer.settings().timeoutSeconds = 3;
        mailer.settings().to.clear();
        mailer.settings().bcc = all.join(';');
        const Outcome outcome = sendAndWait(mailer);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
        QCOMPARE(outcome.succeeded, 1);

        QStringList uncertain;
        if (silentMessage > 0) {
            for (const QJsonValue& address : peer.messages().value(silentMessage - 1)["rcpt_tos"].toArray())
                uncertain << address.toString();
            QVERIFY(!uncertain.isEmpty());
        }
        const QStringList reached = reachedAddresses(peer);
        const QSet<QString> once(reached.cbegin(), reached.cend());
        qInfo("%lld delivered at the peer, %lld duplicates", qlonglong(once.size()),
              qlonglong(reached.size() - once.size()));
        QCOMPARE(reached.size(), once.size());
        QCOMPARE(once.size(), all.size() - refused.size());
        const MailingResult& result = mailer.result();
        QStringList refusedAddresses;
        for (const MailingResult::Entry& entry : result.refused) {
            refusedAddresses << entry.address;
            QCOMPARE(entry.reply, QString("550 5.1.1 Mailbox unavailable"));
        }
        QCOMPARE(refusedAddresses, options.reject);
        QCOMPARE(addressesOf(result.uncertain), uncertain);
        QCOMPARE(result.delivered, all.size() - refused.size() - uncertain.size());
        QVERIFY(result.notSent.isEmpty() && result.deferred.isEmpty());
        QCOMPARE(result.stopped, QString());
        // The broken connection is named as such, never as the refusal before it.
        if (!refused.isEmpty()) {
            QCOMPARE(peer.events().filter("SMTP DROPPED at RCPT").size(), refused.size());
            QCOMPARE(outcome.status.filter("De verbinding met de server viel weg.").size(), refused.size());
        } else {
            // Named once, and no later wait on the silent connection.
            QCOMPARE(outcome.status.filter("binnen 3 s"),
                     QStringList({"De server bevestigde de ontvangst van het bericht niet binnen 3 s; de verbinding is "
                                  "verbroken. De 100 ontvanger(s) van dat bericht krijgen het niet nog eens.",
                                  "De server bevestigde de ontvangst van het bericht niet binnen 3 s; de verbinding is "
                                  "verbroken. Verder over een nieuwe verbinding."}));
        }
        QVERIFY(outcome.status.filter(QRegularExpression("^De server weigert: 550.*Nieuwe poging")).isEmpty());
    }

    // The journal hears of every message before it goes and of what became of its recipients once the server
    // answered, a lost reply included; one it cannot keep ends the mailing before the next message.
    void theJournalHearsOfEachMessage_data() {
        QTest::addColumn<int>("failAt");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("every message kept")
            << 0
            // The server takes 100 a message: the second, of 200, took the first 100 and put the others off.
            << QStringList{"begin 400",
                           "offering 100",
                           "settled 100 reached",
                           "offering 200",
                           "settled 100 not sent, 100 unsure",
                           "offering 100",
                           "settled 100 reached",
                           "offering 100",
                           "settled 100 reached",
                           "end"};
        QTest::newRow("the second message cannot be kept")
            << 4 << QStringList{"begin 400", "offering 100", "settled 100 reached", "offering 200", "end"};
    }
    void theJournalHearsOfEachMessage() {
        QFETCH(int, failAt);
        QFETCH(QStringList, calls);
        MailPeer::Options options;
        options.dropAfterData = 2;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        mailer.settings().to.clear();
        mailer.settings().bcc = customers(400).join(';');
        auto journal = std::make_shared<RecordingJournal>();
        journal->failAt = failAt;
        mailer.setJournal(journal);
        const Outcome outcome = sendAndWait(mailer);
        QCOMPARE(journal->calls.join(" | "), calls.join(" | "));
        if (failAt > 0) {
            QCOMPARE(peer.messages().size(), 1);
            QCOMPARE(mailer.result().stopped,
                     QString("Wie het bericht kreeg, kon niet in het adresboek worden bewaard (schijf vol)."));
            QCOMPARE(mailer.result().notSent.size(), 300);
        } else {
            QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
        }
    }

    // A server that refuses the message as a whole (5xx to MAIL FROM or to its data) ends the mailing with its reply,
    // over the one connection it had: a refusal is no broken connection, and a new connection would be refused the
    // same way. The recipients of a message refused after its data are refused with it.
    void aRefusedMessageEndsTheMailingWithTheServersReply_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("after"); // messages the server took first
        QTest::addColumn<bool>("atData");
        QTest::newRow("552 at the first MAIL FROM")
            << "552 5.3.4 Message size exceeds fixed maximum message size" << 0 << false;
        QTest::newRow("550 daily limit after 3 messages") << "550 5.7.1 Daily sending quota exceeded" << 3 << false;
        QTest::newRow("554 to the data of the 3rd message") << "554 5.7.1 Message rejected as spam" << 2 << true;
    }
    void aRefusedMessageEndsTheMailingWithTheServersReply() {
        QFETCH(QString, reply);
        QFETCH(int, after);
        QFETCH(bool, atData);
        MailPeer::Options options;
        (atData ? options.dataReply : options.mailReply) = reply;
        options.mailReplyAfter = after;
        options.dataReplyAt = after + 1;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        const QStringList all = customers(1000);
        mailer.settings().to.clear();
        mailer.settings().bcc = all.join(';');
        const Outcome outcome = sendAndWait(mailer);

        const QString told = "De server weigert het bericht: " + reply + ".";
        const MailingResult& result = mailer.result();
        QCOMPARE(result.stopped, told);
        QCOMPARE(result.stoppedByUser, false);
        QCOMPARE(result.delivered, 100 * after);
        const QStringList refusedWithIt = atData ? all.mid(100 * after, 100) : QStringList();
        QCOMPARE(addressesOf(result.refused), refusedWithIt);
        for (const MailingResult::Entry& entry : result.refused)
            QCOMPARE(entry.reply, reply);
        QCOMPARE(addressesOf(result.notSent), all.mid(100 * after + refusedWithIt.size()));
        QCOMPARE(outcome.failures, after == 0 ? QStringList{told} : QStringList());
        QCOMPARE(outcome.succeeded, after == 0 ? 0 : 1);
        // Asked once, on the one connection: no new connection, no new try.
        QCOMPARE(peer.connections(), 1);
        QCOMPARE(peer.events().filter(atData ? "SMTP DATA REFUSED" : "SMTP MAIL REFUSED").size(), 1);
        QVERIFY2(outcome.status.filter("viel weg").isEmpty(), qPrintable(outcome.status.join('\n')));
        QVERIFY(outcome.status.filter("Nieuwe poging").isEmpty());
    }

    // A server that puts messages off for a while (451, as a rate limit does): the mailing pauses, says so and how
    // long, and goes on over a new connection; a server that keeps putting it off ends the mailing with its reply.
    void aRateLimitPausesTheMailing_data() {
        QTest::addColumn<int>("refusals"); // 0: every MAIL after the first two messages
        QTest::newRow("put off twice, then taken") << 2;
        QTest::newRow("put off for good") << 0;
    }
    void aRateLimitPausesTheMailing() {
        QFETCH(int, refusals);
        const QString reply = "451 4.7.1 Rate limit exceeded, try again later";
        MailPeer::Options options;
        options.mailReply = reply;
        options.mailReplyAfter = 2;
        options.mailRefusals = refusals;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        mailer.settings().rateLimitPausesMs = {1200, 1200, 1200};
        const QStringList all = customers(500);
        mailer.settings().to.clear();
        mailer.settings().bcc = all.join(';');
        const Outcome outcome = sendAndWait(mailer);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));

        const QStringList pauses =
            outcome.status.filter("De server neemt het bericht nu niet aan: " + reply + ". Nieuwe poging over 1.2 s.");
        QCOMPARE(pauses.size(), refusals > 0 ? refusals : 3);
        QVERIFY2(outcome.waiting.contains("De server neemt nu geen berichten aan; nieuwe poging over 2 s"),
                 qPrintable(outcome.waiting.join('|')));
        QVERIFY(outcome.status.filter("viel weg").isEmpty());
        const MailingResult& result = mailer.result();
        const QStringList reached = reachedAddresses(peer);
        QCOMPARE(reached, all.mid(0, result.delivered));
        if (refusals > 0) {
            QCOMPARE(result.delivered, 500);
            QVERIFY(result.reachedAll());
        } else {
            QCOMPARE(result.delivered, 200);
            QCOMPARE(result.stopped, "De server nam het bericht ook na 3 nieuwe pogingen niet aan: " + reply + ".");
            QCOMPARE(addressesOf(result.notSent), all.mid(200));
        }
    }

    // One person in several lists and capitals gets one message: the envelope offers each mailbox once, in the
    // spelling met first, while the headers name whom they name.
    void oneMessagePerMailbox() {
        MailPeer peer({});
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        mailer.settings().to = "Jan@Voorbeeld.nl";
        mailer.settings().toNames = "Jan de Vries";
        mailer.settings().cc = "jan@voorbeeld.nl";
        mailer.settings().bcc = "JAN@VOORBEELD.NL;piet@voorbeeld.nl;Piet@voorbeeld.NL";
        QCOMPARE(SmtpMailer::envelope(mailer.settings()), (QStringList{"Jan@Voorbeeld.nl", "piet@voorbeeld.nl"}));
        const Outcome outcome = sendAndWait(mailer);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
        QCOMPARE(reachedAddresses(peer), (QStringList{"Jan@Voorbeeld.nl", "piet@voorbeeld.nl"}));
        QCOMPARE(peer.rcptCommands(), 2);
        QCOMPARE(mailer.result().delivered, 2);
        QCOMPARE(mailer.result().recipients, 2);
        QCOMPARE(peer.messages().first()["cc"].toArray(), QJsonArray{MailPeer::mailbox("", "jan@voorbeeld.nl")});
    }

    // A domain in Unicode and in its ASCII ("xn--") form is one mailbox; a quoted local part with a blank is an
    // address like any other.
    void mailboxesAsServersCompareThem_data() {
        QTest::addColumn<QString>("bcc");
        QTest::addColumn<QStringList>("envelope");
        QTest::addColumn<QStringList>("atThePeer");
        QTest::newRow("Unicode and ASCII domain")
            << "INFO@BÜCHER.DE;info@xn--bcher-kva.de;Info@Bücher.de" << QStringList{"INFO@BÜCHER.DE"}
            << QStringList{"INFO@xn--bcher-kva.de"};
        QTest::newRow("a quoted local part")
            << "\"jan jansen\"@voorbeeld.nl;\"Jan Jansen\"@VOORBEELD.nl" << QStringList{"\"jan jansen\"@voorbeeld.nl"}
            << QStringList{"\"jan jansen\"@voorbeeld.nl"};
    }
    void mailboxesAsServersCompareThem() {
        QFETCH(QString, bcc);
        QFETCH(QStringList, envelope);
        QFETCH(QStringList, atThePeer);
        MailPeer peer({});
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        mailer.settings().to.clear();
        mailer.settings().bcc = bcc;
        QCOMPARE(SmtpMailer::envelope(mailer.settings()), envelope);
        const Outcome outcome = sendAndWait(mailer);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
        QCOMPARE(reachedAddresses(peer), atThePeer);
        QCOMPARE(peer.rcptCommands(), 1);
        QVERIFY(mailer.result().skipped.isEmpty());
    }

    // A server that does not come back after a drop: a few new tries with pauses, then the mailing stops, and the
    // recipients not yet sent are named with why.
    void aServerThatStaysAwayEndsTheMailing() {
        MailPeer::Options options;
        options.maxMessages = 3;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        const QStringList all = customers(1000);
        mailer.settings().to.clear();
        mailer.settings().bcc = all.join(';');
        const Outcome outcome = sendAndWait(mailer);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
        const MailingResult& result = mailer.result();
        QCOMPARE(result.delivered, reachedAddresses(peer).size());
        QCOMPARE(result.delivered, 300);
        QCOMPARE(addressesOf(result.notSent), all.mid(300));
        QCOMPARE(result.stopped, QString("De server weigert: 421 4.3.2 System not accepting network messages (ook na 4 "
                                         "nieuwe pogingen)."));
        // The connection that carried messages, one new one at once, then one after each pause.
        QCOMPARE(peer.events().filter("SMTP CLOSED 421").size(), 1 + 1 + 3);
        QCOMPARE(outcome.status.filter("Nieuwe poging over").size(), 3);
    }

    // Recipients put off once (greylisting) get the message in a later round of the same send.
    void greylistedRecipientsAreSentLater() {
        const QStringList all = customers(2000);
        QStringList greylisted;
        for (int i = 0; i < 20; ++i)
            greylisted << all.at(i * 97 + 3);
        MailPeer::Options options;
        options.greylist = greylisted;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        SmtpMailer mailer;
        basicSettings(mailer, peer.smtpPort());
        mailer.settings().to.clear();
        mailer.settings().bcc = all.join(';');
        const Outcome outcome = sendAndWait(mailer);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(" | ")));
        QStringList reached = reachedAddresses(peer);
        QCOMPARE(mailer.result().delivered, 2000);
        QCOMPARE(mailer.result().refused.size(), 0);
        QCOMPARE(reached.size(), 2000);
        // The greylisted ones last, in one message of their own.
        QCOMPARE(reached.mid(1980), greylisted);
        reached.sort();
        QCOMPARE(reached, all);
        QCOMPARE(peer.events().filter("SMTP RCPT 450").size(), 20);
        QCOMPARE(outcome.status.filter("door de server uitgesteld").size(), 1);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestSmtpMailing)
#include "tst_smtpmailing.moc"
