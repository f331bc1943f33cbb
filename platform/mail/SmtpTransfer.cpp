/*
 * Runs one send through libcurl. The server text is checked and rebuilt as a URL, an SmtpSession
 * is opened on it, and step runs one SMTP transaction per batch that RecipientBatches hands out,
 * until the batches are finished, the deferred rounds run out or the mailing stops. Each
 * transaction's outcome is settled into the batches and, when a journal is hooked, recorded before
 * the next one goes. On a failure, afterFailure chooses between moving on, reconnecting, retrying
 * a put-off message and ending the mailing. The Mailing struct holds the counters these choices
 * share across transactions, and pause polls the hooks so that a stop also takes effect during a
 * wait.
 */
#include "platform/mail/SmtpTransfer.h"

#include "platform/mail/RecipientBatches.h"
#include "platform/mail/SmtpSession.h"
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

// Frees the whole recipient list in one call, so the unique_ptr in Mailing owns every node
// appended to it.
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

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
    // Only one trailing slash is dropped. "host//" still leaves the path "/" and is refused.
    if (rest.endsWith('/'))
        rest.chop(1);
    const QString scheme = result.implicitTls ? tlsScheme : plainScheme;
    const QUrl url(scheme + QStringLiteral("://") + rest, QUrl::StrictMode);
    if (rest.isEmpty() || !url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        !url.path().isEmpty() || url.hasQuery() || url.hasFragment()) {
        // An empty error tells serverProblem that no server was given at all; otherwise the
        // leftover text is named as the invalid server.
        result.error = rest.isEmpty() ? QString() : rest;
        return result;
    }
    QUrl clean;
    clean.setScheme(scheme);
    clean.setHost(url.host());
    // port() is -1 when the text had none, so the URL then carries no port and libcurl uses the
    // scheme's default.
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

// Returned when SmtpSession::prepare fails, before any connection is tried.
const QString kNotPrepared = QStringLiteral("De verbinding kon niet worden voorbereid.");
const QString kStopped = QStringLiteral("Het verzenden is op uw verzoek gestopt.");
// Chosen by stopAsAsked when the session cut the connection off.
const QString kStoppedSilent = QStringLiteral("Het verzenden is op uw verzoek gestopt. De server antwoordde niet meer "
                                              "op het bericht dat werd verzonden; de verbinding is verbroken.");
const QString kCancelled = QStringLiteral("Verzenden afgebroken.");
// Used by failure for a whole message left unconfirmed, and by send when nothing was delivered but
// some recipients are uncertain.
const QString kReplyLost =
    QStringLiteral("De verbinding viel weg voordat de server de ontvangst van het bericht bevestigde.");
const QString kBroken = QStringLiteral("De verbinding met de server viel weg.");

// The text as a sentence: with its full stop.
QString sentence(const QString& text) {
    // "abc" becomes "abc."; a text already ending in '.', '!' or '?' only loses its surrounding
    // whitespace.
    const QString trimmed = text.trimmed();
    return trimmed.endsWith('.') || trimmed.endsWith('!') || trimmed.endsWith('?') ? trimmed : trimmed + '.';
}

QString refused(const QString& reply) {
    return sentence(QStringLiteral("De server weigert: ") + reply);
}

QString refusedMessage(const QString& reply) {
    return sentence(QStringLiteral("De server weigert het bericht: ") + reply);
}

// The progress could not be kept: the mailing does not go on without it.
QString notKept(const QString& why) {
    // An empty journal failure becomes a generic cause, so the parentheses never stand empty.
    return sentence(QStringLiteral("Wie het bericht kreeg, kon niet in het adresboek worden bewaard (%1)")
                        .arg(why.isEmpty() ? QStringLiteral("onbekende fout") : why));
}

// A failure that another try does not mend: the server refused what was in hand for good (5xx), or the connection
// cannot be made safely or with this account.
bool isFinal(int code, const QString& refusal) {
    // The listed libcurl codes concern the log-in, TLS and the URL, which a new connection would
    // meet again. Any other code is final only when the server's refusal is a 5xx reply.
    switch (code) {
    case CURLE_LOGIN_DENIED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return true;
    default:
        return refusal.startsWith('5');
    }
}

} // namespace

