#pragma once

#include "platform/mail/MailingJournal.h"
#include "platform/mail/MailingResult.h"

#include <QList>
#include <QString>
#include <QStringList>

// The recipients of one message, handed to a server in transactions it accepts, each recipient taken at most once.
// The first transaction offers no more than every server must take (100, RFC 5321); while the server takes all it
// is offered, each next one offers twice as many. A server that answers "too many recipients" took the ones before:
// it gets the message for those, the next transaction starts at the first one it did not take, and no later one
// offers more than it took. No transaction offers so many that the replies to its recipients, as long as the
// longest seen so far, come near the transfer library's bound on the replies of one transfer. Replies are read by
// their codes alone.
class RecipientBatches {
public:
    using Entry = MailingResult::Entry;

    // How the message of a transaction ended.
    enum class Message {
        // The server confirmed it took the message.
        Delivered,
        // The message went whole, but its last reply never came: the server may have it.
        ReplyLost,
        // The message did not go, or not whole.
        NotSent,
        // The server refused the message for good (5xx): those it took for it are refused with that reply.
        Refused,
    };

    explicit RecipientBatches(QStringList recipients);

    // Nobody waits to be offered now; those the server put off may wait for a later round (deferred()).
    bool finished() const { return m_queue.isEmpty(); }
    // The recipients of the next transaction, in order.
    QStringList next() const;
    // How many recipients are settled for good, of how many.
    qsizetype settled() const { return m_total - m_queue.size() - m_deferred.size(); }
    qsizetype total() const { return m_total; }

    // What the server answered to the transaction just offered (next()): the final reply to each RCPT, in order
    // (fewer when the transfer stopped early), the longest reply in bytes, how the message ended and, for a message
    // refused, the server's reply to it. Those the server took count as delivered, as uncertain when the message's
    // last reply was lost, or as refused with the message; those it refused for good are refused, those it put off
    // (4xx) wait for a later round; the others (too many for this message, not answered, or taken for a message that
    // did not go) are the first offered next, in their order. Gives how many recipients the transaction settled or
    // put off.
    qsizetype settle(const QStringList& replies, qsizetype longestReply, Message message,
                     const QString& messageReply = QString());

    // Recipients the server put off (4xx), waiting for a later round.
    qsizetype deferred() const { return m_deferred.size(); }
    // Those put off are offered again.
    void retryDeferred();
    // The mailing ends here: everyone waiting to be offered is not sent, for that reason; those still put off stay
    // deferred, with the server's last reply.
    void stop(const QString& reason, bool byUser);

    const MailingResult& result() const { return m_result; }
    // What the last settle() made of each recipient it was offered, in order.
    const QList<RecipientOutcome>& lastSettled() const { return m_lastSettled; }

    // Too many recipients for this message (452, or the enhanced code x.5.3): the server takes the rest in the next.
    static bool isTooMany(const QString& reply);

private:
    qsizetype batchSize() const;

    QStringList m_queue;
    QList<Entry> m_deferred;
    qsizetype m_total = 0;
    MailingResult m_result;
    QList<RecipientOutcome> m_lastSettled;
    // What the server took in one message once it said "too many"; 0 until then.
    qsizetype m_limit = 0;
    qsizetype m_growth;
    qsizetype m_longestReply = 0;
};
