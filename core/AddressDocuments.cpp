/*
 * Reads and writes the document folders and documents of an address: reads go through TableStore's
 * readAll and run, single-row writes through ran, and the numbered writes through prepared native
 * statements. ran turns the connection's result and its count of changed rows into Yes, Gone or
 * Failed. addDocument and fileOnEach each open one transaction and call fileNumbered, which first
 * raises the folder's LaatsteDocumentnummer with kNextNumber and then inserts the document under
 * that number with kNumberedDocument. The two statements must run in that order within the same
 * transaction. When either fails, the engine's message is kept and the whole transaction is rolled
 * back.
 */
#include "core/AddressDocuments.h"

#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"

#include <QSet>

namespace {
// The folders whose address is stored.
const QString kFolderOfStoredAddress =
    QStringLiteral("tblDocumentatieMap.DocumentatiemapID=? AND EXISTS (SELECT AdresID FROM tblAdres WHERE "
                   "tblAdres.AdresID=tblDocumentatieMap.AdresID)");

// A folder's next document number, noted in the folder: one past the last it gave, and past every number its
// documents hold (filed by an older program, which kept no count). Run in the transaction that files the document,
// so that two workstations never give one number and a deleted document's number is never given again.
const QString kNextNumber = QStringLiteral(
    "UPDATE tblDocumentatieMap SET LaatsteDocumentnummer = max(ifnull(LaatsteDocumentnummer, 0), ifnull((SELECT "
    "max(CAST(Documentnummer AS INTEGER)) FROM tblDocumenten WHERE DocumentatiemapID = ?), 0)) + 1 WHERE ");
// The document under the number its folder just took.
const QString kNumberedDocument =
    QStringLiteral("INSERT INTO tblDocumenten(DocumentatiemapID,Documentnaam,Documentnummer,Documentdatum) "
                   "SELECT DocumentatiemapID,?,LaatsteDocumentnummer,? FROM tblDocumentatieMap "
                   "WHERE DocumentatiemapID=?");

// The address's first folder of exactly that name, in the order the card lists them; 0 when it has none.
qint64 folderNamed(Statement& folders, qint64 address, const QString& name) {
    // Stays 0 when binding fails or no row matches. Rows arrive in the order of the caller's
    // statement, and the loop stops at the first match, so of two folders of that name the earlier
    // row wins.
    qint64 found = 0;
    if (folders.bind({Variant(address)})) {
        while (!found && folders.step() == Statement::Step::Row) {
            // A null name never matches, and the comparison counts case: "Brieven" does not find
            // "brieven".
            if (!folders.isNull(1) && folders.text(1) == name)
                found = folders.integer(0);
        }
    }
    // Reset even after a failed bind, so that fileOnEach can bind the same prepared statement
    // again for its next address.
    folders.reset();
    return found;
}
} // namespace

DocumentFolderKey DocumentFolderRecord::key() const {
    return DocumentFolderKey{storedKey(value(QStringLiteral("DocumentatiemapID")))};
}

DocumentKey DocumentRecord::key() const {
    return DocumentKey{storedKey(value(QStringLiteral("DocumentID")))};
}

// Clears any earlier error first, so that a Yes or Gone carries no failure left from a previous
// call.
CoreOutcome<AddressDocuments::Written> AddressDocuments::ran(bool ok) {
    clearError();
    if (!ok) {
        fail(m_connection.errorNumber(), m_connection.lastError());
        return outcome(Written::Failed);
    }
    // A statement that ran but changed no row found no stored address or folder to write to. For
    // example, addFolder on an address deleted at another workstation inserts 0 rows, so the
    // outcome is Gone rather than Failed.
    return outcome(m_connection.changes() > 0 ? Written::Yes : Written::Gone);
}

ReadRow AddressDocuments::readRow(DocumentFolderKey folder) {
    return {QStringLiteral("tblDocumentatieMap"), QStringLiteral("DocumentatiemapID"), folder.value, std::nullopt};
}

ReadRow AddressDocuments::readRow(DocumentKey document) {
    return {QStringLiteral("tblDocumenten"), QStringLiteral("DocumentID"), document.value, std::nullopt};
}

CoreOutcome<QList<DocumentFolderRecord>> AddressDocuments::folders(AddressKey address) {
    return outcome(readAll<DocumentFolderRecord>(QStringLiteral("SELECT * FROM tblDocumentatieMap WHERE AdresID=?"),
                                                 {Variant(address.value)}));
}

CoreOutcome<QList<DocumentRecord>> AddressDocuments::documents(DocumentFolderKey folder) {
    return outcome(readAll<DocumentRecord>(QStringLiteral("SELECT * FROM tblDocumenten WHERE DocumentatiemapID=?"),
                                           {Variant(folder.value)}));
}

CoreOutcome<> AddressDocuments::removeFolder(DocumentFolderKey folder) {
    // Address books know no cascading relation between the two tables: the documents go first, in the same
    // transaction as their folder, so that none is left without one.
    return outcome(run(QStringLiteral("DELETE FROM tblDocumenten WHERE DocumentatiemapID=?;"
                                      "DELETE FROM tblDocumentatieMap WHERE DocumentatiemapID=?"),
                       {Variant(folder.value)}));
}

CoreOutcome<> AddressDocuments::removeDocument(DocumentKey document) {
    return outcome(run(QStringLiteral("DELETE FROM tblDocumenten WHERE DocumentID=?"), {Variant(document.value)}));
}

