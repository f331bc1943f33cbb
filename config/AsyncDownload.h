#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// One download into memory, always from the server, carrying a name of the caller's choosing into its
// reports. It reports progress (bytes read, total) and its completion with the bytes, or with a total of 0
// when it failed: no answer, a status outside 2xx, an empty body, a body shorter than announced, 30 seconds
// without data, or the caller's time limit passed. It deletes itself after its completion.
class AsyncDownload : public QObject {
    Q_OBJECT
public:
    static constexpr int kNoDataTimeoutMs = 30000;

    // timeLimitMs 0: no limit but the one on silence.
    AsyncDownload(QNetworkAccessManager* network, const QUrl& address, const QString& name, int timeLimitMs = 0,
                  QObject* parent = nullptr);

    QString name() const { return m_name; }

signals:
    void progress(const QString& name, qint64 bytesRead, qint64 total);
    void completed(const QString& name, const QByteArray& bytes, qint64 total);

private:
    void finished();

    QString m_name;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_limit = nullptr;
};
