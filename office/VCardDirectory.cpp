#include "office/VCardDirectory.h"

#include "platform/formats/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

VCardDirectory::VCardDirectory(const QString& path) : VCardDirectory(path, std::make_shared<QStringList>()) {}

VCardDirectory::VCardDirectory(const QString& path, std::shared_ptr<QStringList> visited)
    : m_path(path), m_visited(std::move(visited)) {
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
        if (m_visited->contains(sub.canonicalFilePath()))
            continue;
        folders->push_back(std::unique_ptr<PimFolder>(new VCardDirectory(sub.filePath(), m_visited)));
    }
    return true;
}

bool VCardDirectory::cardTexts(QList<QByteArray>* texts) {
    const QDir dir(m_path);
    if (!dir.exists())
        return false;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
        if (file.suffix().compare(QLatin1String("vcf"), Qt::CaseInsensitive) != 0)
            continue;
        // A file larger than any address book's cards is passed over, as an unreadable one is.
        QFile f(file.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = f.read(ZipPackage::kMaxPartSize + 1);
        if (text.size() <= ZipPackage::kMaxPartSize)
            texts->append(text);
    }
    return true;
}

QStringList VCardDirectory::names() const {
    return {QFileInfo(m_path).fileName()};
}
