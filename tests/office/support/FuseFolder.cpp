/*
 * Mounts a source folder onto a mount folder with bindfs when constructed, and unmounts it when
 * destroyed if the mount worked. runMount() runs a command for up to a minute and returns an empty
 * text on success, or else the command line with its standard error.
 */
#include "FuseFolder.h"

#include <QDir>
#include <QProcess>

namespace {
QString runMount(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000))
        return program + QStringLiteral(" did not end");
    return p.exitCode() == 0 ? QString()
                             : program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                                   QString::fromLocal8Bit(p.readAllStandardError());
}
} // namespace

FuseFolder::FuseFolder(const QString& root) : m_source(root + QStringLiteral("/bron")), m_mount(root + "/share") {
    QDir().mkpath(m_source);
    QDir().mkpath(m_mount);
    m_error = runMount(QStringLiteral("bindfs"), {m_source, m_mount});
    m_mounted = m_error.isEmpty();
}

FuseFolder::~FuseFolder() {
    if (m_mounted)
        runMount(QStringLiteral("umount"), {m_mount});
}
