/*
 * Checks the statement the main window's address list builds on workstation "PC1" and what it does
 * with it. Each row stores a layout or none, opens the window, adds filter rules to the rule list
 * and calls LoadGridResult. The test then compares the statement, bound values, key column, joined
 * condition and record count. Layouts that name no plain column of the address table fall back to
 * the fixed columns. A rule on such a name shows one message and leaves the previous query in
 * place. init renames the workstation and seeds three addresses, and cleanup restores the name.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbFlexPager.h"
#include "core/QueryRows.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "mainwindow/AddressList.h"
#include "mainwindow/FilterRules.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"

#include <QTest>
#include <QTreeWidget>
#endif

namespace {
// Every expected statement starts with this: the key twice, plain and as ID, then this
// workstation's mark column as Markering. Its "PC1" matches the name init sets.
const QString kPrefix = QStringLiteral("SELECT tblAdres.AdresID, tblAdres.AdresID AS ID, Markering_PC1 AS Markering,");
// The statement for any refused layout, compared as exact text, including the spelling "From".
const QString kFixed = kPrefix + QStringLiteral("tblAdres.Adresnaam, tblAdres.Postadres, tblAdres.Postcode, "
                                                "tblAdres.Plaats, tblAdres.Land From tblAdres");
// Every text column of the address table wider than 5, in table order.
const QString kAutomatic = QStringLiteral(
    "tblAdres.Adresnaam,tblAdres.Voornaam,tblAdres.Tussenvoegsel,tblAdres.Achternaam,tblAdres.Voorletters,"
    "tblAdres.Titel,tblAdres.Geslacht,tblAdres.Contactpersoon,tblAdres.Postadres,tblAdres.Postcode,tblAdres.Plaats,"
    "tblAdres.Land,tblAdres.Bezoekadres,tblAdres.BezoekPostcode,tblAdres.BezoekPlaats,tblAdres.Bezoekland,"
    "tblAdres.Factuuradres,tblAdres.Factuurpostcode,tblAdres.Factuurplaats,tblAdres.Factuurland,"
    "tblAdres.Afleveradres,tblAdres.Afleverpostcode,tblAdres.Afleverplaats,tblAdres.Afleverland,tblAdres.Telefoon1,"
    "tblAdres.Telefoon2,tblAdres.Fax,tblAdres.GSM,tblAdres.Email,tblAdres.Webadres,tblAdres.InternNummer,"
    "tblAdres.Aanhef,tblAdres.Tav,tblAdres.GeboortedatumEntryID,tblAdres.Status");
using AddressListQuery::FilterRule;
using Rules = QList<FilterRule>;

// Only the rule is built here; each data row supplies its condition and bound value separately,
// e.g. contains("Plaats", "utr") with "[Plaats] LIKE ?" and "%utr%".
FilterRule contains(const QString& column, const QString& text) {
    return {FilterRule::Test::Contains, column, AdoType::VarWChar, text};
}
} // namespace

// The list query of the main window on this workstation "PC1": its stored layout, or the automatic one, or the
// fixed five columns, and the filter rules' conditions.
class TestAddressListQuery : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Holds the global workstation name so cleanup can put it back for the tests that follow.
    QString m_computer;

private slots:
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        m_computer = g_sComputerNaam;
        g_sComputerNaam = "PC1";
        Connection& db = m_fixture->db();
        // This workstation's mark column, another workstation's, a selection column and a short text column.
        ListDriver::addColumn(db, "Markering_PC1", "nvarchar(5) NULL");
        // Naming this column in a layout refuses the layout, as the "another workstation's marks"
        // row checks.
        ListDriver::addColumn(db, "Markering_PC2", "nvarchar(5) NULL");
        ListDriver::addColumn(db, "Nieuwsbrief", "nvarchar(5) NULL");
        // None of the four added columns is wider than 5, so none appears in kAutomatic.
        ListDriver::addColumn(db, "Kort", "nvarchar(4) NULL");
        // Three places chosen so a rule tells them apart: "utr" matches only Utrecht, giving the
        // count 1 against the unfiltered 3.
        ListDriver::addAddress(db, 100000001, "Bakkerij Van der Meulen", "Doorn");
        ListDriver::addAddress(db, 100000002, "Jansen, Petra", "Utrecht");
        ListDriver::addAddress(db, 100000003, "Van den Berg Advies", "Nieuwegein");
    }
    void cleanup() {
        m_fixture.reset();
        g_sComputerNaam = m_computer;
    }

    void query_data() {
        QTest::addColumn<QString>("layout");         // a null text stores no layout row
        QTest::addColumn<QStringList>("conditions"); // each with its "?", bound to the values in order
        QTest::addColumn<Rules>("rules");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("count");
        // The statement for the layout "[Adresnaam],[Plaats]" with no rules; rows with rules
        // append their WHERE clause to it.
        const QString stored = kPrefix + "[Adresnaam],[Plaats] FROM tblAdres";
        QTest::newRow("stored layout") << "[Adresnaam],[Plaats]" << QStringList() << Rules() << QStringList() << stored
                                       << 3;
        QTest::newRow("the example: one contains rule")
            << "[Adresnaam],[Plaats]" << QStringList{"[Plaats] LIKE ?"} << Rules{contains("Plaats", "utr")}
            << QStringList{"%utr%"}
            << "SELECT tblAdres.AdresID, tblAdres.AdresID AS ID, Markering_PC1 AS Markering,[Adresnaam],[Plaats] "
               "FROM tblAdres WHERE [Plaats] LIKE ?"
            << 1;
        // Plaats with "e" keeps Utrecht and Nieuwegein. Adresnaam with "van" must match "Van" for
        // the expected 1, Van den Berg Advies, to remain. Its empty mark passes the third rule.
        QTest::newRow("three rules") << "[Adresnaam],[Plaats]"
                                     << QStringList{"[Plaats] LIKE ?", "[Adresnaam] LIKE ?",
                                                    "([Markering_PC1] Is Null OR [Markering_PC1] ='')"}
                                     << Rules{contains("Plaats", "e"),
                                              contains("Adresnaam", "van"),
                                              {FilterRule::Test::Empty, "Markering_PC1", AdoType::VarWChar, {}}}
                                     << QStringList{"%e%", "%van%"}
                                     << stored + " WHERE [Plaats] LIKE ? AND [Adresnaam] LIKE ? AND "
                                                 "([Markering_PC1] Is Null OR [Markering_PC1] ='')"
                                     << 1;
        // The names as the list's header and search label give them: the table's spelling, quoted.
        QTest::newRow("names in another case, a mark column after a blank")
            << "[Adresnaam],[Plaats]"
            << QStringList{"[Plaats] LIKE ?", "([Markering_PC1] Is Null OR [Markering_PC1] ='')"}
            << Rules{contains("pLAATS", "utr"), {FilterRule::Test::Empty, " Markering_PC1", AdoType::VarWChar, {}}}
            << QStringList{"%utr%"}
            << stored + " WHERE [Plaats] LIKE ? AND ([Markering_PC1] Is Null OR [Markering_PC1] ='')" << 1;
        // Nieuwsbrief is kept because the layout names it, though automatic layouts leave it out.
        QTest::newRow("a selection column the layout names")
            << "[Adresnaam],[Nieuwsbrief]" << QStringList() << Rules() << QStringList()
            << kPrefix + "[Adresnaam],[Nieuwsbrief] FROM tblAdres" << 3;
        // A null layout stores no row, while the next row stores an empty one; both end in the
        // automatic columns.
        QTest::newRow("no layout stored: automatic")
            << QString() << QStringList() << Rules() << QStringList() << kPrefix + kAutomatic + " FROM tblAdres" << 3;
        QTest::newRow("empty layout: automatic")
            << "" << QStringList{"[Plaats] LIKE ?"} << Rules{contains("Plaats", "utr")} << QStringList{"%utr%"}
            << kPrefix + kAutomatic + " FROM tblAdres WHERE [Plaats] LIKE ?" << 1;
        // Faxnummer is no column of the table, so the whole layout is refused, not just that name.
        QTest::newRow("a dropped column")
            << "[Adresnaam],[Faxnummer]" << QStringList() << Rules() << QStringList() << kFixed << 3;
        QTest::newRow("names without brackets")
            << "Adresnaam,Plaats" << QStringList() << Rules() << QStringList() << kFixed << 3;
        QTest::newRow("an expression") << "[Adresnaam],(SELECT Gebruikersnaam FROM tblGebruiker)" << QStringList()
                                       << Rules() << QStringList() << kFixed << 3;
        // The closing check in query(), that address 100000001 still has its name, shows that no
        // part of this layout ran.
        QTest::newRow("a second statement") << "[Adresnaam] FROM tblAdres; DELETE FROM tblAdres --" << QStringList()
                                            << Rules() << QStringList() << kFixed << 3;
        QTest::newRow("another workstation's marks")
            << "[Adresnaam],[Markering_PC2]" << QStringList() << Rules() << QStringList() << kFixed << 3;
        // A trailing comma alone is enough to refuse the layout.
        QTest::newRow("a trailing comma")
            << "[Adresnaam],[Plaats]," << QStringList() << Rules() << QStringList() << kFixed << 3;
    }
    void query() {
        QFETCH(QString, layout);
        QFETCH(QStringList, conditions);
        QFETCH(Rules, rules);
        QFETCH(QStringList, values);
        QFETCH(QString, sql);
        QFETCH(int, count);
        // isNull, not isEmpty, so the "" row still writes a layout row.
        if (!layout.isNull())
            ListDriver::storeLayout(m_fixture->db(), layout);
        // Opened after the layout is stored so the window reads it.
        mdiMain* main = m_fixture->open();
        QList<Variant> bound;
        for (const QString& value : values)
            bound << value;
        // conditions[i] is paired with rules[i], so each row lists exactly one condition per rule.
        for (qsizetype i = 0; i < rules.size(); ++i)
            FilterRules::addRule(MainControls::lvFilter(main), conditions[i], rules[i]);
        // Rebuilds the list query from the stored layout and the rules now in the rule list.
        main->LoadGridResult();
        QCOMPARE(main->addressList()->listQuery().statement(), sql);
        QCOMPARE(main->addressList()->listQuery().values(), bound);
        QCOMPARE(main->addressList()->listQuery().keyColumn(), QString("tblAdres.AdresID"));
        // The conditions appear in the order they were added, joined by AND as in the WHERE
        // clause.
        QCOMPARE(ListDriver::listCondition(main), conditions.join(" AND "));
        QCOMPARE(MainControls::AdresZirbFlexPager(main)->recordCount(), count);
        // No message was shown for any row of this test.
        QCOMPARE(ListDriver::boxes(), QStringList());
        // Nothing of a refused layout ran.
        QCOMPARE(ListDriver::field(m_fixture->db(), "Adresnaam", 100000001).toString(),
                 QString("Bakkerij Van der Meulen"));
    }

    // A rule's name is written into no statement unless it is a column of the address table: any other name is told,
    // and the list stays as it stands, with its query.
    void aRuleOnNoColumnRunsNoQuery_data() {
        QTest::addColumn<FilterRule>("rule");
        QTest::newRow("a removed column") << contains("Faxnummer", "0");
        // A name carrying its own condition; Marked takes no value.
        QTest::newRow("a condition of its own")
            << FilterRule{FilterRule::Test::Marked, "Plaats) OR (1=1", AdoType::VarWChar, {}};
        QTest::newRow("a second statement")
            << FilterRule{FilterRule::Test::Empty, "Plaats; DROP TABLE tblPersoon", AdoType::VarWChar, {}};
        QTest::newRow("a comment") << contains("Adresnaam LIKE '%' --", "x");
        // Unlike "pLAATS" or " Markering_PC1", which are accepted, a name already in brackets is
        // refused.
        QTest::newRow("its own brackets") << contains("[Plaats]", "utr");
        QTest::newRow("a closing bracket") << contains("Plaats] = 'Doorn' OR [Plaats", "x");
    }
    void aRuleOnNoColumnRunsNoQuery() {
        QFETCH(FilterRule, rule);
        mdiMain* main = m_fixture->open();
        // Taken before the rule is added, for comparison once the load is refused.
        const GridQuery before = main->addressList()->listQuery();
        Connection& db = m_fixture->db();
        // The log length is noted so that only statements run after the rule is added are searched
        // for its name.
        db.setStatementLogging(true);
        const qsizetype logged = db.statementLog().size();
        FilterRules::addRule(MainControls::lvFilter(main), "regel", rule);
        main->LoadGridResult();
        // The message names the rule's column trimmed, after the text of g_sMsgFilterVeldOntbreekt
        // and a space.
        QCOMPARE(ListDriver::boxes(),
                 QStringList{"Melding|" + g_sMsgFilterVeldOntbreekt + " " + rule.column.trimmed()});
        QCOMPARE(main->addressList()->listQuery(), before);
        // All three addresses stay listed.
        QCOMPARE(MainControls::AdresZirbFlexPager(main)->recordCount(), 3);
        for (const QString& statement : db.statementLog().mid(logged))
            QVERIFY2(!statement.contains(rule.column.trimmed()), qPrintable(statement));
        // tblPersoon is still readable, though one row's column name contains a statement to drop
        // it.
        QVERIFY(readRows(&db, "SELECT * FROM tblPersoon").ok);
    }
};

// Supplies the program's entry point that runs this test class.
QUORVEL_TEST_MAIN(TestAddressListQuery)
#include "tst_addresslistquery.moc"
