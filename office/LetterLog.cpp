#include "office/LetterLog.h"

#include "core/clsConnection.h"
#include "framework/ListHelpers.h"
#include "framework/WindowHandovers.h"
#include "framework/clsNavigation.h"
#include "platform/db/Connection.h"
#include "platform/vb/Clock.h"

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

bool file(AddressCardWindow& card, const QString& documentPath) {
    const clsNavigation* nav = card.navigator();
    QTreeWidget* folders = card.documentFolders();
    Connection* db = ProgramConnection();
    if (!nav || nav->g_dCurrentIndex <= 0 || !folders || !db)
        return false;
    // The tab lists the address's folders as it comes up.
    card.selectTab(QStringLiteral("Documenten"));
    QCoreApplication::processEvents();

    if (!letterFolder(folders)) {
        if (!db->execute(QStringLiteral("INSERT INTO tblDocumentatieMap(Onderwerp,AdresID)VALUES(?,?)"),
                         {kFolder, qint64(nav->g_dCurrentIndex)}))
            return false;
        card.reloadDocumentFolders();
    }
    QTreeWidgetItem* folder = letterFolder(folders);
    if (!folder)
        return false;
    folders->setCurrentItem(folder);
    const qint64 folderID = folder->data(0, ListItemTagRole).toString().toLongLong();

    // Counted by the statement that writes the row, so that two letters filed at once never share a number.
    const bool written = db->execute(
        QStringLiteral("INSERT INTO tblDocumenten(DocumentatiemapID,Documentnaam,Documentnummer,Documentdatum) "
                       "SELECT ?,?,COUNT(*)+1,? FROM tblDocumenten WHERE DocumentatiemapID=?"),
        {folderID, documentPath, Clock::today().toString(Qt::ISODate), folderID}); // the date alone, as text
    card.listDocuments(double(folderID));
    return written;
}

} // namespace LetterLog
