#include "core/SchemaUpgrade.h"

#include "core/DeletedRows.h"
#include "core/Globals.h"
#include "core/RecordNumbering.h"
#include "core/SchemaVersion.h"
#include "core/UpgradeDataFixes.h"
#include "core/mdlRegisterSystemFiles.h"
#include "core/mdlUpdate.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QFile>

namespace {
QString today() {
    return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
}

// The control library that older versions registered during the upgrade.
QString controlLibraryName() {
    return QStringLiteral("libZirbControls.so");
}
} // namespace

SchemaUpgrade::SchemaUpgrade(Connection& db) : m_db(db) {}

SchemaUpgrade::Outcome SchemaUpgrade::run() {
    m_failures = 0;
    g_sDbVersie.clear();

    // No VERSION row (or no tblSystem at all) means the oldest schema.
    SchemaVersion::Item item = SchemaVersion::Item::Present;
    const SchemaVersion version = SchemaVersion::stored(m_db, &item);
    if (item == SchemaVersion::Item::Missing) {
        execute(QStringLiteral("insert into tblSystem (Item,Waarde) VALUES ('VERSION','1')"));
    } else if (item == SchemaVersion::Item::Present) {
        // A newer program may have changed the schema in ways this one cannot read or write back.
        if (!version.isKnown() || version > SchemaVersion::current())
            return Outcome::Newer;
        if (version == SchemaVersion::current()) {
            g_sDbVersie = SchemaVersion::currentText();
            return Outcome::Current;
        }
    }

    QFile::remove(LogFolder() + QLatin1String(kUpdateLogFile));
    log(QStringLiteral("Update started: %1 : ").arg(SchemaVersion::currentText()) + today());

    const auto below = [&version](const char* threshold) {
        return version < SchemaVersion::fromText(QLatin1String(threshold));
    };
    if (version <= SchemaVersion::fromText(QStringLiteral("1")))
        upToVersion1();
    if (version <= SchemaVersion::fromText(QStringLiteral("3")))
        upToVersion3();
    if (below("3,03"))
        below303();
    if (below("3,06"))
        below306();
    if (below("3,08"))
        below308();
    if (below("3,11"))
        below311();
    if (below("3,12"))
        below312();
    if (below("3,14"))
        below314();
    if (below("3,15"))
        below315();
    if (below("3,16"))
        below316();
    if (below("3,17"))
        below317();
    if (below("3,18"))
        below318();
    if (below("3,19"))
        below319();
    if (below("3,20"))
        below320();
    if (below("3,21"))
        below321();

    // The new version counts only once it is stored: a write that fails at the end (a full disk) is a failed run.
    if (m_failures == 0) {
        m_db.execute(QStringLiteral("UPDATE tblSystem SET Waarde=? WHERE Item ='VERSION'"),
                     {Variant(SchemaVersion::currentStoredText())});
        if (!(SchemaVersion::stored(m_db, &item) == SchemaVersion::current()) || item != SchemaVersion::Item::Present)
            ++m_failures;
    }
    if (m_failures > 0) {
        log(QStringLiteral("Update failed: %1 : ").arg(SchemaVersion::currentText()) + today());
        return Outcome::Failed;
    }
    g_sDbVersie = SchemaVersion::currentText();
    log(QStringLiteral("Update succesful: %1 : ").arg(SchemaVersion::currentText()) + today());
    return Outcome::Upgraded;
}

// Every statement of the upgrade may fail on a file that already has what it brings; the checks that
// matter look at the database afterwards.
void SchemaUpgrade::execute(const QString& sql) {
    m_db.execute(sql);
}

bool SchemaUpgrade::addField(const QString& table, const QString& field, const QString& type) {
    return AddField(m_db, table, field, type);
}

void SchemaUpgrade::createTable(const QString& table, const QString& sql) {
    execute(sql);
    if (!TableExists(m_db, table))
        ++m_failures;
}

void SchemaUpgrade::insertItemWhenMissing(const QString& item, const QString& sql) {
    if (m_db.scalar(QStringLiteral("SELECT Item FROM tblSystem WHERE Item=?"), {Variant(item)}).isNull())
        execute(sql);
}

