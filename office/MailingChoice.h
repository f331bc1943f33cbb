#pragma once

#include "core/MailingStore.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;
struct MailSettings;

// What the book knows of a send the mail window is about to make, from the mailings not yet done, and the question
// the window asks about it. A send of the same message (subject, text and attachments) to recipients a mailing of it
// reached goes on with that mailing; a changed message to every recipient of such a mailing is a new mailing, which
// takes its place.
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
    // A mailing not yet done of another message to just the recipients of these settings, for a window that opens
    // on them.
    static std::optional<MailingChoice> forOpening(Connection& book, const MailSettings& settings);

    Kind kind() const { return m_kind; }
    // The message of the settings as a mailing keeps it.
    const MailingMessage& message() const { return m_message; }
    const StoredMailing& mailing() const { return m_mailing; }
    // The envelope by where it stands in the mailing: reached, possibly reached, and the rest.
    const QStringList& reached() const { return m_reached; }
    const QStringList& unsure() const { return m_unsure; }
    const QStringList& rest() const { return m_rest; }

    // The question before the send and its buttons; the empty text when there is nothing to ask.
    QString question() const;
    int buttons() const;
    // The offer of a window that opens on a mailing's recipients: to load that mailing's message.
    QString openingOffer() const;

    // What the answer to the question sends: false when nothing; else those left out of the envelope and the mailing
    // the send goes on with (invalid: a new one).
    bool sends(int answer) const;
    QStringList leftOut(int answer) const;
    MailingKey continues() const;
    // The mailing a new message takes the place of, forgotten once the user chose to send it (invalid: none).
    MailingKey replaces() const;

private:
    QString sameMessageQuestion() const;
    QString newMessageQuestion(const MailingMessage& message) const;
    QString started() const;

    Kind m_kind = Kind::Fresh;
    StoredMailing m_mailing;
    MailingMessage m_message;
    QStringList m_envelope;
    QStringList m_reached;
    QStringList m_unsure;
    QStringList m_rest;
};
