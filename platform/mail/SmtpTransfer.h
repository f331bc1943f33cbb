#pragma once

#include "platform/mail/MailSettings.h"
#include "platform/mail/MailingJournal.h"
#include "platform/mail/MailingResult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct SmtpSession;

// The talk with the mail servers, through libcurl, for one send: a POP3 log-in and the SMTP transfer. It blocks and
// belongs on a worker thread. Passwords go out only over TLS, and server certificates are always checked.
class SmtpTransfer {
public:
    struct Hooks {
        // One line for the status list: what the server sent, or what the transfer does after a failure; what the
        // client sends never comes here.
        std::function<void(const QString&)> status;
        // The share of the mailing done so far, in percent, and the recipients not yet settled.
        std::function<void(int, qsizetype)> progress;
        // What the transfer waits for and how long, as one line; the empty text once the wait is over.
        std::function<void(const QString&)> waiting;
        // True when the transfer is to stop at once.
        std::function<bool()> cancelled;
        // True when the mailing is to stop after the message under way, or once the server leaves it unconfirmed
        // for the settings' grace, counted from the moment the stop was asked for: how long ago that was.
        std::function<bool()> stopRequested;
        std::function<qint64()> msSinceStop;
        // Told the recipients of each message before it goes and what became of them; none: nothing is kept.
        MailingJournal* journal = nullptr;
    };

    // Where a server is and how to reach it: the URL for libcurl, or why the text names no server.
    struct Server {
        QString url;
        bool implicitTls = false;
        QString error;
    };
    // "host", "host:port" or "<tlsScheme>://host[:port]"; "<plainScheme>://" may stand before the plain form.
    static Server server(const QString& text, const QString& plainScheme, const QString& tlsScheme);

    SmtpTransfer(const MailSettings& settings, Hooks hooks);

    // Logs in on the POP3 host with the user and password over TLS; the empty text when that worked, else why not.
    QString popLogin(const QString& password);
    // Hands the message to the SMTP host for the recipients, in as many messages as the server asks for
    // (RecipientBatches). A connection that breaks once the server has answered a recipient, whatever it answered
    // last, and a server that keeps silent for the settings' time-out, is a broken connection: it is opened again,
    // after the settings' pauses, and the mailing goes on from the first recipient the server did not confirm. Only
    // the server's final answer to the recipient or the message in hand refuses them. A server that refuses the
    // message as a whole (5xx to MAIL FROM or to its data) ends the mailing with its reply; one that puts it off (4xx,
    // as a rate limit does) has it again after the settings' pauses. The recipients the server put off (4xx) are
    // offered again after the mailing, in rounds after pauses. The empty text when the server confirmed the message
    // for at least one recipient, else why not; what became of each recipient is in *result.
    QString send(const QByteArray& message, const QStringList& recipients, const QString& password,
                 MailingResult* result);

private:
    struct Mailing;
    // The SMTP session set up for the message; the empty text, or why not.
    QString open(SmtpSession& session, const QString& password) const;
    // One step of the mailing: a round of those put off when nobody else waits, then one message; false once the
    // mailing ended.
    bool step(SmtpSession& session, Mailing& mailing) const;
    // After a message that did not go as it should: the recipients settled by what the server answered, and the
    // mailing going on over a new connection where it can; false once the mailing ended.
    bool afterFailure(SmtpSession& session, Mailing& mailing, int code, qsizetype offered) const;
    // Offers those put off again after the next pause; false when no round is left or the mailing is to stop.
    bool deferredRound(Mailing& mailing) const;
    // A new connection for the next message, at once after one that carried messages, else after the next pause;
    // false when no try is left or the mailing is to stop.
    bool reconnect(Mailing& mailing, const QString& reason) const;
    // After the server refused the sender or the message as a whole: for good (5xx) the mailing ends with its reply;
    // put off (4xx, a rate limit) the message goes again after the next pause. False once the mailing ended.
    bool refusedWhole(Mailing& mailing, const QString& reply) const;
    // What became of the recipients of the message just settled goes to the journal; false, the mailing ended, when
    // it could not be kept.
    bool record(Mailing& mailing) const;
    void stopAsAsked(Mailing& mailing, bool serverSilent) const;
    QString failure(const SmtpSession& session, int code) const;
    bool stopping() const;
    // Waits that long, saying what for (the text's %1 takes the seconds left); false when the mailing is to stop
    // meanwhile.
    bool pause(int ms, const QString& what) const;
    void status(const QString& line) const;

    const MailSettings& m_settings;
    Hooks m_hooks;
};