void SchemaUpgrade::log(const QString& text) {
    WriteLog(text, QLatin1String(kUpdateLogFile));
}

void SchemaUpgrade::upToVersion1() {
    createTable(QStringLiteral("tblWachtrij"),
                QStringLiteral("CREATE TABLE tblWachtrij(Gebruiker nvarchar(50) NULL, Onderwerp nvarchar(255) NULL)"));
}

void SchemaUpgrade::upToVersion3() {
    addField(QStringLiteral("tblWachtrij"), QStringLiteral("Onderwerp"), QStringLiteral("nvarchar(255) NULL"));

    // A users table made here carries the columns every reader of it uses.
    createTable(QStringLiteral("tblGebruiker"),
                QStringLiteral("CREATE TABLE tblGebruiker(GebruikerID INT IDENTITY(1,1) PRIMARY KEY, "
                               "Gebruikersnaam nvarchar(50) NULL, Wachtwoord nvarchar(255) NULL)"));
    createTable(QStringLiteral("tblContact"),
                QStringLiteral("CREATE TABLE tblContact(ContactID INT PRIMARY KEY, AdresID INT NULL, Datum DATETIME "
                               "NULL, Contact NTEXT NULL, Foreign Key (AdresID) REFERENCES tblAdres (AdresID) ON "
                               "UPDATE CASCADE ON DELETE CASCADE)"));
    createTable(QStringLiteral("tblSelecties"),
                QStringLiteral("CREATE TABLE tblSelecties(SelectieID INT PRIMARY KEY, Selectie "
                               "nvarchar(255),lvSelecties NTEXT NULL, lvSelectiesUser NTEXT NULL)"));

    addField(QStringLiteral("tblBijzondereDagen"), QStringLiteral("BijzondereDagenID"), QStringLiteral("INT NULL"));
    addField(QStringLiteral("tblBijzondereDagen"), QStringLiteral("Week"), QStringLiteral("INT NULL"));
    UpgradeDataFixes::numberActionsWithoutKey(m_db);

    const QString adres = QStringLiteral("tblAdres");
    addField(adres, QStringLiteral("Bezoekland"), QStringLiteral("nvarchar(50) NULL"));
    addField(adres, QStringLiteral("Factuuradres"), QStringLiteral("nvarchar(100) NULL"));
    addField(adres, QStringLiteral("Factuurpostcode"), QStringLiteral("nvarchar(15) NULL"));
    addField(adres, QStringLiteral("Factuurplaats"), QStringLiteral("nvarchar(50) NULL"));
    addField(adres, QStringLiteral("Factuurland"), QStringLiteral("nvarchar(50) NULL"));
    addField(adres, QStringLiteral("Afleveradres"), QStringLiteral("nvarchar(100) NULL"));
    addField(adres, QStringLiteral("Afleverpostcode"), QStringLiteral("nvarchar(15) NULL"));
    addField(adres, QStringLiteral("Afleverplaats"), QStringLiteral("nvarchar(50) NULL"));
    addField(adres, QStringLiteral("Afleverland"), QStringLiteral("nvarchar(50) NULL"));
    addField(adres, QStringLiteral("InternNummer"), QStringLiteral("nvarchar(50) NULL"));
    addField(adres, QStringLiteral("Invoerdatum"), QStringLiteral("DATETIME NULL"));

    addField(QStringLiteral("tblGebruiker"), QStringLiteral("Admin"), QStringLiteral("BIT NULL"));
    execute(QStringLiteral("UPDATE tblGebruiker SET Admin=-1 WHERE Gebruikersnaam='Admin'"));

    insertItemWhenMissing(QStringLiteral("Etiketindeling"),
                          QStringLiteral("INSERT INTO tblSystem (Item)VALUES('Etiketindeling')"));
    insertItemWhenMissing(QStringLiteral("Talen"),
                          QStringLiteral("INSERT INTO tblSystem (Item,Waarde)VALUES('Talen','NL,DLD,ENG')"));

    execute(QStringLiteral("ALTER TABLE tblDocumenten ALTER COLUMN Documentnaam nvarchar(255) NULL"));
}

