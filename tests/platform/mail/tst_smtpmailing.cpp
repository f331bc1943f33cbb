#include "platform/mail/SmtpMailer.h"
#include "shared/TestMain.h"
#include "support/MailPeer.h"
#include "support/MailerRun.h"

#include <QJsonArray>
#include <QTest>

using namespace MailerRun;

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
                                         "nieuwe pogingen)"));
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
