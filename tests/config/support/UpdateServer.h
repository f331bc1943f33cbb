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
    UpdateServer();
    ~UpdateServer();

    // Empty when the server runs; otherwise what is missing.
    QString failure() const { return m_failure; }
    // "http://127.0.0.1:<port>/" followed by the path.
    QString url(const QString& path) const;
    void put(const QString& path, const QByteArray& bytes);
    void remove(const QString& path);

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    QString m_failure;
};
