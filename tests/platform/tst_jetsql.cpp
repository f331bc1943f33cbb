/*
 * Tests JetSql::translate, which rewrites Jet-dialect SQL as SQLite, and checks that Connection
 * runs the Jet text itself with the expected effect. init builds a fresh database for each test:
 * tblAdres with four rows and an index on Adresnaam, a table whose name starts with a digit, and a
 * two-row queue table. cleanup drops it all, so schema changes made by one row never reach the
 * next. The rows helper turns any query result into one comparable string. shown turns a
 * translation into text, including the ALTER COLUMN case, which comes back as a table, column and
 * definition for a rebuild rather than as plain SQL.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "shared/TestMain.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>
#endif

// Jet texts as the program writes them, their SQLite translation, and what they do on a real database.
class TestJetSql : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // cleanup resets this before m_dir, so the database closes before its directory is removed.
    std::unique_ptr<Connection> m_db;

    // Rows as "a|b;c|d", Null as NULL.
    QString rows(const QString& jet) {
        Statement s = m_db->prepare(jet);
        // prepare takes the Jet text, so the helper queries through the same translation the
        // program uses; a failed prepare returns ERROR plus the message, which then shows up in
        // the QCOMPARE output instead of stopping the test.
        if (!s)
            return QStringLiteral("ERROR ") + m_db->lastError();
        QStringList out;
        // The loop runs until step returns anything other than Row, so a step error ends the
        // output just as the last row does.
        while (s.step() == Statement::Step::Row) {
            QStringList row;
            // A NULL becomes the word NULL and every other value goes through text(); for example,
            // the DISTINCT TOP row reads one NULL row and one X row as NULL;X.
            for (int c = 0; c < s.columnCount(); ++c)
                row.append(s.isNull(c) ? QStringLiteral("NULL") : s.text(c));
            out.append(row.join(QLatin1Char('|')));
        }
        // An empty result yields an empty string.
        return out.join(QLatin1Char(';'));
    }

    static QString shown(const JetTranslation& t) {
        // An alterColumn translation carries no SQL to compare, so its table, column and
        // definition are printed as one pseudo statement.
        if (t.alterColumn)
            return QStringLiteral("ALTER COLUMN %1.%2 %3").arg(t.table, t.column, t.columnDefinition);
        return t.sql;
    }

    QString declaredType(const QString& table, const QString& column) {
        // An unknown table or column yields no rows and so an empty string.
        return rows(QStringLiteral("SELECT type FROM pragma_table_info('%1') WHERE name = '%2'").arg(table, column));
    }

private slots:
    void init() {
        // init runs before each test function and each data row, so every row starts from this
        // same schema.
        m_dir = std::make_unique<QTemporaryDir>();
        m_db = std::make_unique<Connection>();
        QVERIFY(m_db->open(m_dir->filePath("a.db3"), Connection::OpenMode::CreateIfMissing));
        // The address table as the template has it: record numbers of two workstations.
        QVERIFY(m_db->execute("CREATE TABLE tblAdres(AdresID INT PRIMARY KEY, Adresnaam nvarchar(100) NULL, "
                              "Plaats nvarchar(50) NULL, Bedrijf nvarchar(5) NULL, Datum DATETIME NULL, "
                              "GSM nvarchar(20) NULL, Bedrag FLOAT NULL)"));
        QVERIFY(m_db->execute("CREATE INDEX AdresnaamIndex ON tblAdres (Adresnaam)"));
        // These inserts already go through the Jet translation: #...# literals, Null, and several
        // statements joined by ; in one execute. Row 130000001 stores a time alone, which the time
        // literal row finds again, and the names with *, _ and ? give the LIKE rows stored
        // wildcard characters.
        QVERIFY(m_db->execute(
            "INSERT INTO tblAdres VALUES (120000001, 'Jansen', 'Amsterdam', 'X', #2027-01-05 09:05:00#, '06-1', 12.5);"
            "INSERT INTO tblAdres VALUES (120000002, 'de Vries', 'Utrecht', Null, #2027-01-06#, Null, Null);"
            "INSERT INTO tblAdres VALUES (130000001, 'Ster*', 'Den Haag', 'x', #10:30#, '06-3', 3);"
            "INSERT INTO tblAdres VALUES (130000002, 'A_b?', 'Zwolle', Null, Null, Null, Null)"));
        // The name is unbracketed in CREATE and bracketed in INSERT; both forms must reach the
        // same table.
        QVERIFY(m_db->execute("CREATE TABLE 12tblMerge([Adresnaam] nvarchar(255) NULL, [Memo] NTEXT NULL)"));
        QVERIFY(m_db->execute("INSERT INTO [12tblMerge] (Adresnaam) VALUES ('Jansen')"));
        QVERIFY(m_db->execute("CREATE TABLE tblWachtrij(Gebruiker nvarchar(50) NULL, Onderwerp nvarchar(255) NULL)"));
        // PC2 is inserted first, and the TOP 1 queue row, which has no ORDER BY, expects PC2.
        QVERIFY(m_db->execute("insert into tblWachtrij (Gebruiker,Onderwerp)VALUES('PC2','tblTekst');"
                              "insert into tblWachtrij (Gebruiker,Onderwerp)VALUES('PC1','tblTekst')"));
    }

    void cleanup() {
        m_db.reset();
        m_dir.reset();
    }

    // Each row pairs a Jet text with the exact SQLite text that translate must produce, then gives
    // its effect on the database.
    void translatesAndRuns_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("check"); // statements run after it, the last one a query; empty: the text itself
        QTest::addColumn<QString>("expected");

        // TOP n is removed and LIMIT n is appended at the end of that select, after ORDER BY.
        QTest::newRow("TOP with ORDER BY") << "SELECT TOP 2 AdresID FROM tblAdres ORDER BY AdresID DESC"
                                           << "SELECT AdresID FROM tblAdres ORDER BY AdresID DESC LIMIT 2"
                                           << ""
                                           << "130000002;130000001";
        // LIMIT goes before a trailing -- comment, and TOP, & and True inside the comment are left
        // alone.
        QTest::newRow("TOP before a closing comment")
            << "SELECT TOP 1 AdresID FROM tblAdres ORDER BY AdresID -- TOP 5 & True\n"
            << "SELECT AdresID FROM tblAdres ORDER BY AdresID LIMIT 1 -- TOP 5 & True\n"
            << ""
            << "120000001";
        // The LIMIT goes inside the sub-select's closing parenthesis, so each select keeps its own
        // limit.
        QTest::newRow("TOP in a sub-select")
            << "SELECT Adresnaam FROM tblAdres WHERE AdresID IN (SELECT TOP 1 AdresID FROM tblAdres ORDER BY AdresID)"
            << "SELECT Adresnaam FROM tblAdres WHERE AdresID IN (SELECT AdresID FROM tblAdres ORDER BY AdresID LIMIT 1)"
            << ""
            << "Jansen";
        // Keywords are found in any case, and each select gets its own LIMIT in its own place.
        QTest::newRow("TOP in every select, upper-cased")
            << "SELECT TOP 1 ADRESNAAM FROM TBLADRES WHERE ADRESID IN(SELECT TOP 2 ADRESID FROM TBLADRES WHERE "
               "PLAATS LIKE '%A%' ORDER BY ADRESID DESC) ORDER BY ADRESNAAM"
            << "SELECT ADRESNAAM FROM TBLADRES WHERE ADRESID IN(SELECT ADRESID FROM TBLADRES WHERE PLAATS LIKE "
               "'%A%' ORDER BY ADRESID DESC LIMIT 2) ORDER BY ADRESNAAM LIMIT 1"
            << ""
            << "Jansen";
        // TOP after DISTINCT is removed as well; NULL is a distinct value of its own and sorts
        // before X.
        QTest::newRow("DISTINCT TOP") << "SELECT DISTINCT TOP 50 BEDRIJF FROM TBLADRES ORDER BY BEDRIJF"
                                      << "SELECT DISTINCT BEDRIJF FROM TBLADRES ORDER BY BEDRIJF LIMIT 50"
                                      << ""
                                      << "NULL;X";
        // SQLite allows no LIMIT on a member of a compound select before its end, so a member with
        // TOP is wrapped in SELECT * FROM (...); ORDER BY 1 then sorts the merged rows.
        QTest::newRow("TOP in a member of a UNION")
            << "SELECT TOP 1 Plaats FROM tblAdres WHERE AdresID > 130000000 UNION SELECT Adresnaam FROM tblAdres "
               "WHERE AdresID = 120000002 ORDER BY 1"
            << "SELECT * FROM (SELECT Plaats FROM tblAdres WHERE AdresID > 130000000 LIMIT 1) UNION SELECT Adresnaam "
               "FROM tblAdres WHERE AdresID = 120000002 ORDER BY 1"
            << ""
            << "de Vries;Den Haag";
        // In the last member the wrap also keeps LIMIT 1 from applying to the whole UNION and
        // keeps ORDER BY 1 outside.
        QTest::newRow("TOP in the last member of a UNION")
            << "SELECT Plaats FROM tblAdres WHERE AdresID = 120000001 UNION SELECT TOP 1 Adresnaam FROM tblAdres "
               "WHERE AdresID > 130000000 ORDER BY 1"
            << "SELECT Plaats FROM tblAdres WHERE AdresID = 120000001 UNION SELECT * FROM (SELECT Adresnaam FROM "
               "tblAdres WHERE AdresID > 130000000 LIMIT 1) ORDER BY 1"
            << ""
            << "Amsterdam;Ster*";
        // 'TBLTEKST' matches the stored 'tblTekst' because the queue table's text columns were
        // created without regard to case.
        QTest::newRow("TOP 1 of a queue, lower-cased")
            << "select TOP 1 Gebruiker from tblWachtrij WHERE Onderwerp='TBLTEKST'"
            << "select Gebruiker from tblWachtrij WHERE Onderwerp='TBLTEKST' LIMIT 1"
            << ""
            << "PC2";
        // A #...# literal becomes single-quoted text in the same yyyy-MM-dd HH:mm:ss form the
        // inserts stored, so the comparison is by text.
        QTest::newRow("date and time literal")
            << "SELECT AdresID FROM tblAdres WHERE Datum <=#2027-01-05 09:05:00# ORDER BY AdresID"
            << "SELECT AdresID FROM tblAdres WHERE Datum <='2027-01-05 09:05:00' ORDER BY AdresID"
            << ""
            << "120000001;130000001";
        // A date alone gets 00:00:00, so it equals the stored value for midnight.
        QTest::newRow("date literal") << "SELECT Adresnaam FROM tblAdres WHERE Datum = #2027-01-06#"
                                      << "SELECT Adresnaam FROM tblAdres WHERE Datum = '2027-01-06 00:00:00'"
                                      << ""
                                      << "de Vries";
        // Seconds are added, giving :00.
        QTest::newRow("date literal with minutes")
            << "SELECT Adresnaam FROM tblAdres WHERE Datum = #2027-01-05 09:05#"
            << "SELECT Adresnaam FROM tblAdres WHERE Datum = '2027-01-05 09:05:00'"
            << ""
            << "Jansen";
        // Read month first: 1/6/2027 becomes 2027-01-06.
        QTest::newRow("US date literal") << "SELECT Adresnaam FROM tblAdres WHERE Datum = #1/6/2027#"
                                         << "SELECT Adresnaam FROM tblAdres WHERE Datum = '2027-01-06 00:00:00'"
                                         << ""
                                         << "de Vries";
        // A time alone is placed on 1899-12-30, the same day the time-only insert was stored with.
        QTest::newRow("time literal") << "SELECT Adresnaam FROM tblAdres WHERE Datum = #10:30#"
                                      << "SELECT Adresnaam FROM tblAdres WHERE Datum = '1899-12-30 10:30:00'"
                                      << ""
                                      << "Ster*";
        // Outside literals True becomes -1 and False 0; SQLite then reports -1 = -1 as 1.
        QTest::newRow("True and False") << "SELECT IIf(True, 'j', 'n'), FALSE, true = -1"
                                        << "SELECT IIf(-1, 'j', 'n'), 0, -1 = -1"
                                        << ""
                                        << "j|0|1";
        // & becomes || for joining texts.
        QTest::newRow("& joins texts") << "SELECT Adresnaam & ', ' & Plaats FROM tblAdres WHERE AdresID=120000001"
                                       << "SELECT Adresnaam || ', ' || Plaats FROM tblAdres WHERE AdresID=120000001"
                                       << ""
                                       << "Jansen, Amsterdam";
        // Mod becomes %: 130000002 % 10 gives 2.
        QTest::newRow("Mod") << "SELECT AdresID Mod 10 FROM tblAdres WHERE AdresID=130000002"
                             << "SELECT AdresID % 10 FROM tblAdres WHERE AdresID=130000002"
                             << ""
                             << "2";
        // Brackets become double-quoted identifiers, and the unbracketed alias Tmp stays as
        // written.
        QTest::newRow("brackets and caption")
            << "SELECT [Adresnaam] AS [Naam van adres] FROM [tblAdres] As Tmp WHERE [Tmp].[AdresID]=120000001"
            << "SELECT \"Adresnaam\" AS \"Naam van adres\" FROM \"tblAdres\" As Tmp WHERE \"Tmp\".\"AdresID\"=120000001"
            << ""
            << "Jansen";
        // The text passes unchanged; 'j%' finding the capitalised name shows that LIKE ignores
        // case.
        QTest::newRow("LIKE with % ignores case") << "SELECT Adresnaam FROM tblAdres WHERE Adresnaam LIKE 'j%'"
                                                  << "SELECT Adresnaam FROM tblAdres WHERE Adresnaam LIKE 'j%'"
                                                  << ""
                                                  << "Jansen";
        // _ matches any one character and ? matches only itself, so 'a__?' finds just the name
        // stored with a real question mark.
        QTest::newRow("LIKE with _ and a literal ?") << "SELECT Adresnaam FROM tblAdres WHERE Adresnaam LIKE 'a__?'"
                                                     << "SELECT Adresnaam FROM tblAdres WHERE Adresnaam LIKE 'a__?'"
                                                     << ""
                                                     << "A_b?";
        // * matches only itself, so 'J*' finds nothing and 'ster*' finds the name stored with an
        // asterisk.
        QTest::newRow("LIKE * is no wildcard")
            << "SELECT Adresnaam FROM tblAdres WHERE Adresnaam LIKE 'ster*' OR Adresnaam LIKE 'J*'"
            << "SELECT Adresnaam FROM tblAdres WHERE Adresnaam LIKE 'ster*' OR Adresnaam LIKE 'J*'"
            << ""
            << "Ster*";
        // Upper-case keywords, identifiers and literals, including NOT ... IS NULL, pass through
        // unchanged.
        QTest::newRow("upper-cased statement with literals")
            << "SELECT ADRESNAAM FROM TBLADRES WHERE PLAATS = 'UTRECHT' AND NOT ADRESNAAM IS NULL AND BEDRIJF IS NULL"
            << "SELECT ADRESNAAM FROM TBLADRES WHERE PLAATS = 'UTRECHT' AND NOT ADRESNAAM IS NULL AND BEDRIJF IS NULL"
            << ""
            << "de Vries";
        // Only LEFT is double-quoted, in the case it was written, so it is called as a function;
        // UCASE and MID pass unchanged.
        QTest::newRow("upper-cased functions")
            << "SELECT UCASE(LEFT(ADRESNAAM, 1)) & MID(ADRESNAAM, 2) FROM TBLADRES WHERE ADRESID = 120000002"
            << "SELECT UCASE(\"LEFT\"(ADRESNAAM, 1)) || MID(ADRESNAAM, 2) FROM TBLADRES WHERE ADRESID = 120000002"
            << ""
            << "De Vries";
        // An unbracketed name starting with a digit is quoted; the upper-cased 'JANSEN' still
        // deletes the one row because the column was created without regard to case.
        QTest::newRow("table name beginning with a digit") << "DELETE FROM 12tblMerge WHERE Adresnaam = 'JANSEN'"
                                                           << "DELETE FROM \"12tblMerge\" WHERE Adresnaam = 'JANSEN'"
                                                           << "SELECT count(*) FROM [12tblMerge]"
                                                           << "0";
        // Double-quoted strings become single-quoted; Nz gives '-' for the Null GSM, and Format
        // shows the midnight date as 00:00.
        QTest::newRow("IIf, Nz, Left, Mid, Format")
            << "SELECT IIf(Bedrijf = 'X', 'firma', 'prive'), Nz(GSM, '-'), Left(Adresnaam, 3), Mid(Adresnaam, 2, 3), "
               "Format(Datum, \"dd-mm-yyyy hh:mm\") FROM tblAdres WHERE AdresID IN (120000001, 120000002)"
            << "SELECT IIf(Bedrijf = 'X', 'firma', 'prive'), Nz(GSM, '-'), \"Left\"(Adresnaam, 3), "
               "Mid(Adresnaam, 2, 3), Format(Datum, 'dd-mm-yyyy hh:mm') FROM tblAdres WHERE AdresID IN (120000001, "
               "120000002)"
            << ""
            << "firma|06-1|Jan|ans|05-01-2027 09:05;prive|-|de |e V|06-01-2027 00:00";
        // left() on a number takes its first digits, and comparing them with 12 gives the highest
        // id that starts with 12.
        QTest::newRow("record number prefix")
            << "SELECT Max(AdresID) AS Maximum From tblAdres WHERE left(tblAdres.AdresID,2) = 12"
            << "SELECT Max(AdresID) AS Maximum From tblAdres WHERE \"left\"(tblAdres.AdresID,2) = 12"
            << ""
            << "120000002";
        // Nothing inside a literal is translated; a double-quoted string holding ' has that quote
        // doubled.
        QTest::newRow("literals pass unchanged")
            << "SELECT 'TOP 5 # & [x] True', \"TOP 5 # & [x] True 'n\" FROM tblAdres WHERE AdresID=120000001"
            << "SELECT 'TOP 5 # & [x] True', 'TOP 5 # & [x] True ''n' FROM tblAdres WHERE AdresID=120000001"
            << ""
            << "TOP 5 # & [x] True|TOP 5 # & [x] True 'n";
        // IDENTITY(1,1) PRIMARY KEY becomes INTEGER PRIMARY KEY AUTOINCREMENT, and each text
        // column gets COLLATE NOCASE before NULL, so 'PC2' finds pc2 with id 2.
        QTest::newRow("CREATE TABLE with IDENTITY")
            << "CREATE TABLE tblVeldindeling(VeldindelingID INT IDENTITY(1,1) PRIMARY KEY,Computernaam nvarchar(255) "
               "NULL, VeldindelingAdresboek NTEXT NULL)"
            << "CREATE TABLE tblVeldindeling(VeldindelingID INTEGER PRIMARY KEY AUTOINCREMENT,Computernaam "
               "nvarchar(255) COLLATE NOCASE NULL, VeldindelingAdresboek NTEXT COLLATE NOCASE NULL)"
            << "INSERT INTO tblVeldindeling (Computernaam) VALUES ('pc1');"
               "INSERT INTO tblVeldindeling (Computernaam) VALUES ('pc2');"
               "SELECT VeldindelingID, Computernaam FROM tblVeldindeling WHERE Computernaam = 'PC2'"
            << "2|pc2";
        // COUNTER becomes an autoincrement key with no PRIMARY KEY written; TEXT(50) gets NOCASE
        // while LONG, FLOAT and BIT do not, and True reads back as -1.
        QTest::newRow("CREATE TABLE with COUNTER")
            << "CREATE TABLE tblAanhef(ID_Aanhef COUNTER, Aanhef TEXT(50), Waarde LONG, Prijs FLOAT, Actief BIT)"
            << "CREATE TABLE tblAanhef(ID_Aanhef INTEGER PRIMARY KEY AUTOINCREMENT, Aanhef TEXT(50) COLLATE NOCASE, "
               "Waarde LONG, Prijs FLOAT, Actief BIT)"
            << "INSERT INTO tblAanhef (Aanhef, Actief) VALUES ('Heer', True);SELECT ID_Aanhef, Actief FROM tblAanhef"
            << "1|-1";
        // The foreign key is kept as written; deleting 120000001 cascades to contact 1 and leaves
        // 2, which shows that this connection enforces foreign keys.
        QTest::newRow("CREATE TABLE with a cascading foreign key")
            << "CREATE TABLE tblContact(ContactID INT PRIMARY KEY, AdresID INT NULL, Datum DATETIME NULL, Contact "
               "NTEXT NULL, Foreign Key (AdresID) REFERENCES tblAdres (AdresID) ON UPDATE CASCADE ON DELETE CASCADE)"
            << "CREATE TABLE tblContact(ContactID INT PRIMARY KEY, AdresID INT NULL, Datum DATETIME NULL, Contact "
               "NTEXT COLLATE NOCASE NULL, Foreign Key (AdresID) REFERENCES tblAdres (AdresID) ON UPDATE CASCADE ON "
               "DELETE CASCADE)"
            << "INSERT INTO tblContact(ContactID,AdresID,Datum,Contact)VALUES(1,120000001,#2027-01-05 "
               "10:00:00#,'Gebeld');"
               "INSERT INTO tblContact(ContactID,AdresID,Datum,Contact)VALUES(2,120000002,#2027-01-05 "
               "11:00:00#,'Mail');"
               "DELETE FROM tblAdres WHERE AdresID=120000001;"
               "SELECT ContactID FROM tblContact"
            << "2";
        // ADD without the word COLUMN is accepted, and the new text column also gets NOCASE, so
        // 'X' finds the stored 'x'.
        QTest::newRow("ADD without COLUMN") << "ALTER TABLE tblAdres ADD Markering_PC1 nvarchar(5) NULL"
                                            << "ALTER TABLE tblAdres ADD Markering_PC1 nvarchar(5) COLLATE NOCASE NULL"
                                            << "UPDATE tblAdres SET Markering_PC1 = 'x' WHERE AdresID = 120000001;"
                                               "SELECT AdresID FROM tblAdres WHERE Markering_PC1 = 'X'"
                                            << "120000001";
        // SQLite cannot change a column's type, so translate returns a rebuild request; the check
        // reads the new declared type and confirms the value 06-3 survived.
        QTest::newRow("ALTER COLUMN by rebuild") << "ALTER TABLE tblAdres ALTER COLUMN GSM nvarchar(30) NULL"
                                                 << "ALTER COLUMN tblAdres.GSM nvarchar(30) COLLATE NOCASE NULL"
                                                 << "SELECT type || '|' || (SELECT count(*) FROM tblAdres WHERE GSM = "
                                                    "'06-3') FROM pragma_table_info('tblAdres') "
                                                    "WHERE name = 'GSM'"
                                                 << "nvarchar(30)|1";
        // DROP COLUMN passes to SQLite unchanged.
        QTest::newRow("DROP COLUMN") << "ALTER TABLE tblAdres DROP COLUMN Plaats"
                                     << "ALTER TABLE tblAdres DROP COLUMN Plaats"
                                     << "SELECT count(*) FROM pragma_table_info('tblAdres') WHERE name = 'Plaats'"
                                     << "0";
        // Missing blanks around ( and ) need no change; left(AdresID, 2) = 14 counts the one new
        // row.
        QTest::newRow("INSERT without blanks")
            << "INSERT INTO tblAdres(AdresID,Adresnaam,Bedrijf)VALUES(140000001,'Nieuw',Null)"
            << "INSERT INTO tblAdres(AdresID,Adresnaam,Bedrijf)VALUES(140000001,'Nieuw',Null)"
            << "SELECT count(*) FROM tblAdres WHERE left(AdresID, 2) = 14"
            << "1";
    }

    // First compares the translation text, then runs the Jet text itself through the connection,
    // so both translate and Connection's use of it are covered.
    void translatesAndRuns() {
        QFETCH(QString, jet);
        QFETCH(QString, sqlite);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        QCOMPARE(shown(JetSql::translate(jet)), sqlite);
        if (check.isEmpty()) {
            QCOMPARE(rows(jet), expected);
            return;
        }
        QVERIFY2(m_db->execute(jet), qPrintable(m_db->lastError()));
        // check is split at every ;, so no check statement may hold ; inside a literal; the last
        // piece is the query whose rows are compared.
        QStringList steps = check.split(QLatin1Char(';'));
        const QString query = steps.takeLast();
        for (const QString& step : steps)
            QVERIFY2(m_db->execute(step), qPrintable(m_db->lastError()));
        QCOMPARE(rows(query), expected);
    }

    void captionsComeFromBracketedAliases() {
        // Column names come from the aliases, with brackets removed and spaces kept.
        Statement s = m_db->prepare("SELECT [Adresnaam] AS [Naam van adres], Plaats AS Woonplaats FROM tblAdres");
        QVERIFY(s);
        QCOMPARE(s.columnName(0), QString("Naam van adres"));
        QCOMPARE(s.columnName(1), QString("Woonplaats"));
    }

    void unicodeLikeFoldsCase_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("result");
        // Case folding in LIKE reaches letters beyond ASCII; * and ? match only themselves, and
        // ESCAPE makes the next character literal.
        QTest::newRow("accented capital") << "'ÉCOLE' LIKE 'é%'" << true;
        QTest::newRow("sharp s stays itself") << "'STRAẞE' LIKE 'straße'" << true;
        QTest::newRow("Greek") << "'ΣΟΦΊΑ' LIKE '%σοφ%'" << true;
        // _ matches one character even when that character takes more than one byte.
        QTest::newRow("one character, not a byte") << "'één' LIKE '_én'" << true;
        QTest::newRow("star is literal") << "'abc' LIKE 'a*'" << false;
        QTest::newRow("star matches a star") << "'a*c' LIKE 'A*C'" << true;
        QTest::newRow("question mark is literal") << "'ab' LIKE 'a?'" << false;
        QTest::newRow("NOT LIKE") << "'Jansen' NOT LIKE '%SEN'" << false;
        QTest::newRow("ESCAPE") << "'100%' LIKE '100!%' ESCAPE '!'" << true;
        QTest::newRow("escaped wildcard is literal") << "'1000' LIKE '100!%' ESCAPE '!'" << false;
        // A number on the left is matched by its decimal text.
        QTest::newRow("number") << "120000001 LIKE '12%'" << true;
    }

    void unicodeLikeFoldsCase() {
        QFETCH(QString, condition);
        QFETCH(bool, result);
        // A true condition reads back as 1 and a false one as 0.
        QCOMPARE(rows("SELECT " + condition), QString(result ? "1" : "0"));
    }

    // Null on either side of LIKE gives Null, not false.
    void likeOfNullIsNull() { QCOMPARE(rows("SELECT Null LIKE '%', 'a' LIKE Null"), QString("NULL|NULL")); }

    // Snapshots every column except GSM, all rows and the contact rows before the rebuild, then
    // expects them all to be unchanged after it.
    void rebuildKeepsRowsIndexesTypesAndChildren() {
        QVERIFY(
            m_db->execute("CREATE TABLE tblContact(ContactID INT PRIMARY KEY, AdresID INT NULL, Contact NTEXT NULL, "
                          "Foreign Key (AdresID) REFERENCES tblAdres (AdresID) ON UPDATE CASCADE ON DELETE CASCADE)"));
        QVERIFY(m_db->execute("INSERT INTO tblContact VALUES (1, 120000001, 'a'); INSERT INTO tblContact VALUES (2, "
                              "130000001, 'b')"));
        const QString before =
            rows("SELECT name, type, \"notnull\", pk FROM pragma_table_info('tblAdres') WHERE name <> 'GSM'");
        const QString data = rows("SELECT * FROM tblAdres ORDER BY AdresID");

        // execute turns this into a rebuild of tblAdres while tblContact refers to it.
        QVERIFY2(m_db->execute("ALTER TABLE tblAdres ALTER COLUMN GSM nvarchar(30) NULL"),
                 qPrintable(m_db->lastError()));

        QCOMPARE(declaredType("tblAdres", "GSM"), QString("nvarchar(30)"));
        QCOMPARE(rows("SELECT name, type, \"notnull\", pk FROM pragma_table_info('tblAdres') WHERE name <> 'GSM'"),
                 before);
        QCOMPARE(rows("SELECT * FROM tblAdres ORDER BY AdresID"), data);
        // Indexes SQLite makes on its own have no sql text and are left out; the index made by
        // hand must be recreated.
        QCOMPARE(
            rows("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'tblAdres' AND sql IS NOT NULL"),
            QString("AdresnaamIndex"));
        QCOMPARE(rows("SELECT count(*) FROM tblContact"), QString("2")); // no cascade on the way
        // Foreign key enforcement still reads 1 after the rebuild.
        QCOMPARE(rows("PRAGMA foreign_keys"), QString("1"));
        QCOMPARE(rows("SELECT count(*) FROM tblAdres WHERE GSM = '06-1'"), QString("1"));
        // The foreign key still holds and still cascades.
        QVERIFY(!m_db->execute("INSERT INTO tblContact VALUES (3, 999, 'c')"));
        // Deleting 130000001 removes contact 2 by cascade and leaves contact 1.
        QVERIFY(m_db->execute("DELETE FROM tblAdres WHERE AdresID = 130000001"));
        QCOMPARE(rows("SELECT ContactID FROM tblContact"), QString("1"));
    }

    void rebuildKeepsTheCounter() {
        QVERIFY(m_db->execute("CREATE TABLE tblVeldindeling(VeldindelingID INT IDENTITY(1,1) PRIMARY KEY,"
                              "Computernaam nvarchar(100) NULL)"));
        QVERIFY(m_db->execute("INSERT INTO tblVeldindeling (Computernaam) VALUES ('a');"
                              "INSERT INTO tblVeldindeling (Computernaam) VALUES ('b');"
                              "DELETE FROM tblVeldindeling WHERE Computernaam = 'b'"));
        // Row b took id 2 and was deleted; the next insert after the rebuild gets 3, not 2, so the
        // autoincrement counter carried over.
        QVERIFY(m_db->execute("ALTER TABLE tblVeldindeling ALTER COLUMN Computernaam nvarchar(255) NULL"));
        QVERIFY(m_db->execute("INSERT INTO tblVeldindeling (Computernaam) VALUES ('c')"));
        QCOMPARE(rows("SELECT VeldindelingID FROM tblVeldindeling WHERE Computernaam = 'C'"), QString("3"));
        // The key keeps the exact type INTEGER, which an INTEGER PRIMARY KEY AUTOINCREMENT column
        // requires.
        QCOMPARE(declaredType("tblVeldindeling", "VeldindelingID"), QString("INTEGER"));
    }

    // Each row must fail before anything changes: an unknown column, an unknown table, no new
    // type, or NOT NULL while row 120000002 holds a Null GSM.
    void failedRebuildLeavesTheTableAlone_data() {
        QTest::addColumn<QString>("jet");
        QTest::newRow("unknown column") << "ALTER TABLE tblAdres ALTER COLUMN Faxnummer nvarchar(30) NULL";
        QTest::newRow("unknown table") << "ALTER TABLE tblNiets ALTER COLUMN GSM nvarchar(30) NULL";
        QTest::newRow("no type") << "ALTER TABLE tblAdres ALTER COLUMN GSM";
        QTest::newRow("NOT NULL over Null rows") << "ALTER TABLE tblAdres ALTER COLUMN GSM nvarchar(30) NOT NULL";
    }

    void failedRebuildLeavesTheTableAlone() {
        QFETCH(QString, jet);
        // The whole schema with its sql text and all address rows are captured for comparison
        // after the failure.
        const QString schema = rows("SELECT type, name, sql FROM sqlite_master ORDER BY name");
        const QString data = rows("SELECT * FROM tblAdres ORDER BY AdresID");
        QVERIFY(!m_db->execute(jet));
        QVERIFY(!m_db->lastError().isEmpty());
        QCOMPARE(rows("SELECT type, name, sql FROM sqlite_master ORDER BY name"), schema);
        QCOMPARE(rows("SELECT * FROM tblAdres ORDER BY AdresID"), data);
        QCOMPARE(rows("PRAGMA foreign_keys"), QString("1"));
    }

    // Inside a transaction, the rebuild of tblAdres, which tblContact refers to, is refused, while
    // tblContact, which nothing refers to, is rebuilt; after commit contact 1 remains and GSM
    // keeps nvarchar(20).
    void rebuildInsideATransactionSparesReferringRows() {
        QVERIFY(m_db->execute("CREATE TABLE tblContact(ContactID INT PRIMARY KEY, AdresID INT NULL, "
                              "Foreign Key (AdresID) REFERENCES tblAdres (AdresID) ON DELETE CASCADE)"));
        QVERIFY(m_db->execute("INSERT INTO tblContact VALUES (1, 120000001)"));
        QVERIFY(m_db->beginTransaction());
        // Refused here, so the cascade from tblAdres cannot remove contact 1.
        QVERIFY(!m_db->execute("ALTER TABLE tblAdres ALTER COLUMN GSM nvarchar(30) NULL"));
        QVERIFY(m_db->execute("ALTER TABLE tblContact ALTER COLUMN AdresID LONG NULL")); // nothing refers to it
        QVERIFY(m_db->commit());
        QCOMPARE(rows("SELECT count(*) FROM tblContact"), QString("1"));
        QCOMPARE(declaredType("tblAdres", "GSM"), QString("nvarchar(20)"));
        QCOMPARE(declaredType("tblContact", "AdresID"), QString("LONG"));
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestJetSql)
#include "tst_jetsql.moc"
