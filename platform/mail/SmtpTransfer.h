#pragma once

#include "platform/mail/MailSettings.h"
#include "platform/mail/MailingResult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The talk with the mail servers, through libcurl, for one send: a POP3 log-in and the SMTP transfer. It blocks and
// belongs on a worker thread. Passwords go out only over TLS, and server certificates are always checked.
class SmtpTransfer {
public:
    struct Hooks {
        // One line for the status list: what the server sent, or what the transfer does after a failure; what the
        // client sends never comes here.
        std::function<void(const QString&)> status;
        // The share of the message sent so far, in percent.
        std::function<void(int)> progress;
        // True when the transfer is to stop at once.
        std::function<bool()> cancelled;
        // True when the mailing is to stop after the message under way.
        std::function<bool()> stopRequested;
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
    // (RecipientBatches). A connection that fails once the server has answered a recipient is opened again, after
    // the settings' pauses, and the mailing goes on from the first recipient the server did not confirm; the
    // recipients the server put off (4xx) are offered again after the mailing, in rounds after pauses. The empty
    // text when the server confirmed the message for at least one recipient, else why not; what became of each
    // recipient is in *result.
    QString send(const QByteArray& message, const QStringList& recipients, const QString& password,
                 MailingResult* result);

private:
    struct Session;
    QString failure(const Session& session, int code) const;
    bool stopping() const;
    // Waits that long; false when the mailing is to stop meanwhile.
    bool pause(int ms) const;
    void status(const QString& line) const;

    const MailSettings& m_settings;
    Hooks m_hooks;
};
