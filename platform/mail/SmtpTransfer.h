#pragma once

#include "platform/mail/MailSettings.h"
#include "platform/mail/RecipientBatches.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The talk with the mail servers, through libcurl, for one send: a POP3 log-in and the SMTP transfer. It blocks and
// belongs on a worker thread. Passwords go out only over TLS, and server certificates are always checked.
class SmtpTransfer {
public:
    // A recipient the message did not reach, with the server's reply to it, or else why not.
    using Refusal = RecipientBatches::NotSent;

    struct Hooks {
        // One line the server sent; what the client sends never comes here.
        std::function<void(const QString&)> reply;
        // The share of the message sent so far, in percent.
        std::function<void(int)> progress;
        // True when the transfer is to stop at once.
        std::function<bool()> cancelled;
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
    // (RecipientBatches); the empty text when the server took it for at least one of them, else why not. The
    // recipients it did not reach are in *refused.
    QString send(const QByteArray& message, const QStringList& recipients, const QString& password,
                 QList<Refusal>* refused);

private:
    struct Session;
    QString failure(const Session& session, int code) const;

    const MailSettings& m_settings;
    Hooks m_hooks;
};
