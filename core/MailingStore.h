#pragma once

#include "core/TableStore.h"
#include "platform/mail/MailingJournal.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// The key of a mailing kept in the book (MailingID); never given twice.
struct MailingKey {
    qint64 value = 0;

    bool isValid() const { return value > 0; }
    bool operator==(const MailingKey&) const = default;
};

// The subject the mail window is opened with, "Email " and the moment: no part of what makes a message this message,
// so that a message left as it was stays the same message a minute later.
QString programMailSubject(const QDateTime& when);
bool isProgramMailSubject(const QString& subject);

// The message of a mailing as the mail window held it. What makes it this message is its subject (the program's own
// subjects all alike), its text and its attachments (their names and contents, as a fingerprint); the rest brings the
// window back as it was.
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

    bool sameSubject(const MailingMessage& other) const {
        return subject == other.subject || (isProgramMailSubject(subject) && isProgramMailSubject(other.subject));
    }
    bool sameBody(const MailingMessage& other) const { return body == other.body; }
    bool sameAttachments(const MailingMessage& other) const { return attachmentPrint == other.attachmentPrint; }
    bool sameMessage(const MailingMessage& other) const {
        return sameSubject(other) && sameBody(other) && sameAttachments(other);
    }
};

// What makes attachments these attachments: the files' names and contents, as a text; the empty text for none. A file
// saved again unchanged is the same attachment; one changed under the same name is not.
QString attachmentPrintOf(const QStringList& files);

// The program that runs a mailing. Its computer and its user's folder make it this program: only one program runs for
// both at a time, so a mailing of its own that still runs when it starts was broken off. Its workstation number (0
// unknown) tells whether it still runs, and with its user another workstation is told who sends.
struct MailingOwner {
    QString computer;
    QString userFolder;
    long workstation = 0;
    QString user;

    bool operator==(const MailingOwner& other) const {
        return computer == other.computer && userFolder == other.userFolder;
    }
    // The computer, and its user between brackets: "PC-ACHTER (Piet)".
    QString described() const;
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
    // While it runs: since when it runs for its owner, and the owner's last sign of life.
    QDateTime runningSince;
    QDateTime beat;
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

// Recipients a send does not give its message to, as another mailing has them: one that runs at another workstation
// (whatever its message), or, for a mailing the send goes on with, one that reached them or may have since the user
// chose whom to send to.
struct MailingHold {
    StoredMailing mailing;
    bool sentMeanwhile = false;
    QStringList recipients;
};

// What a send of a message is to do, as the user chose it.
struct MailingPlan {
    // The mailing it goes on with; invalid: a new one.
    MailingKey continues;
    // A mailing of another message that the new one takes the place of.
    MailingKey replaces;
    // Recipients left out because a mailing of another message that runs elsewhere has them: they never had this
    // message, so the send's mailing keeps them as not sent.
    QStringList keptBack;
    // Recipients of the mailing it goes on with that the user chose to send to again, though they had it or may have.
    QStringList resent;
};

// What a send claimed in the book.
struct MailingClaim {
    // The mailing that keeps its progress; invalid when nobody is left to send to.
    MailingKey key;
    // Those of its recipients it does not send to.
    QList<MailingHold> held;
};

// The mailings a mail window started and did not yet bring to every recipient (tblMailing), and where each of their
// recipients stands (tblMailingOntvanger), kept in the book as the server answers: a closed window or a program that
// stopped halfway never sends a message twice. A mailing runs at one workstation at a time: the program that runs it
// owns it and beats while it sends, and whatever another workstation sends leaves its recipients out until it stops.
// A mailing is forgotten once it reached everyone. Recipients are known by their mailbox (MailboxKey); every write of
// several recipients is one transaction.
class MailingStore : public TableStore {
public:
    // How often a running mailing's program gives a sign of life, and how long it may stay silent before its mailing
    // counts as broken off.
    static constexpr int kBeatSeconds = 20;
    static constexpr int kSilentSeconds = 180;

