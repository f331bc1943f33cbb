#pragma once

#include "core/TableStore.h"
#include "platform/mail/MailingJournal.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The key of a mailing kept in the book (MailingID); never given twice.
struct MailingKey {
    qint64 value = 0;

    bool isValid() const { return value > 0; }
    bool operator==(const MailingKey&) const = default;
};

// The message of a mailing as the mail window held it. What makes it this message is its subject, its text and its
// attachments (their names and contents, as a fingerprint); the rest brings the window back as it was.
struct MailingMessage {
    QString subject;
    QString body;
    // The paths as the window held them, and the fingerprint of the files they named then (attachmentPrintOf; empty
    // for none); those paths one by one.
    QString attachments;
    QString attachmentPrint;
    QStringList attachmentFiles;
    QString from;
    QString to;
    QString toNames;
    QString cc;
    QString ccNames;
    QString bcc;

    bool sameSubject(const MailingMessage& other) const { return subject == other.subject; }
    bool sameBody(const MailingMessage& other) const { return body == other.body; }
    bool sameAttachments(const MailingMessage& other) const { return attachmentPrint == other.attachmentPrint; }
    bool sameMessage(const MailingMessage& other) const {
        return sameSubject(other) && sameBody(other) && sameAttachments(other);
    }
};

// What makes attachments these attachments: the files' names and contents, as a text; the empty text for none. A file
// saved again unchanged is the same attachment; one changed under the same name is not.
QString attachmentPrintOf(const QStringList& files);

// The program that runs a mailing: its computer and its user's folder. Only one program runs for both at a time, so
// a mailing of its own that still runs when it starts was broken off.
struct MailingOwner {
    QString computer;
    QString userFolder;

    bool operator==(const MailingOwner&) const = default;
};

// Where a recipient of a mailing stands; kept as these numbers.
enum class MailingState : int {
    NotSent = 0,
    // In the message that goes now: the server may take it at any moment.
    UnderWay = 1,
    Reached = 2,
    // In a message whose confirmation never came.
    Unsure = 3,
    Refused = 4,
    Deferred = 5,
};

// A mailing not yet done, as kept.
struct StoredMailing {
    MailingKey key;
    bool running = false;
    QDateTime started;
    MailingOwner owner;
    MailingMessage message;
};

// How many recipients of a mailing stand where.
struct MailingCounts {
    qsizetype recipients = 0;
    qsizetype reached = 0;
    qsizetype unsure = 0;
    qsizetype refused = 0;
    // Not sent yet, put off by the server included.
    qsizetype notSent = 0;
};

// The mailings a mail window started and did not yet bring to every recipient (tblMailing), and where each of their
// recipients stands (tblMailingOntvanger), kept in the book as the server answers: a closed window or a program that
// stopped halfway never sends a message twice. A mailing is forgotten once it reached everyone. Recipients are known
// by their mailbox (MailboxKey); every write of several recipients is one transaction.
class MailingStore : public TableStore {
public:
    explicit MailingStore(Connection& connection) : TableStore(connection) {}

    // Every mailing not yet done, the latest first.
    CoreOutcome<QList<StoredMailing>> unfinished();
    // Where each recipient of the mailing stands, by mailbox. One still under way in a mailing that no longer runs,
    // or runs elsewhere, counts as unsure.
    CoreOutcome<QHash<QString, MailingState>> states(const StoredMailing& mailing, const MailingOwner& self);
    CoreOutcome<MailingCounts> counts(MailingKey key);
    // The recipients of the mailing that stand there, as they were addressed, in the order they were kept.
    CoreOutcome<QStringList> recipientsIn(MailingKey key, MailingState where);

    // A new mailing of the message to these recipients, running for the owner; its key, invalid on a failure.
    CoreOutcome<MailingKey> start(const MailingMessage& message, const MailingOwner& owner,
                                  const QStringList& recipients, const QDateTime& when);
    // The mailing runs again, for the owner, to these recipients: each is not sent until the server answers again.
    CoreOutcome<> resume(MailingKey key, const MailingOwner& owner, const QStringList& recipients,
                         const QDateTime& when);
    // The recipients of the message that goes now.
    CoreOutcome<> offering(MailingKey key, const QStringList& recipients);
    // What became of the recipients of a message.
    CoreOutcome<> settle(MailingKey key, const QList<RecipientOutcome>& outcomes);
    // The mailing no longer runs: forgotten when it reached everyone, or nobody may have it yet; else kept, those
    // still under way unsure.
    CoreOutcome<> stop(MailingKey key, const QDateTime& when);
    // The mailing is forgotten: a new message took its place.
    CoreOutcome<> forget(MailingKey key);
    // The mailings the owner still ran when its program stopped: each is stopped as above, and those still kept come
    // back, the latest first.
    CoreOutcome<QList<StoredMailing>> takeBroken(const MailingOwner& owner, const QDateTime& when);

private:
    // The steps in one transaction: all of them or, when one fails, none.
    bool inOneTransaction(const std::function<bool()>& steps);
    // Runs the statement once for each list of values.
    bool runForEach(const QString& sql, const QList<QList<Variant>>& values);
};
