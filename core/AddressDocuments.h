#pragma once

#include <QDate>
#include <QString>

class Connection;

// The document folders of an address and the documents filed in them (tblDocumentatieMap, tblDocumenten). A row is
// written only while the address it hangs off is stored: the statement that writes it finds the address itself,
// in the one transaction of the write, so that a delete on another workstation cannot slip in between.
class AddressDocuments {
public:
    explicit AddressDocuments(Connection& connection) : m_connection(connection) {}

    enum class Written {
        Yes,
        // The address, or the folder, is no longer stored: nothing was written.
        Gone,
        // The database refused the write (the reason in error()): nothing was written.
        Failed,
    };

    // A new folder of that name for the address.
    Written addFolder(qint64 adresID, const QString& name);
    // The folder's new name.
    Written renameFolder(qint64 folderID, const QString& name);
    // A document filed in the folder under that number, added on that day.
    Written addDocument(qint64 folderID, const QString& path, qint64 number, const QDate& added);

    QString error() const { return m_error; }

private:
    Written ran(bool ok);

    Connection& m_connection;
    QString m_error;
};
