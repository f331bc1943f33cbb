#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The mail servers the tests talk to: SMTP (aiosmtpd) and, when asked, POP3, started with Debian's Python on
// 127.0.0.1 and free ports, stopped when the object goes. The SMTP server behaves as real ones do: it takes 100
// recipients per message unless told otherwise, and words its OK its own way ("250 2.1.5 Recipient OK"). Each
// message they accept comes back as parsed by Python's email package; what the clients did comes back as one line
// per command, in order ("SMTP RCPT 250" for each recipient offered, with the code of the reply).
class MailPeer {
public:
    struct Options {
        // A certificate and key (PEM): STARTTLS on SMTP and STLS on POP3.
        QString certificate;
        QString key;
        // The account that may log in.
        QString user;
        QString password;
        // Offer AUTH before TLS as well.
        bool authWithoutTls = false;
        // Recipients answered with 550.
        QStringList reject;
        bool pop = false;
        // Recipients answered with 450 (busy, try later).
        QStringList defer;
        // Recipients one message may have; each further one is answered with "452 4.5.3 Too many recipients". 0: the
        // server's own 100, the least RFC 5321 lets a server take; -1: no limit.
        int maxRecipients = 0;
        // The reply to a recipient taken; empty: the server's own "250 2.1.5 Recipient OK".
        QString okReply;
        // Messages one connection may carry, and messages the server takes in all (0: any number); past either,
        // the next MAIL is answered with 421 and the connection closed.
        int messagesPerConnection = 0;
        int maxMessages = 0;
        // Recipients answered "450 4.2.0 Greylisted" at their first RCPT only.
        QStringList greylist;
        // The message (counted from 1 over the server's life) whose data the server keeps and then drops the
        // connection instead of replying; 0: none.
        int dropAfterData = 0;
        // The reply to each message's data comes that much later.
        int dataDelayMs = 0;
        // The message (counted from 1 over the server's life) whose data the server keeps and then falls silent on,
        // with the connection open; 0: none.
        int hangAfterData = 0;
        // After a recipient answered with 550, the next RCPT on that connection gets no reply: the connection drops.
        bool dropAfterReject = false;
        // Once the server took that many messages, it answers MAIL with this reply and keeps the connection; only
        // that many times when mailRefusals is above 0.
        QString mailReply;
        int mailReplyAfter = 0;
        int mailRefusals = 0;
        // The message (counted from 1 over the server's life) whose data the server answers with this reply instead
        // of taking it; 0: none.
        QString dataReply;
        int dataReplyAt = 0;
        // Every reply of the server comes that much later.
        int replyDelayMs = 0;
    };

    explicit MailPeer(const Options& options);
    ~MailPeer();

    // Starts the servers; false with error() saying what is missing.
    bool start();
    QString error() const { return m_error; }
    int smtpPort() const { return m_smtpPort; }
    int popPort() const { return m_popPort; }

    // The messages accepted so far, in order.
    QList<QJsonObject> messages() const;
    QStringList events() const;
    // The RCPT commands the server was given so far, and the connections it greeted (each EHLO).
    qsizetype rcptCommands() const;
    qsizetype connections() const;

    // The failures every sender must report, one row each of the test's table: its kind and a text the report
    // holds ("refused": no server listens; "attachment": an attachment that is missing, whose path follows).
    static void addFailureRows();
    // The servers of such a row: STARTTLS with the certificate and the account, and the recipient
    // "onbekend@voorbeeld.nl" refused; for "auth-no-tls" no TLS at all and AUTH offered all the same.
    static Options failureOptions(const QString& kind, const QString& certificate, const QString& key,
                                  const QString& user, const QString& password);

    // STARTTLS with the certificate, and the account that may log in.
    static Options withAccount(const QString& certificate, const QString& key, const QString& user,
                               const QString& password);
    // Plain SMTP that answers the recipients of `reject` with 550, those of `defer` with 450, and takes at most
    // maxRecipients per message (as Options::maxRecipients).
    static Options refusing(const QStringList& reject, const QStringList& defer, int maxRecipients);

    // One mailbox of a parsed address header, as messages() gives each: [name, address].
    static QJsonArray mailbox(const QString& name, const QString& address);
    // A parsed body with its line ends as typed ("\n"), to compare with the text sent.
    static QString withLineFeeds(QString text);

    // Makes a self-signed certificate for 127.0.0.1 with openssl; false with the reason in *error.
    static bool makeCertificate(const QString& folder, QString* certificate, QString* key, QString* error);

private:
    Options m_options;
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_error;
    int m_smtpPort = 0;
    int m_popPort = 0;
};
