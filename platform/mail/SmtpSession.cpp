/*
 * Wraps one libcurl easy handle for a mail transfer and sends its debug, read and progress
 * callbacks back into the session. The debug callback splits the server's bytes into reply lines
 * and tracks which command each reply answers (m_inHand), so each RCPT keeps its final reply and
 * the length of the longest one. onRead feeds the upload and marks the message as in hand once its
 * last byte goes after a 354. prepare must run before the transfer, since every callback reaches
 * the hooks it sets, and newMessage resets the state before each transaction.
 */
#include "platform/mail/SmtpSession.h"

#include <algorithm>
#include <cstring>
#include <sys/socket.h>

// Fails only without a handle. With implicit TLS the connection starts encrypted, so
// CURLOPT_USE_SSL is left alone; otherwise TLS is demanded when tlsRequired, else only tried.
bool SmtpSession::prepare(const MailSettings& settings, const SmtpTransfer::Hooks* transferHooks, bool implicitTls,
                          bool tlsRequired, const char* protocols, const QByteArray& url) {
    CURL* h = handle.get();
    if (!h)
        return false;
    hooks = transferHooks;
    timeoutSeconds = settings.timeoutSeconds;
    m_stopGraceMs = settings.stopGraceMs;
    // Stops libcurl using signals for its timeouts, which a worker thread cannot rely on.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &SmtpSession::onDebug);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
    // Turns the progress callback on; without it onProgress never runs, and neither cancel nor
    // stop would be seen.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &SmtpSession::onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
    if (settings.timeoutSeconds > 0) {
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(settings.timeoutSeconds));
        curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(settings.timeoutSeconds));
        // A transfer slower than one byte a second for the whole timeout is ended as stalled.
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
    m_quiet.start();
    return true;
}

void SmtpSession::newMessage(qsizetype settled, qsizetype recipients, qsizetype all) {
    uploaded = 0;
    m_quitting = false;
    m_pending.clear();
    m_lastReply.clear();
    doneBefore = settled;
    offered = recipients;
    // At least 1, so the percentage in onProgress never divides by zero.
    total = std::max<qsizetype>(all, 1);
    rcptReplies.clear();
    longestRcptReply = 0;
    m_rcptReplyBytes = 0;
    m_rcptPending = false;
    dataSent = false;
    m_dataGoAhead = false;
    m_inHand = Step::Other;
    m_answered = false;
    m_quiet.start();
}

bool SmtpSession::anyTaken() const {
    return std::any_of(rcptReplies.cbegin(), rcptReplies.cend(),
                       [](const QString& reply) { return reply.startsWith('2'); });
}

// The last reply counts only when it is final, an error (4xx, 5xx or POP's -ERR) and does not
// answer an RCPT; refusals of single recipients are kept in rcptReplies instead.
QString SmtpSession::refusal() const {
    const bool error =
        m_lastReply.startsWith('4') || m_lastReply.startsWith('5') || m_lastReply.startsWith(QStringLiteral("-ERR"));
    return m_answered && m_inHand != Step::Recipient && error ? m_lastReply : QString();
}

bool SmtpSession::messageRefused() const {
    return (m_inHand == Step::Data || m_inHand == Step::Message) && refusal().startsWith('5');
}

// A refusal of MAIL FROM, DATA or the message itself applies to every recipient of the
// transaction.
bool SmtpSession::refusedWhole() const {
    return (m_inHand == Step::Sender || m_inHand == Step::Data || m_inHand == Step::Message) && !refusal().isEmpty();
}

void SmtpSession::report(int percentNow, qsizetype toGoNow) {
    // Percent never goes down: a report of 35 after 40, with the same count to go, is dropped.
    if ((percentNow <= percent && toGoNow == toGo) || !hooks->progress)
        return;
    percent = std::max(percent, percentNow);
    toGo = toGoNow;
    hooks->progress(percent, toGo);
}

void SmtpSession::dropConnection() {
    // Only a connection the library still keeps has a socket here.
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(handle.get(), CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD)
        ::shutdown(socket, SHUT_RDWR);
}

// Of the client's own lines only the commands count, so that each reply finds what it answers; their text carries
// the log-in and is never kept. The QUIT that closes a connection, and the reply to it, leave what was in hand as it
// was: the server's refusal stays the answer.
void SmtpSession::sent(const char* data, size_t size) {
    if (size >= 4 && qstrnicmp(data, "QUIT", 4) == 0) {
        m_quitting = true;
        return;
    }
    m_quitting = false;
    // Each new command waits for its own final reply before refusal() looks at it.
    m_answered = false;
    if (size >= 10 && qstrnicmp(data, "MAIL FROM:", 10) == 0) {
        m_inHand = Step::Sender;
    } else if (size >= 8 && qstrnicmp(data, "RCPT TO:", 8) == 0) {
        m_rcptPending = true;
        m_inHand = Step::Recipient;
    } else if (size >= 4 && qstrnicmp(data, "DATA", 4) == 0) {
        dataSent = true;
        m_inHand = Step::Data;
    } else {
        m_inHand = Step::Other;
    }
}

