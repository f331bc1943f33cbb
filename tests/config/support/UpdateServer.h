#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QProcess;

// The update server on loopback: Python's HTTP server over a folder of its own, with addresses that answer with
// a status, stall, send a short body or send slowly (see update_server.py).
class UpdateServer {
public:
    static constexpr const char* kDescription = "AutoUpdates/Quorvel2/Update_Quorvel3.txt";
    static constexpr const char* kUpdate = "files/Update_Quorvel2";

    UpdateServer();
    ~UpdateServer();

    // Empty when the server runs; otherwise what is missing.
    QString failure() const { return m_failure; }
    // The description's address on a port where nothing listens: the connection is refused.
    static QString refusedUrl();
    // "http://127.0.0.1:<port>/" followed by the path.
    QString url(const QString& path) const;
    void put(const QString& path, const QByteArray& bytes);
    void remove(const QString& path);
    // Publishes a description offering the version, with the update (reached through the address prefix, such
    // as "slow/") and its signature by the secret key beside it.
    void publish(const QString& version, const QByteArray& update, const QByteArray& secretKey,
                 const QString& prefix = QString());

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    QString m_failure;
};
