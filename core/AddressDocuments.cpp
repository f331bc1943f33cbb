#include "core/AddressDocuments.h"

#include "platform/db/Connection.h"

namespace {
// The folders whose address is stored.
const QString kFolderOfStoredAddress =
    QStringLiteral("tblDocumentatieMap.DocumentatiemapID=? AND EXISTS (SELECT AdresID FROM tblAdres WHERE "
                   "tblAdres.AdresID=tblDocumentatieMap.AdresID)");
} // namespace

AddressDocuments::Written AddressDocuments::ran(bool ok) {
    if (!ok) {
        m_error = m_connection.lastError();
        return Written::Failed;
    }
    m_error.clear();
    return m_connection.changes() > 0 ? Written::Yes : Written::Gone;
}

AddressDocuments::Written AddressDocuments::addFolder(qint64 adresID, const QString& name) {
    return ran(m_connection.execute(
        QStringLiteral("INSERT INTO tblDocumentatieMap(Onderwerp,AdresID) SELECT ?,AdresID FROM tblAdres WHERE "
                       "AdresID=?"),
        {Variant(name), Variant(adresID)}));
}

AddressDocuments::Written AddressDocuments::renameFolder(qint64 folderID, const QString& name) {
    return ran(m_connection.execute(QStringLiteral("UPDATE tblDocumentatieMap SET Onderwerp=? WHERE ") +
                                        kFolderOfStoredAddress,
                                    {Variant(name), Variant(folderID)}));
}

AddressDocuments::Written AddressDocuments::addDocument(qint64 folderID, const QString& path, qint64 number,
                                                        const QDate& added) {
    // The date alone, as text.
    return ran(m_connection.execute(
        QStringLiteral("INSERT INTO tblDocumenten(DocumentatiemapID,Documentnaam,Documentnummer,Documentdatum) "
                       "SELECT DocumentatiemapID,?,?,? FROM tblDocumentatieMap WHERE ") +
            kFolderOfStoredAddress,
        {Variant(path), Variant(number), Variant(added.toString(Qt::ISODate)), Variant(folderID)}));
}