// What the mailing keeps between its messages.
struct SmtpTransfer::Mailing {
    // RecipientBatches takes all recipients up front and hands them out through next().
    explicit Mailing(const QStringList& recipients) : batches(recipients) {}

    RecipientBatches batches;
    qsizetype failedTries = 0;    // new connections in a row that carried no message
    qsizetype newConnections = 0; // made since the last message went
    qsizetype deferredRounds = 0; // rounds of those the server put off
    qsizetype putOffTries = 0;    // pauses in a row after the server put off a message as a whole
    // Copied into CURLOPT_FRESH_CONNECT for the next transfer only and then cleared, so later
    // messages reuse the new connection.
    bool freshConnection = false;
    bool carried = false;  // the connection in use carried a message
    bool underWay = false; // the server answered a recipient
    // Kept outside step's scope because libcurl holds only the pointer set through
    // CURLOPT_MAIL_RCPT, so the list must outlive the transfer.
    std::unique_ptr<curl_slist, ListDeleter> rcpt;
};

QString SmtpTransfer::popLogin(const QString& password) {
    const Server pop = server(m_settings.popHost, QStringLiteral("pop3"), QStringLiteral("pop3s"));
    if (pop.url.isEmpty())
        return serverProblem(pop, QStringLiteral("POP3"));
    SmtpSession session;
    // TLS is always required here. open requires it only when a log-in is configured.
    if (!session.prepare(m_settings, &m_hooks, pop.implicitTls, true, "pop3,pop3s", pop.url.toUtf8()))
        return kNotPrepared;
    CURL* h = session.handle.get();
    // libcurl copies string options, so the toUtf8 temporaries may go at the end of the statement.
    curl_easy_setopt(h, CURLOPT_USERNAME, m_settings.userName.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, password.toUtf8().constData());
    // Log in and nothing more: no message is listed or fetched.
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "NOOP");
    // NOBODY keeps libcurl from expecting a body back from the custom command.
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    const CURLcode code = curl_easy_perform(h);
    return code == CURLE_OK ? QString() : QStringLiteral("POP3: ") + failure(session, code);
}

// The upload size is read from session.upload below, so the caller must set the message before
// calling open, as send does.
QString SmtpTransfer::open(SmtpSession& session, const QString& password) const {
    const Server smtp = server(m_settings.host, QStringLiteral("smtp"), QStringLiteral("smtps"));
    if (smtp.url.isEmpty())
        return serverProblem(smtp, QStringLiteral("SMTP"));
    // The greeting names this computer; the URL's path carries it.
    QString self = HostAddress::machineName();
    // The fallback keeps the URL's path non-empty, so the greeting always names some host.
    if (self.isEmpty())
        self = QStringLiteral("localhost");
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
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &SmtpSession::onRead);
    curl_easy_setopt(h, CURLOPT_READDATA, &session);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(session.upload.size()));
    return QString();
}

QString SmtpTransfer::send(const QByteArray& message, const QStringList& recipients, const QString& password,
                           MailingResult* result) {
    SmtpSession session;
    // This must come before open, which passes this size to libcurl.
    session.upload = message;
    if (const QString problem = open(session, password); !problem.isEmpty())
        return problem;
    // One message per transaction, each on the connection of the one before while the server keeps it.
    Mailing mailing(recipients);
    // Each call runs at most one transaction; everything carried between calls lives in session
    // and mailing.
    while (step(session, mailing)) {
    }
    *result = mailing.batches.result();
    // A mailing that ended early waits for nothing more of this server, not even the reply to its QUIT.
    if (!result->stopped.isEmpty())
        session.dropConnection();
    // A single delivered recipient counts as success; what became of the others is only in
    // *result.
    if (result->delivered > 0)
        return QString();
    if (!result->stopped.isEmpty())
        return result->stopped;
    if (!result->uncertain.isEmpty())
        return kReplyLost;
    // A refusal for good is named in preference to a put-off reply, and only the first entry's
    // reply is named.
    const QList<MailingResult::Entry>& answered = result->refused.isEmpty() ? result->deferred : result->refused;
    return refused(answered.value(0).reply);
}

