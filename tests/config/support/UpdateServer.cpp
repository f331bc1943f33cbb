#include "config/support/UpdateServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

UpdateServer::UpdateServer() : m_process(std::make_unique<QProcess>()) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        m_failure =
            QStringLiteral("python3 is not installed: the update server cannot run (scripts/setup installs it)");
        return;
    }
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(python, {QStringLiteral(QUORVEL_UPDATE_SERVER), m_folder.path()});
    if (!m_process->waitForStarted(10000) || !m_process->waitForReadyRead(10000)) {
        m_failure = QStringLiteral("the update server did not start: ") + m_process->errorString();
        return;
    }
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
