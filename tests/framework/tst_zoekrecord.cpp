/*
 * Tests the search window frmZoekRecord and the SearchStatement builder behind it. Each test gets
 * a fresh NavigationFixture whose database gains 300 generated addresses. bindCard shows the
 * fixture's main window and binds an address card's navigation to every address, and openSearch
 * loads the search window by name and points it at that navigation with a grid statement, a column
 * and a criterion kind. The statement tests compare the built SQL and bound values and then run
 * them on the database, while the window tests drive the window's parts and read the messages
 * shown through MessageBoxSeam.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/SettingKeys.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/FrameworkForms.h"
#include "framework/SearchStatement.h"
#include "framework/ShowOutcome.h"
#include "framework/frmZoekRecord.h"
#include "framework/support/NavigationCard.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/db/SqlClauses.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/CardParts.h"
#include "shared/GridQueryForTests.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#endif

using CardParts::part;

namespace {
// The default grid statement for openSearch. Its ORDER BY decides the order in which hits appear
// in the grid.
const QString kAdressen =
    QStringLiteral("SELECT AdresID, Adresnaam, Voornaam, Plaats FROM tblAdres ORDER BY Adresnaam");
constexpr int kGenerated = 300;

// Dutch addresses of shops and firms in a few towns: name i is "<trade> <family>", every family 30 times.
QString generatedAddresses() {
    // Name i is trades[i%10] plus families[(i/10)%10]; for example i=95 gives "Boekhandel Bos".
    // Each trade occurs 30 times, and each trade and family pair three times.
    const QStringList trades{"Bakkerij", "Installatiebedrijf", "Fietsenmakerij", "Schildersbedrijf",
                             "Kapsalon", "Boekhandel",         "Garage",         "Bloemisterij",
                             "Slagerij", "Timmerbedrijf"};
    const QStringList families{"de Vries", "Jansen",  "van Dijk", "Visser",   "Smit",
                               "Meijer",   "de Boer", "Mulder",   "de Groot", "Bos"};
    const QStringList towns{"Zwolle", "Deventer", "Kampen", "Apeldoorn", "'s-Hertogenbosch", "Enschede"};
    const QStringList firstNames{"Jan", "Anna", "Pieter", "Sanne", "Kees", "Fenna"};
    QStringList rows;
    for (int i = 0; i < kGenerated; ++i) {
        // Town and first name cycle with i%6, PersoonID takes three values with i%3 (100 rows
        // each), AdresID counts up from 130000001, and every Land is "Nederland".
        const QString name = trades.at(i % 10) + QLatin1Char(' ') + families.at((i / 10) % 10);
        rows << QStringLiteral("(%1,'%2','%3','%4','Nederland',%5)")
                    .arg(130000001 + i)
                    .arg(name, firstNames.at(i % 6), QString(towns.at(i % 6)).replace("'", "''"))
                    .arg(120000001 + i % 3);
    }
    // All 300 rows go into one INSERT, joined by commas.
    return QStringLiteral("INSERT INTO tblAdres(AdresID,Adresnaam,Voornaam,Plaats,Land,PersoonID) VALUES ") +
           rows.join(QLatin1Char(','));
}

// A statement's own rows on the address book.
int rowsOf(Connection& db, const SearchStatement::Bound& statement) {
    // Returns -1 when the statement fails to open, so a failure cannot pass for zero rows.
    RecordSet rows(db);
    return rows.open(statement.sql, statement.values) ? rows.recordCount() : -1;
}
} // namespace

// Each test function gets its own fixture from init, and the card is bound only when openSearch
// first needs it.
class TestZoekRecord : public QObject {
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_fixture;
    // Set by bindCard and cleared in cleanup, so each test binds a new card against its own
    // fixture.
    NavigationCard* m_card = nullptr;

    // The address card bound to every address, as the window searched for.
    void bindCard() {
        m_fixture->main()->setGeometry(100, 80, 1200, 800);
        m_fixture->main()->show();
        m_card = m_fixture->loadCard();
        // The spy exists before SetNavigation is called, so a RecordsLoaded emitted during that
        // call is still caught; the wait allows up to 5 seconds.
        QSignalSpy loaded(m_card->oNav.get(), &clsNavigation::RecordsLoaded);
        m_card->oNav->SetNavigation(m_card, m_card->buttons(),
                                    {QStringLiteral("SELECT * FROM tblAdres ORDER BY AdresID"), {}},
                                    QStringLiteral("AdresID"), false, true, false);
        QVERIFY(loaded.wait(5000));
        // Messages from binding the card are cleared so that shownMessage only sees those of the
        // test itself.
        MessageBoxSeam::clear();
    }

    // The search window as an opener sets it up, over the address card.
    frmZoekRecord* openSearch(const QString& column = QStringLiteral("Adresnaam"), const QString& sql = kAdressen,
                              frmZoekRecord::Criterion criterion = frmZoekRecord::Criterion::Text) {
        // A test that opens the search twice, as theCountIsKept does, binds the card only once.
        if (!m_card)
            bindCard();
        auto* search = qobject_cast<frmZoekRecord*>(Forms::load(QStringLiteral("frmZoekRecord")));
        // The grid statement is given AdresID as its key column, which is the value a chosen hit
        // passes back to the card.
        search->setSearch(m_card->oNav.get(), gridQuery(sql, QStringLiteral("AdresID")), column, criterion);
        return search;
    }
    frmZoekRecord* openLookupSearch() {
        return openSearch(QStringLiteral("PersoonID"), kAdressen, frmZoekRecord::Criterion::Lookup);
    }

    // Each accessor fetches one part of the search window by name, so renaming a part breaks every
    // test that uses it.
    static QLineEdit* textBox(frmZoekRecord* search) { return part<QLineEdit>(search, "txtVeld"); }
    static ZirbDrop* lookupBox(frmZoekRecord* search) { return part<ZirbDrop>(search, "cmbZoek"); }
    static ZirbText* countBox(frmZoekRecord* search) { return part<ZirbText>(search, "txtAantalRecords"); }
    static QLabel* hitCount(frmZoekRecord* search) { return part<QLabel>(search, "lblNoTranslation"); }
    static FlexGrid* hits(frmZoekRecord* search) { return part<FlexGrid>(search, "Grid_Zoek"); }

    // True only when exactly one message was shown and its prompt is the given one.
    static bool shownMessage(const QString& prompt) {
        const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::shown();
        return shown.size() == 1 && shown.first().prompt == prompt;
    }

private slots:
    // Makes "frmZoekRecord" loadable through Forms by name.
    void initTestCase() { registerFrameworkForms(); }

    void init() {
        m_fixture = std::make_unique<NavigationFixture>();
        QVERIFY(m_fixture->db().execute(generatedAddresses()));
        MessageBoxSeam::clear();
    }
    // The card pointer is dropped together with the fixture, so the next test binds a new one.
    void cleanup() {
        m_card = nullptr;
        m_fixture.reset();
    }

    // lookupValue feeds both lookupKey and lookupText, and the rows column counts the rows on the
    // generated address book, which TOP 5 caps.
    void builtStatement_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("lookup"); // 0 none, 1 by key, 2 by text
        QTest::addColumn<QString>("lookupValue");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("rows"); // on the generated address book
        const QString plain = QStringLiteral("SELECT AdresID, Adresnaam FROM tblAdres");
        // A statement without WHERE gets one holding the criterion in parentheses, with the text
        // bound as "%text%" for LIKE.
        QTest::newRow("no WHERE") << plain << "Adresnaam" << 0 << ""
                                  << "Bakkerij"
                                  << "SELECT TOP 5 AdresID, Adresnaam FROM tblAdres WHERE (Adresnaam LIKE ?)"
                                  << QStringList{"%Bakkerij%"} << 5;
        // An existing WHERE is kept and the criterion is joined to it with AND.
        QTest::newRow("a WHERE") << plain + " WHERE Plaats='Zwolle'"
                                 << "Adresnaam" << 0 << ""
                                 << "Jansen"
                                 << "SELECT TOP 5 AdresID, Adresnaam FROM tblAdres WHERE Plaats='Zwolle' AND "
                                    "(Adresnaam LIKE ?)"
                                 << QStringList{"%Jansen%"} << 5;
        // The criterion goes in before the ORDER BY tail, and the qualified column name is used as
        // it was given.
        QTest::newRow("an ORDER BY tail")
            << plain + " WHERE Plaats='Kampen' ORDER BY Adresnaam DESC"
            << "tblAdres.Adresnaam" << 0 << ""
            << "Smit"
            << "SELECT TOP 5 AdresID, Adresnaam FROM tblAdres WHERE Plaats='Kampen' AND (tblAdres.Adresnaam LIKE ?) "
               "ORDER BY Adresnaam DESC"
            << QStringList{"%Smit%"} << 5;
        // A lookup by key binds its value with "=" instead of LIKE; 100 rows carry 120000002, and
        // TOP 5 caps them.
        QTest::newRow("lookup with key column")
            << plain << "PersoonID" << 1 << "120000002"
            << ""
            << "SELECT TOP 5 AdresID, Adresnaam FROM tblAdres WHERE (PersoonID = ?)" << QStringList{"120000002"} << 5;
        QTest::newRow("lookup on a text key")
            << plain << "Land" << 1 << "Nederland"
            << ""
            << "SELECT TOP 5 AdresID, Adresnaam FROM tblAdres WHERE (Land = ?)" << QStringList{"Nederland"} << 5;
        // The quote goes into the bound value unchanged; no doubling is needed for a parameter.
        QTest::newRow("lookup on a text key with a quote")
            << plain << "Plaats" << 1 << "'s-Hertogenbosch"
            << ""
            << "SELECT TOP 5 AdresID, Adresnaam FROM tblAdres WHERE (Plaats = ?)" << QStringList{"'s-Hertogenbosch"}
            << 5;
        // A lookup by text puts a LIKE on the lookup value and a LIKE on the text, both on the
        // same column; no town matches both Deventer and Visser, so 0 rows.
        QTest::newRow("lookup without key column")
            << plain << "Plaats" << 2 << "Deventer"
            << "Visser"
            << "SELECT TOP 5 AdresID, Adresnaam FROM tblAdres WHERE (Plaats LIKE ?) AND (Plaats LIKE ?)"
            << QStringList{"%Deventer%", "%Visser%"} << 0;
        QTest::newRow("a quote") << plain << "Plaats" << 0 << ""
                                 << "'s-Hertogenbosch"
                                 << "SELECT TOP 5 AdresID, Adresnaam FROM tblAdres WHERE (Plaats LIKE ?)"
                                 << QStringList{"%'s-Hertogenbosch%"} << 5;
        // A typed "%" or "_" stays a wildcard of the search.
        QTest::newRow("a quote and wildcards") << plain << "Plaats" << 0 << ""
                                               << "'s_Her%bosch"
                                               << "SELECT TOP 5 AdresID, Adresnaam FROM tblAdres WHERE (Plaats LIKE ?)"
                                               << QStringList{"%'s_Her%bosch%"} << 5;
        // The sub-select's own WHERE stays as it is, and the criterion joins the outer WHERE.
        QTest::newRow("a sub-select keeps all its rows")
            << "SELECT AdresID, Adresnaam FROM tblAdres WHERE AdresID IN (SELECT AdresID FROM tblAdres WHERE "
               "Plaats='Zwolle')"
            << "Adresnaam" << 0 << ""
            << "Garage"
            << "SELECT TOP 5 AdresID, Adresnaam FROM tblAdres WHERE AdresID IN (SELECT AdresID FROM tblAdres WHERE "
               "Plaats='Zwolle') AND (Adresnaam LIKE ?)"
            << QStringList{"%Garage%"} << 5;
        // Both the table name and the criterion contain "select", and the statement still gets a
        // single TOP and a single criterion; only the first of the two rows matches.
        QTest::newRow("a name and a criterion holding select")
            << "SELECT SelectieID, Selectie FROM tblSelecties"
            << "Selectie" << 0 << ""
            << "select * from"
            << "SELECT TOP 5 SelectieID, Selectie FROM tblSelecties WHERE (Selectie LIKE ?)"
            << QStringList{"%select * from%"} << 1;
    }
    void builtStatement() {
        QFETCH(QString, sql);
        QFETCH(QString, column);
        QFETCH(int, lookup);
        QFETCH(QString, lookupValue);
        QFETCH(QString, text);
        QFETCH(QString, statement);
        QFETCH(QStringList, values);
        QFETCH(int, rows);
        SearchStatement search;
        search.sql = sql;
        search.column = column;
        // The int column maps to the two flags: 0 means no lookup, 1 a lookup by key and 2 a
        // lookup by text.
        search.lookup = lookup != 0;
        search.lookupByKey = lookup == 1;
        search.lookupKey = lookupValue;
        search.lookupText = lookupValue;
        search.text = text;
        search.count = 5;
        const SearchStatement::Bound built = search.build();
        QCOMPARE(built.sql, statement);
        QStringList bound;
        // Each bound Variant is compared by its string form.
        for (const Variant& value : built.values)
            bound << value.toString();
        QCOMPARE(bound, values);
        // The table is created here for the last row's statement; the other rows do not read it.
        QVERIFY(m_fixture->db().execute(
            "CREATE TABLE tblSelecties(SelectieID INT PRIMARY KEY, Selectie nvarchar(255) COLLATE NOCASE);"
            "INSERT INTO tblSelecties VALUES(1,'Klanten: select * from tblAdres'),(2,'Leveranciers');"));
        QCOMPARE(rowsOf(m_fixture->db(), search.build()), rows);
    }

    // The statement's own "?" bind in their places: those before the criteria first, those of a tail after them.
    void theStatementsOwnValuesBindAroundTheCriteria_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("spliced"); // the same statement with its values written in
        // The statement's own "Zwolle" binds before the criterion's "%Bakkerij%", and the HAVING
        // value 1 after it.
        QTest::newRow("a criterion") << "Bakkerij" << QStringList{"Zwolle", "%Bakkerij%", "1"}
                                     << "SELECT Adresnaam, COUNT(*) FROM tblAdres WHERE Plaats = 'Zwolle' AND "
                                        "(Adresnaam LIKE '%Bakkerij%') GROUP BY Adresnaam HAVING COUNT(*) >= 1";
        // Without a criterion only the statement's own two values are bound, in their order.
        QTest::newRow("no criterion") << "" << QStringList{"Zwolle", "1"}
                                      << "SELECT Adresnaam, COUNT(*) FROM tblAdres WHERE Plaats = 'Zwolle' GROUP BY "
                                         "Adresnaam HAVING COUNT(*) >= 1";
    }
    void theStatementsOwnValuesBindAroundTheCriteria() {
        QFETCH(QString, text);
        QFETCH(QStringList, values);
        QFETCH(QString, spliced);
        SearchStatement search;
        // One "?" stands before where the criteria go, and one stands in the GROUP BY and HAVING
        // tail after it.
        search.sql = QStringLiteral(
            "SELECT Adresnaam, COUNT(*) FROM tblAdres WHERE Plaats = ? GROUP BY Adresnaam HAVING COUNT(*) >= ?");
        search.sqlValues = {Variant(QStringLiteral("Zwolle")), Variant(1)};
        search.column = QStringLiteral("Adresnaam");
        search.text = text;
        const SearchStatement::Bound built = search.build();
        QStringList bound;
        for (const Variant& value : built.values)
            bound << value.toString();
        QCOMPARE(bound, values);
        const int rows = rowsOf(m_fixture->db(), built);
        // Requiring at least one row keeps the comparison below from passing as 0 against 0.
        QVERIFY(rows > 0);
        // The spliced form, given the same TOP through withTop, must return exactly as many rows
        // as the bound form.
        QCOMPARE(rows, rowsOf(m_fixture->db(), {SqlClauses(spliced).withTop(search.count), {}}));
    }

    // None of these is a whole positive number; the "5 union" row would change the statement if it
    // were written in after TOP.
    void countsThatAreNoWholeNumberRunNothing_data() {
        QTest::addColumn<QString>("count");
        QTest::newRow("0") << "0";
        QTest::newRow("abc") << "abc";
        QTest::newRow("5 union") << "5 AdresID, Adresnaam FROM tblAdres UNION SELECT";
        QTest::newRow("negative") << "-5";
        QTest::newRow("empty") << "";
        QTest::newRow("a fraction") << "2,5";
    }
    void countsThatAreNoWholeNumberRunNothing() {
        QFETCH(QString, count);
        frmZoekRecord* search = openSearch();
        countBox(search)->setText(count);
        QTest::keyClicks(textBox(search), QStringLiteral("Bakkerij"));
        // The label is set to "-" beforehand so the test can see that the search did not write a
        // count.
        hitCount(search)->setText(QStringLiteral("-"));
        search->Load_Resultaat();
        QVERIFY(shownMessage(g_sMsgAantalZoekresultaten));
        QCOMPARE(hitCount(search)->text(), QString("-"));
        QVERIFY(hits(search)->isHidden());
        QCOMPARE(hits(search)->textMatrix(1, 1), QString());
    }

    void hitsAreListed() {
        // The program's own font, as a user sees the window.
        g_clsConfig->sFont = QStringLiteral("Tahoma");
        g_clsConfig->dblFontSize = 8.25;
        frmZoekRecord* search = openSearch();
        // 100 is the count shown when the window opens.
        QCOMPARE(countBox(search)->text(), QString("100"));
        QVERIFY(showActive(m_card)); // the opener has the focus
        QTest::keyClicks(textBox(search), QStringLiteral("Bakkerij"));
        search->Load_Resultaat();
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QVERIFY(search->isVisible());
        QVERIFY(search->windowFlags() & Qt::Tool);
        QCOMPARE(search->windowHandle()->transientParent(), m_fixture->main()->windowHandle());
        // 30 generated Bakkerij names plus the fixture's one give 31.
        QCOMPARE(hitCount(search)->text(), QString("31")); // with the fixture's own Bakkerij de Vries
        QVERIFY(hits(search)->isVisible());
        QVERIFY(part<QLabel>(search, "lblZoekresultaten")->isVisible());
        FlexGrid* grid = hits(search);
        // 33 rows are the 31 hits plus two rows on top: row 0 holds the qualified column name at
        // height 0, row 1 holds the caption, and the hits begin at row 2.
        QCOMPARE(grid->rows(), 33);
        QCOMPARE(grid->textMatrix(0, 1), QString("tblAdres.Adresnaam"));
        QCOMPARE(grid->textMatrix(1, 1), QString("Adresnaam"));
        QCOMPARE(grid->textMatrix(2, 1), QString("Bakkerij Bos")); // in the statement's order
        // Column 0 holds the key and has zero width.
        QCOMPARE(grid->colWidth(0), 0);
        QCOMPARE(grid->rowHeight(0), 0);

        // Enter in the criterion searches again, with the count typed.
        countBox(search)->setText(QStringLiteral("4"));
        // Count 4 with "Slagerij" gives 4 hits, so the grid has 6 rows and its last hit is in row
        // 5.
        textBox(search)->setText(QStringLiteral("Slagerij"));
        QVERIFY(showActive(search));
        QTest::keyClick(textBox(search), Qt::Key_Return);
        QCOMPARE(hitCount(search)->text(), QString("4"));
        QCOMPARE(grid->rows(), 6);
        QCOMPARE(grid->textMatrix(5, 1), QString("Slagerij de Boer"));
        QVERIFY(saveScreenshot(search, QStringLiteral("frmZoekRecord.png")));
    }

    void noHitsHideTheGrid_data() {
        // In a lookup search the text box is hidden and the drop-down is used; in a text search it
        // is the other way round.
        QTest::addColumn<bool>("lookup");
        QTest::newRow("text") << false;
        QTest::newRow("lookup") << true;
    }
    void noHitsHideTheGrid() {
        QFETCH(bool, lookup);
        frmZoekRecord* search = lookup ? openLookupSearch() : openSearch();
        if (lookup) {
            QVERIFY(textBox(search)->isHidden());
            lookupBox(search)->setText(QStringLiteral("Niemand"));
            // Record index 0 matches no PersoonID, just as "Zeilmakerij" matches no trade.
            lookupBox(search)->setRecordIndex(0);
        } else {
            QVERIFY(lookupBox(search)->isHidden());
            QTest::keyClicks(textBox(search), QStringLiteral("Zeilmakerij"));
        }
        search->Load_Resultaat();
        QVERIFY(showActive(search));
        QCOMPARE(hitCount(search)->text(), QString("0"));
        QVERIFY(hits(search)->isHidden());
        QVERIFY(part<QLabel>(search, "lblZoekresultaten")->isHidden());
        QWidget* input = lookup ? static_cast<QWidget*>(lookupBox(search)) : textBox(search);
        // Focus moves through the event loop and may land on a child of the drop-down, hence the
        // polling and the isAncestorOf check.
        QTRY_VERIFY(input->isAncestorOf(QApplication::focusWidget()) || input->hasFocus());
    }

    void aLookupSearchesByTheChosenKey() {
        frmZoekRecord* search = openLookupSearch();
        lookupBox(search)->setText(QStringLiteral("Jansen"));
        lookupBox(search)->setRecordIndex(QStringLiteral("120000002"));
        search->Load_Resultaat();
        // 120000002 is on 100 generated addresses (those with i%3==1), and that equals the default
        // count of 100.
        QCOMPARE(hitCount(search)->text(), QString("100"));
    }

    void leavingTheLookupAndResettingSearchAgain() {
        frmZoekRecord* search = openLookupSearch();
        lookupBox(search)->setText(QStringLiteral("Jansen"));
        lookupBox(search)->setRecordIndex(QStringLiteral("120000002"));
        search->Load_Resultaat();
        QVERIFY(showActive(search));
        // After the search the focus is in the lookup drop-down, which the next step then leaves.
        QTRY_VERIFY(lookupBox(search)->isAncestorOf(QApplication::focusWidget()));
        textBox(search)->setText(QStringLiteral("Bakkerij"));
        countBox(search)->setText(QStringLiteral("7"));
        // Moving focus away from the lookup searches again with count 7: the text box is cleared,
        // and 7 of the 100 matches are shown.
        countBox(search)->setFocus();
        QCOMPARE(textBox(search)->text(), QString());
        QCOMPARE(hitCount(search)->text(), QString("7"));

        countBox(search)->setText(QStringLiteral("1000"));
        // The reset button clears the lookup and searches without a criterion: 300 generated
        // addresses plus three more, which the 1000 cap does not reach.
        QTest::mouseClick(part<ZirbButton>(search, "cmdResetZoekcriteria"), Qt::LeftButton);
        QCOMPARE(lookupBox(search)->text(), QString());
        QCOMPARE(hitCount(search)->text(), QString::number(kGenerated + 3));
    }

    void aFailedSearchKeepsTheWindowAndItsCriteria() {
        // The grid statement reads tblKlant, and the search fails with a database error.
        frmZoekRecord* search = openSearch(QStringLiteral("Adresnaam"), QStringLiteral("SELECT AdresID FROM tblKlant"));
        QTest::keyClicks(textBox(search), QStringLiteral("Bakkerij"));
        search->Load_Resultaat();
        const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::shown();
        QCOMPARE(shown.size(), 1);
        // Only the form of the message is checked, starting with the error number and ending with
        // where it happened; the text between them is not.
        QVERIFY(shown.first().prompt.startsWith("Error -2147217900 ("));
        QVERIFY(shown.first().prompt.endsWith(") in frmZoekRecord -> Load_Resultaat"));
        // The window stays loaded and keeps the typed criterion.
        QCOMPARE(Forms::find(QStringLiteral("frmZoekRecord")), search);
        QCOMPARE(textBox(search)->text(), QString("Bakkerij"));
    }

    void aChosenHitShowsItsRecord_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("double-click") << true;
        QTest::newRow("Enter") << false;
    }
    void aChosenHitShowsItsRecord() {
        QFETCH(bool, doubleClick);
        frmZoekRecord* search = openSearch();
        QTest::keyClicks(textBox(search), QStringLiteral("Kapsalon"));
        search->Load_Resultaat();
        QVERIFY(showActive(search));
        FlexGrid* grid = hits(search);
        grid->setFocus();
        // setFocus puts the current cell on the first hit in row 2, column 1, and row 4 then picks
        // the third hit.
        QCOMPARE(grid->row(), 2); // the grid's focus puts the current cell on the first hit
        QCOMPARE(grid->col(), 1);
        grid->setRow(4);
        const QString name = grid->textMatrix(4, 1);
        // Column 0 holds the hit's key, which the card's navigation is expected to hold in its
        // first field once the hit is chosen.
        const QString key = grid->textMatrix(4, 0);
        QVERIFY(name.startsWith("Kapsalon"));
        QPointer<frmZoekRecord> guard(search);
        if (doubleClick)
            emit grid->DblClick();
        else
            QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(m_card->txtAdresnaam->text(), name);
        QCOMPARE(m_card->oNav->records()->value(0).toString(), key);
        // Forms no longer finds the window right away, while its deletion completes later, hence
        // the guard and the polling.
        QVERIFY(!Forms::find(QStringLiteral("frmZoekRecord")));
        QTRY_VERIFY(!guard);
    }

    void aKeyThatIsNoNumberDoesNothing() {
        frmZoekRecord* search = openSearch();
        QTest::keyClicks(textBox(search), QStringLiteral("Garage"));
        search->Load_Resultaat();
        const QString shownBefore = m_card->txtAdresnaam->text();
        // A key with letters and an empty key are each chosen in turn; neither moves the card,
        // shows a message or closes the window.
        hits(search)->setRow(3);
        hits(search)->setTextMatrix(3, 0, QStringLiteral("G-12"));
        emit hits(search)->DblClick();
        hits(search)->setRow(2);
        hits(search)->setTextMatrix(2, 0, QString());
        emit hits(search)->DblClick();
        QCOMPARE(Forms::find(QStringLiteral("frmZoekRecord")), search);
        QCOMPARE(m_card->txtAdresnaam->text(), shownBefore);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void theCountIsKept() {
        frmZoekRecord* search = openSearch();
        QCOMPARE(countBox(search)->text(), QString("100"));
        // Unloading the window stores 25 in the Zoekresultaten setting, and a newly opened search
        // window shows it as its count.
        countBox(search)->setText(QStringLiteral("25"));
        QVERIFY(Forms::unload(search));
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::Zoekresultaten())), QString("25"));
        QCOMPARE(countBox(openSearch())->text(), QString("25"));
    }
};

QUORVEL_TEST_MAIN(TestZoekRecord)
#include "tst_zoekrecord.moc"
