/*
 * Derives the updater and update file names from the program's own file name and starts programs
 * from the program folder. Each program is started detached, with this process's id passed in its
 * environment. RestartProgram deletes a leftover update and its signature file before starting the
 * updater.
 */
#include "config/ProgramStart.h"

#include "core/Globals.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

// completeBaseName drops only the last suffix, so "a.b.exe" gives "a.b".
QString ProgramFileName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString UpdaterFileName() {
    return QStringLiteral("Updater_") + ProgramFileName();
}

QString UpdateFileName() {
    return QStringLiteral("Update_") + ProgramFileName();
}

QString UpdaterPath() {
    return g_sAppPad + UpdaterFileName();
}

// An empty name starts nothing. The child gets the null device as standard input and runs
// detached, so it outlives this process.
bool StartProgram(const QString& file) {
    if (file.isEmpty())
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEL_PARENT_PID"), QString::number(QCoreApplication::applicationPid()));
    QProcess process;
    process.setProgram(g_sAppPad + file);
    process.setArguments({});
    process.setWorkingDirectory(g_sAppPad);
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

bool StartUpdater() {
    return StartProgram(UpdaterFileName());
}

bool RestartProgram() {
    const QString update = g_sAppPad + UpdateFileName();
    // Removing files that do not exist does no harm, so this runs whether or not an update was
    // left behind.
    QFile::remove(update);
    QFile::remove(update + QStringLiteral(".sig"));
    return StartUpdater();
}
