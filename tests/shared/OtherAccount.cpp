/*
 * Prepares a second account's run of this test program. copyOfThisTestProgram first checks with
 * closedFolderOnTheWay that the target folder can be reached, then uses copyFolder to copy the
 * program folder beside a copy of the test binary. giveTo hands the result to the account, and
 * runAs wraps the command in setpriv.
 */
#include "OtherAccount.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace OtherAccount {

QString closedFolderOnTheWay(const QString& path) {
    // Walks from the absolute path up through each parent, stopping before the root, which is
    // never checked.
    for (QDir dir(QFileInfo(path).absoluteFilePath()); !dir.isRoot(); dir.cdUp()) {
        struct stat st {};
        // A folder without the "others may search" bit blocks every account but its owner and
        // group from passing through.
        if (::stat(QFile::encodeName(dir.path()).constData(), &st) == 0 && !(st.st_mode & S_IXOTH))
            return dir.path();
    }
    return {};
}

bool copyFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir() ? copyFolder(entry.filePath(), target) : QFile::copy(entry.filePath(), target))
            continue;
        // Other tests running beside this one write their logs into the program folder and remove them again: a
        // file gone since the folder was listed is not needed.
        if (QFileInfo::exists(entry.filePath()))
            return false;
    }
    return true;
}

bool giveTo(const QString& folder, uint id) {
    // The folder itself goes by chown, which follows a link; the entries below go by lchown, so a
    // link is given and not its target.
    bool given = ::chown(QFile::encodeName(folder).constData(), id, id) == 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        given = ::lchown(QFile::encodeName(it.next()).constData(), id, id) == 0 && given;
    return given;
}

QStringList runAs(uint id, const QStringList& command) {
    const QString account = QString::number(id);
    // For id 1001 this gives "setpriv --reuid=1001 --regid=1001 --clear-groups --" followed by the
    // command; "--" stops setpriv reading the command's words as its own options.
    return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=") + account,
                       QStringLiteral("--regid=") + account, QStringLiteral("--clear-groups"), QStringLiteral("--")} +
           command;
}

QString copyOfThisTestProgram(const QString& folder, QString* why) {
    if (const QString closed = closedFolderOnTheWay(folder); !closed.isEmpty()) {
        *why = QStringLiteral("another account may not enter %1, on the way to %2").arg(closed, folder);
        return {};
    }
    // The test programs find the program's libraries in ../bin beside their own folder.
    const QString programFolder = qEnvironmentVariable("QUORVEL_BIN_DIR");
    const QString self = QCoreApplication::applicationFilePath();
    // The copy lands at folder/tests, so folder/bin is its ../bin.
    const QString copy = folder + QStringLiteral("/tests/") + QFileInfo(self).fileName();
    if (!copyFolder(programFolder, folder + QStringLiteral("/bin")) ||
        !QDir().mkpath(folder + QStringLiteral("/tests")) || !QFile::copy(self, copy)) {
        *why = QStringLiteral("the test program and %1 could not be copied to %2").arg(programFolder, folder);
        return {};
    }
    return copy;
}

} // namespace OtherAccount
