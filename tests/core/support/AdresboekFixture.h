/*
 * Sets up an address book that the program's own connection code opens, for tests of code that
 * reads the configuration, translations, users and birthday actions. The constructor first points
 * the global program, user and temp paths into a temporary folder. It then writes a minimal schema
 * through a short-lived plain connection. Only after that does it open the file through a fresh
 * global clsConnection. Because the fixture owns that global and the path globals, only one
 * fixture should be alive at a time.
 */
#pragma once

#include "core/Globals.h"
#include "core/clsConnection.h"
#include "framework/ShowOutcome.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// An address book with the tables the configuration, translation, users and birthday code read, opened as the
// program's main connection, with the user folders in a temporary folder.
class AdresboekFixture {
public:
    explicit AdresboekFixture(const QString& databasePath = QString()) {
        // filePath keeps the trailing slash, so the path globals end in a separator, as code that
        // appends file names to them expects.
        g_sAppPad = m_dir.filePath(QStringLiteral("bin/"));
        g_sUserPad = m_dir.filePath(QStringLiteral("user/"));
        g_sTempPad = g_sUserPad + QStringLiteral("Temp/");
        QDir().mkpath(g_sAppPad);
        // Making the Temp folder also makes the user folder above it.
        QDir().mkpath(g_sTempPad);
        // An existing file may be passed in; the IF NOT EXISTS and INSERT OR IGNORE in the schema
        // then leave its tables and rows as they are.
        path = databasePath.isEmpty() ? m_dir.filePath(QStringLiteral("Adresboek.db3")) : databasePath;
        {
            // Scoped so this connection closes before the program's connection opens the same
            // file; if opening fails, no schema is written and cOpen alone reports the outcome.
            Connection schema;
            if (schema.open(path, Connection::OpenMode::CreateIfMissing))
                schema.executeNative(QString::fromUtf8(kSchema));
        }
        g_clsConnection = new clsConnection;
        g_clsConnection->sDB = path;
        g_clsConnection->ConnectionString = ConnectionStringFor(path);
        ShowOutcome(g_clsConnection->cOpen());
    }
    ~AdresboekFixture() {
        // Runs before the members are destroyed, so the connection goes before the temporary
        // folder holding its file is removed.
        delete g_clsConnection;
        g_clsConnection = nullptr;
    }

    Connection& db() { return *g_clsConnection->Connection(); }
    QString folder() const { return m_dir.path(); }

    QString path;

private:
    static constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS tblSystem(Item nvarchar(50) NOT NULL COLLATE NOCASE PRIMARY KEY,
    Waarde NTEXT NULL COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS tblAdres(AdresID INT PRIMARY KEY, Adresnaam nvarchar(100) NULL COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS tblGebruiker(GebruikerID INTEGER PRIMARY KEY AUTOINCREMENT,
    Gebruikersnaam nvarchar(50) NULL COLLATE NOCASE, Wachtwoord nvarchar(255) NULL COLLATE NOCASE,
    Admin BIT NULL, Toevoegen BIT NULL, Bewerken BIT NULL, Verwijderen BIT NULL);
CREATE TABLE IF NOT EXISTS tblTekst(ID_Taal INT PRIMARY KEY, Standaard nvarchar(255) NULL COLLATE NOCASE,
    NL NTEXT NULL COLLATE NOCASE, DLD nvarchar(255) NULL COLLATE NOCASE, ENG nvarchar(255) NULL COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS tblWachtrij(Gebruiker nvarchar(50) NULL COLLATE NOCASE,
    Onderwerp nvarchar(255) NULL COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS tblBijzondereDagen(DagID INTEGER PRIMARY KEY AUTOINCREMENT, BijzondereDagenID INT NULL,
    AdresID INT NULL, DatumAgendapunt DATETIME NULL, Starttijd DATETIME NULL, Eindtijd DATETIME NULL,
    Einddatum DATETIME NULL, Omschrijving nvarchar(255) NULL COLLATE NOCASE, Herinneren BIT NULL,
    Herinnerdatum DATETIME NULL, YearlyEvent BIT NULL, EntryID nvarchar(255) NULL COLLATE NOCASE, Jaar INT NULL,
    Dag INT NULL, Week INT NULL, MaandNummer LONG NULL);
INSERT OR IGNORE INTO tblSystem(Item,Waarde) VALUES('GEBRUIK','PRIVE');
INSERT OR IGNORE INTO tblSystem(Item,Waarde) VALUES('OUTLOOKMELDINGVOORAF','1');
)";
    QTemporaryDir m_dir;
};