    explicit MailingStore(Connection& connection) : TableStore(connection) {}

    // Every mailing not yet done, the latest first.
    CoreOutcome<QList<StoredMailing>> unfinished();
    // Whether the mailing runs now for a program other than self: one whose workstation number is held and that gave a
    // sign of life lately. A program that was killed or fell silent runs it no longer.
    bool runsElsewhere(const StoredMailing& mailing, const MailingOwner& self, const QDateTime& now) const;
    // Where each recipient of the mailing stands, by mailbox. One still under way in a mailing that no longer runs,
    // or runs elsewhere, counts as unsure.
    CoreOutcome<QHash<QString, MailingState>> states(const StoredMailing& mailing, const MailingOwner& self);
    // The server's replies to the recipients of the mailing that stand there, by mailbox.
    CoreOutcome<QHash<QString, QString>> replies(MailingKey key, MailingState where);
    CoreOutcome<MailingCounts> counts(MailingKey key);
    // The recipients of the mailing that stand there, as they were addressed, in the order they were kept.
    CoreOutcome<QStringList> recipientsIn(MailingKey key, MailingState where);

    // A send of the message to these recipients, running for the owner from now on, in one transaction with the test of
    // what the other workstations run: the recipients of mailings that run elsewhere are held, and so are those the
    // mailing it goes on with reached meanwhile; the rest is not sent until the server answers. The mailing of the
    // plan goes on unless it runs elsewhere; else a new one starts (none when nobody is left), taking the place of the
    // one the plan replaces unless that runs elsewhere. Fails when the mailing to go on with is gone.
    CoreOutcome<MailingClaim> claim(const MailingPlan& plan, const MailingMessage& message, const MailingOwner& owner,
                                    const QStringList& recipients, const QDateTime& when);
    // A new mailing of the message to these recipients (claim); its key, invalid on a failure or when nobody is left.
    CoreOutcome<MailingKey> start(const MailingMessage& message, const MailingOwner& owner,
                                  const QStringList& recipients, const QDateTime& when);
    // The mailing runs again for the owner, to these recipients, whether they had it or not (claim); false when it is
    // gone or runs elsewhere.
    CoreOutcome<> resume(MailingKey key, const MailingOwner& owner, const QStringList& recipients,
                         const QDateTime& when);
    // A sign of life of the owner that runs the mailing.
    CoreOutcome<> beat(MailingKey key, const MailingOwner& owner, const QDateTime& when);
    // The recipients of the message that goes now; fails when the mailing no longer runs for the owner (another
    // workstation took it over while this one was silent).
    CoreOutcome<> offering(MailingKey key, const MailingOwner& owner, const QStringList& recipients);
    // What became of the recipients of a message.
    CoreOutcome<> settle(MailingKey key, const QList<RecipientOutcome>& outcomes);
    // The mailing no longer runs for the owner: forgotten when it reached everyone, or nobody may have it yet; else
    // kept, those still under way unsure. Nothing changes when it runs for another owner by now.
    CoreOutcome<> stop(MailingKey key, const MailingOwner& owner, const QDateTime& when);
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
    // Inside a transaction: the mailings that run elsewhere, and which of them holds each mailbox they have.
    bool readHolders(const MailingOwner& self, const QDateTime& now, QList<StoredMailing>* holders,
                     QHash<QString, int>* holderOf);
    // Inside a transaction: the claim's mailing going on, or a new one; false on a failure.
    bool goOn(MailingKey key, const MailingOwner& owner, const QStringList& recipients, const QStringList& kept,
              const QSet<QString>& known, const QDateTime& when);
    bool startNew(const MailingMessage& message, const MailingOwner& owner, const QStringList& recipients,
                  const QStringList& kept, const QDateTime& when, MailingKey* key);
    // Whether the mailing runs for the owner.
    bool ownedBy(MailingKey key, const MailingOwner& owner, bool running);
};
