/*
 * Presents a directory tree as PimFolder contacts. Each directory offers its .vcf files as card
 * texts and its subdirectories as further VCardDirectory objects. All folders made from one top
 * directory share a list of canonical paths, so a directory reached again through a link is
 * skipped. A missing directory gives an error text and makes subfolders and cardTexts return
 * false.
 */
#include "office/VCardDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Each top directory starts a list of its own, which all folders under it share.
VCardDirectory::VCardDirectory(const QString& path) : VCardDirectory(path, std::make_shared<QStringList>()) {}

VCardDirectory::VCardDirectory(const QString& path, std::shared_ptr<QStringList> visited)
    : m_path(path), m_visited(std::move(visited)) {
    // A path that does not exist gives an empty canonical path here.
    m_visited->append(QFileInfo(path).canonicalFilePath());
}

QString VCardDirectory::error() const {
    return QDir(m_path).exists() ? QString() : QStringLiteral("De map bestaat niet: ") + m_path;
}

bool VCardDirectory::subfolders(std::vector<std::unique_ptr<PimFolder>>* folders) {
    const QDir dir(m_path);
    if (!dir.exists())
        return false;
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The child's path enters the shared list when its folder is made below, so a later
        // sibling or deeper link to it is skipped.
        if (m_visited->contains(sub.canonicalFilePath()))
            continue;
        folders->push_back(std::unique_ptr<PimFolder>(new VCardDirectory(sub.filePath(), m_visited)));
    }
    return true;
}

namespace {
// Takes the files whose suffix is "vcf" in any letter case, in name order.
QFileInfoList cardFiles(const QDir& dir) {
    QFileInfoList files;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name))
        if (file.suffix().compare(QLatin1String("vcf"), Qt::CaseInsensitive) == 0)
            files << file;
    return files;
}
} // namespace

qsizetype VCardDirectory::cardTextCount() {
    return cardFiles(QDir(m_path)).size();
}

bool VCardDirectory::cardTexts(const CardText& take) {
    const QDir dir(m_path);
    if (!dir.exists())
        return false;
    for (const QFileInfo& file : cardFiles(dir)) {
        QFile text(file.filePath());
        text.open(QIODevice::ReadOnly);
        // A false from take stops at that file; the directory still counts as read and true is
        // returned.
        if (!take(file.fileName(), text))
            break;
    }
    return true;
}

QStringList VCardDirectory::names() const {
    // The folder's name is its last path part only.
    return {QFileInfo(m_path).fileName()};
}
