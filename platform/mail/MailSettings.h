#pragma once

#include <QList>
#include <QString>

// The settings of one send, by role, in the order a mail window passes them.
struct MailSettings {
    // Three numeric options and a text option that callers pass; they steer nothing here.
    int firstOption = 0;
    int secondOption = 0;
    int thirdOption = 0;
    // Separates the entries of the recipient, name and attachment lists.
    QString delimiter = QStringLiteral(";");
    // "host", "host:port" (port 25, STARTTLS when offered) or "smtps://host[:port]" (TLS from the start, port 465).
    QString host;
    QString fromAddress;
    QString fromName;
    QString to;
    QString toNames;
    QString cc;
    QString ccNames;
    QString bcc;
    QString replyTo;
    QString subject;
    QString body;
    QString attachments;
    bool html = false;
    QString textOption;
    // 0 MIME, 1 uuencoded attachments in a plain body; anything else counts as 0.
    int encoding = 0;
    // 1 high, 3 normal, 5 low.
    int priority = 3;
    bool receipt = false;
    // Log in on the SMTP host; only ever over TLS.
    bool login = false;
    // Log in on the POP3 host with the same user first; only ever over TLS.
    bool popLogin = false;
    QString userName;
    // Empty: the password kept for this host and user after an earlier successful send.
    QString password;
    // "host", "host:port" (port 110, STLS) or "pop3s://host[:port]" (TLS from the start, port 995).
    QString popHost;
    // How long a server may keep silent, while connecting, before a reply or while it takes the message, before the
    // connection counts as broken; 0 leaves the transfer library's own limits.
    int timeoutSeconds = 20;
    // How long the message under way may take to be confirmed after a stop was asked for, before the connection is
    // closed and its recipients count as uncertain. The library looks in about once a second: the send ends within
    // this and a second more.
    int stopGraceMs = 1500;
    // Recipients an earlier send reached: left out of the envelope (compared as mailboxes, MailboxKey), while the
    // headers still name whom they name.
    QStringList leaveOut;
    // Pauses before a mailing goes on over a new connection after one failed, one new try per entry; a
    // connection that carried messages before it failed is opened again at once, as servers close after so many.
    QList<int> reconnectPausesMs{1000, 5000, 15000};
    // Pauses before the recipients the server put off (4xx, as greylisting does) are offered again, one round per
    // entry.
    QList<int> deferredPausesMs{30000, 60000, 120000};
    // Pauses before a message the server put off as a whole (4xx to MAIL FROM or DATA, as a rate limit does) is
    // offered again, one new try per entry.
    QList<int> rateLimitPausesMs{60000, 120000, 300000};
    // Certificates (PEM) trusted beside the system's own, for a server with a certificate of its own.
    QString caFile;
};
