#include "core/AddressDocuments.h"

#include "platform/db/Connection.h"

namespace {
// The folders whose address is stored.
const QString kFolderOfStoredAddress =
    QStringLiteral("tblDocumentatieMap.DocumentatiemapID=? AND EXISTS (SELECT AdresID FROM tblAdres WHERE "
                   "tblAdres.AdresID=tblDocumentatieMap.AdresID)");
} // namespace

DocumentFolderKey DocumentFolderRecord::key() const {
    return DocumentFolderKey{storedKey(value(QStringLiteral("DocumentatiemapID")))};
}

DocumentKey DocumentRecord::key() const {
    return DocumentKey{storedKey(value(QStringLiteral("DocumentID")))};
}

AddressDocuments::Written AddressDocuments::ran(bool ok) {
    clearError();
    if (!ok) {
        fail(m_connection.errorNumber(), m_connection.lastError());
        return Written::Failed;
    }
    return m_connection.changes() > 0 ? Written::Yes : Written::Gone;
}

QList<DocumentFolderRecord> AddressDocuments::folders(AddressKey address) {
    return readAll<DocumentFolderRecord>(QStringLiteral("SELECT * FROM tblDocumentatieMap WHERE AdresID=?"),
                                         {Variant(address.value)});
}

QList<DocumentRecord> AddressDocuments::documents(DocumentFolderKey folder) {
    return readAll<DocumentRecord>(QStringLiteral("SELECT * FROM tblDocumenten WHERE DocumentatiemapID=?"),
                                   {Variant(folder.value)});
}

bool AddressDocuments::removeFolder(DocumentFolderKey folder) {
    // Address books know no cascading relation between the two tables: the documents go first, in the same
    // transaction as their folder, so that none is left without one.
    return run(QStringLiteral("DELETE FROM tblDocumenten WHERE DocumentatiemapID=?;"
                              "DELETE FROM tblDocumentatieMap WHERE DocumentatiemapID=?"),
               {Variant(folder.value)});
}

bool AddressDocuments::removeDocument(DocumentKey document) {
    return run(QStringLiteral("DELETE FROM tblDocumenten WHERE DocumentID=?"), {Variant(document.value)});
}

AddressDocuments::Written AddressDocuments::addFolder(AddressKey address, const QString& name) {
    return ran(m_connection.execute(
        QStringLiteral("INSERT INTO tblDocumentatieMap(Onderwerp,AdresID) SELECT ?,AdresID FROM tblAdres WHERE "
                       "AdresID=?"),
        {Variant(name), Variant(address.value)}));
}

AddressDocuments::Written AddressDocuments::renameFolder(DocumentFolderKey folder, const QString& name) {
    return ran(m_connection.execute(QStringLiteral("UPDATE tblDocumentatieMap SET Onderwerp=? WHERE ") +
                                        kFolderOfStoredAddress,
                                    {Variant(name), Variant(folder.value)}));
}

AddressDocuments::Written AddressDocuments::addDocument(DocumentFolderKey folder, const QString& path, qint64 number,
                                                        const QDate& added) {
    // The date alone, as text.
    return ran(m_connection.execute(
        QStringLiteral("INSERT INTO tblDocumenten(DocumentatiemapID,Documentnaam,Documentnummer,Documentdatum) "
                       "SELECT DocumentatiemapID,?,?,? FROM tblDocumentatieMap WHERE ") +
            kFolderOfStoredAddress,
        {Variant(path), Variant(number), Variant(added.toString(Qt::ISODate)), Variant(folder.value)}));
}
