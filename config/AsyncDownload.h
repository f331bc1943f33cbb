#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#endif

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// One download, always from the server, carrying a name of the caller's choosing into its reports: into memory,
// or, given a file, into that file as the bytes come, so that a large answer never sits in memory. It reports
// progress (bytes read, total) and its completion with the bytes (none when they went into the file), or with a
// total of 0 when it failed: no answer, a status outside 2xx, an empty body, a body shorter than announced, 30
// seconds without data, the caller's time limit passed, more bytes than the caller's limit (announced or sent), or
// a file that could not be written. The completion also tells why it failed and, when the server answered, how. It
// deletes itself after its completion.
class AsyncDownload : public QObject {
    Q_OBJECT
public:
    static constexpr int kNoDataTimeoutMs = 30000;

    enum class Failure {
        None,
        NoAnswer, // nothing came back from the server: no connection, no answer in time
        Refused,  // the server answered, but not with the whole file (a status outside 2xx, empty, cut short)
        TooLarge, // the file is larger than the caller allows; the download stopped there
    };

    // timeLimitMs 0: no limit but the one on silence. The bytes are kept up to maxBytes and no further; with a
    // file (open for writing, which the caller keeps) they go there.
    AsyncDownload(QNetworkAccessManager* network, const QUrl& address, const QString& name, qint64 maxBytes,
                  int timeLimitMs = 0, QObject* parent = nullptr, QIODevice* file = nullptr);

    QString name() const { return m_name; }

signals:
    void progress(const QString& name, qint64 bytesRead, qint64 total);
    // `answer`: the server's status when it refused ("HTTP 404 Not Found"), else empty.
    void completed(const QString& name, const QByteArray& bytes, qint64 total, AsyncDownload::Failure failure,
                   const QString& answer);

private:
    void metaDataChanged();
    void readyRead();
    void stopAs(Failure failure);
    void finished();
    Failure failureOf(const QNetworkReply& reply) const;

    // Takes bytes from the reply into memory or the file, up to the limit and one byte past it.
    bool take(qint64 count);
    QString answerOf(const QNetworkReply& reply) const;

    QString m_name;
    qint64 m_maxBytes = 0;
    QByteArray m_bytes;
    QIODevice* m_file = nullptr;
    qint64 m_size = 0;
    bool m_writeFailed = false;
    Failure m_stopped = Failure::None;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_limit = nullptr;
};
