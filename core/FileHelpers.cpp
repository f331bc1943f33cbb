/*
 * Wraps Qt file calls in the program's path conventions. Folders are texts that withSlash ends in
 * "/", and patterns are matched by matchingFiles in the old wildcard sense. DeleteFiles and
 * CopyFiles each walk matchingFiles' list of one folder, and KillFolder empties a folder through
 * DeleteFiles before removing it. CopyIntoFolder checks a typed name with IsPlainFileName, then
 * copies through CopyFileWhole and turns failures into VB error numbers with descriptions.
 */
#include "core/FileHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString withSlash(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

namespace {
// The files of a folder that match a pattern in the old wildcard sense, where "*.*" also matches names
// without a dot; the comparison ignores case.
QStringList matchingFiles(const QString& folder, const QString& pattern) {
    QDir dir(folder);
    // Only the exact pattern "*.*" is widened; any other pattern reaches QDir unchanged.
    const QString filter = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    // Hidden and System are included so that hidden files are listed too, and NoSort keeps the
    // directory's own order.
    return dir.entryList({filter}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
}
} // namespace

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool FolderExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

void KillFolder(const QString& path) {
    // The length guard keeps root-like texts such as "/" or "C:/" from being emptied.
    if (path.size() <= 3 || !FolderExists(path))
        return;
    // A copy is needed because DeleteFiles takes the folder by non-const reference and appends "/"
    // to it.
    QString folder = path;
    DeleteFiles(QStringLiteral("*.*"), folder);
    QDir().rmdir(folder);
}

void DeleteFiles(const QString& pattern, QString& folder) {
    if (folder.size() <= 3)
        return;
    folder = withSlash(folder);
    for (const QString& name : matchingFiles(folder, pattern)) {
        QFile file(folder + name);
        file.setPermissions(file.permissions() | QFile::WriteOwner);
        file.remove();
    }
}

QString GetFileName(const QString& path) {
    // With no "/", lastIndexOf gives -1 and the whole path is returned; "a/b.txt" gives "b.txt".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString GetFilePath(const QString& path) {
    // With no "/", -1 + 1 is 0, which gives the empty text; "a/b.txt" gives "a/".
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString GetUniqueFileName(const QString& path) {
    if (path.isEmpty())
        return QString();
    // "report.txt" splits into "report" and ".txt", giving "report.1.txt", then "report.2.txt";
    // "notes" gives "notes.1".
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? path : path.left(dot);
    const QString extension = dot < 0 ? QString() : path.mid(dot);
    for (qint64 n = 1; n < std::numeric_limits<int>::max(); ++n) {
        const QString candidate = base + QLatin1Char('.') + QString::number(n) + extension;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    // Reached only when every numbered candidate up to the int maximum exists.
    return QString();
}

bool CopyFileWhole(const QString& source, const QString& target, QString* reason) {
    QFile in(source);
    QSaveFile out(target);
    // The lambda always returns false, so each failure path ends in one return that also records
    // the reason.
    const auto fail = [reason](const QFileDevice& file) {
        if (reason)
            *reason = file.errorString();
        return false;
    };
    if (!in.open(QIODevice::ReadOnly))
        return fail(in);
    // Unbuffered, so that a write the disk refuses fails here and the copy is never put in place.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(out);
    constexpr qint64 kChunk = 1 << 16;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return fail(in);
        if (out.write(chunk) != chunk.size())
            return fail(out);
    }
    // Until commit the target is untouched; a QSaveFile destroyed without commit discards its
    // temporary file.
    if (!out.commit())
        return fail(out);
    // Owner read and write are added so that a copy of a read-only source can later be overwritten
    // or deleted.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

bool IsPlainFileName(const QString& fileName) {
    return !fileName.contains(QLatin1Char('/')) && !fileName.contains(QChar(0)) && fileName != QLatin1String(".") &&
           fileName != QLatin1String("..");
}

long CopyIntoFolder(const QString& source, const QString& folder, const QString& fileName, QString& description) {
    const QString target = folder + fileName;
    if (!IsPlainFileName(fileName)) {
        description = QStringLiteral("Path not found: ") + target;
        return 76;
    }
    QString reason;
    if (!CopyFileWhole(source, target, &reason)) {
        description = QStringLiteral("Path/File access error: ") + reason;
        return 75;
    }
    return 0;
}

void CopyFiles(const QString& pattern, QString sourceFolder, QString targetFolder, bool overwrite) {
    sourceFolder = withSlash(sourceFolder);
    targetFolder = withSlash(targetFolder);
    for (const QString& name : matchingFiles(sourceFolder, pattern)) {
        // Keeps the user interface answering between the files of a long copy.
        QCoreApplication::processEvents();
        const QString target = targetFolder + name;
        if (QFileInfo::exists(target)) {
            if (!overwrite)
                continue;
            // QFile::copy does not replace an existing file, so the target is made writable and
            // removed first.
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
            QFile::remove(target);
        }
        QFile::copy(sourceFolder + name, target);
    }
}