void SchemaUpgrade::below303() {
    for (const char* table : {"tblAdres", "tblPersoon"}) {
        for (const char* column : {"Voornaam", "Achternaam", "Tussenvoegsel"})
            execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 nvarchar(50) NULL")
                        .arg(QLatin1String(table), QLatin1String(column)));
    }
}

void SchemaUpgrade::below306() {
    addField(QStringLiteral("tblAdres"), QStringLiteral("Aanhef"), QStringLiteral("nvarchar(255) NULL"));
    addField(QStringLiteral("tblAdres"), QStringLiteral("Tav"), QStringLiteral("nvarchar(255) NULL"));
    execute(QStringLiteral("ALTER TABLE tblAdres ALTER COLUMN GSM nvarchar(20) NULL"));
    execute(QStringLiteral("ALTER TABLE tblPersoon ALTER COLUMN GSM nvarchar(20) NULL"));
}

void SchemaUpgrade::below308() {
    createTable(QStringLiteral("tblVeldindeling"),
                QStringLiteral("CREATE TABLE tblVeldindeling(VeldindelingID INT IDENTITY(1,1) PRIMARY KEY,Computernaam "
                               "nvarchar(255) NULL, VeldindelingAdresboek NTEXT NULL, VeldindelingHoofdvenster NTEXT "
                               "NULL)"));
}

void SchemaUpgrade::below311() {
    const QString library = g_sAppPad + controlLibraryName();
    if (QFile::exists(library) && !RegisterFile(library))
        ++m_failures;
}

// The shared run-time library that this step once installed has no counterpart here: only the indexes and the
// rights columns remain.
void SchemaUpgrade::below312() {
    execute(QStringLiteral("CREATE INDEX AdresnaamIndex ON tblAdres (Adresnaam)"));
    execute(QStringLiteral("CREATE INDEX AchternaamIndex ON tblAdres (Achternaam)"));
    const QString users = QStringLiteral("tblGebruiker");
    for (const char* name : {"Toevoegen", "Bewerken", "Verwijderen"}) {
        const QString right = QLatin1String(name);
        if (!FieldExists(m_db, users, right) && !addGranted(right)) {
            ++m_failures;
            continue;
        }
        addField(users, right, QStringLiteral("BIT NULL"));
    }
}

// Before the rights columns every user had every right, and an empty column reads as none: the column is added
// holding the right for every user, in one transaction, so that no run leaves it added but empty. A column that
// was already there keeps what it holds.
bool SchemaUpgrade::addGranted(const QString& right) {
    const bool added = m_db.beginTransaction() &&
                       m_db.execute(QStringLiteral("ALTER TABLE tblGebruiker ADD %1 BIT NULL").arg(right)) &&
                       m_db.execute(QStringLiteral("UPDATE tblGebruiker SET %1=-1").arg(right)) && m_db.commit();
    if (!added)
        m_db.rollback();
    return added;
}

void SchemaUpgrade::below314() {
    const QString dagen = QStringLiteral("tblBijzondereDagen");
    addField(dagen, QStringLiteral("MaandNummer"), QStringLiteral("LONG NULL"));
    addField(dagen, QStringLiteral("Herinneren"), QStringLiteral("BIT NULL"));
    addField(dagen, QStringLiteral("Einddatum"), QStringLiteral("DATETIME NULL"));
    UpgradeDataFixes::deriveActionDates(m_db);
    insertItemWhenMissing(QStringLiteral("SYNCOUTLOOK"),
                          QStringLiteral("INSERT INTO tblSystem (Item)VALUES('SYNCOUTLOOK')"));
}

