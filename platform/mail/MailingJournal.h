#pragma once

#include "platform/mail/MailingResult.h"

#include <QList>
#include <QString>
#include <QStringList>

// What became of one recipient of a message the server was offered.
struct RecipientOutcome {
    enum class State {
        // Not handed over: offered again later, or not at all when the mailing ends first.
        NotSent,
        // The server confirmed the message for it.
        Reached,
        // In a message whose last reply never came: the server may have it.
        Unsure,
        // Refused for good (5xx), with the server's reply.
        Refused,
        // Put off (4xx), with the server's reply; offered again in a later round.
        Deferred,
    };

    QString address;
    State state = State::NotSent;
    QString reply;
};

// Where a mailing keeps whom it reached, so that a closed window or a program that stopped never sends twice. The
// send's worker tells it, in order and waiting for each: the recipients the send offers, before any server is asked,
// of which it takes out those another mailing has (one that another program sends now), naming each with why;
// the recipients of each message before it goes, who count as possibly reached from then on; what became of them
// once the server answered; and the end. A call that gives false ends the mailing before its next message, for a
// mailing whose progress is not kept is not to go on; failure() says why.
class MailingJournal {
public:
    virtual ~MailingJournal() = default;

    virtual bool begin(QStringList* envelope, QList<MailingResult::Entry>* held) = 0;
    virtual bool offering(const QStringList& recipients) = 0;
    virtual bool settled(const QList<RecipientOutcome>& outcomes) = 0;
    virtual void end() = 0;
    virtual QString failure() const = 0;
};
