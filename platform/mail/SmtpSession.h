#pragma once

#include "platform/mail/MailSettings.h"
#include "platform/mail/SmtpTransfer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <curl/curl.h>
#include <memory>

// What one libcurl transfer of SmtpTransfer needs beside its handle: the error text, the server's last line, the
// upload, what is in hand and whether the server answered it, and since when the server keeps silent. Its callbacks
// report to the transfer's hooks.
struct SmtpSession {
    // What the client gave the server last, whose final reply it waits for or got.
    enum class Step { Other, Sender, Recipient, Data, Message };

    struct CurlDeleter {
        void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    };

    std::unique_ptr<CURL, CurlDeleter> handle{curl_easy_init()};
    char error[CURL_ERROR_SIZE] = {};
    const SmtpTransfer::Hooks* hooks = nullptr;
    QByteArray upload;
    qsizetype uploaded = 0;
    // The share of the whole send reported last; it only grows, over all its messages. And the recipients not yet
    // settled, as reported last.
    int percent = -1;
    qsizetype toGo = -1;
    // Recipients settled before this message, those it offers, and those of the whole send.
    qsizetype doneBefore = 0;
    qsizetype offered = 1;
    qsizetype total = 1;
    // The final reply to each RCPT of the message under way, in the order they went, and the longest in bytes.
    QStringList rcptReplies;
    qsizetype longestRcptReply = 0;
    // The DATA command went.
    bool dataSent = false;
    // How long the server may keep silent, in seconds (0: the library's own limits).
    int timeoutSeconds = 0;
    // The connection was closed after a stop as the server left the message under way unconfirmed.
    bool cutOff = false;

    // Everything both transfers set: time-outs, TLS and its checks, the callbacks, the protocols and the address.
    bool prepare(const MailSettings& settings, const SmtpTransfer::Hooks* transferHooks, bool implicitTls,
                 bool tlsRequired, const char* protocols, const QByteArray& url);
    // Back to the start of the upload for the next message on the same connection.
    void newMessage(qsizetype settled, qsizetype recipients, qsizetype all);

    // The server took some recipient of the message under way.
    bool anyTaken() const;
    // The whole message went and the server's reply to it never came: it may have the message.
    bool replyLost() const { return m_inHand == Step::Message && !m_answered; }
    // The server's final answer to the command or the message in hand, when it refused it; empty when the
    // connection broke or fell silent first, whatever the server answered before. A recipient's refusal is no
    // answer to the transfer: the next command was under way.
    QString refusal() const;
    // The server refused the message in hand for good.
    bool messageRefused() const;
    // The server refused the sender or the message as a whole (its reply to MAIL FROM, DATA or the message): what
    // its refusal() holds does not depend on the recipients.
    bool refusedWhole() const;
    // The share done and those still to go, to the hooks when either changed.
    void report(int percentNow, qsizetype toGoNow);
    // After a transfer that failed: the connection it leaves open is shut, so that nothing waits on it any longer
    // (not even for the reply to the QUIT that closes it).
    void dropConnection();

    static size_t onRead(char* buffer, size_t size, size_t count, void* self);

private:
    static int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t total, curl_off_t now);
    void sent(const char* data, size_t size);
    void received(const QString& line, qsizetype bytes);
    // Bytes went either way: the wait for the server starts again, and a wait shown is over.
    void heard();
    // A server silent for a while is named, with how long it has been silent and how long it may be.
    void showWait();
    // A stop asked for ends the transfer at once while nothing of the message went, else once the message under
    // way had its grace.
    bool stopNow();

    QByteArray m_pending;
    QString m_lastReply;
    qsizetype m_rcptReplyBytes = 0;
    bool m_rcptPending = false;
    bool m_dataGoAhead = false;
    // The client sent QUIT: the reply to it says nothing of what was in hand.
    bool m_quitting = false;
    Step m_inHand = Step::Other;
    // The server gave its final reply to what is in hand.
    bool m_answered = false;
    // Since the last bytes went either way; the wait shown, in whole seconds (-1: none).
    QElapsedTimer m_quiet;
    qint64 m_waitShown = -1;
    // How long the message under way may take once a stop was asked for.
    int m_stopGraceMs = 0;
};
