#include "platform/os/DefaultApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <optional>
#include <sys/stat.h>

namespace {
constexpr int kQueryTimeoutMs = 10000;

// The desktop entry's file name ("libreoffice-calc.desktop") that the desktop opens the type with; nullopt when
// xdg-mime did not answer.
std::optional<QString> askXdgMime(const QString& mimeType) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return QString();
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return std::nullopt;
    }
    if (query.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    if (query.exitCode() != 0)
        return QString();
    const QString entry = QString::fromUtf8(query.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
    // An entry names a file of the applications folders, never a path of its own.
    if (!entry.endsWith(QLatin1String(".desktop")) || entry.contains(QLatin1Char('/')) ||
        entry.startsWith(QLatin1Char('.')))
        return QString();
    return entry;
}

// The file's identity and last change; "-" when it does not exist.
QString fileStamp(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("-;");
    return QStringLiteral("%1.%2.%3.%4;")
        .arg(qulonglong(st.st_ino))
        .arg(qlonglong(st.st_mtim.tv_sec))
        .arg(qlonglong(st.st_mtim.tv_nsec))
        .arg(qlonglong(st.st_size));
}

// What xdg-mime's answer follows: the variables that tell it the desktop and its folders, the lists of defaults and
// the desktop database in each configuration and applications folder, and those folders themselves (an entry
// installed or removed changes them). The answer holds as long as none of this changed.
QString whatTheAnswerFollows() {
    QString signature;
    for (const char* name : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID", "DISPLAY", "WAYLAND_DISPLAY"})
        signature += qEnvironmentVariable(name) + QLatin1Char(';');
    QStringList lists{QStringLiteral("mimeapps.list"), QStringLiteral("defaults.list"),
                      QStringLiteral("mimeinfo.cache")};
    for (const QString& desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts))
        lists << desktop + QStringLiteral("-mimeapps.list");
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/applications");
    for (const QString& folder : folders) {
        signature += folder + fileStamp(folder);
        for (const QString& list : lists)
            signature += fileStamp(folder + QLatin1Char('/') + list);
    }
    return signature;
}

// xdg-mime is a shell script that reads every desktop entry: its answer is kept for each type until what it follows
// changes, so that an export does not wait half a second for it each time.
QString defaultEntry(const QString& mimeType) {
    struct Answer {
        QString follows;
        QString entry;
    };
    static QMutex lock;
    static QHash<QString, Answer> answers;
    const QString follows = whatTheAnswerFollows();
    {
        const QMutexLocker locked(&lock);
        const auto known = answers.constFind(mimeType);
        if (known != answers.constEnd() && known->follows == follows)
            return known->entry;
    }
    const std::optional<QString> entry = askXdgMime(mimeType);
    if (!entry)
        return QString();
    const QMutexLocker locked(&lock);
    answers.insert(mimeType, {follows, *entry});
    return *entry;
}

// The entry's file in the applications folders, user's first; "vendor-name.desktop" may also lie as
// "vendor/name.desktop".
QString entryFile(const QString& entry) {
    const int dash = entry.indexOf(QLatin1Char('-'));
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QDir dir(folder);
        if (QFileInfo(dir.filePath(entry)).isFile())
            return dir.filePath(entry);
        if (dash > 0) {
            const QString nested = dir.filePath(entry.left(dash) + QLatin1Char('/') + entry.mid(dash + 1));
            if (QFileInfo(nested).isFile())
                return nested;
        }
    }
    return QString();
}

// The Exec line of the entry's main group.
QString execLine(const QString& file) {
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    bool mainGroup = false;
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            mainGroup = line == QLatin1String("[Desktop Entry]");
        else if (mainGroup && line.startsWith(QLatin1String("Exec=")))
            return line.mid(5).trimmed();
    }
    return QString();
}

// The first word of a command line, which may stand between double quotes.
QString programOf(const QString& exec) {
    if (exec.startsWith(QLatin1Char('"'))) {
        const qsizetype end = exec.indexOf(QLatin1Char('"'), 1);
        return end < 0 ? QString() : exec.mid(1, end - 1);
    }
    return exec.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}
} // namespace

QString DefaultApplicationProgram(const QString& mimeType) {
    const QString entry = defaultEntry(mimeType);
    if (entry.isEmpty())
        return QString();
    const QString file = entryFile(entry);
    if (file.isEmpty())
        return QString();
    const QString program = programOf(execLine(file));
    if (program.isEmpty())
        return QString();
    if (!program.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(program);
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}