// The INSERT takes AdresID from tblAdres itself, so the address must still be stored at the moment
// the row is written.
CoreOutcome<AddressDocuments::Written> AddressDocuments::addFolder(AddressKey address, const QString& name) {
    return ran(m_connection.execute(
        QStringLiteral("INSERT INTO tblDocumentatieMap(Onderwerp,AdresID) SELECT ?,AdresID FROM tblAdres WHERE "
                       "AdresID=?"),
        {Variant(name), Variant(address.value)}));
}

CoreOutcome<AddressDocuments::Written> AddressDocuments::renameFolder(DocumentFolderKey folder, const QString& name) {
    // kFolderOfStoredAddress has a single "?", bound to the folder key. A folder whose address is
    // gone is left unchanged and reported as Gone.
    return ran(m_connection.execute(QStringLiteral("UPDATE tblDocumentatieMap SET Onderwerp=? WHERE ") +
                                        kFolderOfStoredAddress,
                                    {Variant(name), Variant(folder.value)}));
}

CoreOutcome<AddressDocuments::Written> AddressDocuments::addDocument(DocumentFolderKey folder, const QString& path,
                                                                     const QDate& added) {
    clearError();
    // Only a folder of a stored address takes a number.
    Statement next = m_connection.prepareNative(kNextNumber + kFolderOfStoredAddress);
    // Both statements are prepared before the transaction begins, so a failed prepare leaves no
    // transaction open.
    Statement document = m_connection.prepareNative(kNumberedDocument);
    if (!next || !document || !m_connection.beginTransaction()) {
        fail(m_connection.errorNumber(), m_connection.lastError());
        return outcome(Written::Failed);
    }
    bool gone = false;
    if (!fileNumbered(next, document, folder.value, path, added, gone)) {
        // The engine's message is read before the rollback, so the failure reported is the one
        // from the refused statement.
        const QString error = nativeError();
        m_connection.rollback();
        // Gone means the UPDATE changed no row: the folder, or its address, is not stored. It is
        // rolled back and returned with no error set.
        if (gone)
            return outcome(Written::Gone);
        fail(AdoError::kProviderFailed, error);
        return outcome(Written::Failed);
    }
    if (!m_connection.commit()) {
        fail(m_connection.errorNumber(), m_connection.lastError());
        return outcome(Written::Failed);
    }
    return outcome(Written::Yes);
}

// Worked example: LaatsteDocumentnummer is null and the folder holds documents numbered "3" and
// "7". The UPDATE computes max(0, 7) + 1 = 8, and the INSERT reads that 8 back as the new
// Documentnummer. If "7" is deleted later, the next call still gives max(8, 3) + 1 = 9.
bool AddressDocuments::fileNumbered(Statement& next, Statement& document, qint64 folder, const QString& path,
                                    const QDate& added, bool& gone) {
    gone = false;
    // The folder key is bound to both "?": the subquery's and the WHERE's.
    if (!next.run({Variant(folder), Variant(folder)}))
        return false;
    // changes counts the rows the UPDATE just changed; zero means its WHERE found no folder.
    if (m_connection.changes() == 0) {
        gone = true;
        return false;
    }
    // The date alone, as text.
    return document.run({Variant(path), Variant(added.toString(Qt::ISODate)), Variant(folder)});
}

QString AddressDocuments::nativeError() const {
    return m_connection.engineMessage();
}

CoreOutcome<> AddressDocuments::fileOnEach(const QList<AddressKey>& addresses, const QString& folderName,
                                           const QString& path, const QDate& added) {
    clearError();
    // Prepared once: a letter may be filed on thousands of addresses.
    Statement folders = m_connection.prepareNative(QStringLiteral(
        "SELECT DocumentatiemapID, Onderwerp FROM tblDocumentatieMap WHERE AdresID=? ORDER BY DocumentatiemapID"));
    Statement newFolder =
        m_connection.prepareNative(QStringLiteral("INSERT INTO tblDocumentatieMap(Onderwerp,AdresID)VALUES(?,?)"));
    // Here next checks only the folder key, because the folder was just found or made for this
    // address in this same transaction.
    Statement next = m_connection.prepareNative(kNextNumber + QStringLiteral("DocumentatiemapID = ?"));
    Statement document = m_connection.prepareNative(kNumberedDocument);
    if (!folders || !newFolder || !next || !document || !m_connection.beginTransaction())
        return outcome(fail(m_connection.errorNumber(), m_connection.lastError()));
    // Rolls back the whole transaction, so documents already filed on earlier addresses in the
    // list are undone as well.
    const auto refused = [this] {
        const QString error = nativeError();
        m_connection.rollback();
        return fail(AdoError::kProviderFailed, error);
    };
    // An address listed twice is filed once: [5, 5, 9] files two documents.
    QSet<qint64> filed;
    for (const AddressKey address : addresses) {
        if (filed.contains(address.value))
            continue;
        filed.insert(address.value);
        qint64 folder = folderNamed(folders, address.value, folderName);
        if (!folder) {
            if (!newFolder.run({Variant(folderName), Variant(address.value)}))
                return outcome(refused());
            // The new folder's key comes from the connection's last inserted row, so no other
            // insert may run between this one and this call.
            folder = m_connection.lastInsertRowId();
        }
        bool gone = false;
        // gone is not looked at here: any false ends the whole filing.
        if (!fileNumbered(next, document, folder, path, added, gone))
            return outcome(refused());
    }
    if (m_connection.commit())
        return outcome(true);
    return outcome(fail(m_connection.errorNumber(), m_connection.lastError()));
}