void SchemaUpgrade::below315() {
    const QString dagen = QStringLiteral("tblBijzondereDagen");
    addField(dagen, QStringLiteral("EntryID"), QStringLiteral("nvarchar(255) NULL"));
    addField(dagen, QStringLiteral("YearlyEvent"), QStringLiteral("BIT NULL"));
    for (const char* table : {"tblAdres", "tblPersoon"}) {
        addField(QLatin1String(table), QStringLiteral("Geboortedatum"), QStringLiteral("DateTime NULL"));
        addField(QLatin1String(table), QStringLiteral("GeboortedatumEntryID"), QStringLiteral("nvarchar(255) NULL"));
    }
    const QString persoon = QStringLiteral("tblPersoon");
    addField(persoon, QStringLiteral("Adres"), QStringLiteral("nvarchar(100) NULL"));
    addField(persoon, QStringLiteral("Postcode"), QStringLiteral("nvarchar(15) NULL"));
    addField(persoon, QStringLiteral("Plaats"), QStringLiteral("nvarchar(50) NULL"));
    addField(persoon, QStringLiteral("Land"), QStringLiteral("nvarchar(25) NULL"));

    execute(QStringLiteral("ALTER TABLE tblAdres ALTER COLUMN GSM nvarchar(30) NULL"));

    insertItemWhenMissing(QStringLiteral("OUTLOOKMELDINGVOORAF"),
                          QStringLiteral("INSERT INTO tblSystem (Item,Waarde)VALUES('OUTLOOKMELDINGVOORAF',1)"));
    insertItemWhenMissing(QStringLiteral("RecipientOutlook"),
                          QStringLiteral("INSERT INTO tblSystem (Item,Waarde)VALUES('RecipientOutlook',Null)"));
    insertItemWhenMissing(QStringLiteral("BackgroundColor1"),
                          QStringLiteral("INSERT INTO tblSystem (Item,Waarde)VALUES('BackgroundColor1',Null)"));
    insertItemWhenMissing(QStringLiteral("BackgroundColor2"),
                          QStringLiteral("INSERT INTO tblSystem (Item,Waarde)VALUES('BackgroundColor2',Null)"));

    UpgradeDataFixes::removeDuplicateTexts(m_db);

    execute(QStringLiteral("UPDATE tblExtraVelden SET VeldType='Numeriek' where VeldType='Nummeriek'"));
    execute(QStringLiteral("UPDATE tblTekst SET NL='Mobiel' where Standaard='GSM'"));
}

// Calendar work that cannot reach the calendar server is kept here until it answers again.
void SchemaUpgrade::below316() {
    createTable(QStringLiteral("tblAgendaWachtrij"),
                QStringLiteral("CREATE TABLE tblAgendaWachtrij(WachtrijID INT IDENTITY(1,1) PRIMARY KEY, "
                               "EntryID nvarchar(255) NOT NULL, Bewerking nvarchar(20) NOT NULL, "
                               "Ontvanger nvarchar(255) NULL, Startmoment DATETIME NULL, Eindmoment DATETIME NULL, "
                               "HeleDag BIT NULL, Herinneren BIT NULL, Jaarlijks BIT NULL, MinutenVooraf INT NULL, "
                               "Omschrijving NTEXT NULL, Locatie nvarchar(255) NULL, Aangemaakt DATETIME NULL, "
                               "BezigDoor nvarchar(255) NULL, BezigSinds DATETIME NULL, Reden NTEXT NULL)"));
}

// The last number a folder gave a document, so that no number is given twice, also after a delete.
void SchemaUpgrade::below317() {
    // Numbering depends on it: a book without it is no book of this version.
    if (!addField(QStringLiteral("tblDocumentatieMap"), QStringLiteral("LaatsteDocumentnummer"),
                  QStringLiteral("INT NULL")))
        ++m_failures;
}

// A key is given once: each table's counter per workstation starts from what the book holds, and the book keeps
// which rows were deleted, whoever deleted them. The tables of the edit windows get the column their navigator
// binds, so that opening a window writes nothing.
void SchemaUpgrade::below318() {
    for (const char* table : {"tblAdres", "tblPersoon", "tblContact", "tblBijzondereDagen", "tblEtiketFormaat"})
        if (TableExists(m_db, QLatin1String(table)))
            addField(QLatin1String(table), QStringLiteral("Status"), QStringLiteral("nvarchar(50) NULL"));
    QString error;
    const bool done = m_db.beginTransaction() && RecordNumbering::startCounters(m_db, &error) &&
                      DeletedRows::install(m_db, &error) && m_db.commit();
    if (done)
        return;
    log(error.isEmpty() ? m_db.lastError() : error);
    m_db.rollback();
    ++m_failures;
}

