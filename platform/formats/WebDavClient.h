#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <atomic>
#include <memory>

// What came back from one request.
struct WebDavReply {
    long status = 0; // the HTTP status; 0 when no answer came
    QString reason;  // the words of the status line
    QByteArray body;
    QByteArray etag;
    long errorNumber = 0; // the library's code when the transfer failed
    QString error;        // why the transfer failed; empty when the server answered
    bool silent = false;  // the server took the request and then sent nothing for the client's silence limit
    bool stopped = false; // the user stopped it

    bool answered() const { return error.isEmpty(); }
    bool ok() const { return answered() && status >= 200 && status < 300; }
    QString failure() const;
};

// The requests of WebDAV, CalDAV and CardDAV on libcurl, over one connection that stays open between them. Each
// request blocks until its answer is in, so the client belongs on a worker thread; it is used by one thread at a
// time. A password goes only over https or to this computer: a request that would send it in the clear elsewhere
// fails without connecting. A connection takes at most 5 s to set up and a transfer ends after a silence of 15 s
// (or the limit set): a server is waited for as long as it sends anything.
class WebDavClient {
public:
    static constexpr int kSilentSeconds = 15;

    // An answer is held whole; one past this size fails: an address book of 100,000 cards stays well below it.
    static constexpr qsizetype kMaxBodyBytes = qsizetype(256) << 20;

    WebDavClient(const QString& user, const QString& password);
    ~WebDavClient();
    WebDavClient(const WebDavClient&) = delete;
    WebDavClient& operator=(const WebDavClient&) = delete;

    // How long a transfer may go without data before it fails as silent.
    void setSilenceLimit(int seconds) { m_silentSeconds = seconds; }
    // The limit of every client made from now on that is not given one of its own (kSilentSeconds at first): a test
    // shortens it to see in seconds that a read which must outlast it does.
    static void setDefaultSilenceLimit(int seconds);
    int silenceLimit() const { return m_silentSeconds; }
    // A request under way stops within a second once *stop or *ending is set (read on the client's thread).
    void setStop(const std::atomic<bool>* stop, const std::atomic<bool>* ending = nullptr) {
        m_stop = stop;
        m_ending = ending;
    }

    WebDavReply propfind(const QUrl& url, int depth, const QByteArray& body);
    WebDavReply report(const QUrl& url, int depth, const QByteArray& body);
    WebDavReply get(const QUrl& url);
    // Writes the resource only when it still has that ETag; with an empty one only when it does not exist yet.
    WebDavReply put(const QUrl& url, const QByteArray& body, const QByteArray& contentType, const QByteArray& ifMatch);
    // Deletes the resource, when it still has that ETag if one is given.
    WebDavReply remove(const QUrl& url, const QByteArray& ifMatch);

    // https, or a host of this computer.
    static bool mayCarryPassword(const QUrl& url);

private:
    struct Request;
    WebDavReply perform(const Request& request);

    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QString m_user;
    QString m_password;
    int m_silentSeconds;
    const std::atomic<bool>* m_stop = nullptr;
    const std::atomic<bool>* m_ending = nullptr;
};
