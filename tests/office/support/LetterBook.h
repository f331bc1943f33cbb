#pragma once

#include "platform/db/Connection.h"
#include "platform/vb/Variant.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class clsConfig;
class clsUser;

// Everything a mail merge reads, in a temporary folder: a program folder with the program's own Export.db3 and
// Sjabloon.dotx, the user folder with its Temp, Sjablonen and Documenten folders, and an address book of the
// program's schema (from its template) opened as the main connection, with a configuration record for
// workstation 12 and the salutations M, m and V. The user is the built-in administrator of private use, with every
// right.
class LetterBook {
public:
    LetterBook();
    ~LetterBook();
    LetterBook(const LetterBook&) = delete;
    LetterBook& operator=(const LetterBook&) = delete;

    Connection& db();
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A new address with those columns; its key.
    qint64 addAdres(const QMap<QString, Variant>& columns);
    void addPersoon(qint64 adresID, const QString& adresnaam, const QString& achternaam, const QString& tussenvoegsel);
    // One column of the address as stored.
    Variant adres(qint64 adresID, const QString& column);
    // The rows of the merge table in the working copy, each row's values in column order.
    QList<QList<Variant>> mergeRows();
    QStringList mergeColumns();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<clsConfig> m_config;
    std::unique_ptr<clsUser> m_user;
    qint64 m_nextKey = 120000001;
};

// The program folder of the build, where the letter files are made.
QString programFolder();
