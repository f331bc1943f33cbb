/*
 * Builds the SQL text the imports prepare: generic describe, insert and update statements over a
 * given table and columns, and fixed lookups that find an existing address or contact person by
 * e-mail, name or internal number. Values are left as placeholders to bind; only table and column
 * names go into the text. Each lookup returns at most one key, the lowest, through ORDER BY and
 * LIMIT 1.
 */
#include "core/ImportStatements.h"

namespace ImportStatements {

QString describe(const QString& table) {
    // WHERE 0 is false for every row, so the statement yields only the table's columns.
    return QStringLiteral("SELECT * FROM %1 WHERE 0").arg(table);
}

QString insert(const QString& table, const QStringList& columns) {
    QStringList marks;
    // One ? per column, so for columns A and B the result is INSERT INTO t(A,B)VALUES(?,?).
    marks.fill(QStringLiteral("?"), columns.size());
    return QStringLiteral("INSERT INTO %1(%2)VALUES(%3)")
        .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

QString update(const QString& table, const QString& key, const QStringList& columns) {
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral("=?");
    // The key's placeholder comes last: bind the column values in order, then the key.
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3=?").arg(table, sets.join(QLatin1Char(',')), key);
}

QString addressByEmail() {
    return QStringLiteral("SELECT AdresID FROM tblAdres WHERE Email=? ORDER BY AdresID LIMIT 1");
}

QString personByEmail() {
    return QStringLiteral("SELECT PersoonID FROM tblPersoon WHERE Email=? ORDER BY PersoonID LIMIT 1");
}

QString privateAddressByName(bool nameGiven) {
    // With nameGiven false the name must be Null or empty and is still compared to ?1 through
    // IFNULL, so ?1 must be bound as the empty text for any row to match.
    return QStringLiteral("SELECT AdresID FROM tblAdres WHERE %1 AND IFNULL(Email,'')='' AND "
                          "IFNULL(Bedrijf,'')<>'X' AND IFNULL(Adresnaam,'')=?1 AND "
                          "IFNULL(Voornaam,'')=?2 AND IFNULL(Tussenvoegsel,'')=?3 AND "
                          "IFNULL(Achternaam,'')=?4 ORDER BY AdresID LIMIT 1")
        .arg(nameGiven ? QStringLiteral("Adresnaam=?1") : QStringLiteral("(Adresnaam IS NULL OR Adresnaam='')"));
}

QString companyByName() {
    return QStringLiteral("SELECT AdresID FROM tblAdres WHERE Adresnaam=?1 AND IFNULL(Email,'')='' "
                          "AND Bedrijf='X' AND IFNULL(Adresnaam,'')=?1 AND "
                          "IFNULL(Contactpersoon,'')=?2 ORDER BY AdresID LIMIT 1");
}

QString personByName() {
    return QStringLiteral("SELECT PersoonID FROM tblPersoon WHERE Nummer=? AND IFNULL(Email,'')='' "
                          "AND IFNULL(Adresnaam,'')=? ORDER BY PersoonID LIMIT 1");
}

QString addressByInternNummer() {
    return QStringLiteral("SELECT AdresID FROM tblAdres WHERE InternNummer = ? ORDER BY AdresID LIMIT 1");
}

QString clearImportMarks() {
    return QStringLiteral("UPDATE tblAdres SET Status = Null WHERE Status ='IMPORT'");
}

} // namespace ImportStatements