// A mailing is kept until it reached every recipient: its message, and where each recipient stands, written as the
// server answers, so that a closed window or a program that stopped halfway never sends twice. SQLite's own
// statements, as the template script has them.
void SchemaUpgrade::below319() {
    for (const char* statement : {
             "CREATE TABLE IF NOT EXISTS tblMailing(MailingID INTEGER PRIMARY KEY AUTOINCREMENT, Status nvarchar(20) "
             "NOT NULL COLLATE NOCASE, Gestart DATETIME NULL, Bijgewerkt DATETIME NULL, Computernaam nvarchar(255) "
             "NULL COLLATE NOCASE, Gebruikersmap NTEXT NULL COLLATE NOCASE, Afzender nvarchar(255) NULL COLLATE "
             "NOCASE, Onderwerp NTEXT NULL COLLATE NOCASE, Tekst NTEXT NULL COLLATE NOCASE, Bijlagen NTEXT NULL "
             "COLLATE NOCASE, BijlagenKenmerk nvarchar(64) NULL COLLATE NOCASE, Aan NTEXT NULL COLLATE NOCASE, "
             "AanNaam NTEXT NULL COLLATE NOCASE, Cc NTEXT NULL COLLATE NOCASE, CcNaam NTEXT NULL COLLATE NOCASE, "
             "Bcc NTEXT NULL COLLATE NOCASE)",
             "CREATE TABLE IF NOT EXISTS tblMailingOntvanger(OntvangerID INTEGER PRIMARY KEY, MailingID INT NOT NULL, "
             "Mailbox nvarchar(255) NOT NULL COLLATE NOCASE, Adres nvarchar(255) NULL COLLATE NOCASE, Stand INT NOT "
             "NULL, Antwoord nvarchar(255) NULL COLLATE NOCASE, UNIQUE (MailingID, Mailbox), FOREIGN KEY "
             "(MailingID) REFERENCES tblMailing (MailingID) ON DELETE CASCADE)",
         })
        m_db.executeNative(QString::fromLatin1(statement));
    for (const char* table : {"tblMailing", "tblMailingOntvanger"}) {
        if (!TableExists(m_db, QString::fromLatin1(table)))
            ++m_failures;
    }
}

// A calendar write that waits keeps the appointment as it was written before, so that carried out later it still
// tells what the calendar's users changed in an item that keeps no record of its own.
void SchemaUpgrade::below320() {
    const QString backlog = QStringLiteral("tblAgendaWachtrij");
    const std::pair<const char*, const char*> columns[] = {
        {"VorigeStartmoment", "DATETIME NULL"}, {"VorigeEindmoment", "DATETIME NULL"},
        {"VorigeHeleDag", "BIT NULL"},          {"VorigeHerinneren", "BIT NULL"},
        {"VorigeJaarlijks", "BIT NULL"},        {"VorigeOmschrijving", "NTEXT NULL"},
        {"VorigeLocatie", "nvarchar(255) NULL"}};
    // The backlog writes them all: a book without them is no book of this version.
    for (const auto& [column, type] : columns) {
        if (!addField(backlog, QLatin1String(column), QLatin1String(type)))
            ++m_failures;
    }
}

// A mailing runs at one workstation at a time: the number and user of the program that runs it, and since when; its
// sign of life is the time it was last brought up to date.
void SchemaUpgrade::below321() {
    const bool added =
        addField(QStringLiteral("tblMailing"), QStringLiteral("Werkplek"), QStringLiteral("INT NULL")) &&
        addField(QStringLiteral("tblMailing"), QStringLiteral("Gebruiker"), QStringLiteral("nvarchar(255) NULL")) &&
        addField(QStringLiteral("tblMailing"), QStringLiteral("BezigSinds"), QStringLiteral("DATETIME NULL"));
    if (!added)
        ++m_failures;
}
