#include "platform/mail/SmtpTransfer.h"

#include "platform/mail/RecipientBatches.h"
#include "platform/os/CurlFailure.h"
#include "platform/os/HostAddress.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <curl/curl.h>
#include <memory>
#include <thread>

namespace {

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

// What one libcurl transfer needs beside its handle: the error text, the server's last line, the upload.
struct SmtpTransfer::Session {
    std::unique_ptr<CURL, CurlDeleter> handle{curl_easy_init()};
    char error[CURL_ERROR_SIZE] = {};
    QByteArray pending;
    QString lastReply;
    const Hooks* hooks = nullptr;
    QByteArray upload;
    qsizetype uploaded = 0;
    // The share of the whole send reported last; it only grows, over all its messages.
    int percent = -1;
    // Recipients settled before this message, those it offers, and those of the whole send.
    qsizetype doneBefore = 0;
    qsizetype offered = 1;
    qsizetype total = 1;
    // The final reply to each RCPT of the message under way, in the order they went, and the longest in bytes.
    QStringList rcptReplies;
    qsizetype longestRcptReply = 0;
    qsizetype rcptReplyBytes = 0;
    bool rcptPending = false;
    // A recipient was offered in this transaction; the DATA command went, and the server asked for the message.
    bool rcptSent = false;
    bool dataSent = false;
    bool dataGoAhead = false;

    // Back to the start of the upload for the next message on the same connection.
    void newMessage(qsizetype settled, qsizetype recipients, qsizetype all) {
        uploaded = 0;
        pending.clear();
        lastReply.clear();
        doneBefore = settled;
        offered = recipients;
        total = std::max<qsizetype>(all, 1);
        rcptReplies.clear();
        longestRcptReply = 0;
        rcptReplyBytes = 0;
        rcptPending = false;
        rcptSent = false;
        dataSent = false;
        dataGoAhead = false;
    }

    bool anyTaken() const {
        return std::any_of(rcptReplies.cbegin(), rcptReplies.cend(),
                           [](const QString& reply) { return reply.startsWith('2'); });
    }

    // The whole message went and the server's reply to it never came: it may have the message.
    bool replyLost() const {
        return dataGoAhead && uploaded == upload.size() && lastReply.startsWith(QStringLiteral("354"));
    }

