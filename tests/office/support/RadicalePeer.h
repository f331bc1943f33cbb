#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A Radicale CalDAV/CardDAV server on 127.0.0.1 and a free port, with its storage, users and rights in a temporary
// folder. Users and rights are files the server reads at every request, so a test changes them without a restart.
// A missing Radicale is a failure that names it.
class RadicalePeer {
public:
    RadicalePeer();
    ~RadicalePeer();

    // Starts the server; false with error() saying what is missing. Started again after stop(), it listens on the
    // port it had, with the storage it had.
    bool start();
    // Stops the server, as a server that goes down: requests find nobody listening.
    void stop();
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    QString error() const { return m_error; }
    // "http://127.0.0.1:<port>/"
    QString root() const;
    int port() const { return m_port; }

    // The accounts that may log in (user → password).
    void setUsers(const QMap<QString, QString>& users);
    // The rights file's text (Radicale's "from_file" rules).
    void setRights(const QString& rules);
    // The rules most tests need: every user reads the root and every home, and reads and writes below their own.
    // Shares come first: "jan:piet/agenda" lets jan read and write piet's calendar.
    static QString rights(const QStringList& shares = {});

    // Empties the storage.
    void clear();
    // A collection in the storage ("jan/agenda"); tag "VCALENDAR", "VADDRESSBOOK" or empty for a plain one.
    void addCollection(const QString& path, const QString& tag, const QString& displayName = QString());
    // A resource in the storage, as the server keeps it.
    void addItem(const QString& collection, const QString& name, const QByteArray& content);
    // The resource names of a collection, sorted; empty when it has none or does not exist.
    QStringList items(const QString& collection) const;

    // An HTTP request as the user, straight to the server: its status and body.
    struct Reply {
        int status = 0;
        QByteArray body;
    };
    Reply request(const QByteArray& method, const QString& path, const QString& user, const QString& password,
                  const QByteArray& body = QByteArray());
    // The resources of a calendar with an event in the time range (UTC, "yyyyMMddThhmmssZ"), as the server expands
    // recurrences for a CalDAV time-range query: their names, sorted.
    QStringList eventsBetween(const QString& calendar, const QString& user, const QString& password,
                              const QString& start, const QString& end);

private:
    QString storagePath(const QString& path) const;

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_error;
    int m_port = 0;
};
