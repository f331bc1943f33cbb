/*
 * Records the address-book database layout as a versioned list of column states, and reads the
 * actual tables, column types, collations, indexes and foreign keys back out of an SQLite file as
 * strings. schemaAt rebuilds the expected table-to-column-to-type map for a version from history,
 * and schemaOf builds the same shape from a live connection, with column names and types
 * normalised the same way so the two can be compared directly. indexesOf and foreignKeysOf render
 * live indexes and foreign keys in the same text format as the expected lists in currentIndexes
 * and currentForeignKeys. All catalogue queries go through rowsOf, which returns every cell as
 * text.
 */
#include "AddressBookSchema.h"

#include "platform/db/Connection.h"
#include "platform/db/Field.h"

#include <QRegularExpression>

namespace AddressBookSchema {

namespace {
// Constraint text for a plain primary key column; entries that need no constraint leave the fifth
// field out.
constexpr const char* key = "PRIMARY KEY";
// Constraint text for auto-numbered keys; every entry using it is declared INTEGER, since SQLite
// accepts AUTOINCREMENT only on an INTEGER PRIMARY KEY.
constexpr const char* counter = "PRIMARY KEY AUTOINCREMENT";

// Plain SQLite, past the program's dialect: these read the file's own catalogue.
QList<QStringList> rowsOf(Connection& db, const QString& sql) {
    // Collects every result row as a list of strings, one per column in select order; a query with
    // no matches yields an empty list.
    QList<QStringList> rows;
    Statement s = db.prepareNative(sql);
    while (s.step() == Statement::Step::Row) {
        QStringList row;
        // Every cell is read through text(), so callers compare strings whatever the stored column
        // type.
        for (int i = 0; i < s.columnCount(); ++i)
            row.append(s.text(i));
        rows.append(row);
    }
    return rows;
}

QStringList tablesOf(Connection& db) {
    QStringList tables;
    // The LIKE filter drops SQLite's internal tables such as sqlite_sequence, which AUTOINCREMENT
    // columns create. ORDER BY name fixes the order that schemaOf and foreignKeysOf walk the
    // tables in.
    for (const QStringList& row : rowsOf(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND "
                                                            "name NOT LIKE 'sqlite%' ORDER BY name")))
        tables.append(row.first());
    return tables;
}
} // namespace