    // Everything both transfers set: time-outs, TLS and its checks, the callbacks, the protocols and the address.
    bool prepare(const MailSettings& settings, const Hooks* transferHooks, bool implicitTls, bool tlsRequired,
                 const char* protocols, const QByteArray& url) {
        CURL* h = handle.get();
        if (!h)
            return false;
        hooks = transferHooks;
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Session::onDebug);
        curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Session::onProgress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
        if (settings.timeoutSeconds > 0) {
            curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(settings.timeoutSeconds));
            curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(settings.timeoutSeconds));
            curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(settings.timeoutSeconds));
        }
        if (!implicitTls)
            curl_easy_setopt(h, CURLOPT_USE_SSL, long(tlsRequired ? CURLUSESSL_ALL : CURLUSESSL_TRY));
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        // The file is added to the system's certificate folder, which stays in use.
        if (!settings.caFile.isEmpty())
            curl_easy_setopt(h, CURLOPT_CAINFO, settings.caFile.toLocal8Bit().constData());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocols);
        curl_easy_setopt(h, CURLOPT_URL, url.constData());
        return true;
    }

    static int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
        auto* session = static_cast<Session*>(self);
        // Of the client's own lines only the recipients count, so that each reply finds its recipient; the
        // others carry the log-in and are never kept.
        if (type == CURLINFO_HEADER_OUT) {
            if (size >= 8 && qstrnicmp(data, "RCPT TO:", 8) == 0)
                session->rcptPending = session->rcptSent = true;
            else if (size >= 4 && qstrnicmp(data, "DATA", 4) == 0)
                session->dataSent = true;
            return 0;
        }
        if (type != CURLINFO_HEADER_IN)
            return 0;
        session->pending.append(data, qsizetype(size));
        qsizetype end;
        while ((end = session->pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(session->pending.left(end)).trimmed();
            session->pending.remove(0, end + 1);
            if (line.isEmpty())
                continue;
            session->lastReply = line;
            if (session->dataSent && line.startsWith(QStringLiteral("354")))
                session->dataGoAhead = true;
            if (session->rcptPending)
                session->rcptReplyBytes += end + 1;
            // "250-" goes on; "250 " or a bare code ends the reply.
            if (session->rcptPending && (line.size() < 4 || line.at(3) != '-')) {
                session->rcptReplies << line;
                session->longestRcptReply = std::max(session->longestRcptReply, session->rcptReplyBytes);
                session->rcptReplyBytes = 0;
                session->rcptPending = false;
            }
            if (session->hooks->status)
                session->hooks->status(line);
        }
        return 0;
    }

    static size_t onRead(char* buffer, size_t size, size_t count, void* self) {
        auto* session = static_cast<Session*>(self);
        const qsizetype n = std::min(qsizetype(size * count), session->upload.size() - session->uploaded);
        memcpy(buffer, session->upload.constData() + session->uploaded, size_t(n));
        session->uploaded += n;
        return size_t(n);
    }

    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t total, curl_off_t now) {
        auto* session = static_cast<Session*>(self);
        if (session->hooks->cancelled && session->hooks->cancelled())
            return 1;
        // Before a recipient is offered nothing can have gone: a stop asked for ends the transfer here.
        if (!session->rcptSent && session->hooks->stopRequested && session->hooks->stopRequested())
            return 1;
        if (total > 0 && session->hooks->progress) {
            const double done = double(session->doneBefore) + double(session->offered) * double(now) / double(total);
            const int percent = int(done * 100 / double(session->total));
            if (percent > session->percent) {
                session->percent = percent;
                session->hooks->progress(percent);
            }
        }
        return 0;
    }

    bool lastReplyIsError() const {
        return lastReply.startsWith('4') || lastReply.startsWith('5') || lastReply.startsWith(QStringLiteral("-ERR"));
    }
};

SmtpTransfer::Server SmtpTransfer::server(const QString& text, const QString& plainScheme, const QString& tlsScheme) {
    Server result;
    QString rest = text.trimmed();
    const QString tlsPrefix = tlsScheme + QStringLiteral("://");
    const QString plainPrefix = plainScheme + QStringLiteral("://");
    if (rest.startsWith(tlsPrefix, Qt::CaseInsensitive)) {
        result.implicitTls = true;
        rest = rest.mid(tlsPrefix.size());
    } else if (rest.startsWith(plainPrefix, Qt::CaseInsensitive)) {
        rest = rest.mid(plainPrefix.size());
    }
    if (rest.endsWith('/'))
        rest.chop(1);
    const QString scheme = result.implicitTls ? tlsScheme : plainScheme;
    const QUrl url(scheme + QStringLiteral("://") + rest, QUrl::StrictMode);
    if (rest.isEmpty() || !url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        !url.path().isEmpty() || url.hasQuery() || url.hasFragment()) {
        result.error = rest.isEmpty() ? QString() : rest;
        return result;
    }
    QUrl clean;
    clean.setScheme(scheme);
    clean.setHost(url.host());
    if (url.port() > 0)
        clean.setPort(url.port());
    result.url = clean.toString(QUrl::FullyEncoded);
    return result;
}

SmtpTransfer::SmtpTransfer(const MailSettings& settings, Hooks hooks)
    : m_settings(settings), m_hooks(std::move(hooks)) {}

namespace {

QString serverProblem(const SmtpTransfer::Server& server, const QString& kind) {
    return server.error.isEmpty() ? QStringLiteral("Geen %1-server opgegeven.").arg(kind)
                                  : QStringLiteral("Ongeldige %1-server: %2").arg(kind, server.error);
}

const QString kNotPrepared = QStringLiteral("De verbinding kon niet worden voorbereid.");
const QString kStopped = QStringLiteral("Het verzenden is op uw verzoek gestopt.");
const QString kCancelled = QStringLiteral("Verzenden afgebroken.");
const QString kReplyLost =
    QStringLiteral("De verbinding viel weg voordat de server de ontvangst van het bericht bevestigde.");

// A failure that another try does not mend: the server refused for good (5xx), or the connection cannot be made
// safely or with this account.
bool isFinal(int code, const QString& lastReply) {
    switch (code) {
    case CURLE_LOGIN_DENIED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return true;
    default:
        return lastReply.startsWith('5');
    }
}

} // namespace