bool SmtpTransfer::step(SmtpSession& session, Mailing& mailing) const {
    RecipientBatches& batches = mailing.batches;
    // A deferred round is tried only once the regular batches are finished. A stop during its
    // pause ends the mailing inside deferredRound, and a stop between messages is caught just
    // below.
    if (batches.finished() && !deferredRound(mailing))
        return false;
    if (stopping()) {
        stopAsAsked(mailing, false);
        return false;
    }
    const QStringList offered = batches.next();
    // The journal hears of the batch before anything is sent. If it cannot keep that, the mailing
    // ends without a transfer.
    if (m_hooks.journal && !m_hooks.journal->offering(offered)) {
        batches.stop(notKept(m_hooks.journal->failure()), false);
        return false;
    }
    session.newMessage(batches.settled(), offered.size(), batches.total());
    // The old list is freed first. CURLOPT_MAIL_RCPT is set to the new list before the transfer,
    // so libcurl never uses the freed one.
    mailing.rcpt.reset();
    for (const QString& recipient : offered)
        mailing.rcpt.reset(curl_slist_append(mailing.rcpt.release(), ('<' + recipient.toUtf8() + '>').constData()));
    CURL* h = session.handle.get();
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, mailing.rcpt.get());
    curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, long(mailing.freshConnection));
    const CURLcode code = curl_easy_perform(h);
    mailing.freshConnection = false;
    // Once any transaction got a recipient reply, this stays true. afterFailure uses it to tell
    // apart a mailing that never began.
    mailing.underWay = mailing.underWay || !session.rcptReplies.isEmpty();
    if (code != CURLE_OK)
        return afterFailure(session, mailing, code, offered.size());
    batches.settle(session.rcptReplies, session.longestRcptReply, RecipientBatches::Message::Delivered);
    if (!record(mailing))
        return false;
    // For example, 100 of 250 settled reports 40 percent and 150 to go.
    session.report(int(batches.settled() * 100 / batches.total()), batches.total() - batches.settled());
    mailing.carried = true;
    // A message that went resets the retry counters, so pauses start again from the first.
    // deferredRounds is not reset and counts over the whole mailing.
    mailing.failedTries = 0;
    mailing.newConnections = 0;
    mailing.putOffTries = 0;
    return true;
}

bool SmtpTransfer::record(Mailing& mailing) const {
    if (!m_hooks.journal || m_hooks.journal->settled(mailing.batches.lastSettled()))
        return true;
    mailing.batches.stop(notKept(m_hooks.journal->failure()), false);
    return false;
}

// The recipients are settled from the server's replies before any decision, so even a mailing that
// ends here keeps what the server answered. The tests then run in order: a stop asked for, a whole
// refusal, every recipient refused, and finally a connection failure.
bool SmtpTransfer::afterFailure(SmtpSession& session, Mailing& mailing, int code, qsizetype offered) const {
    RecipientBatches& batches = mailing.batches;
    session.dropConnection();
    const bool replyLost = session.replyLost();
    const QString refusal = session.refusal();
    using Message = RecipientBatches::Message;
    const Message message = replyLost                  ? Message::ReplyLost
                            : session.messageRefused() ? Message::Refused
                                                       : Message::NotSent;
    // The count before settle, taken from the count after it, gives the recipients this lost reply
    // made uncertain, which the status line below names.
    const qsizetype uncertainBefore = batches.result().uncertain.size();
    const qsizetype settled = batches.settle(session.rcptReplies, session.longestRcptReply, message, refusal);
    if (!record(mailing))
        return false;
    // max keeps the division defined when the batches report no recipients.
    session.report(int(batches.settled() * 100 / std::max<qsizetype>(batches.total(), 1)),
                   batches.total() - batches.settled());
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        // cutOff picks the text saying the server left the message unconfirmed.
        stopAsAsked(mailing, session.cutOff);
        return false;
    }
    // The sender or the message refused: the server's reply is the answer, not the connection it then closed.
    if (!replyLost && session.refusedWhole() && !refusal.startsWith(QStringLiteral("421")))
        return refusedWhole(mailing, refusal);
    // Every recipient answered and none taken: the server said why of each, and the message did not go.
    if (!session.dataSent && session.rcptReplies.size() == offered && !session.anyTaken()) {
        // Some recipients were settled (refused or put off), so the next batch can go on this
        // mailing.
        if (settled > 0)
            return true;
        // Only "too many", to the first one already: this server takes no recipient at all.
        batches.stop(refused(session.rcptReplies.value(0)), false);
        return false;
    }
    const QString reason = failure(session, code);
    // Before the server answered a recipient the mailing has not begun: what failed is the whole answer.
    if (!mailing.underWay || isFinal(code, refusal)) {
        batches.stop(reason, false);
        return false;
    }
    // The recipients of a message that may have arrived are settled as uncertain rather than
    // offered again; the status line says how many.
    if (replyLost)
        status(QStringLiteral("%1 De %2 ontvanger(s) van dat bericht krijgen het niet nog eens.")
                   .arg(reason)
                   .arg(batches.result().uncertain.size() - uncertainBefore));
    return reconnect(mailing, reason);
}

