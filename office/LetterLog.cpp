#include "office/LetterLog.h"

#include "core/AddressDocuments.h"
#include "framework/ListHelpers.h"
#include "framework/WindowHandovers.h"

#include <QCoreApplication>
#include <QTreeWidget>

namespace {
const QString kFolder = QStringLiteral("Word");

// The first folder of exactly that name; case counts, so a folder "word" is not the letters' folder.
QTreeWidgetItem* letterFolder(const QTreeWidget* folders) {
    for (int i = 0; i < folders->topLevelItemCount(); ++i)
        if (folders->topLevelItem(i)->text(0) == kFolder)
            return folders->topLevelItem(i);
    return nullptr;
}
} // namespace

namespace LetterLog {

QString file(Connection& book, const QList<qint64>& addresses, const QString& documentPath, const QDate& day) {
    QList<AddressKey> keys;
    keys.reserve(addresses.size());
    for (const qint64 address : addresses)
        keys.append(AddressKey{address});
    const CoreOutcome<> filed = AddressDocuments(book).fileOnEach(keys, kFolder, documentPath, day);
    return filed.failed() ? filed.failure->description : QString();
}

void showOnCard(AddressCardWindow& card) {
    QTreeWidget* folders = card.documentFolders();
    if (!folders)
        return;
    // The tab lists the address's folders as it comes up.
    card.selectTab(QStringLiteral("Documenten"));
    QCoreApplication::processEvents();
    card.reloadDocumentFolders();
    if (QTreeWidgetItem* folder = letterFolder(folders)) {
        folders->setCurrentItem(folder);
        card.listDocuments(DocumentFolderKey{qint64(folder->data(0, ListItemTagRole).toDouble())});
    }
}

} // namespace LetterLog