// Each entry gives table, column, declared type, the version from which that state holds, and an
// optional constraint. A column can appear several times when its type changed; those entries must
// stay in ascending version order, because schemaAt lets a later matching entry overwrite an
// earlier one. Columns are never removed here, so a column once added is present in every later
// version. The list is a function-local static, built once on first call.
const QList<ColumnState>& history() {
    static const QList<ColumnState> columns = {
        {"tblAdres", "AdresID", "INT", 0, key},
        {"tblAdres", "Adresnaam", "nvarchar(100)", 0},
        {"tblAdres", "Voornaam", "nvarchar(30)", 0},
        {"tblAdres", "Voornaam", "nvarchar(50)", 3.03},
        {"tblAdres", "Tussenvoegsel", "nvarchar(15)", 0},
        {"tblAdres", "Tussenvoegsel", "nvarchar(50)", 3.03},
        {"tblAdres", "Achternaam", "nvarchar(30)", 0},
        {"tblAdres", "Achternaam", "nvarchar(50)", 3.03},
        {"tblAdres", "Voorletters", "nvarchar(20)", 0},
        {"tblAdres", "Titel", "nvarchar(30)", 0},
        {"tblAdres", "Geslacht", "nvarchar(10)", 0},
        {"tblAdres", "Contactpersoon", "nvarchar(100)", 0},
        {"tblAdres", "Bedrijf", "nvarchar(5)", 0},
        {"tblAdres", "PersoonID", "INT", 0},
        {"tblAdres", "Postadres", "nvarchar(100)", 0},
        {"tblAdres", "Postcode", "nvarchar(15)", 0},
        {"tblAdres", "Plaats", "nvarchar(50)", 0},
        {"tblAdres", "Land", "nvarchar(50)", 0},
        {"tblAdres", "Bezoekadres", "nvarchar(100)", 0},
        {"tblAdres", "BezoekPostcode", "nvarchar(15)", 0},
        {"tblAdres", "BezoekPlaats", "nvarchar(50)", 0},
        {"tblAdres", "Bezoekland", "nvarchar(50)", 3.01},
        {"tblAdres", "Factuuradres", "nvarchar(100)", 3.01},
        {"tblAdres", "Factuurpostcode", "nvarchar(15)", 3.01},
        {"tblAdres", "Factuurplaats", "nvarchar(50)", 3.01},
        {"tblAdres", "Factuurland", "nvarchar(50)", 3.01},
        {"tblAdres", "Afleveradres", "nvarchar(100)", 3.01},
        {"tblAdres", "Afleverpostcode", "nvarchar(15)", 3.01},
        {"tblAdres", "Afleverplaats", "nvarchar(50)", 3.01},
        {"tblAdres", "Afleverland", "nvarchar(50)", 3.01},
        {"tblAdres", "Telefoon1", "nvarchar(30)", 0},
        {"tblAdres", "Telefoon2", "nvarchar(30)", 0},
        {"tblAdres", "Fax", "nvarchar(30)", 0},
        {"tblAdres", "GSM", "nvarchar(15)", 0},
        {"tblAdres", "GSM", "nvarchar(20)", 3.06},
        {"tblAdres", "GSM", "nvarchar(30)", 3.15},
        {"tblAdres", "Email", "nvarchar(100)", 0},
        {"tblAdres", "Webadres", "nvarchar(100)", 0},
        {"tblAdres", "InternNummer", "nvarchar(50)", 3.01},
        {"tblAdres", "Invoerdatum", "DATETIME", 3.01},
        {"tblAdres", "DatumWijziging", "DATETIME", 0},
        {"tblAdres", "Aanhef", "nvarchar(255)", 3.06},
        {"tblAdres", "Tav", "nvarchar(255)", 3.06},
        {"tblAdres", "Geboortedatum", "DateTime", 3.15},
        {"tblAdres", "GeboortedatumEntryID", "nvarchar(255)", 3.15},
        {"tblAdres", "Memo", "NTEXT", 0},
        {"tblAdres", "Status", "nvarchar(50)", 3.18},

        {"tblPersoon", "PersoonID", "INT", 0, key},
        {"tblPersoon", "Nummer", "INT", 0},
        {"tblPersoon", "Adresnaam", "nvarchar(100)", 0},
        {"tblPersoon", "Voornaam", "nvarchar(30)", 0},
        {"tblPersoon", "Voornaam", "nvarchar(50)", 3.03},
        {"tblPersoon", "Tussenvoegsel", "nvarchar(15)", 0},
        {"tblPersoon", "Tussenvoegsel", "nvarchar(50)", 3.03},
        {"tblPersoon", "Achternaam", "nvarchar(30)", 0},
        {"tblPersoon", "Achternaam", "nvarchar(50)", 3.03},
        {"tblPersoon", "Voorletters", "nvarchar(20)", 0},
        {"tblPersoon", "Titel", "nvarchar(30)", 0},
        {"tblPersoon", "Geslacht", "nvarchar(10)", 0},
        {"tblPersoon", "Afdeling", "nvarchar(50)", 0},
        {"tblPersoon", "Functie", "nvarchar(50)", 0},
        {"tblPersoon", "Telefoon1", "nvarchar(30)", 0},
        {"tblPersoon", "Telefoon2", "nvarchar(30)", 0},
        {"tblPersoon", "Fax", "nvarchar(30)", 0},
        {"tblPersoon", "Email", "nvarchar(100)", 0},
        {"tblPersoon", "Webadres", "nvarchar(100)", 0},
        {"tblPersoon", "GSM", "nvarchar(15)", 0},
        {"tblPersoon", "GSM", "nvarchar(20)", 3.06},
        {"tblPersoon", "Geboortedatum", "DateTime", 3.15},
        {"tblPersoon", "GeboortedatumEntryID", "nvarchar(255)", 3.15},
        {"tblPersoon", "Adres", "nvarchar(100)", 3.15},
        {"tblPersoon", "Postcode", "nvarchar(15)", 3.15},
        {"tblPersoon", "Plaats", "nvarchar(50)", 3.15},
        {"tblPersoon", "Land", "nvarchar(25)", 3.15},
        {"tblPersoon", "Status", "nvarchar(50)", 3.18},

        {"tblContact", "ContactID", "INT", 3.01, key},
        {"tblContact", "AdresID", "INT", 3.01, "REFERENCES tblAdres (AdresID) ON UPDATE CASCADE ON DELETE CASCADE"},
        {"tblContact", "Datum", "DATETIME", 3.01},
        {"tblContact", "Contact", "NTEXT", 3.01},
        {"tblContact", "Status", "nvarchar(50)", 3.18},

        {"tblBijzondereDagen", "DagID", "INTEGER", 0, counter},
        {"tblBijzondereDagen", "BijzondereDagenID", "INT", 3.01},
        {"tblBijzondereDagen", "AdresID", "INT", 0},
        {"tblBijzondereDagen", "DatumAgendapunt", "DATETIME", 0},
        {"tblBijzondereDagen", "Starttijd", "DATETIME", 0},
        {"tblBijzondereDagen", "Eindtijd", "DATETIME", 0},
        {"tblBijzondereDagen", "Einddatum", "DATETIME", 3.14},
        {"tblBijzondereDagen", "Omschrijving", "nvarchar(255)", 0},
        {"tblBijzondereDagen", "Herinneren", "BIT", 3.14},
        {"tblBijzondereDagen", "Herinnerdatum", "DATETIME", 0},
        {"tblBijzondereDagen", "YearlyEvent", "BIT", 3.15},
        {"tblBijzondereDagen", "EntryID", "nvarchar(255)", 3.15},
        {"tblBijzondereDagen", "Jaar", "INT", 0},
        {"tblBijzondereDagen", "Dag", "INT", 0},
        {"tblBijzondereDagen", "Week", "INT", 3.01},
        {"tblBijzondereDagen", "MaandNummer", "LONG", 3.14},
        {"tblBijzondereDagen", "Status", "nvarchar(50)", 3.18},

        {"tblDocumentatieMap", "DocumentatiemapID", "INTEGER", 0, counter},
        {"tblDocumentatieMap", "AdresID", "INT", 0},
        {"tblDocumentatieMap", "Onderwerp", "nvarchar(255)", 0},
        {"tblDocumentatieMap", "LaatsteDocumentnummer", "INT", 3.17},

        {"tblDocumenten", "DocumentID", "INTEGER", 0, counter},
        {"tblDocumenten", "DocumentatiemapID", "INT", 0},
        {"tblDocumenten", "Documentnaam", "nvarchar(100)", 0},
        {"tblDocumenten", "Documentnaam", "nvarchar(255)", 3.01},
        {"tblDocumenten", "Documentnummer", "nvarchar(50)", 0},
        {"tblDocumenten", "Documentdatum", "DATETIME", 0},

        {"tblAanhef", "ID_Aanhef", "INTEGER", 0, counter},
        {"tblAanhef", "Aanhef", "nvarchar(10)", 0, "UNIQUE"},
        {"tblAanhef", "Waarde", "nvarchar(50)", 0},
        {"tblAanhef", "Aanheftekst", "nvarchar(255)", 0},

        {"tblExtraVelden", "ExtraVeldNaam", "nvarchar(64)", 0},
        {"tblExtraVelden", "Veldtype", "nvarchar(20)", 0},

        {"tblGebruiker", "GebruikerID", "INTEGER", 0, counter},
        {"tblGebruiker", "Gebruikersnaam", "nvarchar(50)", 0},
        {"tblGebruiker", "Wachtwoord", "nvarchar(255)", 0},
        {"tblGebruiker", "Admin", "BIT", 3.01},
        {"tblGebruiker", "Toevoegen", "BIT", 3.12},
        {"tblGebruiker", "Bewerken", "BIT", 3.12},
        {"tblGebruiker", "Verwijderen", "BIT", 3.12},

        {"tblSystem", "Item", "nvarchar(50)", 0, "NOT NULL PRIMARY KEY"},
        {"tblSystem", "Waarde", "NTEXT", 0},

        {"tblTekst", "ID_Taal", "INT", 0, key},
        {"tblTekst", "Standaard", "nvarchar(255)", 0},
        {"tblTekst", "NL", "NTEXT", 0},
        {"tblTekst", "DLD", "nvarchar(255)", 0},
        {"tblTekst", "ENG", "nvarchar(255)", 0},

        {"tblSelecties", "SelectieID", "INT", 3.01, key},
        {"tblSelecties", "Selectie", "nvarchar(255)", 3.01},
        {"tblSelecties", "lvSelecties", "NTEXT", 3.01},
        {"tblSelecties", "lvSelectiesUser", "NTEXT", 3.01},

        {"tblVeldindeling", "VeldindelingID", "INTEGER", 3.08, counter},
        {"tblVeldindeling", "Computernaam", "nvarchar(255)", 3.08},
        {"tblVeldindeling", "VeldindelingAdresboek", "NTEXT", 3.08},
        {"tblVeldindeling", "VeldindelingHoofdvenster", "NTEXT", 3.08},

        {"tblWachtrij", "Gebruiker", "nvarchar(50)", 1.01},
        {"tblWachtrij", "Onderwerp", "nvarchar(255)", 1.01},

        {"tblAgendaWachtrij", "WachtrijID", "INTEGER", 3.16, counter},
        {"tblAgendaWachtrij", "EntryID", "nvarchar(255)", 3.16, "NOT NULL"},
        {"tblAgendaWachtrij", "Bewerking", "nvarchar(20)", 3.16, "NOT NULL"},
        {"tblAgendaWachtrij", "Ontvanger", "nvarchar(255)", 3.16},
        {"tblAgendaWachtrij", "Startmoment", "DATETIME", 3.16},
        {"tblAgendaWachtrij", "Eindmoment", "DATETIME", 3.16},
        {"tblAgendaWachtrij", "HeleDag", "BIT", 3.16},
        {"tblAgendaWachtrij", "Herinneren", "BIT", 3.16},
        {"tblAgendaWachtrij", "Jaarlijks", "BIT", 3.16},
        {"tblAgendaWachtrij", "MinutenVooraf", "INT", 3.16},
        {"tblAgendaWachtrij", "Omschrijving", "NTEXT", 3.16},
        {"tblAgendaWachtrij", "Locatie", "nvarchar(255)", 3.16},
        {"tblAgendaWachtrij", "Aangemaakt", "DATETIME", 3.16},
        {"tblAgendaWachtrij", "BezigDoor", "nvarchar(255)", 3.16},
        {"tblAgendaWachtrij", "BezigSinds", "DATETIME", 3.16},
        {"tblAgendaWachtrij", "Reden", "NTEXT", 3.16},
        {"tblAgendaWachtrij", "VorigeStartmoment", "DATETIME", 3.20},
        {"tblAgendaWachtrij", "VorigeEindmoment", "DATETIME", 3.20},
        {"tblAgendaWachtrij", "VorigeHeleDag", "BIT", 3.20},
        {"tblAgendaWachtrij", "VorigeHerinneren", "BIT", 3.20},
        {"tblAgendaWachtrij", "VorigeJaarlijks", "BIT", 3.20},
        {"tblAgendaWachtrij", "VorigeOmschrijving", "NTEXT", 3.20},
        {"tblAgendaWachtrij", "VorigeLocatie", "nvarchar(255)", 3.20},

        {"tblMailing", "MailingID", "INTEGER", 3.19, counter},
        {"tblMailing", "Status", "nvarchar(20)", 3.19, "NOT NULL"},
        {"tblMailing", "Gestart", "DATETIME", 3.19},
        {"tblMailing", "Bijgewerkt", "DATETIME", 3.19},
        {"tblMailing", "Computernaam", "nvarchar(255)", 3.19},
        {"tblMailing", "Gebruikersmap", "NTEXT", 3.19},
        {"tblMailing", "Afzender", "nvarchar(255)", 3.19},
        {"tblMailing", "Onderwerp", "NTEXT", 3.19},
        {"tblMailing", "Tekst", "NTEXT", 3.19},
        {"tblMailing", "Bijlagen", "NTEXT", 3.19},
        {"tblMailing", "BijlagenKenmerk", "nvarchar(64)", 3.19},
        {"tblMailing", "Aan", "NTEXT", 3.19},
        {"tblMailing", "AanNaam", "NTEXT", 3.19},
        {"tblMailing", "Cc", "NTEXT", 3.19},
        {"tblMailing", "CcNaam", "NTEXT", 3.19},
        {"tblMailing", "Bcc", "NTEXT", 3.19},
        {"tblMailing", "Werkplek", "INT", 3.21},
        {"tblMailing", "Gebruiker", "nvarchar(255)", 3.21},
        {"tblMailing", "BezigSinds", "DATETIME", 3.21},

        {"tblMailingOntvanger", "OntvangerID", "INTEGER", 3.19, key},
        {"tblMailingOntvanger", "MailingID", "INT", 3.19, "NOT NULL"},
        {"tblMailingOntvanger", "Mailbox", "nvarchar(255)", 3.19, "NOT NULL"},
        {"tblMailingOntvanger", "Adres", "nvarchar(255)", 3.19},
        {"tblMailingOntvanger", "Stand", "INT", 3.19, "NOT NULL"},
        {"tblMailingOntvanger", "Antwoord", "nvarchar(255)", 3.19},

        {"tblEtiketFormaat", "Id", "INT", 0, key},
        {"tblEtiketFormaat", "Naam", "nvarchar(100)", 0, "NOT NULL"},
        {"tblEtiketFormaat", "Doorlopend", "BIT", 0},
        {"tblEtiketFormaat", "Topmarge", "FLOAT", 0},
        {"tblEtiketFormaat", "Linkermarge", "FLOAT", 0},
        {"tblEtiketFormaat", "HorizontaleRuimte", "FLOAT", 0},
        {"tblEtiketFormaat", "VerticaleRuimte", "FLOAT", 0},
        {"tblEtiketFormaat", "Hoogte", "FLOAT", 0},
        {"tblEtiketFormaat", "Breedte", "FLOAT", 0},
        {"tblEtiketFormaat", "Aantal_Kolommen", "INT", 0},
        {"tblEtiketFormaat", "Aantal_Rijen", "INT", 0},
        {"tblEtiketFormaat", "Status", "nvarchar(50)", 3.18},

        {"tblNummering", "Tabel", "nvarchar(64)", 3.18, "NOT NULL"},
        {"tblNummering", "Werkplek", "INT", 3.18, "NOT NULL"},
        {"tblNummering", "Teller", "INT", 3.18, "NOT NULL"},

        {"tblVerwijderd", "VerwijderdID", "INTEGER", 3.18, counter},
        {"tblVerwijderd", "Tabel", "nvarchar(64)", 3.18, "NOT NULL"},
        {"tblVerwijderd", "Sleutel", "INT", 3.18, "NOT NULL"},

        {"tblSoortDagen", "Id", "INT", 0, key},
        {"tblSoortDagen", "Soortdag", "nvarchar(50)", 0},
    };
    return columns;
}

