#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// Writes imported contacts into the address book. A contact with a company name becomes a company address with
// the person as its contact person; one without becomes a private address. Rows are found by e-mail address,
// without regard to case, and overwritten in the imported columns; a contact without e-mail address is found by
// its names among the rows without one (a private address by its name, first name, middle name and surname; a
// company by its name and contact person; the person by its name under that company), so that importing the same
// contacts again adds nothing. Each text is cut to the size of its column. Each contact is written whole or not at
// all.
class ContactImport {
public:
    // The texts of one contact in the order of the import list's 20 columns (company name first).
    using Row = QStringList;

    explicit ContactImport(Connection& db);

    // Writes the contacts in order and stops at the first that fails: the contacts before it stay written, nothing
    // of the failing one is. Empty when all were written, else why that one failed.
    QString run(const QList<Row>& rows);

private:
    struct Statements;
    bool importOne(const Row& row, Statements& s);
    bool readSizes();
    qint64 newKey(const QString& table, const QString& key, qint64& next);

    Connection& m_db;
    QHash<QString, int> m_adresSizes; // the text columns of tblAdres and tblPersoon by name, with their sizes
    QHash<QString, int> m_persoonSizes;
    // The next record numbers of the batch under way; 0 before its first.
    qint64 m_nextAdresID = 0;
    qint64 m_nextPersoonID = 0;
};
