/*
 * Fetches one address straight from the network, bypassing the cache, and streams the body into
 * memory or into the caller's device while counting bytes against the caller's cap. The
 * constructor sends the request and wires the reply's signals. metaDataChanged refuses an
 * announced length over the cap, and readyRead pulls the body through take. stopAs records the
 * first failure and aborts, which still leads to finished. finished drains what is left,
 * classifies the outcome from m_stopped, m_size and the reply, emits completed once and deletes
 * the object.
 */
#include "config/AsyncDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

AsyncDownload::AsyncDownload(QNetworkAccessManager* network, const QUrl& address, const QString& name, qint64 maxBytes,
                             int timeLimitMs, QObject* parent, QIODevice* file)
    : QObject(parent), m_name(name), m_maxBytes(maxBytes), m_file(file) {
    QNetworkRequest request(address);
    // Always asks the network and never stores the answer in the cache, so each call sees the
    // server's current file.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The reply itself aborts after this long without data and then finishes with an error.
    request.setTransferTimeout(kNoDataTimeoutMs);
    // m_reply is a QPointer, so it reads null once the reply is gone; the time-limit lambda relies
    // on that check.
    m_reply = network->get(request);
    // total is -1 while the size is unknown; qMax reports it as 0.
    connect(m_reply, &QNetworkReply::downloadProgress, this,
            [this](qint64 read, qint64 total) { emit progress(m_name, read, qMax<qint64>(total, 0)); });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &AsyncDownload::metaDataChanged);
    // Read as the bytes come, so that nothing but what this download keeps grows with the answer.
    connect(m_reply, &QNetworkReply::readyRead, this, &AsyncDownload::readyRead);
    connect(m_reply, &QNetworkReply::finished, this, &AsyncDownload::finished);
    // A limit of zero or less starts no timer.
    if (timeLimitMs > 0) {
        m_limit = new QTimer(this);
        m_limit->setSingleShot(true);
        // Aborting makes the reply finish, so the outcome is still reported through finished.
        connect(m_limit, &QTimer::timeout, this, [this] {
            if (m_reply)
                m_reply->abort();
        });
        m_limit->start(timeLimitMs);
    }
}

void AsyncDownload::metaDataChanged() {
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // Stops before any body is read when the announced length is over the cap.
    if (announced.isValid() && announced.toLongLong() > m_maxBytes)
        stopAs(Failure::TooLarge);
}

void AsyncDownload::readyRead() {
    if (m_stopped != Failure::None)
        return;
    const qint64 room = m_maxBytes - m_size;
    // Reads one byte more than the room left, so an excess can be seen: with cap 100, 95 kept and
    // 20 available, 6 are taken, m_size becomes 101, and the download stops as TooLarge.
    if (!take(qMin(room + 1, m_reply->bytesAvailable())))
        stopAs(Failure::Refused);
    else if (m_size > m_maxBytes)
        stopAs(Failure::TooLarge);
}

bool AsyncDownload::take(qint64 count) {
    if (!m_file) {
        // In memory the size follows the buffer, and this path never fails.
        m_bytes += m_reply->read(count);
        m_size = m_bytes.size();
        return true;
    }
    // In pieces, so that no more than one piece is in memory at a time.
    char piece[64 * 1024];
    while (count > 0) {
        const qint64 read = m_reply->read(piece, qMin<qint64>(count, sizeof piece));
        // Nothing more to read now; the rest comes with the next readyRead.
        if (read <= 0)
            break;
        // A short write is reported as Refused, and answerOf then names the write failure.
        if (m_file->write(piece, read) != read) {
            m_writeFailed = true;
            return false;
        }
        m_size += read;
        count -= read;
    }
    return true;
}

void AsyncDownload::stopAs(Failure failure) {
    // Only the first failure is kept. The cleared bytes keep partial data out of completed, and
    // the abort leads to finished.
    if (m_stopped != Failure::None)
        return;
    m_stopped = failure;
    m_bytes.clear();
    m_reply->abort();
}

AsyncDownload::Failure AsyncDownload::failureOf(const QNetworkReply& reply) const {
    // A stop recorded here wins over whatever the reply reports.
    if (m_stopped != Failure::None)
        return m_stopped;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply.error();
    // With a status the server has answered, even when the connection broke off afterwards.
    if (!status.isValid())
        return Failure::NoAnswer;
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    // The body counts as whole when no length was announced or when at least that many bytes
    // arrived.
    const bool complete = !announced.isValid() || m_size >= announced.toLongLong();
    const int code = status.toInt();
    if (error != QNetworkReply::NoError || code < 200 || code >= 300 || m_size == 0 || !complete)
        return Failure::Refused;
    return Failure::None;
}

QString AsyncDownload::answerOf(const QNetworkReply& reply) const {
    // This text is used only for Refused; a failed write is named before any status.
    if (m_writeFailed)
        return QStringLiteral("het bestand kan niet worden geschreven");
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return QString();
    const int code = status.toInt();
    // For example, "HTTP 404 Not Found"; trimmed so that an empty reason phrase leaves no trailing
    // blank.
    if (code < 200 || code >= 300)
        return QStringLiteral("HTTP %1 %2")
            .arg(code)
            .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
            .trimmed();
    // A 2xx status here means the body was empty or shorter than announced.
    return m_size == 0 ? QStringLiteral("leeg antwoord") : QStringLiteral("onvolledig antwoord");
}

void AsyncDownload::finished() {
    // Stops the time limit so it cannot abort a reply that has already finished.
    if (m_limit)
        m_limit->stop();
    QNetworkReply* reply = m_reply;
    // deleteLater keeps the reply alive through the rest of this call.
    reply->deleteLater();
    if (m_stopped == Failure::None)
        readyRead();
    const Failure failure = failureOf(*reply);
    if (failure != Failure::None)
        qWarning("Download of %s failed: %s (status %d, %lld bytes%s)", qPrintable(reply->url().toString()),
                 qPrintable(reply->errorString()), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                 static_cast<long long>(m_size), failure == Failure::TooLarge ? ", over the limit" : "");
    const bool ok = failure == Failure::None;
    // A failure gives empty bytes and a total of 0; the answer text is filled in only for Refused.
    emit completed(m_name, ok ? m_bytes : QByteArray(), ok ? m_size : 0, failure,
                   failure == Failure::Refused ? answerOf(*reply) : QString());
    // The object deletes itself after its single report, so receivers must not keep it.
    deleteLater();
}

#include "moc_AsyncDownload.cpp"
