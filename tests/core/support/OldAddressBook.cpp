/*
 * Builds address-book files the way older program versions left them, plus plain-SQLite helpers
 * that tests use to inspect a file after an upgrade. create opens the file, then builds tables and
 * indexes from AddressBookSchema::history for the chosen version, adds the tblSystem items, and
 * inserts sample rows; the first failing step stops the chain. rowCounts and dump both walk the
 * user tables in name order, so two files can be compared line by line.
 */
#include "OldAddressBook.h"

#include "AddressBookSchema.h"

#include "platform/db/Connection.h"

namespace OldAddressBook {

namespace {

// Leaves out SQLite's internal tables and sorts by name, which keeps rowCounts and dump in a
// stable order.
QStringList tableNames(Connection& db) {
    QStringList names;
    Statement s = db.prepareNative(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    while (s.step() == Statement::Step::Row)
        names.append(s.text(0));
    return names;
}

bool createTables(Connection& db, double version) {
    QMap<QString, QStringList> definitions;
    QMap<QString, QString> declared;
    for (const auto& c : AddressBookSchema::history()) {
        // The 1e-9 slack lets a column whose from equals the version count despite double
        // rounding; from 3.12 with version 3.11 still gives 3.12 > 3.110000001 and is skipped.
        if (c.from > version + 1e-9)
            continue;
        // Keyed by table.column, so a later history entry for the same column replaces the earlier
        // one.
        declared[QString::fromLatin1(c.table) + QLatin1Char('.') + QString::fromLatin1(c.column)] =
            QStringLiteral("%1 %2 %3").arg(QLatin1String(c.column), QLatin1String(c.type), QLatin1String(c.extra));
    }
    for (auto it = declared.cbegin(); it != declared.cend(); ++it) {
        // simplified drops the trailing blank left by an empty extra clause, and section 1 is then
        // the type's first word: "Adresnaam nvarchar(100)" gives "nvarchar(100)".
        QString definition = it.value().simplified();
        if (AddressBookSchema::isTextType(definition.section(QLatin1Char(' '), 1, 1)))
            definition += QStringLiteral(" COLLATE NOCASE");
        // The definitions follow the map's key order, so a table's columns come out sorted by name
        // rather than in history order.
        definitions[it.key().section(QLatin1Char('.'), 0, 0)].append(definition);
    }
    for (auto it = definitions.cbegin(); it != definitions.cend(); ++it) {
        if (!exec(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(it.key(), it.value().join(QStringLiteral(", ")))))
            return false;
    }
    // The two name indexes exist only from schema 3.12 on.
    if (version >= 3.12 - 1e-9)
        return exec(db, QStringLiteral("CREATE INDEX AdresnaamIndex ON tblAdres (Adresnaam); "
                                       "CREATE INDEX AchternaamIndex ON tblAdres (Achternaam)"));
    return true;
}

bool insertItems(Connection& db, double version, const Variant& versionValue) {
    // The positional VALUES lists rely on tblSystem having just its two columns, item and value.
    QStringList sql{QStringLiteral("INSERT INTO tblSystem VALUES ('LAND','Nederland')"),
                    QStringLiteral("INSERT INTO tblSystem VALUES ('GEBRUIK','PRIVE')")};
    if (version >= 3.01 - 1e-9) {
        sql << QStringLiteral("INSERT INTO tblSystem VALUES ('Talen','NL,ENG')")
            << QStringLiteral("INSERT INTO tblSystem VALUES ('Etiketindeling','[Adresnaam],')");
    }
    if (version >= 3.14 - 1e-9)
        sql << QStringLiteral("INSERT INTO tblSystem VALUES ('SYNCOUTLOOK','TRUE')");
    for (const QString& s : sql) {
        if (!exec(db, s))
            return false;
    }
    if (versionValue.isEmpty())
        return true;
    // Bound as a parameter rather than written into the SQL, so the Variant's value reaches the
    // file as it stands.
    Statement insert = db.prepareNative(QStringLiteral("INSERT INTO tblSystem VALUES ('VERSION', ?)"), {versionValue});
    return insert.step() == Statement::Step::Done;
}

bool insertRows(Connection& db, double version) {
    // The action key column, tblContact and tblSelecties are only filled from schema 3.01 on.
    const bool keyed = version >= 3.01 - 1e-9;
    QStringList sql{
        "INSERT INTO tblAdres (AdresID,Adresnaam,Voornaam,Achternaam,GSM,Bedrijf) VALUES "
        "(120000001,'Jansen BV','Piet','Jansen','0612345678','X'), (120000002,'de Vries','Anna','Vries',NULL,NULL)",
        "INSERT INTO tblPersoon (PersoonID,Nummer,Adresnaam,Voornaam,GSM) VALUES "
        "(120000001,120000001,'Piet Jansen','Piet','0611111111')",
        "INSERT INTO tblBijzondereDagen (AdresID,DatumAgendapunt,Starttijd,Eindtijd,Omschrijving,Jaar,Dag) VALUES "
        "(120000001,'2010-01-03 00:00:00','1899-12-30 10:30:45','1899-12-30 11:15:59','Verjaardag',NULL,NULL), "
        "(120000002,NULL,'1899-12-30 09:00:00',NULL,'Zonder datum',1999,7), "
        "(120000002,'geen datum',NULL,NULL,'Onleesbaar',1998,8)",
        "INSERT INTO tblDocumentatieMap (AdresID,Onderwerp) VALUES (120000001,'Word')",
        "INSERT INTO tblDocumenten (DocumentatiemapID,Documentnaam,Documentnummer) VALUES "
        "(1,'/home/piet/brief.docx','1')",
        "INSERT INTO tblAanhef (Aanhef,Waarde,Aanheftekst) VALUES ('M','De heer','Geachte heer')",
        "INSERT INTO tblExtraVelden (ExtraVeldNaam,Veldtype) VALUES ('Lidnummer','Nummeriek'), ('Opmerking','Tekst')",
        "INSERT INTO tblGebruiker (Gebruikersnaam,Wachtwoord) VALUES ('Admin',NULL), ('Jan',NULL)",
        "INSERT INTO tblTekst (ID_Taal,Standaard,NL) VALUES (1,'Adres','Adres'), (2,'Adres','Adres (dubbel)'), "
        "(3,'adres','adres'), (4,'GSM','GSM')",
        "INSERT INTO tblEtiketFormaat (Id,Naam,Aantal_Kolommen,Aantal_Rijen) VALUES (100000001,'Test 3x7',3,7)",
        "INSERT INTO tblSoortDagen (Id,Soortdag) VALUES (1,'Afspraak')",
    };
    if (keyed) {
        // One action was added by a program that left its key empty.
        sql << "UPDATE tblBijzondereDagen SET BijzondereDagenID=120000011 WHERE Omschrijving='Verjaardag'"
            << "UPDATE tblBijzondereDagen SET BijzondereDagenID=100000001 WHERE Omschrijving='Zonder datum'"
            << "INSERT INTO tblContact (ContactID,AdresID,Datum,Contact) VALUES "
               "(120000001,120000001,'2020-01-01 10:00:00','Gebeld')"
            << "INSERT INTO tblSelecties (SelectieID,Selectie) VALUES (120000001,'Klanten')";
    }
    for (const QString& s : sql) {
        if (!exec(db, s))
            return false;
    }
    return true;
}

} // namespace

bool exec(Connection& db, const QString& sql) {
    return db.executeNative(sql);
}

QString text(Connection& db, const QString& sql) {
    Statement s = db.prepareNative(sql);
    // Both a missing row and a NULL give "<null>", so callers cannot tell the two apart.
    if (s.step() != Statement::Step::Row || s.isNull(0))
        return QStringLiteral("<null>");
    return s.text(0);
}

bool create(const QString& path, double schemaVersion, const Variant& versionValue) {
    Connection db;
    // Short-circuits on the first failure and may leave a partly built file behind; db closes when
    // it leaves scope.
    return db.open(path, Connection::OpenMode::CreateIfMissing) && createTables(db, schemaVersion) &&
           insertItems(db, schemaVersion, versionValue) && insertRows(db, schemaVersion);
}

QMap<QString, qint64> rowCounts(Connection& db) {
    QMap<QString, qint64> counts;
    for (const QString& table : tableNames(db))
        counts[table] = text(db, QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
    return counts;
}

QStringList dump(Connection& db) {
    QStringList lines;
    for (const QString& table : tableNames(db)) {
        // Sorting by the first two columns makes the row order independent of insertion order.
        // Each line reads "table|column=value|…", with NULL shown as <null>.
        Statement s = db.prepareNative(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(table));
        while (s.step() == Statement::Step::Row) {
            QStringList values;
            for (int i = 0; i < s.columnCount(); ++i)
                values.append(s.columnName(i) + QLatin1Char('=') +
                              (s.isNull(i) ? QStringLiteral("<null>") : s.text(i)));
            lines.append(table + QLatin1Char('|') + values.join(QLatin1Char('|')));
        }
    }
    return lines;
}

} // namespace OldAddressBook
