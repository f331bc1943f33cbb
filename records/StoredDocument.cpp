#include "records/StoredDocument.h"

#include <QFileInfo>

namespace {
constexpr int kShownLength = 38;
const QString kEllipsis = QStringLiteral("...");
} // namespace

namespace StoredDocument {
QString shownName(const QString& documentnaam) {
    if (documentnaam.size() <= kShownLength)
        return documentnaam;
    return kEllipsis + documentnaam.right(kShownLength - kEllipsis.size());
}

QString file(const QString& documentnaam, const QString& documentpad) {
    if (!documentnaam.isEmpty() && QFileInfo(documentnaam).isFile())
        return documentnaam;
    // Letters are filed by their bare name; they are word-processor documents in the documents folder.
    const QString inFolder = documentpad + documentnaam + QStringLiteral(".docx");
    return !documentnaam.isEmpty() && QFileInfo(inFolder).isFile() ? inFolder : QString();
}
} // namespace StoredDocument
