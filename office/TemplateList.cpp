/*
 * Lists the .dotx templates directly in a folder by trimmed name and finds the file a listed name
 * stands for, whatever its letter case or outer blanks.
 */
#include "office/TemplateList.h"

#include "core/FileHelpers.h"
#include "platform/vb/VbText.h"

#include <QDir>
#include <QFileInfo>

namespace TemplateList {

QStringList names(const QString& folder) {
    QStringList out;
    if (!FolderExists(folder))
        return out;
    // Without QDir::Hidden, hidden files stay out; sub-folders are not files.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        const QString trimmed = Vb::Trim(file);
        // The length test keeps a file named only ".dotx" from giving an empty name.
        if (trimmed.size() > kExtension.size() && trimmed.endsWith(kExtension, Qt::CaseInsensitive))
            out << trimmed.chopped(kExtension.size());
    }
    return out;
}

QString path(const QString& folder, const QString& name) {
    const QString exact = folder + name + kExtension;
    // A name holding "/" reaches outside the folder and is not looked up; neither is one in a
    // missing folder.
    if (QFileInfo::exists(exact) || name.contains(QLatin1Char('/')) || !FolderExists(folder))
        return exact;
    const QString listed = name + kExtension;
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // The trimmed listed name is compared, but the file's own name, blanks and case included,
        // is what is returned.
        if (Vb::Trim(file).compare(listed, Qt::CaseInsensitive) == 0)
            return folder + file;
    }
    return exact;
}

} // namespace TemplateList