QString SmtpTransfer::popLogin(const QString& password) {
    const Server pop = server(m_settings.popHost, QStringLiteral("pop3"), QStringLiteral("pop3s"));
    if (pop.url.isEmpty())
        return serverProblem(pop, QStringLiteral("POP3"));
    Session session;
    if (!session.prepare(m_settings, &m_hooks, pop.implicitTls, true, "pop3,pop3s", pop.url.toUtf8()))
        return kNotPrepared;
    CURL* h = session.handle.get();
    curl_easy_setopt(h, CURLOPT_USERNAME, m_settings.userName.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, password.toUtf8().constData());
    // Log in and nothing more: no message is listed or fetched.
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    const CURLcode code = curl_easy_perform(h);
    return code == CURLE_OK ? QString() : QStringLiteral("POP3: ") + failure(session, code);
}

QString SmtpTransfer::send(const QByteArray& message, const QStringList& recipients, const QString& password,
                           MailingResult* result) {
    const Server smtp = server(m_settings.host, QStringLiteral("smtp"), QStringLiteral("smtps"));
    if (smtp.url.isEmpty())
        return serverProblem(smtp, QStringLiteral("SMTP"));
    // The greeting names this computer; the URL's path carries it.
    QString self = HostAddress::machineName();
    if (self.isEmpty())
        self = QStringLiteral("localhost");
    Session session;
    session.upload = message;
    if (!session.prepare(m_settings, &m_hooks, smtp.implicitTls, m_settings.login || m_settings.popLogin, "smtp,smtps",
                         smtp.url.toUtf8() + '/' + QUrl::toPercentEncoding(self)))
        return kNotPrepared;
    CURL* h = session.handle.get();
    if (m_settings.login) {
        curl_easy_setopt(h, CURLOPT_USERNAME, m_settings.userName.toUtf8().constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.toUtf8().constData());
    }
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, ('<' + m_settings.fromAddress.toUtf8() + '>').constData());
    // A refused recipient leaves the others: the message goes to those the server takes.
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &Session::onRead);
    curl_easy_setopt(h, CURLOPT_READDATA, &session);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));

    // One message per transaction, each on the connection of the one before while the server keeps it.
    RecipientBatches batches(recipients);
    const QList<int>& reconnectPauses = m_settings.reconnectPausesMs;
    const QList<int>& deferredPauses = m_settings.deferredPausesMs;
    qsizetype failedTries = 0;    // new connections in a row that carried no message
    qsizetype newConnections = 0; // made since the last message went
    qsizetype deferredRounds = 0; // rounds of those the server put off
    bool freshConnection = false;
    bool carried = false;  // the connection in use carried a message
    bool underWay = false; // the server answered a recipient
    std::unique_ptr<curl_slist, ListDeleter> rcpt;
    const auto stopAsAsked = [&] {
        batches.stop(m_hooks.cancelled && m_hooks.cancelled() ? kCancelled : kStopped, true);
    };
    for (;;) {
        if (batches.finished()) {
            if (batches.deferred() == 0)
                break;
            if (deferredRounds == deferredPauses.size()) {
                batches.stop(QString(), false);
                break;
            }
            const int wait = deferredPauses.at(deferredRounds++);
            status(QStringLiteral("%1 ontvanger(s) door de server uitgesteld; nieuwe poging over %2 s.")
                       .arg(batches.deferred())
                       .arg(wait / 1000.0));
            if (!pause(wait)) {
                stopAsAsked();
                break;
            }
            batches.retryDeferred();
            freshConnection = true;
            carried = false;
        }
        if (stopping()) {
            stopAsAsked();
            break;
        }
        const QStringList offered = batches.next();
        session.newMessage(batches.settled(), offered.size(), batches.total());
        rcpt.reset();
        for (const QString& recipient : offered)
            rcpt.reset(curl_slist_append(rcpt.release(), ('<' + recipient.toUtf8() + '>').constData()));
        curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.get());
        curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, long(freshConnection));
        const CURLcode code = curl_easy_perform(h);
        freshConnection = false;
        underWay = underWay || !session.rcptReplies.isEmpty();
        if (code == CURLE_OK) {
            batches.settle(session.rcptReplies, session.longestRcptReply, RecipientBatches::Message::Delivered);
            carried = true;
            failedTries = 0;
            newConnections = 0;
            continue;
        }
        const bool replyLost = session.replyLost();
        const qsizetype uncertainBefore = batches.result().uncertain.size();
        const qsizetype settled =
            batches.settle(session.rcptReplies, session.longestRcptReply,
                           replyLost ? RecipientBatches::Message::ReplyLost : RecipientBatches::Message::NotSent);
        if (code == CURLE_ABORTED_BY_CALLBACK) {
            stopAsAsked();
            break;
        }
        // Every recipient answered and none taken: the server said why of each, and the message did not go.
        if (!session.dataSent && session.rcptReplies.size() == offered.size() && !session.anyTaken()) {
            if (settled > 0)
                continue;
            // Only "too many", to the first one already: this server takes no recipient at all.
            batches.stop(QStringLiteral("De server weigert: %1").arg(session.rcptReplies.value(0)), false);
            break;
        }
        const QString reason = replyLost ? kReplyLost : failure(session, code);
        // Before the server answered a recipient the mailing has not begun: what failed is the whole answer.
        if (!underWay || isFinal(code, session.lastReply)) {
            batches.stop(reason, false);
            break;
        }
        if (replyLost)
            status(QStringLiteral("%1 De %2 ontvanger(s) van dat bericht krijgen het niet nog eens.")
                       .arg(reason)
                       .arg(batches.result().uncertain.size() - uncertainBefore));
        // A server that carries only so many messages on one connection takes the next on a new one at once;
        // a connection that failed without carrying one is tried again only so often, after pauses.
        if (!carried) {
            if (failedTries == reconnectPauses.size()) {
                batches.stop(QStringLiteral("%1 (ook na %2 nieuwe pogingen)").arg(reason).arg(newConnections), false);
                break;
            }
            const int wait = reconnectPauses.at(failedTries++);
            status(QStringLiteral("%1 Nieuwe poging over %2 s.").arg(reason).arg(wait / 1000.0));
            if (!pause(wait)) {
                stopAsAsked();
                break;
            }
        }
        carried = false;
        freshConnection = true;
        ++newConnections;
    }
    *result = batches.result();
    if (result->delivered > 0)
        return QString();
    if (!result->stopped.isEmpty())
        return result->stopped;
    if (!result->uncertain.isEmpty())
        return kReplyLost;
    return QStringLiteral("De server weigert: %1").arg(result->refused.value(0).reply);
}

bool SmtpTransfer::stopping() const {
    return (m_hooks.cancelled && m_hooks.cancelled()) || (m_hooks.stopRequested && m_hooks.stopRequested());
}

bool SmtpTransfer::pause(int ms) const {
    const QDeadlineTimer deadline(ms);
    while (!stopping()) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(left, 50)));
    }
    return false;
}

void SmtpTransfer::status(const QString& line) const {
    if (m_hooks.status)
        m_hooks.status(line);
}

QString SmtpTransfer::failure(const Session& session, int code) const {
    const QString library = CurlFailure::libraryText(code, session.error);
    switch (code) {
    case CURLE_USE_SSL_FAILED:
        qWarning().noquote() << "libcurl:" << library;
        return QStringLiteral("De server biedt geen versleutelde verbinding aan; zonder versleuteling wordt niet "
                              "ingelogd.");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Verzenden afgebroken.");
    default:
        break;
    }
    const QString common = CurlFailure::commonCause(code, library);
    if (!common.isEmpty())
        return common;
    if (session.lastReplyIsError())
        return QStringLiteral("De server weigert: %1").arg(session.lastReply);
    return CurlFailure::otherCause(code);
}
