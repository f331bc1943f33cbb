#include "config/support/RecordingProgram.h"

#include <QDir>
#include <QFile>

namespace RecordingProgram {
bool placeAs(const QString& path) {
    return QFile::copy(qEnvironmentVariable("QUORVEL_RECORDING_PROGRAM"), path);
}

QString starts(const QString& folder) {
    QFile log(folder + QStringLiteral("/starts.log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

QString startLine(const QString& folder, qint64 parentPid) {
    return QStringLiteral("start args=0 cwd=%1 parent=%2\n").arg(QDir::cleanPath(folder)).arg(parentPid);
}
} // namespace RecordingProgram
