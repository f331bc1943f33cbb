#include "platform/os/DefaultApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {
constexpr int kQueryTimeoutMs = 10000;

// The desktop entry's file name ("libreoffice-calc.desktop") that the desktop opens the type with.
QString defaultEntry(const QString& mimeType) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return QString();
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return QString();
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return QString();
    const QString entry = QString::fromUtf8(query.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
    // An entry names a file of the applications folders, never a path of its own.
    if (!entry.endsWith(QLatin1String(".desktop")) || entry.contains(QLatin1Char('/')) ||
        entry.startsWith(QLatin1Char('.')))
        return QString();
    return entry;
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
