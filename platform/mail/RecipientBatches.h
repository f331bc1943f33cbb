#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The recipients of one message, handed to a server in transactions it accepts. The first transaction offers no
// more than every server must take (100, RFC 5321); while the server takes all it is offered, each next one offers
// twice as many. A server that answers "too many recipients" took the ones before: it gets the message for those,
// the next transaction starts at the first one it did not take, and no later one offers more than it took. No
// transaction offers so many that the replies to its recipients, as long as the longest seen so far, come near the
// transfer library's bound on the replies of one transfer. Replies are read by their codes alone.
class RecipientBatches {
public:
    // A recipient not sent, with the server's reply to it, or else why it was not sent.
    struct NotSent {
        QString address;
        QString reply;
    };

    explicit RecipientBatches(QStringList recipients);

    bool finished() const { return m_queue.isEmpty(); }
    // The recipients of the next transaction, in order.
    QStringList next() const;
    // How many recipients are settled (sent or not), of how many.
    qsizetype settled() const { return m_total - m_queue.size(); }
    qsizetype total() const { return m_total; }

    // What the server answered to the transaction just offered (next()): the final reply to each RCPT, in order
    // (fewer when the transfer stopped early), the longest reply in bytes, whether the server took the message,
    // and else why not. True while the send goes on; false when it stops, every recipient not sent then listed
    // with its reason.
    bool settle(const QStringList& replies, qsizetype longestReply, bool delivered, const QString& failure);

    // Everyone the server took in a message that it took.
    qsizetype sent() const { return m_sent; }
    const QList<NotSent>& notSent() const { return m_notSent; }

    // Too many recipients for this message (452, or the enhanced code x.5.3): the server takes the rest in the next.
    static bool isTooMany(const QString& reply);

private:
    qsizetype batchSize() const;
    // Every recipient still waiting goes unsent for that reason.
    void giveUp(const QString& reason);

    QStringList m_queue;
    qsizetype m_total = 0;
    qsizetype m_sent = 0;
    QList<NotSent> m_notSent;
    // What the server took in one message once it said "too many"; 0 until then.
    qsizetype m_limit = 0;
    qsizetype m_growth;
    qsizetype m_longestReply = 0;
};