void SmtpSession::received(const QString& line, qsizetype bytes) {
    // "250-" goes on; "250 " or a bare code ends the reply.
    const bool final = line.size() < 4 || line.at(3) != '-';
    // The reply to QUIT goes only to the status, leaving m_lastReply as the refusal it was.
    if (m_quitting) {
        m_quitting = !final;
        if (hooks->status)
            hooks->status(line);
        return;
    }
    m_lastReply = line;
    if (m_inHand == Step::Data && line.startsWith(QStringLiteral("354")))
        m_dataGoAhead = true;
    // Bytes add up over every line of one RCPT reply: "250-a\r\n" and "250 b\r\n" give 14.
    if (m_rcptPending)
        m_rcptReplyBytes += bytes;
    if (final)
        m_answered = true;
    if (m_rcptPending && final) {
        rcptReplies << line;
        longestRcptReply = std::max(longestRcptReply, m_rcptReplyBytes);
        m_rcptReplyBytes = 0;
        m_rcptPending = false;
    }
    if (hooks->status)
        hooks->status(line);
}

int SmtpSession::onDebug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    auto* session = static_cast<SmtpSession*>(self);
    // Any traffic either way resets the silence clock and clears a shown wait.
    if (type == CURLINFO_HEADER_OUT || type == CURLINFO_DATA_OUT || type == CURLINFO_HEADER_IN)
        session->heard();
    if (type == CURLINFO_HEADER_OUT)
        session->sent(data, size);
    if (type != CURLINFO_HEADER_IN)
        return 0;
    // Data can arrive in pieces, so an unfinished line waits in m_pending for its newline; each
    // line's size counts its line end.
    session->m_pending.append(data, qsizetype(size));
    qsizetype end;
    while ((end = session->m_pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(session->m_pending.left(end)).trimmed();
        session->m_pending.remove(0, end + 1);
        if (!line.isEmpty())
            session->received(line, end + 1);
    }
    return 0;
}

size_t SmtpSession::onRead(char* buffer, size_t size, size_t count, void* self) {
    auto* session = static_cast<SmtpSession*>(self);
    // n is the smaller of the room given and what is left; 0 once all is sent, which ends the
    // upload.
    const qsizetype n = std::min(qsizetype(size * count), session->upload.size() - session->uploaded);
    memcpy(buffer, session->upload.constData() + session->uploaded, size_t(n));
    session->uploaded += n;
    session->heard();
    // The last bytes are with the transfer: what is in hand now is the message, whose reply confirms it.
    if (n > 0 && session->uploaded == session->upload.size() && session->m_dataGoAhead) {
        session->m_inHand = Step::Message;
        session->m_answered = false;
    }
    return size_t(n);
}

void SmtpSession::heard() {
    m_quiet.start();
    if (m_waitShown >= 0 && hooks->waiting)
        hooks->waiting(QString());
    m_waitShown = -1;
}

void SmtpSession::showWait() {
    constexpr qint64 kSilenceNamedMs = 2000;
    const qint64 silent = m_quiet.elapsed();
    // Named after 2 s of silence, once for each whole second: at 3.4 s it shows 3 and then waits
    // until 4.
    if (silent < kSilenceNamedMs || !hooks->waiting || silent / 1000 == m_waitShown)
        return;
    m_waitShown = silent / 1000;
    hooks->waiting(timeoutSeconds > 0 ? QStringLiteral("Wacht op antwoord van de server: %1 s (ten hoogste %2 s)")
                                            .arg(m_waitShown)
                                            .arg(timeoutSeconds)
                                      : QStringLiteral("Wacht op antwoord van de server: %1 s").arg(m_waitShown));
}

bool SmtpSession::stopNow() {
    // Before DATA no part of the message has gone, so the stop is immediate.
    if (!dataSent)
        return true;
    // After DATA the connection is cut only once the grace has passed, or at once without a clock;
    // cutOff records that the message was cut off.
    cutOff = !hooks->msSinceStop || hooks->msSinceStop() >= m_stopGraceMs;
    return cutOff;
}

int SmtpSession::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t total, curl_off_t now) {
    auto* session = static_cast<SmtpSession*>(self);
    if (session->hooks->cancelled && session->hooks->cancelled())
        return 1;
    if (session->hooks->stopRequested && session->hooks->stopRequested() && session->stopNow())
        return 1;
    session->showWait();
    if (total > 0) {
        // With 100 settled before, 50 offered, half uploaded and 300 in all, done is 125 and the
        // percentage 41.
        const double done = double(session->doneBefore) + double(session->offered) * double(now) / double(total);
        session->report(int(done * 100 / double(session->total)), session->total - session->doneBefore);
    }
    return 0;
}
