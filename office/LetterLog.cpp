#include "office/LetterLog.h"

#include "framework/ListHelpers.h"
#include "framework/WindowHandovers.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QSet>
#include <QTreeWidget>
#include <sqlite3.h>

namespace {
const QString kFolder = QStringLiteral("Word");

// The first folder of exactly that name; case counts, so a folder "word" is not the letters' folder.
QTreeWidgetItem* letterFolder(const QTreeWidget* folders) {
    for (int i = 0; i < folders->topLevelItemCount(); ++i)
        if (folders->topLevelItem(i)->text(0) == kFolder)
            return folders->topLevelItem(i);
    return nullptr;
}

QString errorOf(const Connection& book) {
    return QString::fromUtf8(sqlite3_errmsg(book.handle()));
}

// The address's letters' folder, the first in the order the card lists them; 0 when it has none.
qint64 letterFolder(Statement& folders, qint64 address) {
    sqlite3_stmt* s = folders.get();
    qint64 found = 0;
    if (folders.bind({Variant(address)})) {
        while (!found && sqlite3_step(s) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            if (name && QString::fromUtf8(name) == kFolder)
                found = sqlite3_column_int64(s, 0);
        }
    }
    sqlite3_reset(s);
    return found;
}
} // namespace

namespace LetterLog {

QString file(Connection& book, const QList<qint64>& addresses, const QString& documentPath, const QDate& day) {
    Statement folders = book.prepareNative(QStringLiteral(
        "SELECT DocumentatiemapID, Onderwerp FROM tblDocumentatieMap WHERE AdresID=? ORDER BY DocumentatiemapID"));
    Statement newFolder =
        book.prepareNative(QStringLiteral("INSERT INTO tblDocumentatieMap(Onderwerp,AdresID)VALUES(?,?)"));
    // Counted by the statement that writes the row, so that two letters filed at once never share a number.
    Statement document = book.prepareNative(
        QStringLiteral("INSERT INTO tblDocumenten(DocumentatiemapID,Documentnaam,Documentnummer,Documentdatum) "
                       "SELECT ?,?,COUNT(*)+1,? FROM tblDocumenten WHERE DocumentatiemapID=?"));
    if (!folders || !newFolder || !document || !book.beginTransaction())
        return book.lastError();
    const QString date = day.toString(Qt::ISODate); // the date alone, as text
    QSet<qint64> filed;
    for (const qint64 address : addresses) {
        if (filed.contains(address))
            continue;
        filed.insert(address);
        qint64 folder = letterFolder(folders, address);
        if (!folder) {
            if (!newFolder.run({kFolder, Variant(address)})) {
                const QString error = errorOf(book);
                book.rollback();
                return error;
            }
            folder = sqlite3_last_insert_rowid(book.handle());
        }
        if (!document.run({Variant(folder), documentPath, date, Variant(folder)})) {
            const QString error = errorOf(book);
            book.rollback();
            return error;
        }
    }
    return book.commit() ? QString() : book.lastError();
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