// Suppose rateLimitPausesMs is {30000, 120000}. The first 4xx waits 30 s and the second 120 s, and
// the third ends the mailing "na 2 nieuwe pogingen". putOffTries resets only when a message goes.
bool SmtpTransfer::refusedWhole(Mailing& mailing, const QString& reply) const {
    RecipientBatches& batches = mailing.batches;
    if (reply.startsWith('5')) {
        batches.stop(refusedMessage(reply), false);
        return false;
    }
    const QList<int>& pauses = m_settings.rateLimitPausesMs;
    if (mailing.putOffTries == pauses.size()) {
        batches.stop(sentence(QStringLiteral("De server nam het bericht ook na %1 nieuwe pogingen niet aan: %2")
                                  .arg(mailing.putOffTries)
                                  .arg(reply)),
                     false);
        return false;
    }
    const int wait = pauses.at(mailing.putOffTries++);
    // arg fills the lowest-numbered marker first, so the seconds land in %1 and the reply in %2,
    // which the text shows first.
    status(QStringLiteral("De server neemt het bericht nu niet aan: %2 Nieuwe poging over %1 s.")
               .arg(wait / 1000.0)
               .arg(sentence(reply)));
    if (!pause(wait, QStringLiteral("De server neemt nu geen berichten aan; nieuwe poging over %1 s"))) {
        stopAsAsked(mailing, false);
        return false;
    }
    // With carried false, a failure on the new connection waits a reconnect pause instead of
    // reconnecting at once.
    mailing.carried = false;
    mailing.freshConnection = true;
    return true;
}

bool SmtpTransfer::deferredRound(Mailing& mailing) const {
    RecipientBatches& batches = mailing.batches;
    // No deferred recipients lets step end the mailing normally.
    if (batches.deferred() == 0)
        return false;
    const QList<int>& pauses = m_settings.deferredPausesMs;
    if (mailing.deferredRounds == pauses.size()) {
        // Running out of rounds ends the mailing with an empty text, not as a stop asked for.
        batches.stop(QString(), false);
        return false;
    }
    const int wait = pauses.at(mailing.deferredRounds++);
    status(QStringLiteral("%1 ontvanger(s) door de server uitgesteld; nieuwe poging over %2 s.")
               .arg(batches.deferred())
               .arg(wait / 1000.0));
    if (!pause(wait,
               QStringLiteral("Nieuwe poging voor %1 uitgestelde ontvanger(s) over %2 s").arg(batches.deferred()))) {
        stopAsAsked(mailing, false);
        return false;
    }
    // The put-off recipients go back into the batches, and a fresh connection is forced for them.
    batches.retryDeferred();
    mailing.freshConnection = true;
    mailing.carried = false;
    return true;
}

