#include "office/TemplateList.h"

#include "core/FileHelpers.h"
#include "platform/vb/VbText.h"

#include <QDir>

namespace TemplateList {

QStringList names(const QString& folder) {
    QStringList out;
    if (!FolderExists(folder))
        return out;
    // Without QDir::Hidden, hidden files stay out; sub-folders are not files.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        const QString trimmed = Vb::Trim(file);
        if (trimmed.size() > kExtension.size() && trimmed.endsWith(kExtension, Qt::CaseInsensitive))
            out << trimmed.chopped(kExtension.size());
    }
    return out;
}

QString path(const QString& folder, const QString& name) {
    return folder + name + kExtension;
}

} // namespace TemplateList
