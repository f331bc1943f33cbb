#pragma once

#include "core/AddressStore.h"
#include "core/TableStore.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>

class Connection;

// The key of a document folder of an address (DocumentatiemapID).
struct DocumentFolderKey {
    qint64 value = 0;

    bool isValid() const { return value > 0; }
    bool operator==(const DocumentFolderKey&) const = default;
};

// The key of a document filed in a folder (DocumentID).
struct DocumentKey {
    qint64 value = 0;

    bool isValid() const { return value > 0; }
    bool operator==(const DocumentKey&) const = default;
};

// One folder as stored: its name (Onderwerp).
class DocumentFolderRecord : public StoredRecord {
public:
    DocumentFolderRecord() = default;
    DocumentFolderRecord(QList<Field> fields, std::vector<Variant> values) : StoredRecord(fields, std::move(values)) {}

    DocumentFolderKey key() const;
    QString onderwerp() const { return text(QStringLiteral("Onderwerp")); }
};

// One document as stored: its number in the folder, the file's name as it was filed, and the day it was added.
class DocumentRecord : public StoredRecord {
public:
    DocumentRecord() = default;
    DocumentRecord(QList<Field> fields, std::vector<Variant> values) : StoredRecord(fields, std::move(values)) {}

    DocumentKey key() const;
    QString documentnummer() const { return text(QStringLiteral("Documentnummer")); }
    QString documentnaam() const { return text(QStringLiteral("Documentnaam")); }
    Variant documentdatum() const { return value(QStringLiteral("Documentdatum")); }
};

// The document folders of an address and the documents filed in them (tblDocumentatieMap, tblDocumenten). A row is
// written only while the address it hangs off is stored: the statement that writes it finds the address itself,
// in the one transaction of the write, so that a delete on another workstation cannot slip in between.
class AddressDocuments : public TableStore {
public:
    explicit AddressDocuments(Connection& connection) : TableStore(connection) {}

    enum class Written {
        Yes,
        // The address, or the folder, is no longer stored: nothing was written.
        Gone,
        // The database refused the write (the outcome says why): nothing was written.
        Failed,
    };

    // The folders of the address, and the documents of a folder, in the order they were stored; empty, with the
    // error, when the read fails.
    CoreOutcome<QList<DocumentFolderRecord>> folders(AddressKey address);
    CoreOutcome<QList<DocumentRecord>> documents(DocumentFolderKey folder);

    // A new folder of that name for the address.
    CoreOutcome<Written> addFolder(AddressKey address, const QString& name);
    // The folder's new name.
    CoreOutcome<Written> renameFolder(DocumentFolderKey folder, const QString& name);
    // A document filed in the folder, added on that day. Its number is the folder's next one, taken from the book
    // in the transaction that files it: unique in the folder whichever workstation files, and never one a deleted
    // document had.
    CoreOutcome<Written> addDocument(DocumentFolderKey folder, const QString& path, const QDate& added);

    // Files one document, at that path and dated that day, on each of the addresses once: in the address's first
    // folder of exactly that name (case counting), made when it has none, under the folder's next number. One
    // transaction: filed on every address or on none. False, with the failure, when nothing was filed.
    CoreOutcome<> fileOnEach(const QList<AddressKey>& addresses, const QString& folderName, const QString& path,
                             const QDate& added);

    // The folder or the document of that key as a write finds it again (CheckedWrite): its key is never given twice.
    static ReadRow readRow(DocumentFolderKey folder);
    static ReadRow readRow(DocumentKey document);
    // Deletes the folder with its documents, in one transaction; deletes one document (the file on disk stays).
    // True also when they are gone already.
    CoreOutcome<> removeFolder(DocumentFolderKey folder);
    CoreOutcome<> removeDocument(DocumentKey document);

private:
    CoreOutcome<Written> ran(bool ok);
    // Takes the folder's next number and files the document under it, in the transaction open; gone when the folder
    // (of a stored address, as `next` finds it) is not there.
    bool fileNumbered(Statement& next, Statement& document, qint64 folder, const QString& path, const QDate& added,
                      bool& gone);
    QString nativeError() const;
};
