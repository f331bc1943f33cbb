#pragma once

#include "core/MailingStore.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;
struct MailSettings;

// What the book knows of a send the mail window is about to make, from the mailings not yet done, and the question
// the window asks about it. A mailing that runs at another workstation holds its recipients: they are left out, and
// the user is told who sends and since when. A send of the same message (subject, text and attachments) to
// recipients a mailing of it reached goes on with that mailing; a changed message to every recipient of such a
// mailing is a new mailing, which takes its place.
class MailingChoice {
public:
    enum class Kind {
        // Nothing kept concerns this send: a new mailing.
        Fresh,
        // A mailing of this message reached some of these recipients, or may have.
        SameMessage,
        // A mailing of another message reached some of these recipients, and this send goes to all of its.
        NewMessage,
    };

    // This program, as the owner of the mailings it runs.
    static MailingOwner self();

    // What concerns a send with these settings; a failure of the book reads as Fresh. Its envelope, and the
    // fingerprint of its attachments, are read only when the book keeps a mailing not yet done.
    static MailingChoice forSend(Connection& book, const MailSettings& settings);
    // For a window that opens on the recipients of these settings: the mailings running elsewhere that hold some of
    // them, else a mailing not yet done of another message to just these recipients.
    static std::optional<MailingChoice> forOpening(Connection& book, const MailSettings& settings);

    Kind kind() const { return m_kind; }
    // The message of the settings as a mailing keeps it.
    const MailingMessage& message() const { return m_message; }
    const StoredMailing& mailing() const { return m_mailing; }
    // The envelope but those held elsewhere, by where it stands in the mailing: reached, possibly reached, and the
    // rest, of which the server refused some.
    const QStringList& reached() const { return m_reached; }
    const QStringList& unsure() const { return m_unsure; }
    const QStringList& rest() const { return m_rest; }
    // The recipients mailings that run elsewhere hold, by mailing.
    const QList<MailingHold>& held() const { return m_held; }

    // The question before the send and its buttons; the empty text when there is nothing to ask.
    QString question() const;
    int buttons() const;
    // What the window that opens tells: who sends to its recipients now, or the offer to load a mailing's message.
    QString openingOffer() const;
    bool offersToLoad() const { return m_held.isEmpty(); }

    // What the answer to the question sends: false when nothing; else those left out of the envelope, and what the
    // send does in the book.
    bool sends(int answer) const;
    QStringList leftOut(int answer) const;
    MailingPlan plan(int answer) const;

private:
    // Splits the envelope into those mailings running elsewhere hold and the rest, this send's envelope.
    void holdBack(MailingStore& store, const QList<StoredMailing>& unfinished, const QStringList& envelope);
    // The envelope by where each stands in the mailing.
    void sortByState(MailingStore& store, const StoredMailing& mailing, const QHash<QString, MailingState>& states);
    // The question of the mailing the send concerns, without what runs elsewhere.
    QString mailingQuestion() const;
    QString sameMessageQuestion() const;
    QString newMessageQuestion(const MailingMessage& message) const;
    // Who sends to the held recipients, one line per mailing.
    QStringList heldLines() const;
    QString started() const;

    Kind m_kind = Kind::Fresh;
    StoredMailing m_mailing;
    MailingMessage m_message;
    // Every recipient of the settings, and those of them the send may give the message.
    qsizetype m_recipients = 0;
    QStringList m_envelope;
    QList<MailingHold> m_held;
    QStringList m_reached;
    QStringList m_unsure;
    QStringList m_rest;
    // Of the rest, those the server refused, with its reply by mailbox.
    QStringList m_refused;
    QHash<QString, QString> m_refusals;
};
