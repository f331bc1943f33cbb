/*
 * Tests free SQL and value helpers against one SQLite file built in initTestCase and kept for the
 * whole class. The helpers reach it through the global g_clsConnection, which points at
 * m_connection from initTestCase until cleanupTestCase clears it. Failures show as boxes through
 * MessageBoxSeam in automatic mode, cleared before each test so each counts only its own.
 * Data-driven tests pick the helper by name from their data rows. They compare results against
 * typed Variants, so an integer, a double, Null and Empty stay distinct.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "framework/ShowOutcome.h"
#include "framework/mdlFunctions.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/ScopedLocale.h"
#include "shared/TestMain.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#endif

class TestSqlHelpers : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    clsConnection m_connection;

    // Direct access to the same file, used to check that a helper changed nothing.
    Connection& db() { return *m_connection.Connection(); }

private slots:
    void initTestCase() {
        const QString path = m_dir.filePath("Adresboek.db3");
        Connection setup;
        QVERIFY(setup.open(path, Connection::OpenMode::CreateIfMissing));
        // tblT's Naam compares without case, so the rows with IDs 1 and 3, which differ only in
        // case, both match; ID 2 has no Bedrag and ID 3 no Mijn veld. tblLeeg stays empty, and
        // tblAdres's column order drives the selection columns checked below.
        QVERIFY(setup.execute("CREATE TABLE tblT (ID INT PRIMARY KEY, Naam nvarchar(50) NULL COLLATE NOCASE, "
                              "Bedrag FLOAT NULL, [Mijn veld] nvarchar(20) NULL);"
                              "CREATE TABLE tblLeeg (ID INT PRIMARY KEY);"
                              "INSERT INTO tblT VALUES (1, 'Jansen', 10.5, 'a'), (2, 'O''Brien', NULL, 'b'), "
                              "(3, 'jansen', 7, NULL);"
                              "CREATE TABLE tblAdres (AdresID INT PRIMARY KEY, Naam nvarchar(50) NULL, Sel1 "
                              "nvarchar(5) NULL, Markering_PC1 nvarchar(5) NULL, Postcode nvarchar(7) NULL, "
                              "Markering_PC2 nvarchar(5) NULL, Markering_PC3 nvarchar(5) NULL, Sel2 nvarchar(5) NULL);"
                              "CREATE TABLE tblAanhef (ID_Aanhef INTEGER PRIMARY KEY AUTOINCREMENT, Aanhef "
                              "nvarchar(10) NULL, Waarde nvarchar(50) NULL, Aanheftekst nvarchar(255) NULL)"));
        m_connection.ConnectionString = ConnectionStringFor(path);
        ShowOutcome(m_connection.cOpen());
        // cOpen's outcome is only shown, so this flag is what proves the connection opened.
        QVERIFY(m_connection.bConnected);
        // The helpers under test use this global, not db().
        g_clsConnection = &m_connection;
        MessageBoxSeam::setAutomatic(true);
    }

    // Clears the global before m_connection goes away with the test object.
    void cleanupTestCase() { g_clsConnection = nullptr; }

    void init() { MessageBoxSeam::clear(); }

    void quoting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quotes") << "O'Brien's"
                                << "O''Brien''s";
        QTest::newRow("two quotes") << "''"
                                    << "''''";
        QTest::newRow("empty") << ""
                               << "";
        // Double quotes, brackets, % and _ pass unchanged, so the result is fit only for the
        // inside of a quoted SQL literal.
        QTest::newRow("others pass") << "\"[%_]\""
                                     << "\"[%_]\"";
    }

    void quoting() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(CheckSQL(text), expected);
    }

    void orderClause_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // StripOrderBY cuts the last top-level ORDER BY, found in any case of letters, with
        // everything after it and the white space before it.
        QTest::newRow("lower case") << "SELECT * FROM tblAdres order by Adresnaam"
                                    << "SELECT * FROM tblAdres";
        // With no clause the text comes back as it was, surrounding spaces included.
        QTest::newRow("none, not trimmed") << " SELECT * FROM tblAdres "
                                           << " SELECT * FROM tblAdres ";
        // A line break or a tab before ORDER BY goes with the clause.
        QTest::newRow("line break") << "SELECT * FROM tblAdres\nORDER BY Naam"
                                    << "SELECT * FROM tblAdres";
        QTest::newRow("tab") << "SELECT * FROM t\tORDER BY Naam"
                             << "SELECT * FROM t";
        // Only the outer clause goes; one inside parentheses stays.
        QTest::newRow("a sub-select keeps its own") << "SELECT * FROM (SELECT * FROM t ORDER BY a) ORDER BY b"
                                                    << "SELECT * FROM (SELECT * FROM t ORDER BY a)";
        // ORDER BY inside a string literal, a bracketed name or a block comment is not a clause.
        QTest::newRow("in a literal") << "SELECT * FROM t WHERE Naam <> ' order by x' ORDER BY Naam"
                                      << "SELECT * FROM t WHERE Naam <> ' order by x'";
        QTest::newRow("in brackets") << "SELECT Naam AS [Naam order by] FROM t"
                                     << "SELECT Naam AS [Naam order by] FROM t";
        QTest::newRow("in a comment") << "SELECT * FROM t /* ORDER BY a */ ORDER BY b"
                                      << "SELECT * FROM t /* ORDER BY a */";
        // ß and the fi ligature each upper-case to two letters, so offsets found on an upper-cased
        // copy would cut in the wrong place; the cut must land right after FROM t.
        QTest::newRow("letters that upper-case longer") << QString::fromUtf8("SELECT Straße, 'ﬁx' FROM t ORDER BY 1")
                                                        << QString::fromUtf8("SELECT Straße, 'ﬁx' FROM t");
        // Text that ends in a line comment gets a newline added, although nothing is cut.
        QTest::newRow("closing line comment") << "SELECT * FROM t -- alle"
                                              << "SELECT * FROM t -- alle\n";
    }

    void orderClause() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(StripOrderBY(sql), expected);
    }

    void lookups_data() {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<Variant>("expected");
        // Expected values are typed: integer results come as qint64, a fractional one as a double,
        // and no value as Null.
        QTest::newRow("max") << "DMax"
                             << "ID"
                             << "tblT"
                             << "" << Variant(qint64(3));
        // The criteria match IDs 1 and 3 through NOCASE; their Bedrag values 10.5 and 7 give 10.5.
        QTest::newRow("max of matching rows") << "DMax"
                                              << "Bedrag"
                                              << "tblT"
                                              << "Naam='jansen'" << Variant(10.5);
        // Max over no rows is Null, not 0.
        QTest::newRow("max without rows") << "DMax"
                                          << "ID"
                                          << "tblLeeg"
                                          << "" << Variant::null();
        QTest::newRow("max without match") << "DMax"
                                           << "ID"
                                           << "tblT"
                                           << "Naam='Niemand'" << Variant::null();
        // DCount counts non-Null values: Bedrag holds 10.5 and 7 and ID 2's Null is skipped, so 2.
        QTest::newRow("count of values") << "DCount"
                                         << "Bedrag"
                                         << "tblT"
                                         << "" << Variant(qint64(2));
        // A count with no match is 0, not Null.
        QTest::newRow("count without match") << "DCount"
                                             << "ID"
                                             << "tblT"
                                             << "ID>99" << Variant(qint64(0));
        // The name with a blank still works: a, b and one Null give 2.
        QTest::newRow("count with a blank in the name") << "DCount"
                                                        << "Mijn veld"
                                                        << "tblT"
                                                        << "" << Variant(qint64(2));
        QTest::newRow("lookup") << "Dlookup"
                                << "Naam"
                                << "tblT"
                                << "ID=2" << Variant("O'Brien");
        // The criteria literal is built with CheckSQL, which doubles the quote inside it.
        QTest::newRow("lookup on a quoted text") << "Dlookup"
                                                 << "ID"
                                                 << "tblT"
                                                 << "Naam='" + CheckSQL("O'Brien") + "'" << Variant(qint64(2));
        // The upper-case criteria match IDs 1 and 3, and the lookup returns 1.
        QTest::newRow("lookup of the first of several") << "Dlookup"
                                                        << "ID"
                                                        << "tblT"
                                                        << "Naam='JANSEN'" << Variant(qint64(1));
        QTest::newRow("lookup without match") << "Dlookup"
                                              << "Naam"
                                              << "tblT"
                                              << "ID=99" << Variant::null();
        // A Null field gives Null, the same as no matching row.
        QTest::newRow("lookup of a null") << "Dlookup"
                                          << "Bedrag"
                                          << "tblT"
                                          << "ID=2" << Variant::null();
    }

    void lookups() {
        QFETCH(QString, helper);
        QFETCH(QString, field);
        QFETCH(QString, table);
        QFETCH(QString, criteria);
        QFETCH(Variant, expected);
        const Variant got = helper == "DMax"     ? ShowOutcome(DMax(field, table, criteria))
                            : helper == "DCount" ? ShowOutcome(DCount(field, table, criteria))
                                                 : ShowOutcome(Dlookup(field, table, criteria));
        QCOMPARE(got.debugText(), expected.debugText());
        QCOMPARE(got, expected);
        // A lookup that succeeds, with or without a match, shows no box.
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void lookupErrorsShowTheErrorBox_data() {
        QTest::addColumn<QString>("helper");
        QTest::newRow("DMax") << "DMax";
        QTest::newRow("DCount") << "DCount";
        QTest::newRow("Dlookup") << "Dlookup";
    }

    void lookupErrorsShowTheErrorBox() {
        QFETCH(QString, helper);
        // tblNergens does not exist, so each helper fails.
        const Variant got = helper == "DMax"     ? ShowOutcome(DMax("ID", "tblNergens", ""))
                            : helper == "DCount" ? ShowOutcome(DCount("ID", "tblNergens", ""))
                                                 : ShowOutcome(Dlookup("ID", "tblNergens", ""));
        // A failed lookup returns an Empty Variant, not Null.
        QVERIFY(got.isEmpty());
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const QString text = MessageBoxSeam::shown().first().prompt;
        // The prompt starts with Error and ends with mdlFunctions and the helper's name; QVERIFY2
        // prints the prompt if the check fails.
        QVERIFY2(text.startsWith("Error ") && text.endsWith(") in mdlFunctions -> " + helper), qPrintable(text));
        // The database's message, which names the table, is part of the prompt.
        QVERIFY(text.contains("tblNergens"));
    }

    void fieldNamesCannotBreakOut() {
        // A closing bracket in a field name stays inside the name: the query fails, nothing else runs.
        QVERIFY(ShowOutcome(DMax("ID]) FROM tblT; DELETE FROM tblT; --", "tblT", "")).isEmpty());
        // tblT still has its three rows, so the DELETE after the bracket never ran.
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM tblT").toLong(), 3);
        // BracketName doubles a closing bracket inside the name and wraps the whole in brackets.
        QCOMPARE(BracketName("a]b"), QString("[a]]b]"));
    }

    void testSql_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("expected");
        // TestSQL is true only for a query that runs; a syntax error, an unknown column, a command
        // and the empty text all give false.
        QTest::newRow("query") << "SELECT * FROM tblT WHERE Naam LIKE 'J%'" << true;
        QTest::newRow("syntax error") << "SELECT * FROM WHERE" << false;
        QTest::newRow("missing column") << "SELECT Nergens FROM tblT" << false;
        QTest::newRow("a command is not run") << "DELETE FROM tblT" << false;
        QTest::newRow("empty") << "" << false;
    }

    void testSql() {
        QFETCH(QString, sql);
        QFETCH(bool, expected);
        QCOMPARE(TestSQL(sql), expected);
        // The row count stays at three, so a DELETE given to TestSQL is not run.
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM tblT").toLong(), 3);
        // A false answer shows no box.
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void missingValues_data() {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<Variant>("value");
        QTest::addColumn<Variant>("expected");
        // Variant::null() is Null and Variant() is Empty; the helpers treat them differently.
        const Variant d("standaard");
        // Nz replaces only Null; Empty, empty text and 0 pass through.
        QTest::newRow("Nz of Null") << "Nz" << Variant::null() << d;
        QTest::newRow("Nz of Empty") << "Nz" << Variant() << Variant();
        QTest::newRow("Nz of empty text") << "Nz" << Variant("") << Variant("");
        QTest::newRow("Nz of 0") << "Nz" << Variant(0) << Variant(0);
        // NzNum replaces Null, empty text, letters, a date and a number with a point, but keeps
        // Empty, the text 0, a double and 12,5.
        QTest::newRow("NzNum of Null") << "NzNum" << Variant::null() << d;
        QTest::newRow("NzNum of empty text") << "NzNum" << Variant("") << d;
        QTest::newRow("NzNum of letters") << "NzNum" << Variant("abc") << d;
        QTest::newRow("NzNum of Empty") << "NzNum" << Variant() << Variant();
        QTest::newRow("NzNum of the text 0") << "NzNum" << Variant("0") << Variant("0");
        QTest::newRow("NzNum of a number") << "NzNum" << Variant(2.5) << Variant(2.5);
        QTest::newRow("NzNum of a comma number") << "NzNum" << Variant("12,5") << Variant("12,5");
        QTest::newRow("NzNum of a point number") << "NzNum" << Variant("12.5") << d;
        QTest::newRow("NzNum of a date") << "NzNum" << Variant(QDate(2005, 3, 5)) << d;
        // NzStr replaces Null, Empty and empty text, but keeps 0 and False.
        QTest::newRow("NzStr of 0") << "NzStr" << Variant(0) << Variant(0);
        QTest::newRow("NzStr of False") << "NzStr" << Variant(false) << Variant(false);
        QTest::newRow("NzStr of empty text") << "NzStr" << Variant("") << d;
        QTest::newRow("NzStr of Null") << "NzStr" << Variant::null() << d;
        QTest::newRow("NzStr of Empty") << "NzStr" << Variant() << d;
    }

    void missingValues() {
        QFETCH(QString, helper);
        QFETCH(Variant, value);
        QFETCH(Variant, expected);
        // The Dutch locale makes the comma the decimal sign, which the 12,5 and 12.5 rows rest on.
        const ScopedLocale dutch(ScopedLocale::dutch());
        const Variant d("standaard");
        const Variant got = helper == "Nz" ? Nz(value, d) : helper == "NzNum" ? NzNum(value, d) : NzStr(value, d);
        QCOMPARE(got.debugText(), expected.debugText());
        QCOMPARE(got, expected);
    }

    void selectionColumnsAndSalutations() {
        // Selection columns are picked for this computer name.
        g_sComputerNaam = "PC2";
        QVERIFY(db().execute("INSERT INTO tblAanhef (Aanhef, Waarde, Aanheftekst) VALUES ('Dhr', 'De heer', "
                             "'Geachte heer'), ('Mevr', NULL, 'Geachte mevrouw')"));
        // Fills g_aSelectieVelden from tblAdres's columns and g_aAanhef from tblAanhef.
        ShowOutcome(Load_Aanhef_Selecties());
        // Columns come in table order: Sel1, then one entry for each of the three Markering_PC
        // columns, all naming this computer's Markering_PC2, then Sel2, then one Empty Variant;
        // AdresID, Naam and Postcode add none.
        const QList<Variant> expected{Variant("Sel1"),          Variant("Markering_PC2"), Variant("Markering_PC2"),
                                      Variant("Markering_PC2"), Variant("Sel2"),          Variant()};
        QCOMPARE(g_aSelectieVelden, expected);
        // Two rows give three entries; indexes 1 to 3 hold Aanhef, Waarde and Aanheftekst, and the
        // last entry stays all empty.
        QCOMPARE(g_aAanhef.size(), 3);
        QCOMPARE(g_aAanhef[0][1], QString("Dhr"));
        QCOMPARE(g_aAanhef[0][2], QString("De heer"));
        QCOMPARE(g_aAanhef[0][3], QString("Geachte heer"));
        QCOMPARE(g_aAanhef[1][2], QString()); // Null reads as the empty text
        QCOMPARE(g_aAanhef[2], (std::array<QString, 4>{}));

        // Salutations emptied meanwhile: the ones loaded before stay.
        QVERIFY(db().execute("DELETE FROM tblAanhef"));
        ShowOutcome(Load_Aanhef_Selecties());
        // Still three entries, holding the earlier values.
        QCOMPARE(g_aAanhef.size(), 3);
        QCOMPARE(g_aAanhef[1][1], QString("Mevr"));
        // The emptied table is not reported.
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }
};

QUORVEL_TEST_MAIN(TestSqlHelpers)
#include "tst_sqlhelpers.moc"
