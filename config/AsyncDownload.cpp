#include "config/AsyncDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

AsyncDownload::AsyncDownload(QNetworkAccessManager* network, const QUrl& address, const QString& name, int timeLimitMs,
                             QObject* parent)
    : QObject(parent), m_name(name) {
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(kNoDataTimeoutMs);
    m_reply = network->get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this,
            [this](qint64 read, qint64 total) { emit progress(m_name, read, qMax<qint64>(total, 0)); });
    connect(m_reply, &QNetworkReply::finished, this, &AsyncDownload::finished);
    if (timeLimitMs > 0) {
        m_limit = new QTimer(this);
        m_limit->setSingleShot(true);
        connect(m_limit, &QTimer::timeout, this, [this] {
            if (m_reply)
                m_reply->abort();
        });
        m_limit->start(timeLimitMs);
    }
}

void AsyncDownload::finished() {
    if (m_limit)
        m_limit->stop();
    QNetworkReply* reply = m_reply;
    reply->deleteLater();
    const QByteArray bytes = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const bool complete = !announced.isValid() || bytes.size() >= announced.toLongLong();
    const bool ok =
        reply->error() == QNetworkReply::NoError && status >= 200 && status < 300 && !bytes.isEmpty() && complete;
    if (!ok)
        qWarning("Download of %s failed: %s (status %d, %lld bytes)", qPrintable(reply->url().toString()),
                 qPrintable(reply->errorString()), status, static_cast<long long>(bytes.size()));
    emit completed(m_name, ok ? bytes : QByteArray(), ok ? bytes.size() : 0);
    deleteLater();
}
