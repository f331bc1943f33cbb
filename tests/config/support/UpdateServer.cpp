/*
 * Runs a Python HTTP server as a child process over a temporary folder and writes the files it
 * serves into that folder. The constructor starts it and reads the port it prints. A failure sets
 * m_failure instead of stopping, so a test can report it. publish writes the description, the
 * update and its signature, url builds loopback addresses on the port, and the destructor kills
 * the process.
 */
#include "config/support/UpdateServer.h"

#include "platform/crypto/UpdateSignature.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>

UpdateServer::UpdateServer() : m_process(std::make_unique<QProcess>()) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Without python3 nothing is started, and the failure text says why.
    if (python.isEmpty()) {
        m_failure =
            QStringLiteral("python3 is not installed: the update server cannot run (scripts/setup installs it)");
        return;
    }
    // Python's error output goes to the test's own, which leaves standard output for the port
    // line.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(python, {QStringLiteral(QUORVEL_UPDATE_SERVER), m_folder.path()});
    // The server is ready once it names its port, however long Python takes to start on a busy machine; one that
    // ends first, or names none within a minute, did not start.
    const QDeadlineTimer ready(60000);
    // One deadline covers both waits, so the start and the first output together get a minute.
    if (!m_process->waitForStarted(int(ready.remainingTime())) ||
        !m_process->waitForReadyRead(int(ready.remainingTime()))) {
        m_failure = QStringLiteral("the update server did not start: ") + m_process->errorString();
        return;
    }
    // A first line that is not a number converts to 0 and counts as no port.
    m_port = m_process->readLine().trimmed().toInt();
    if (m_port <= 0)
        m_failure = QStringLiteral("the update server named no port");
}

UpdateServer::~UpdateServer() {
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

QString UpdateServer::refusedUrl() {
    // Takes a loopback port the system gives as free and closes it, so the address names a port
    // nothing here listens on.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(QString::fromLatin1(kDescription));
}

QString UpdateServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(path);
}

void UpdateServer::put(const QString& path, const QByteArray& bytes) {
    const QString full = m_folder.filePath(path);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void UpdateServer::remove(const QString& path) {
    QFile::remove(m_folder.filePath(path));
}

void UpdateServer::publish(const QString& version, const QByteArray& update, const QByteArray& secretKey,
                           const QString& prefix) {
    // The prefix changes only the address written in the description. The files are always stored
    // under kUpdate.
    const QString address = url(prefix + QString::fromLatin1(kUpdate));
    put(QString::fromLatin1(kDescription),
        QStringLiteral("Quorvel2|%1|%2|\nVersie %1\n- Etiketten per afdeling afdrukken\n- Snellere adreslijst\n")
            .arg(version, address)
            .toUtf8());
    put(QString::fromLatin1(kUpdate), update);
    put(QString::fromLatin1(kUpdate) + QStringLiteral(".sig"), UpdateSignature::sign(version, update, secretKey));
}
