/*
 * Checks, row by row, the tests and list edits that SqlNames, LayoutTokens and LanguageCodes apply
 * to names before those names reach SQL or the shared settings tables. Most tests call plain
 * string functions. Only namesReadFromDataAreColumnsOfTheirTable opens a database, a new file in a
 * temporary directory, to compare names with a table's real columns. Each layout and language row
 * gives one stored list and what appending and removing a single name must yield from it, so both
 * operations are checked against the same input.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/LanguageCodes.h"
#include "core/LayoutTokens.h"
#include "core/SqlNames.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"

#include <QTemporaryDir>
#include <QTest>
#endif

// Names that go into SQL and the lists of names that the settings dialog keeps in shared tables.
class TestNameLists : public QObject {
    Q_OBJECT

private slots:
    // A name is taken only when it is made of letters, digits and underscores, starts with no
    // digit, has at most 64 characters and is no SQL keyword. An accented letter is refused, and
    // the 64 and 65 character rows sit on each side of the length bound.
    void newColumnNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("plain") << "Verjaardag" << true;
        QTest::newRow("blanks made underscores") << "Mijn_veld" << true;
        QTest::newRow("underscore first") << "_intern" << true;
        QTest::newRow("digits after the first") << "Veld2" << true;
        QTest::newRow("64 characters") << QString(64, 'a') << true;
        // A language code is accepted like any other plain name.
        QTest::newRow("language code") << "FRA" << true;
        QTest::newRow("65 characters") << QString(65, 'a') << false;
        QTest::newRow("blank") << "Mijn veld" << false;
        QTest::newRow("digit first") << "1veld" << false;
        QTest::newRow("minus") << "a-b" << false;
        QTest::newRow("accent") << QString::fromUtf8("é") << false;
        QTest::newRow("closing bracket") << "x]" << false;
        QTest::newRow("quote") << "x'y" << false;
        // Select is refused just as AND is, so the keyword check ignores case.
        QTest::newRow("keyword in any case") << "Select" << false;
        QTest::newRow("keyword") << "AND" << false;
        QTest::newRow("empty") << "" << false;
    }
    void newColumnNames() {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QCOMPARE(SqlNames::isNewColumnName(name), taken);
    }

    // columnsOf gives the table's columns in their declared order. columnOf matches a name
    // regardless of case and returns the column's own spelling, so dld gives DLD. A name that is
    // no column, text carrying more SQL after a column name and a table that does not exist all
    // give an empty string, so only a real column's name comes back.
    void namesReadFromDataAreColumnsOfTheirTable() {
        QTemporaryDir dir;
        Connection db;
        // CreateIfMissing makes a new empty file, where the other database tests copy the
        // template.
        QVERIFY(db.open(dir.filePath("t.db3"), Connection::OpenMode::CreateIfMissing));
        QVERIFY(db.execute("CREATE TABLE tblTekst(ID_Taal INT PRIMARY KEY, Standaard nvarchar(255), NL NTEXT, DLD "
                           "nvarchar(255))"));
        QCOMPARE(SqlNames::columnsOf(db, "tblTekst"), (QStringList{"ID_Taal", "Standaard", "NL", "DLD"}));
        QCOMPARE(SqlNames::columnOf(db, "tblTekst", "dld"), QString("DLD"));
        QCOMPARE(SqlNames::columnOf(db, "tblTekst", "ENG"), QString());
        QCOMPARE(SqlNames::columnOf(db, "tblTekst", "NL FROM tblTekst; --"), QString());
        QCOMPARE(SqlNames::columnOf(db, "tblGeen", "NL"), QString());
    }

    // append always adds the name at the end, even when it is already there. remove takes out
    // every token that matches the name exactly, so a token that differs in case or is a longer
    // name stays.
    void layoutLists_data() {
        QTest::addColumn<Variant>("list");
        QTest::addColumn<QString>("appended");
        QTest::addColumn<QString>("removed");
        // The name handled in every row is Verjaardag.
        QTest::newRow("first") << Variant("[Verjaardag],[Adresnaam],[Plaats]")
                               << "[Verjaardag],[Adresnaam],[Plaats],[Verjaardag]"
                               << "[Adresnaam],[Plaats]";
        QTest::newRow("middle") << Variant("[Adresnaam],[Verjaardag],[Plaats]")
                                << "[Adresnaam],[Verjaardag],[Plaats],[Verjaardag]"
                                << "[Adresnaam],[Plaats]";
        QTest::newRow("last") << Variant("[Adresnaam],[Plaats],[Verjaardag]")
                              << "[Adresnaam],[Plaats],[Verjaardag],[Verjaardag]"
                              << "[Adresnaam],[Plaats]";
        QTest::newRow("only") << Variant("[Verjaardag]") << "[Verjaardag],[Verjaardag]"
                              << "";
        QTest::newRow("twice") << Variant("[Verjaardag],[Plaats],[Verjaardag]")
                               << "[Verjaardag],[Plaats],[Verjaardag],[Verjaardag]"
                               << "[Plaats]";
        // An empty list and a Null list alike give just the bracketed name when appended and an
        // empty string when removed.
        QTest::newRow("empty") << Variant("") << "[Verjaardag]"
                               << "";
        QTest::newRow("Null") << Variant::null() << "[Verjaardag]"
                              << "";
        QTest::newRow("other case stays") << Variant("[verjaardag],[Plaats]") << "[verjaardag],[Plaats],[Verjaardag]"
                                          << "[verjaardag],[Plaats]";
        QTest::newRow("longer name stays") << Variant("[Verjaardag2],[Plaats]") << "[Verjaardag2],[Plaats],[Verjaardag]"
                                           << "[Verjaardag2],[Plaats]";
        // Empty tokens from leading, doubled or trailing commas are dropped by both append and
        // remove.
        QTest::newRow("stray commas") << Variant(",[Adresnaam],,[Verjaardag],")
                                      << "[Adresnaam],[Verjaardag],[Verjaardag]"
                                      << "[Adresnaam]";
    }
    void layoutLists() {
        QFETCH(Variant, list);
        QFETCH(QString, appended);
        QFETCH(QString, removed);
        QCOMPARE(LayoutTokens::append(list, "Verjaardag"), appended);
        QCOMPARE(LayoutTokens::remove(list, "Verjaardag"), removed);
    }

    // names strips the brackets and splits at the commas, and a Null gives no names. join brackets
    // each name and puts commas between them, giving an empty string for no names.
    void layoutListsSplitAndJoin() {
        QCOMPARE(LayoutTokens::names(Variant("[Adresnaam],[Postcode],[Plaats]")),
                 (QStringList{"Adresnaam", "Postcode", "Plaats"}));
        QCOMPARE(LayoutTokens::names(Variant::null()), QStringList());
        QCOMPARE(LayoutTokens::join({"Adresnaam", "Plaats"}), QString("[Adresnaam],[Plaats]"));
        QCOMPARE(LayoutTokens::join({}), QString());
    }

    // Each label layout token ends with a comma, and braced tokens such as {Return} are kept.
    // Removing a name keeps that trailing comma form, takes out every exact match and leaves a
    // longer name like Verjaardag2 alone, while a Null layout gives an empty string.
    void labelLayout_data() {
        QTest::addColumn<Variant>("layout");
        QTest::addColumn<QString>("removed");
        QTest::newRow("between lines") << Variant("[Adresnaam],[{Return}],[Verjaardag],[Plaats],")
                                       << "[Adresnaam],[{Return}],[Plaats],";
        QTest::newRow("twice") << Variant("[Verjaardag],[{spatie}],[Verjaardag],") << "[{spatie}],";
        QTest::newRow("not there") << Variant("[Adresnaam],[Verjaardag2],") << "[Adresnaam],[Verjaardag2],";
        QTest::newRow("Null") << Variant::null() << "";
    }
    void labelLayout() {
        QFETCH(Variant, layout);
        QFETCH(QString, removed);
        QCOMPARE(LayoutTokens::removeFromLabelLayout(layout, "Verjaardag"), removed);
    }

    // codes keeps entries like NL and ENG and drops the lower-case fra, the entry with more SQL
    // after ENG, and empty entries. append and remove both work from that cleaned list: append
    // puts the code at the end even when it is already there, and remove drops every entry equal
    // to the whole code.
    void languageLists_data() {
        QTest::addColumn<Variant>("talen");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("appended");
        QTest::addColumn<QString>("removed");
        // NG is removed without touching ENG, which ends in the same letters.
        QTest::newRow("NG beside ENG") << Variant("NL,DLD,NG,ENG") << "NG" << QStringList{"NL", "DLD", "NG", "ENG"}
                                       << "NL,DLD,NG,ENG,NG"
                                       << "NL,DLD,ENG";
        QTest::newRow("middle") << Variant("NL,DLD,ENG") << "DLD" << QStringList{"NL", "DLD", "ENG"} << "NL,DLD,ENG,DLD"
                                << "NL,ENG";
        QTest::newRow("last") << Variant("NL,DLD,ENG") << "ENG" << QStringList{"NL", "DLD", "ENG"} << "NL,DLD,ENG,ENG"
                              << "NL,DLD";
        QTest::newRow("left damaged") << Variant("NL,DLD,") << "FRA" << QStringList{"NL", "DLD"} << "NL,DLD,FRA"
                                      << "NL,DLD";
        QTest::newRow("no codes in it") << Variant("NL,fra,ENG;DROP TABLE tblAdres,,DLD") << "DLD"
                                        << QStringList{"NL", "DLD"} << "NL,DLD,DLD"
                                        << "NL";
        // A Null list holds no codes, so appending gives the code alone and removing gives an
        // empty string.
        QTest::newRow("Null") << Variant::null() << "NL" << QStringList() << "NL"
                              << "";
    }
    void languageLists() {
        QFETCH(Variant, talen);
        QFETCH(QString, code);
        QFETCH(QStringList, codes);
        QFETCH(QString, appended);
        QFETCH(QString, removed);
        QCOMPARE(LanguageCodes::codes(talen), codes);
        QCOMPARE(LanguageCodes::append(talen, code), appended);
        QCOMPARE(LanguageCodes::remove(talen, code), removed);
    }
};

QUORVEL_TEST_MAIN(TestNameLists)
#include "tst_namelists.moc"