bool SmtpTransfer::reconnect(Mailing& mailing, const QString& reason) const {
    // A server that carries only so many messages on one connection takes the next on a new one at once; a
    // connection that failed without carrying one is tried again only so often, after pauses.
    if (mailing.carried) {
        status(reason + QStringLiteral(" Verder over een nieuwe verbinding."));
    } else {
        const QList<int>& pauses = m_settings.reconnectPausesMs;
        // Suppose reconnectPausesMs is {5000, 15000} and a connection that carried messages fails.
        // The next connection opens at once (newConnections 1). Its failure waits 5 s (2), the
        // next waits 15 s (3), and the next ends the mailing "ook na 3 nieuwe pogingen":
        // failedTries counts pauses, newConnections counts every new connection.
        if (mailing.failedTries == pauses.size()) {
            QString cause = reason;
            // The full stop is chopped so the count in parentheses comes before the sentence's
            // end.
            if (cause.endsWith('.'))
                cause.chop(1);
            mailing.batches.stop(
                QStringLiteral("%1 (ook na %2 nieuwe pogingen).").arg(cause).arg(mailing.newConnections), false);
            return false;
        }
        const int wait = pauses.at(mailing.failedTries++);
        status(QStringLiteral("%1 Nieuwe poging over %2 s.").arg(reason).arg(wait / 1000.0));
        if (!pause(wait, QStringLiteral("Nieuwe verbinding met de server over %1 s"))) {
            stopAsAsked(mailing, false);
            return false;
        }
    }
    mailing.carried = false;
    mailing.freshConnection = true;
    ++mailing.newConnections;
    return true;
}

void SmtpTransfer::stopAsAsked(Mailing& mailing, bool serverSilent) const {
    // Cancellation wins over a stop request in the text chosen. The true passed to stop marks the
    // stop as asked for; every other stop in this code passes false.
    const bool cancelled = m_hooks.cancelled && m_hooks.cancelled();
    mailing.batches.stop(cancelled ? kCancelled : serverSilent ? kStoppedSilent : kStopped, true);
}

bool SmtpTransfer::stopping() const {
    // A hook that is not set counts as false.
    return (m_hooks.cancelled && m_hooks.cancelled()) || (m_hooks.stopRequested && m_hooks.stopRequested());
}

bool SmtpTransfer::pause(int ms, const QString& what) const {
    const QDeadlineTimer deadline(ms);
    qint64 shown = -1;
    const auto waiting = [this](const QString& text) {
        if (m_hooks.waiting)
            m_hooks.waiting(text);
    };
    // stopping is polled at least every 50 ms, so a stop ends the wait within that time. A wait of
    // 0 ms or less returns true at once.
    while (!stopping()) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0) {
            waiting(QString());
            return true;
        }
        // Seconds are rounded up: 2001 ms left shows 3 s and 2000 ms shows 2 s. The hook hears
        // only when the whole number changes.
        if (const qint64 seconds = (left + 999) / 1000; seconds != shown) {
            shown = seconds;
            waiting(what.arg(seconds));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(left, 50)));
    }
    // The empty text on either exit clears the wait line.
    waiting(QString());
    return false;
}

void SmtpTransfer::status(const QString& line) const {
    if (m_hooks.status)
        m_hooks.status(line);
}

// The order decides the text. TLS refusal, abort and silence come first, then a lost reply ahead
// of any common cause, so a message that may have arrived is never named as a plain network error.
// Only after those come the server's refusal and the broken-connection codes.
QString SmtpTransfer::failure(const SmtpSession& session, int code) const {
    const QString library = CurlFailure::libraryText(code, session.error);
    switch (code) {
    case CURLE_USE_SSL_FAILED:
        // The library's own text goes only to the log for these two codes; the user sees the
        // sentence instead.
        qWarning().noquote() << "libcurl:" << library;
        return QStringLiteral("De server biedt geen versleutelde verbinding aan; zonder versleuteling wordt niet "
                              "ingelogd.");
    case CURLE_ABORTED_BY_CALLBACK:
        return kCancelled;
    case CURLE_OPERATION_TIMEDOUT:
        // A silent server is a broken connection, named as such.
        qWarning().noquote() << "libcurl:" << library;
        return session.replyLost()
                   ? QStringLiteral("De server bevestigde de ontvangst van het bericht niet binnen %1 s; de "
                                    "verbinding is verbroken.")
                         .arg(session.timeoutSeconds)
                   : QStringLiteral("De server antwoordde niet binnen %1 s; de verbinding is verbroken.")
                         .arg(session.timeoutSeconds);
    default:
        break;
    }
    if (session.replyLost())
        return kReplyLost;
    const QString common = CurlFailure::commonCause(code, library);
    if (!common.isEmpty())
        return common;
    if (const QString refusal = session.refusal(); !refusal.isEmpty())
        return refused(refusal);
    switch (code) {
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return kBroken;
    default:
        return CurlFailure::otherCause(code);
    }
}
