/*
 * Runs UpdateDatabase against address books built in a temporary folder and checks the schema,
 * data, numbering, log and messages it leaves. Each test builds or copies a book, opens a
 * Connection on it and runs the update. Before each test, init points g_sAppPad and g_sUserPad at
 * the test's program and user folders and clears their update logs and the recorded message boxes,
 * so every check of the log or of MessageBoxSeam::shown sees one test alone. Expected log lines
 * come from kAdded through expectedLog. The version comparison, the log folder choice and the
 * field helpers are tested on their own at the end.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "framework/ShowOutcome.h"
#include "support/AddressBookSchema.h"
#include "support/AdresboekFixture.h"
#include "support/OldAddressBook.h"

#include "core/DeletedRows.h"
#include "core/Globals.h"
#include "core/RecordNumbering.h"
#include "core/SchemaVersion.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "core/mdlUpdate.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#endif

using OldAddressBook::text;

namespace {
// The columns that the upgrade adds, in the order it adds them, with the version it adds them below.
struct Added {
    // A book whose version is below this value lacks the column, so the update adds it and logs
    // one line for it.
    double below;
    const char* table;
    const char* column;
};
// expectedLog walks this table in order, so the log must name the columns in this same order.
const Added kAdded[] = {
    {3.01, "tblWachtrij", "Onderwerp"},
    {3.01, "tblBijzondereDagen", "BijzondereDagenID"},
    {3.01, "tblBijzondereDagen", "Week"},
    {3.01, "tblAdres", "Bezoekland"},
    {3.01, "tblAdres", "Factuuradres"},
    {3.01, "tblAdres", "Factuurpostcode"},
    {3.01, "tblAdres", "Factuurplaats"},
    {3.01, "tblAdres", "Factuurland"},
    {3.01, "tblAdres", "Afleveradres"},
    {3.01, "tblAdres", "Afleverpostcode"},
    {3.01, "tblAdres", "Afleverplaats"},
    {3.01, "tblAdres", "Afleverland"},
    {3.01, "tblAdres", "InternNummer"},
    {3.01, "tblAdres", "Invoerdatum"},
    {3.01, "tblGebruiker", "Admin"},
    {3.06, "tblAdres", "Aanhef"},
    {3.06, "tblAdres", "Tav"},
    {3.12, "tblGebruiker", "Toevoegen"},
    {3.12, "tblGebruiker", "Bewerken"},
    {3.12, "tblGebruiker", "Verwijderen"},
    {3.14, "tblBijzondereDagen", "MaandNummer"},
    {3.14, "tblBijzondereDagen", "Herinneren"},
    {3.14, "tblBijzondereDagen", "Einddatum"},
    {3.15, "tblBijzondereDagen", "EntryID"},
    {3.15, "tblBijzondereDagen", "YearlyEvent"},
    {3.15, "tblAdres", "Geboortedatum"},
    {3.15, "tblAdres", "GeboortedatumEntryID"},
    {3.15, "tblPersoon", "Geboortedatum"},
    {3.15, "tblPersoon", "GeboortedatumEntryID"},
    {3.15, "tblPersoon", "Adres"},
    {3.15, "tblPersoon", "Postcode"},
    {3.15, "tblPersoon", "Plaats"},
    {3.15, "tblPersoon", "Land"},
    {3.17, "tblDocumentatieMap", "LaatsteDocumentnummer"},
    {3.18, "tblAdres", "Status"},
    {3.18, "tblPersoon", "Status"},
    {3.18, "tblContact", "Status"},
    {3.18, "tblBijzondereDagen", "Status"},
    {3.18, "tblEtiketFormaat", "Status"},
    {3.20, "tblAgendaWachtrij", "VorigeStartmoment"},
    {3.20, "tblAgendaWachtrij", "VorigeEindmoment"},
    {3.20, "tblAgendaWachtrij", "VorigeHeleDag"},
    {3.20, "tblAgendaWachtrij", "VorigeHerinneren"},
    {3.20, "tblAgendaWachtrij", "VorigeJaarlijks"},
    {3.20, "tblAgendaWachtrij", "VorigeOmschrijving"},
    {3.20, "tblAgendaWachtrij", "VorigeLocatie"},
    {3.21, "tblMailing", "Werkplek"},
    {3.21, "tblMailing", "Gebruiker"},
    {3.21, "tblMailing", "BezigSinds"},
};

// Builds the lines an upgrade from the given version writes, without time stamps. These are a
// start line, one line per kAdded entry the version is below, and an end line; the start and end
// lines carry the program's version and today's date. From 3.12, the entries for 3.01, 3.06 and
// 3.12 are skipped, so the first column line is MaandNummer.
QStringList expectedLog(double version) {
    const QString today = QDate::currentDate().toString("dd-MM-yyyy");
    QStringList lines{"Update started: " + SchemaVersion::currentText() + " : " + today};
    for (const Added& a : kAdded) {
        // The small margin lets a version equal to below, such as 3.12 against 3.12, count as
        // already holding the column even if the doubles differ in their last bits.
        if (version < a.below - 1e-9)
            lines << QString("Veld %1 in tabel %2 is succesvol aangemaakt of bestaat al.").arg(a.column, a.table);
    }
    lines << "Update succesful: " + SchemaVersion::currentText() + " : " + today;
    return lines;
}

Variant versionValue(const QString& text) {
    if (text == "<none>")
        return Variant();
    if (text == "<null>")
        return Variant::null();
    return Variant(text);
}
} // namespace

class TestUpdate : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Both folder paths end in '/', because file names are appended to them directly.
    QString m_programFolder;
    QString m_userFolder;

    QString logPath() const { return m_programFolder + kUpdateLogFile; }

    // The log's lines without their time stamps, which must each have the right form.
    QStringList logLines() const {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString content = QString::fromUtf8(file.readAll());
        // A stamp is three pairs of figures joined by '-', a time of three pairs joined by ':',
        // then ' - '. That makes 20 characters, which mid(20) cuts off.
        static const QRegularExpression stamp("^\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d - ");
        QStringList lines;
        // One line without a stamp turns the whole result into a single 'bad line' entry, so the
        // comparison shows which line it was.
        for (const QString& line : content.split("\r\n", Qt::SkipEmptyParts)) {
            if (!stamp.match(line).hasMatch())
                return {"bad line: " + line};
            lines << line.mid(20);
        }
        // The last line must end in CRLF as well; otherwise the result is 'no line end'.
        return content.endsWith("\r\n") ? lines : QStringList{"no line end"};
    }

    // Removes a book left by an earlier test or row and builds an old-form book with the given
    // layout and version value. Returns its path, or an empty string when building fails.
    QString fixture(const QString& name, double schemaVersion, const Variant& version) {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        return OldAddressBook::create(path, schemaVersion, version) ? path : QString();
    }

private slots:
    void initTestCase() {
        QVERIFY(QDir(m_dir.path()).mkpath("program"));
        QVERIFY(QDir(m_dir.path()).mkpath("user"));
        m_programFolder = m_dir.filePath("program") + "/";
        m_userFolder = m_dir.filePath("user") + "/";
        // Message boxes are answered automatically; the tests read what was shown through
        // MessageBoxSeam::shown.
        MessageBoxSeam::setAutomatic(true);
    }

    void init() {
        // The globals are reset before each test because the log-folder test points g_sAppPad at a
        // folder that doesn't exist.
        g_sAppPad = m_programFolder;
        g_sUserPad = m_userFolder;
        // Both logs are removed, so a test's log lines come from its own run alone.
        QFile::remove(logPath());
        QFile::remove(m_userFolder + kUpdateLogFile);
        MessageBoxSeam::clear();
    }

    void freshTemplateIsCurrent() {
        const QString path = m_dir.filePath("fresh.db3");
        QFile::remove(path);
        QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3", path));
        QFile old(logPath()); // a log of an earlier run stays as it is
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier\r\n");
        old.close();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The whole file is kept so the test can prove that updating a current book writes nothing
        // to it.
        const QByteArray before = file.readAll();
        file.close();
        {
            // The connection lives in this block, so it is gone before the file is read again.
            Connection db;
            QVERIFY(db.open(path));
            QVERIFY(ShowOutcome(UpdateDatabase(db)));
        }
        // The program's version is recorded even when nothing had to change.
        QCOMPARE(g_sDbVersie, SchemaVersion::currentText());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier\r\n"));
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    // Each row names an index dropped from a current book, with its definition in the form
    // AddressBookSchema::indexesOf reports.
    void currentAddressBookWithoutAnIndexGetsIt_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("reminders")
            << "HerinneringIndex"
            << "HerinneringIndex on tblBijzondereDagen(Herinneren,Herinnerdatum,BijzondereDagenID)";
        QTest::newRow("contact persons") << "PersoonNummerIndex"
                                         << "PersoonNummerIndex on tblPersoon(Nummer)";
        QTest::newRow("contact log") << "ContactAdresIndex"
                                     << "ContactAdresIndex on tblContact(AdresID)";
        QTest::newRow("actions") << "ActieAdresIndex"
                                 << "ActieAdresIndex on tblBijzondereDagen(AdresID)";
        QTest::newRow("actions by day") << "ActieDatumIndex"
                                        << "ActieDatumIndex on tblBijzondereDagen(DatumAgendapunt)";
        QTest::newRow("actions by key") << "ActieIDIndex"
                                        << "ActieIDIndex on tblBijzondereDagen(BijzondereDagenID)";
        QTest::newRow("document folders") << "DocumentatieMapAdresIndex"
                                          << "DocumentatieMapAdresIndex on tblDocumentatieMap(AdresID)";
        QTest::newRow("documents") << "DocumentMapIndex"
                                   << "DocumentMapIndex on tblDocumenten(DocumentatiemapID)";
        QTest::newRow("internal number") << "InternNummerIndex"
                                         << "InternNummerIndex on tblAdres(InternNummer,AdresID)";
        QTest::newRow("e-mail address") << "EmailIndex"
                                        << "EmailIndex on tblAdres(Email)";
        QTest::newRow("person's e-mail address") << "PersoonEmailIndex"
                                                 << "PersoonEmailIndex on tblPersoon(Email)";
        QTest::newRow("name") << "AdresnaamIndex"
                              << "AdresnaamIndex on tblAdres(Adresnaam)";
    }
    void currentAddressBookWithoutAnIndexGetsIt() {
        QFETCH(QString, index);
        QFETCH(QString, expected);
        const QString path = m_dir.filePath("noindex.db3");
        QFile::remove(path);
        QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3", path));
        // The copy is made writable for its owner so the index can be dropped and made again.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        Connection db;
        QVERIFY(db.open(path));
        QVERIFY(db.executeNative("DROP INDEX " + index));
        // Checking that the index is gone first makes the later check prove that the update made
        // it.
        QVERIFY(!AddressBookSchema::indexesOf(db).contains(expected));
        QVERIFY(ShowOutcome(UpdateDatabase(db)));
        QVERIFY(AddressBookSchema::indexesOf(db).contains(expected));
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    // schemaVersion is the layout the fixture is built in, and stored is the text in its VERSION
    // row. readAs is the version the update takes that text for, which sets the columns the log
    // must name. '3,12' and '3.12' both read as 3.12, no row as 1, and Null or a word as 0.
    void upgradesOlderAddressBooks_data() {
        QTest::addColumn<double>("schemaVersion");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("readAs");
        QTest::newRow("no version row") << 1.0 << "<none>" << 1.0;
        QTest::newRow("1") << 1.0 << "1" << 1.0;
        QTest::newRow("3,12") << 3.12 << "3,12" << 3.12;
        QTest::newRow("3.12") << 3.12 << "3.12" << 3.12;
        QTest::newRow("Null") << 1.0 << "<null>" << 0.0;
        QTest::newRow("not a number") << 1.0 << "drie" << 0.0;
    }
    void upgradesOlderAddressBooks() {
        QFETCH(double, schemaVersion);
        QFETCH(QString, stored);
        QFETCH(double, readAs);
        const QString path = fixture("old.db3", schemaVersion, versionValue(stored));
        QVERIFY(!path.isEmpty());
        Connection db;
        QVERIFY(db.open(path));
        const QMap<QString, qint64> before = OldAddressBook::rowCounts(db);

        QVERIFY(ShowOutcome(UpdateDatabase(db)));
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QCOMPARE(g_sDbVersie, SchemaVersion::currentText());
        // The row is compared with currentStoredText, not with the text kept in g_sDbVersie.
        QCOMPARE(text(db, "SELECT Waarde FROM tblSystem WHERE Item='VERSION'"), SchemaVersion::currentStoredText());

        using namespace AddressBookSchema;
        const Schema actual = schemaOf(db);
        const Schema expected = schemaAt(AddressBookSchema::kCurrentVersion);
        // The tables, each table's columns, the indexes and the foreign keys must all match the
        // current layout, and no column may be listed by columnsWithoutNoCase.
        QCOMPARE(actual.keys(), expected.keys());
        for (const QString& table : expected.keys()) {
            QCOMPARE(actual[table], expected[table]);
            QCOMPARE(columnsWithoutNoCase(db, table), QStringList());
        }
        QCOMPARE(indexesOf(db), currentIndexes());
        QCOMPARE(foreignKeysOf(db), currentForeignKeys());

        // Each of these system items must exist exactly once after the upgrade.
        for (const char* item : {"Etiketindeling", "Talen", "SYNCOUTLOOK", "OUTLOOKMELDINGVOORAF", "RecipientOutlook",
                                 "BackgroundColor1", "BackgroundColor2", "LAND", "GEBRUIK"})
            QCOMPARE(text(db, QString("SELECT count(*) FROM tblSystem WHERE Item='%1'").arg(item)), QString("1"));
        QCOMPARE(text(db, "SELECT Waarde FROM tblSystem WHERE Item='OUTLOOKMELDINGVOORAF'"), QString("1"));

        // Every row is still there, apart from the one duplicate translation.
        const QMap<QString, qint64> after = OldAddressBook::rowCounts(db);
        // tblSystem is left out because the upgrade adds items to it.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key() == "tblTekst")
                QCOMPARE(after[it.key()], it.value() - 1);
            else if (it.key() != "tblSystem")
                QCOMPARE(after[it.key()], it.value());
        }
        // One fixture address's values read back as they were.
        QCOMPARE(text(db, "SELECT Voornaam || ' ' || GSM FROM tblAdres WHERE AdresID=120000001"),
                 QString("Piet 0612345678"));
        // The log must name the columns the version lacked, so for '3,12' it names everything from
        // 3.14 on.
        QCOMPARE(logLines(), expectedLog(readAs));
    }

    void correctsTheData() {
        // A version-1 book whose rows the update must correct.
        const QString path = fixture("data.db3", 1.0, Variant("1"));
        Connection db;
        QVERIFY(db.open(path));
        QVERIFY(ShowOutcome(UpdateDatabase(db)));
        const QString action =
            "SELECT BijzondereDagenID || ' ' || ifnull(Week,'-') || ' ' || ifnull(Einddatum,'-') || "
            "' ' || ifnull(MaandNummer,'-') || ' ' || ifnull(Jaar,'-') || ' ' || ifnull(Dag,'-') || ' ' "
            "|| ifnull(Starttijd,'-') || ' ' || ifnull(Eindtijd,'-') FROM tblBijzondereDagen WHERE "
            "Omschrijving='%1'";
        // The Verjaardag action ends with week 53, end date 3 January 2010, month number 1, year
        // 2010 and day 3. Its start and end times carry the date 30 December 1899.
        QCOMPARE(text(db, action.arg("Verjaardag")),
                 QString("100000001 53 2010-01-03 00:00:00 1 2010 3 1899-12-30 10:30:00 1899-12-30 11:15:00"));
        // Without a readable date an action keeps what it had.
        QCOMPARE(text(db, action.arg("Zonder datum")), QString("100000002 - - - 1999 7 1899-12-30 09:00:00 -"));
        // This action has neither time.
        QCOMPARE(text(db, action.arg("Onleesbaar")), QString("100000003 - - - 1998 8 - -"));

        // Of the translations, only IDs 1, 3 and 4 remain after the upgrade.
        QCOMPARE(text(db, "SELECT group_concat(ID_Taal) FROM (SELECT ID_Taal FROM tblTekst ORDER BY ID_Taal)"),
                 QString("1,3,4"));
        QCOMPARE(text(db, "SELECT NL FROM tblTekst WHERE Standaard='GSM'"), QString("Mobiel"));
        QCOMPARE(text(db, "SELECT Veldtype FROM tblExtraVelden WHERE ExtraVeldNaam='Lidnummer'"), QString("Numeriek"));
        // The Admin column is set to -1 for the user named Admin and left Null for Jan.
        QCOMPARE(text(db, "SELECT group_concat(Gebruikersnaam || '=' || ifnull(Admin,'-')) FROM tblGebruiker"),
                 QString("Admin=-1,Jan=-"));
        QCOMPARE(text(db, "SELECT Waarde FROM tblSystem WHERE Item='Talen'"), QString("NL,DLD,ENG"));
    }

    // A book of an older version numbers on past every key it holds and every key its rows still name (the birthday
    // action of an address deleted before), per workstation; a delete from then on is in its record of deletes.
    void anOlderBookNumbersPastWhatItHoldsAndNames() {
        // A 3.17 book, so the upgrade itself sets up the key numbering and the record of deletes.
        const QString path = fixture("numbers.db3", 3.17, Variant("3,17"));
        QVERIFY(!path.isEmpty());
        Connection db;
        QVERIFY(db.open(path));
        // Keys are placed in the ranges of workstations 12 and 13 and below them. Rows also name
        // keys that no row holds: address 120000009 through the action, person 120000007 through
        // Jansen, and address 130000004 through Els's Nummer.
        QVERIFY(db.execute("INSERT INTO tblAdres(AdresID,Adresnaam,PersoonID) VALUES(120000003,'Jansen',120000007),"
                           "(130000001,'Smit',NULL),(12345,'Oud',NULL)"));
        QVERIFY(db.execute("INSERT INTO tblBijzondereDagen(BijzondereDagenID,AdresID,Omschrijving) "
                           "VALUES(120000004,120000009,'Piet jarig.')"));
        QVERIFY(db.execute("INSERT INTO tblPersoon(PersoonID,Nummer,Adresnaam) VALUES(120000002,130000004,'Els')"));
        QVERIFY(ShowOutcome(UpdateDatabase(db)));
        // Starts a numbering inside a transaction that is then rolled back, so the next key is
        // read without being taken. Returns 0 when either start fails.
        const auto next = [&](const QString& table, const QString& key, long workstation) {
            RecordNumbering numbering;
            const bool started = db.beginTransaction() && numbering.start(db, table, key, workstation);
            db.rollback();
            return started ? numbering.peek() : qint64(0);
        };
        // Workstation 12's highest held or named address key is 120000009, named by the action, so
        // the next is 120000010.
        QCOMPARE(next("tblAdres", "AdresID", 12), qint64(120000010));
        // For workstation 13, the named 130000004 beats the held 130000001, giving 130000005.
        QCOMPARE(next("tblAdres", "AdresID", 13), qint64(130000005));
        // With nothing in its range, workstation 14 starts at 140000001.
        QCOMPARE(next("tblAdres", "AdresID", 14), qint64(140000001));
        // Person key 120000007 is named by an address though no person holds it, so numbering goes
        // on at 120000008.
        QCOMPARE(next("tblPersoon", "PersoonID", 12), qint64(120000008));
        // Only a lower bound is checked for actions.
        QVERIFY(next("tblBijzondereDagen", "BijzondereDagenID", 12) > 120000004);
        QVERIFY(db.execute("DELETE FROM tblAdres WHERE AdresID=120000003"));
        // A delete made after the upgrade is recorded; a key still present is not.
        QCOMPARE(DeletedRows::since(db, "tblAdres", 120000003, 0), std::optional<bool>(true));
        QCOMPARE(DeletedRows::since(db, "tblAdres", 130000001, 0), std::optional<bool>(false));
    }

    // The steps run again when the version row went missing: keys, rows and values stay as they are.
    void repeatedRunKeepsEverything() {
        // The 3.12 layout with no version row, so the update reads it as 1 and runs every step on
        // columns that already exist.
        const QString path = fixture("again.db3", 3.12, Variant());
        Connection db;
        QVERIFY(db.open(path));
        QVERIFY(ShowOutcome(UpdateDatabase(db)));
        // The keys after the first run, in DagID order, are the baseline the second run must keep.
        QCOMPARE(text(db, "SELECT group_concat(ifnull(BijzondereDagenID,'-')) FROM (SELECT BijzondereDagenID FROM "
                          "tblBijzondereDagen ORDER BY DagID)"),
                 QString("120000011,100000001,100000002"));
        const QStringList first = OldAddressBook::dump(db);

        // Removing the version row makes the update run all its steps again.
        QVERIFY(OldAddressBook::exec(db, "DELETE FROM tblSystem WHERE Item='VERSION'"));
        QVERIFY(ShowOutcome(UpdateDatabase(db)));
        QCOMPARE(OldAddressBook::dump(db), first);
        QCOMPARE(AddressBookSchema::schemaOf(db), AddressBookSchema::schemaAt(AddressBookSchema::kCurrentVersion));
        QCOMPARE(logLines(), expectedLog(1.0));
    }

    // Before the rights columns every user had every right; a book that had them keeps what they hold.
    void usersKeepTheirRights_data() {
        QTest::addColumn<double>("schemaVersion");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("columns"); // Toevoegen, Bewerken, Verwijderen of Jan after the upgrade
        QTest::addColumn<QString>("rights");  // admin, edit, new, delete as Jan reads them
        // Below 3.12 the rights columns are new and get -1 each, so Jan reads 0111: not admin, but
        // edit, new and delete.
        QTest::newRow("1") << 1.0 << "1"
                           << "-1,-1,-1"
                           << "0111";
        QTest::newRow("3,11") << 3.11 << "3,11"
                              << "-1,-1,-1"
                              << "0111";
        // A 3.12 book already has the columns, so Jan's Null values stay Null and he reads 0000.
        QTest::newRow("3,12 without rights") << 3.12 << "3,12"
                                             << "-,-,-"
                                             << "0000";
    }
    void usersKeepTheirRights() {
        QFETCH(double, schemaVersion);
        QFETCH(QString, stored);
        QFETCH(QString, columns);
        QFETCH(QString, rights);
        const QString path = fixture("rights.db3", schemaVersion, Variant(stored));
        {
            // The connection's scope ends with this block, before the log is read and the program
            // opens the book.
            Connection db;
            QVERIFY(db.open(path));
            QVERIFY(ShowOutcome(UpdateDatabase(db)));
            QCOMPARE(text(db, "SELECT ifnull(Toevoegen,'-') || ',' || ifnull(Bewerken,'-') || ',' || "
                              "ifnull(Verwijderen,'-') FROM tblGebruiker WHERE Gebruikersnaam='Jan'"),
                     columns);
            QCOMPARE(AddressBookSchema::schemaOf(db), AddressBookSchema::schemaAt(AddressBookSchema::kCurrentVersion));
        }
        QCOMPARE(logLines(), expectedLog(schemaVersion));

        // The book as the program reads it at the next log-in.
        AdresboekFixture book(path);
        clsUser jan;
        jan.Gebruikersnaam = "Jan";
        QVERIFY(ShowOutcome(jan.CheckGebruikers()));
        QCOMPARE(QString("%1%2%3%4").arg(int(jan.bAdmin)).arg(int(jan.bEdit)).arg(int(jan.bNew)).arg(int(jan.bDelete)),
                 rights);
    }

    // An address book without a users table gets one with the columns every reader of it uses.
    void missingUsersTableIsMadeWhole() {
        const QString path = fixture("nousers.db3", 1.0, Variant("1"));
        Connection db;
        QVERIFY(db.open(path));
        // The table is dropped, so the update must make it with every current column.
        QVERIFY(OldAddressBook::exec(db, "DROP TABLE tblGebruiker"));
        QVERIFY(ShowOutcome(UpdateDatabase(db)));
        QCOMPARE(AddressBookSchema::schemaOf(db)["tblGebruiker"],
                 AddressBookSchema::schemaAt(AddressBookSchema::kCurrentVersion)["tblGebruiker"]);
    }

    void newerAddressBookIsLeftAlone() {
        // A book whose stored version is above the program's.
        const QString path = fixture("newer.db3", 3.15, Variant("3,22"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        {
            Connection db;
            QVERIFY(db.open(path));
            QVERIFY(!ShowOutcome(UpdateDatabase(db)));
        }
        // Refusing shows one critical message, leaves the file byte for byte as it was and writes
        // no log.
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, g_sMsgAdresboekNieuwereVersie);
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Critical));
        QCOMPARE(MessageBoxSeam::shown().first().title, g_sMelding);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QVERIFY(!QFile::exists(logPath()));
    }

    // Versions are numbers separated by "," or "." compared part by part, the second as the decimal fraction of
    // the first; a text with figures that is no such version cannot be compared.
    void versionRule_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("order"); // against 3,18; 2: cannot be compared
        QTest::newRow("3,18") << "3,18" << 0;
        QTest::newRow("3.18") << "3.18" << 0;
        // The second part is a decimal fraction, so 180 equals 18, and a trailing 0 part changes
        // nothing.
        QTest::newRow("3,180") << "3,180" << 0;
        QTest::newRow("03,18 with blanks") << " 03,18 " << 0;
        QTest::newRow("3,18,0") << "3,18,0" << 0;
        QTest::newRow("3,17") << "3,17" << -1;
        // The second part decides before any third, so 3,17,1 is still below.
        QTest::newRow("3,17,1") << "3,17,1" << -1;
        QTest::newRow("3,16") << "3,16" << -1;
        QTest::newRow("3,15") << "3,15" << -1;
        QTest::newRow("3,12") << "3,12" << -1;
        QTest::newRow("3.03") << "3.03" << -1;
        // Read as a fraction, 3,1 is 3.10, and 3,2 further down is 3.20.
        QTest::newRow("3,1 is 3.10") << "3,1" << -1;
        QTest::newRow("3") << "3" << -1;
        QTest::newRow("1") << "1" << -1;
        // Text with no figure at all, even empty text, is known and counts as below 3,18.
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("no figure") << "drie" << -1;
        QTest::newRow("3,2 is 3.20") << "3,2" << 1;
        QTest::newRow("3,20") << "3,20" << 1;
        QTest::newRow("3.20") << "3.20" << 1;
        QTest::newRow("3,18,1") << "3,18,1" << 1;
        QTest::newRow("4,0,1") << "4,0,1" << 1;
        QTest::newRow("10") << "10" << 1;
        // Text with figures that is no clean version cannot be compared, such as a word after it,
        // a 'v' before it, an empty part or a sign.
        QTest::newRow("3,20 beta") << "3,20 beta" << 2;
        QTest::newRow("v3.20") << "v3.20" << 2;
        QTest::newRow("3,,16") << "3,,16" << 2;
        QTest::newRow("3.") << "3." << 2;
        QTest::newRow("-3,16") << "-3,16" << 2;
    }
    void versionRule() {
        QFETCH(QString, stored);
        QFETCH(int, order);
        const SchemaVersion version = SchemaVersion::fromText(stored);
        // Only rows marked 2 may be unknown, and only known versions are compared.
        QCOMPARE(version.isKnown(), order != 2);
        if (version.isKnown())
            QCOMPARE(version.compare(SchemaVersion::fromText("3,18")), order);
    }

    // The new version counts only once it is stored.
    void versionThatCannotBeStoredFailsTheRun() {
        // A 3.14 book, so the update has columns to add before it stores the version.
        const QString path = fixture("stamp.db3", 3.14, Variant("3,14"));
        Connection db;
        QVERIFY(db.open(path));
        // The trigger aborts any update of the VERSION row, so every step but storing the version
        // can succeed.
        QVERIFY(OldAddressBook::exec(db, "CREATE TRIGGER geen_versie BEFORE UPDATE ON tblSystem WHEN "
                                         "NEW.Item='VERSION' BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"));
        QVERIFY(!ShowOutcome(UpdateDatabase(db)));
        QCOMPARE(g_sDbVersie, QString());
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, g_sMsgUpdateNietVoltooid);
        // The row keeps 3,14, and the log ends in the failure line.
        QCOMPARE(text(db, "SELECT Waarde FROM tblSystem WHERE Item='VERSION'"), QString("3,14"));
        QCOMPARE(logLines().last(), "Update failed: " + SchemaVersion::currentText() + " : " +
                                        QDate::currentDate().toString("dd-MM-yyyy"));
    }

    void failedStepIsReportedAndKeepsTheVersion() {
        const QString path = fixture("readonly.db3", 1.0, Variant("1"));
        Connection db;
        QVERIFY(db.open(path));
        QVERIFY(OldAddressBook::exec(db, "PRAGMA query_only=1")); // no table can be created
        QVERIFY(!ShowOutcome(UpdateDatabase(db)));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, g_sMsgUpdateNietVoltooid);
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Critical));
        // Nothing could be written, so the VERSION row keeps 1 and the log ends in the failure
        // line.
        QCOMPARE(text(db, "SELECT Waarde FROM tblSystem WHERE Item='VERSION'"), QString("1"));
        QCOMPARE(logLines().last(), "Update failed: " + SchemaVersion::currentText() + " : " +
                                        QDate::currentDate().toString("dd-MM-yyyy"));
    }

    void logGoesToTheUserFolderWhenTheProgramFolderCannotHoldIt() {
        // A program folder that doesn't exist makes LogFolder fall back to the user folder, and
        // WriteLog writes there.
        g_sAppPad = m_dir.filePath("no such folder") + "/";
        QCOMPARE(LogFolder(), m_userFolder);
        WriteLog("regel", kUpdateLogFile);
        QVERIFY(QFile::exists(m_userFolder + kUpdateLogFile));
    }

    void addFieldAndFieldExists() {
        const QString path = fixture("fields.db3", 3.15, Variant("3,15"));
        // FieldExists takes a connection string and finds the column whatever the case of its
        // name.
        QVERIFY(FieldExists("tblAdres", "adresNAAM", "Data Source=" + path));
        QVERIFY(!FieldExists("tblAdres", "Lidnummer", "Data Source=" + path));
        QVERIFY(AddField(path, "tblAdres", "Lidnummer", "INT NULL"));
        // Adding a column that already exists still succeeds and logs the same line as adding it.
        QVERIFY(AddField(path, "tblAdres", "Lidnummer", "INT NULL"));
        QVERIFY(!AddField(path, "tblGeenTabel", "Veld", "INT NULL"));
        // A name holding a bracket and a comma is refused and logged as not made.
        QVERIFY(!AddField(path, "tblAdres", "Veld] INT, x", "INT NULL"));
        // A name with a blank is accepted.
        QVERIFY(AddField(path, "tblAdres", "Selectie Klant", "nvarchar(5) NULL"));
        // Each AddField call writes one line, failed ones included; the FieldExists calls write
        // none.
        QCOMPARE(logLines(),
                 QStringList({"Veld Lidnummer in tabel tblAdres is succesvol aangemaakt of bestaat al.",
                              "Veld Lidnummer in tabel tblAdres is succesvol aangemaakt of bestaat al.",
                              "Veld Veld in tabel tblGeenTabel is NIET aangemaakt.",
                              "Veld Veld] INT, x in tabel tblAdres is NIET aangemaakt.",
                              "Veld Selectie Klant in tabel tblAdres is succesvol aangemaakt of bestaat al."}));
        Connection db;
        QVERIFY(db.open(path));
        QVERIFY(TableExists(db, "tblAdres"));
        QVERIFY(!TableExists(db, "tblGeenTabel"));
        // The added columns also stay off the columnsWithoutNoCase list.
        QCOMPARE(AddressBookSchema::columnsWithoutNoCase(db, "tblAdres"), QStringList());
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