// Collapses runs of whitespace, trims the ends and upper-cases, so "nvarchar(100)" and " NVARCHAR(
// 100)" both become "NVARCHAR(100)" and "DateTime" becomes "DATETIME".
QString normalisedType(const QString& type) {
    return type.simplified().toUpper();
}

// Decides whether a declared type counts as text by mapping it through the program's own
// declaration parser rather than matching the type name here.
bool isTextType(const QString& type) {
    int ado = 0, size = 0;
    // The parser reports its result through the two out-parameters; only the type code is used,
    // and the size is ignored.
    FieldInfo::typeFromDeclaration(type, ado, size);
    return ado == AdoType::VarWChar || ado == AdoType::LongVarWChar;
}

// Builds the expected layout for a version by replaying the whole history and keeping every entry
// whose start version has been reached. Because later entries for the same column overwrite
// earlier ones, schemaAt(3.10) gives tblAdres.GSM as NVARCHAR(20): the 0 entry is written first,
// then the 3.06 entry replaces it, and the 3.15 entry is skipped. Table names keep their case;
// column names are upper-cased to match schemaOf.
Schema schemaAt(double version) {
    Schema schema;
    for (const ColumnState& c : history()) {
        // The small tolerance keeps a column whose start version equals the requested one, even if
        // the two doubles differ in the last bits after arithmetic or parsing.
        if (c.from <= version + 1e-9)
            schema[QString::fromLatin1(c.table)][QString::fromLatin1(c.column).toUpper()] =
                normalisedType(QString::fromLatin1(c.type));
    }
    return schema;
}

