#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A proxy on 127.0.0.1 in front of the tests' Radicale that writes down every request it passes on, and holds the
// answers to the requests of some methods back for a while, as a server does that is still building its answer: the
// server does the work at once, the answer comes after the hold. It may also answer some requests itself, as a server
// does that is full or meets a change made meanwhile, or drop them. A missing python3 is a failure that names it.
class DavProxy {
public:
    struct Hold {
        QStringList methods; // whose answers are held; none: nothing is held
        int seconds = 0;
        int count = -1; // how many answers are held; -1: every one
    };

    // What the proxy answers in the server's place, to some requests of one method.
    struct Fault {
        QString method; // none: no fault
        int status = 0; // answered without asking the server; 0: the connection is closed without an answer
        int after = 0;  // how many requests of that method pass first
        int count = -1; // how many meet the fault; -1: every one after
    };

    DavProxy() = default;
    ~DavProxy();
    DavProxy(const DavProxy&) = delete;
    DavProxy& operator=(const DavProxy&) = delete;

    // In front of the server on that port; false with error() saying why.
    bool start(int serverPort, const Hold& hold);
    bool start(int serverPort, const Hold& hold, const Fault& fault);
    // Holding nothing back.
    bool start(int serverPort);
    QString error() const { return m_error; }
    // "http://127.0.0.1:<port>/"
    QString root() const;

    // The requests passed on so far, one a line: the method, the path, the If-Match and If-None-Match headers when
    // given, what an XML body asks (its root element and how many paths it names) and a digest of the body
    // ("REPORT /jan/contacten/ addressbook-multiget/200 body=1a2b3c").
    QStringList requests() const;
    // The requests by what they ask, counted: "PROPFIND propfind/0", "REPORT addressbook-multiget/200" ...
    QMap<QString, int> askedByKind() const;
    // The server's answers to them, in the same order: "<status> <ETag>" ("200 \"abc\"").
    QStringList answers() const;
    void forgetRequests();

private:
    QList<QJsonObject> logged(const char* kind) const;

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_error;
    int m_port = 0;
};
