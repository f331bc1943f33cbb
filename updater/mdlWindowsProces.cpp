/*
 * Finds and starts processes on Linux through /proc and QProcess. A process matches when this
 * effective user owns it and its exe link names the given lower-cased file in the canonical
 * folder. IsProcessRunning scans every pid, while IsProgramProcess checks one. Started programs
 * get no arguments, the folder as working directory, null stdin and no QUORVEL_PARENT_PID.
 */
#include "updater/mdlWindowsProces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kParentVariable = QStringLiteral("QUORVEL_PARENT_PID");

// The programs the updater starts do not inherit the id of the process it waited for.
QProcessEnvironment childEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(kParentVariable);
    return env;
}

// The program with no arguments, in the folder, reading nothing.
void prepare(QProcess& process, const QString& program, const QString& folder) {
    process.setProgram(program);
    process.setArguments({});
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(childEnvironment());
    process.setStandardInputFile(QProcess::nullDevice());
}

QString canonicalFolder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A missing folder has no canonical path; cleanPath still drops the trailing slash, so
    // "/opt/q/" compares as "/opt/q", like absolutePath.
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

bool matches(const QString& procEntry, const QString& lowerCaseName, const QString& canonical) {
    struct stat info {};
    const QByteArray entry = QFile::encodeName(procEntry);
    // A process owned by another user, or one that has gone since the listing, fails here.
    if (::stat(entry.constData(), &info) != 0 || info.st_uid != ::geteuid())
        return false;
    QString exe = QFile::symLinkTarget(procEntry + QStringLiteral("/exe"));
    // Kernel threads and exited processes have no readable exe link.
    if (exe.isEmpty())
        return false;
    // A program whose file was replaced while it ran still counts as that program.
    exe.remove(QRegularExpression(QStringLiteral(" \\(deleted\\)$")));
    const QFileInfo file(exe);
    return file.fileName().toLower() == lowerCaseName && file.absolutePath() == canonical;
}
} // namespace

bool IsProgramProcess(qint64 pid, const QString& lowerCaseName, const QString& folder) {
    return pid > 0 && matches(QStringLiteral("/proc/%1").arg(pid), lowerCaseName, canonicalFolder(folder));
}

bool IsProcessRunning(const QString& lowerCaseName, const QString& folder) {
    const QString canonical = canonicalFolder(folder);
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // Non-numeric entries such as self are skipped, as is the updater's own pid.
        if (number && pid != QCoreApplication::applicationPid() &&
            matches(QStringLiteral("/proc/") + entry, lowerCaseName, canonical))
            return true;
    }
    return false;
}

ShellResult SyncShell(const QString& program, const QString& folder) {
    ShellResult result;
    QProcess process;
    prepare(process, program, folder);
    // The child's output goes straight to the updater's stdout and stderr rather than into an
    // unread buffer.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    // Waits with no timeout; a failed start leaves started false and the other fields at their
    // defaults.
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;
    process.waitForFinished(-1);
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    return result;
}

bool ShellOpen(const QString& program, const QString& folder) {
    QProcess process;
    prepare(process, program, folder);
    // startDetached keeps the program, folder, environment and null input set by prepare, and the
    // started program outlives the updater.
    return process.startDetached();
}