Schema schemaOf(Connection& db) {
    Schema schema;
    for (const QString& table : tablesOf(db)) {
        for (const QStringList& row :
             rowsOf(db, QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table)))
            schema[table][row.at(0).toUpper()] = normalisedType(row.at(1));
    }
    return schema;
}

// Lists the text columns of one table whose collation, as reported by the connection, is anything
// other than NOCASE; an empty result means every text column is case-insensitive.
QStringList columnsWithoutNoCase(Connection& db, const QString& table) {
    QStringList found;
    for (const QStringList& row :
         rowsOf(db, QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table))) {
        // Numeric, date and other non-text columns are skipped, because only text columns are
        // expected to carry a collation.
        if (!isTextType(row.at(1)))
            continue;
        // The comparison ignores case, so "nocase" also passes. A column with no collation at all
        // comes back as something other than NOCASE and is listed.
        if (db.columnCollation(table, row.at(0)).compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) != 0)
            found.append(row.at(0));
    }
    return found;
}

QStringList indexesOf(Connection& db) {
    QStringList found;
    for (const QStringList& index : rowsOf(
             db, QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL"))) {
        QStringList columns;
        for (const QStringList& c :
             rowsOf(db, QStringLiteral("SELECT name FROM pragma_index_info('%1')").arg(index.at(0))))
            columns.append(c.first());
        // For example, an index on Herinneren, Herinnerdatum and BijzondereDagenID renders as
        // "HerinneringIndex on tblBijzondereDagen(Herinneren,Herinnerdatum,BijzondereDagenID)",
        // with no spaces after the commas.
        found.append(QStringLiteral("%1 on %2(%3)").arg(index.at(0), index.at(1), columns.join(QLatin1Char(','))));
    }
    // Sorting makes the result independent of catalogue order and lines it up with currentIndexes,
    // which is written in the same case-sensitive sort order.
    found.sort();
    return found;
}

// Renders each foreign key as "table.from -> parent.to update/delete", so that tblContact's key
// becomes "tblContact.AdresID -> tblAdres.AdresID CASCADE/CASCADE".
QStringList foreignKeysOf(Connection& db) {
    QStringList found;
    for (const QString& table : tablesOf(db)) {
        for (const QStringList& fk :
             rowsOf(db, QStringLiteral("SELECT \"from\", \"table\", \"to\", on_update, on_delete FROM "
                                       "pragma_foreign_key_list('%1')")
                            .arg(table)))
            found.append(
                QStringLiteral("%1.%2 -> %3.%4 %5/%6").arg(table, fk.at(0), fk.at(1), fk.at(2), fk.at(3), fk.at(4)));
    }
    return found;
}

// The expected user-created indexes, in the string format of indexesOf and already in sorted
// order, so the two lists can be compared element by element.
QStringList currentIndexes() {
    return {"AchternaamIndex on tblAdres(Achternaam)",
            "ActieAdresIndex on tblBijzondereDagen(AdresID)",
            "ActieDatumIndex on tblBijzondereDagen(DatumAgendapunt)",
            "ActieIDIndex on tblBijzondereDagen(BijzondereDagenID)",
            "AdresnaamIndex on tblAdres(Adresnaam)",
            "ContactAdresIndex on tblContact(AdresID)",
            "DocumentMapIndex on tblDocumenten(DocumentatiemapID)",
            "DocumentatieMapAdresIndex on tblDocumentatieMap(AdresID)",
            "EmailIndex on tblAdres(Email)",
            "HerinneringIndex on tblBijzondereDagen(Herinneren,Herinnerdatum,BijzondereDagenID)",
            "InternNummerIndex on tblAdres(InternNummer,AdresID)",
            "PersoonEmailIndex on tblPersoon(Email)",
            "PersoonNummerIndex on tblPersoon(Nummer)",
            "VerwijderdSleutelIndex on tblVerwijderd(Tabel,Sleutel)"};
}

// The expected foreign keys in the string format of foreignKeysOf. An action with no ON clause is
// reported by SQLite as NO ACTION, as in the update side of the second entry.
QStringList currentForeignKeys() {
    return {"tblContact.AdresID -> tblAdres.AdresID CASCADE/CASCADE",
            "tblMailingOntvanger.MailingID -> tblMailing.MailingID NO ACTION/CASCADE"};
}

} // namespace AddressBookSchema
