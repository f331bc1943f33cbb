#include "office/LetterLog.h"

#include "core/ByName.h"
#include "core/clsConnection.h"
#include "framework/ListHelpers.h"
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

bool file(QWidget* card, const QString& documentPath) {
    const auto* nav = qobject_cast<const clsNavigation*>(ByName::get(card, "oNav").value<QObject*>());
    auto* folders = qobject_cast<QTreeWidget*>(ByName::child(card, QStringLiteral("lvDocMap")));
    Connection* db = ProgramConnection();
    if (!nav || nav->g_dCurrentIndex <= 0 || !folders || !db)
        return false;
    // The tab lists the address's folders as it comes up.
    ByName::set(ByName::child(card, QStringLiteral("tabAdres")), "SelectedKey", QStringLiteral("Documenten"));
    QCoreApplication::processEvents();

    if (!letterFolder(folders)) {
        if (!db->execute(QStringLiteral("INSERT INTO tblDocumentatieMap(Onderwerp,AdresID)VALUES(?,?)"),
                         {kFolder, qint64(nav->g_dCurrentIndex)}))
            return false;
        ByName::call(card, "LoadDocMap");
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
    QMetaObject::invokeMethod(card, "LoadDocumenten", Qt::DirectConnection, Q_ARG(double, double(folderID)));
    return written;
}

} // namespace LetterLog
