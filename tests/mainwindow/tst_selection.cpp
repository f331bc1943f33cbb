/*
 * Exercises the selection window, frmSelectie, over a small address book with contact persons that
 * SelectionBook and addDutchBook build anew for each test. Criteria are added through the window's
 * own controls, with helpers such as chooseField, addCriterion and addCheckMark, and the tests
 * compare the window's result query with definedResult, the keys found, the readable criterion
 * lines and the result grid. The result is a LEFT JOIN of addresses with contact persons, so an
 * address gives one row per person, or one row when it has none, and keys() keeps those
 * duplicates. cleanup resets the global busy and translation flags that single tests raise.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/mdlText.h"
#include "framework/Forms.h"
#include "framework/ListHelpers.h"
#include "framework/ShowOutcome.h"
#include "framework/support/ThemeFixture.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/SelectionBook.h"
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/BoundLiterals.h"
#include "shared/CardParts.h"
#include "shared/LoadedList.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#endif

using CardParts::part;

namespace {
// Keys of the seven addresses; the expected rows list these names once per result row.
const qint64 kMeulen = 100000001, kGarage = 100000002, kJansen = 100000003, kBerg = 100000004, kHof = 100000005,
             kPeeters = 100000006, kBakker = 100000007;

// kJansen is the only address without the true flag, and the only one the tblAdres.Bedrijf = 'X'
// case leaves out; kPeeters and kBakker are the two with a country, which the "Belg" criteria
// find.
void addDutchBook(SelectionBook& book) {
    book.add(QList<SelectionBook::Address>{
        {kMeulen, QStringLiteral("Bakkerij Van der Meulen B.V."), QStringLiteral("Doorn"),
         QStringLiteral("info@vandermeulen.nl"), true},
        {kGarage, QStringLiteral("Garage De Vries"), QStringLiteral("Sneek"), QStringLiteral("garage@devries.nl"),
         true},
        {kJansen, QStringLiteral("Jansen, Petra"), QStringLiteral("Eindhoven"), QStringLiteral("petra@jansen.nl")},
        {kBerg, QStringLiteral("Van den Berg Advies"), QStringLiteral("Utrecht"), QString(), true},
        {kHof, QStringLiteral("Hoveniersbedrijf 't Hof"), QStringLiteral("Leimuiden"), QStringLiteral("hof@hof.nl"),
         true},
        {kPeeters, QStringLiteral("Peeters Logistiek"), QStringLiteral("Gent"), QString(), true,
         QStringLiteral("België")},
        {kBakker, QStringLiteral("Brouwerij Bakker"), QStringLiteral("Gent"), QString(), true,
         QStringLiteral("België")},
    });
    // This workstation's marks, and dates held as text in two notations.
    Connection& db = book.db();
    // The mark column's name ends in this workstation's name, so the tests build it from
    // g_sComputerNaam as well; kJansen and kHof carry the mark.
    QVERIFY(db.execute("UPDATE tblAdres SET Markering_" + g_sComputerNaam + "='X' WHERE AdresID IN (?,?)",
                       {kJansen, kHof}));
    // Text search matches the notation typed: the case that types kGarage's value finds kGarage
    // only, not kJansen's value in the other notation.
    QVERIFY(db.execute("UPDATE tblAdres SET InternNummer='1970-05-12' WHERE AdresID=?", {kJansen}));
    QVERIFY(db.execute("UPDATE tblAdres SET InternNummer='12-05-1970' WHERE AdresID=?", {kGarage}));
    // Amounts, shown in the lists with a decimal comma: 12,5 in two of them.
    QVERIFY(db.execute("ALTER TABLE tblAdres ADD Kredietlimiet FLOAT NULL"));
    // kHof gets no limit and stays NULL, so the "niet" number case keeps it through Is Null. As
    // text, 12.5 and 112.5 both contain "12,5", and 1234.56 contains "34,5".
    const QList<QPair<qint64, double>> limits{{kMeulen, 12.5}, {kGarage, 112.5}, {kJansen, 1234.56},
                                              {kBerg, 125},    {kPeeters, 2500}, {kBakker, 0.5}};
    for (const auto& [key, limit] : limits)
        QVERIFY(db.execute("UPDATE tblAdres SET Kredietlimiet=? WHERE AdresID=?", {limit, key}));
    // Six contact persons over three addresses: three for kMeulen, two for kGarage and one for
    // kBerg; the other four addresses have none and give one row with empty person fields.
    book.add(QList<SelectionBook::Person>{
        {kMeulen, QStringLiteral("Jan"), QStringLiteral("de Vries"), QStringLiteral("directeur")},
        {kMeulen, QStringLiteral("Petra"), QStringLiteral("Smit"), QStringLiteral("medewerker verkoop")},
        {kMeulen, QStringLiteral("Kees"), QStringLiteral("Bakker"), QStringLiteral("medewerker bakkerij")},
        {kGarage, QStringLiteral("Anna"), QStringLiteral("Visser"), QStringLiteral("directeur")},
        {kGarage, QStringLiteral("Jan"), QStringLiteral("Bos"), QStringLiteral("monteur")},
        {kBerg, QStringLiteral("Marieke"), QStringLiteral("van den Berg"), QStringLiteral("adviseur")},
    });
}

// The result query as the selection builder defines it: the key, every value field of the first 254 items of the
// address list under its list text, tblAdres.Bedrijf, every row of the join with the contact persons.
QString definedResult(frmSelectie* window, const QString& conditions) {
    QString sql = "SELECT tblAdres.AdresID,";
    const QTreeWidget* fields = part<QTreeWidget>(window, "lvAdres");
    // Only the first 254 items are taken, each as its column under the item's text in brackets;
    // items whose tag type is "5", the check-mark kind, are skipped, and tblAdres.Bedrijf closes
    // the list.
    for (int i = 0; i < fields->topLevelItemCount() && i < 254; ++i) {
        const QTreeWidgetItem* item = fields->topLevelItem(i);
        const QStringList tag = item->data(0, ListItemTagRole).toString().split('\t');
        if (tag[1] != "5")
            sql += tag[0] + " AS [" + item->text(0) + "],";
    }
    // Compared character for character with the window's SQL, so the spacing here, including the
    // two spaces before WHERE, must stay exactly as written.
    return sql + " tblAdres.Bedrijf FROM tblAdres LEFT JOIN tblPersoon ON tblAdres.AdresID = tblPersoon.Nummer" + " " +
           " WHERE tblAdres.AdresID > 0 " + " AND (" + conditions + ")" + " ORDER BY tblAdres.Adresnaam";
}

// Sorted, so comparisons ignore row order but still see how many rows each address gives.
QList<qint64> keys(frmSelectie* window) {
    QList<qint64> out;
    for (const QString& key : resultColumn(window, QStringLiteral("AdresID")))
        out << key.toLongLong();
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

class TestSelection : public QObject {
    Q_OBJECT

    std::unique_ptr<SelectionBook> m_book;
    frmSelectie* m_window = nullptr;

private slots:
    void init() {
        m_book = std::make_unique<SelectionBook>();
        addDutchBook(*m_book);
        // Emptied before the window opens, so the later checks for no boxes also cover opening.
        MessageBoxSeam::clear();
        m_window = m_book->open();
        QVERIFY(m_window);
    }

    // Clears the busy flag and the translation state that theBusyFlagKeepsTheWindowOpen and
    // criterionLinesSpellTheirWordsAlike raise, so a failure in either does not carry into later
    // tests.
    void cleanup() {
        g_bBezig = false;
        g_bVertalen = false;
        ClearVertaling();
        m_book.reset();
    }

    void opensOverTheDisabledMainWindow() {
        // The window has no parent and the main window is disabled while it is open; the unload
        // tests see this reversed.
        QVERIFY(!m_book->main->isEnabled());
        QVERIFY(m_window->parent() == nullptr);
        // The result pager stays hidden until there is a result.
        QVERIFY(part<ZirbFlexPager>(m_window, "ZirbFlexPager1")->isHidden());
        QCOMPARE(part<ZirbDrop>(m_window, "cmbEnOf")->text(), QStringLiteral("en"));
        QVERIFY(part<QRadioButton>(m_window, "optBevat", 0)->isChecked());
        const QTreeWidget* fields = part<QTreeWidget>(m_window, "lvAdres");
        QVERIFY(!fields->findItems("Plaats", Qt::MatchExactly).isEmpty());
        QVERIFY(!part<QTreeWidget>(m_window, "lvContactpersoon")->findItems("Functie", Qt::MatchExactly).isEmpty());
        // The per-workstation column is not listed under its own name; it appears once as
        // Markering, and theResultQuery's Markering case shows its condition using the full column
        // name.
        QVERIFY(fields->findItems("Markering_" + g_sComputerNaam, Qt::MatchExactly).isEmpty());
        // This workstation's marks are the field Markering, a check-mark field.
        const QList<QTreeWidgetItem*> marks = fields->findItems("Markering", Qt::MatchExactly);
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.first()->data(0, ListItemTagRole).toString(), QStringLiteral("tblAdres.Markering\t5"));
    }

    void theButtonBarOpensItModalOverTheMainWindow() {
        // Unloading enables the main window again, so the check after the click shows that opening
        // disables it.
        QVERIFY(Forms::unload(m_window));
        QVERIFY(m_book->main->isEnabled());
        ShowSeam::clear();
        // Button 0 of the bar opens the selection window.
        QTest::mouseClick(MainControls::cmdToolbar(m_book->main).at(0), Qt::LeftButton);
        QCOMPARE(ShowSeam::shown().size(), 1);
        QCOMPARE(ShowSeam::shown().first().name, QStringLiteral("frmSelectie"));
        QVERIFY(ShowSeam::shown().first().modal);
        QCOMPARE(ShowSeam::shown().first().owner, QStringLiteral("mdiMain"));
        QVERIFY(!m_book->main->isEnabled());
    }

    void aCheckMarkFieldTakesTheCheckBox() {
        // Choosing a check-mark field swaps the value side: the check box shows, and the text box,
        // the two contains options and their label hide.
        chooseField(m_window, "tblAdres.Bedrijf");
        QVERIFY(!part<QCheckBox>(m_window, "chkBool")->isHidden());
        for (QWidget* valueSide : std::initializer_list<QWidget*>{
                 part<ZirbText>(m_window, "txtInput"), part<QRadioButton>(m_window, "optBevat", 0),
                 part<QRadioButton>(m_window, "optBevat", 1), part<QLabel>(m_window, "lblWel")})
            QVERIFY(valueSide->isHidden());
        QCOMPARE(part<ZirbText>(m_window, "txtVeld")->text(), QStringLiteral("tblAdres.Bedrijf"));
        part<QCheckBox>(m_window, "chkBool")->setChecked(true);
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdAddCriteria"), Qt::LeftButton);
        QVERIFY(listsLoaded());
        // A row per contact person of each company.
        QCOMPARE(keys(m_window),
                 (QList<qint64>{kMeulen, kMeulen, kMeulen, kGarage, kGarage, kBerg, kHof, kPeeters, kBakker}));
        // Choosing a text field brings the value side back.
        chooseField(m_window, "tblAdres.Plaats");
        QVERIFY(part<QCheckBox>(m_window, "chkBool")->isHidden());
        QVERIFY(!part<ZirbText>(m_window, "txtInput")->isHidden());
    }

    void anAddressWithThreeContactPersonsGivesThreeRows() {
        addCriterion(m_window, "tblPersoon.Functie", "e"); // all three of the bakery's persons
        QCOMPARE(keys(m_window), (QList<qint64>{kMeulen, kMeulen, kMeulen, kGarage, kGarage, kBerg}));
        // lblNoTranslation shows the row count as text: every person's function contains "e", so
        // three, two and one rows make 6.
        QCOMPARE(part<QLabel>(m_window, "lblNoTranslation")->text(), QStringLiteral("6"));
        QCOMPARE(part<ZirbFlexPager>(m_window, "ZirbFlexPager1")->recordCount(), 6);
        // Added with the default "en", so only kMeulen's rows remain.
        addCriterion(m_window, "tblAdres.Plaats", "Doorn");
        QCOMPARE(keys(m_window), (QList<qint64>{kMeulen, kMeulen, kMeulen}));
        QCOMPARE(part<QLabel>(m_window, "lblNoTranslation")->text(), QStringLiteral("3"));
        QVERIFY(!part<ZirbFlexPager>(m_window, "ZirbFlexPager1")->isHidden());
    }

    // Steps: "column|value" for a value criterion, with "niet" (does not contain) and "of" (joined by OR) after it;
    // "column|X|mark" or "column|-|mark" for a check-mark criterion; "again" adds the editor's criterion once more.
    void theResultQuery_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("conditions"); // %MARK%: this workstation's mark column
        QTest::addColumn<QList<qint64>>("rows");
        QTest::newRow("three contact persons, three rows")
            << QStringList{"tblPersoon.Functie|e"} << "tblPersoon.Functie LIKE '%e%'"
            << QList<qint64>{kMeulen, kMeulen, kMeulen, kGarage, kGarage, kBerg};
        QTest::newRow("no contact persons, one row") << QStringList{"tblAdres.Plaats|Eindhoven"}
                                                     << "tblAdres.Plaats LIKE '%Eindhoven%'" << QList<qint64>{kJansen};
        QTest::newRow("contact-person criteria meet in one person")
            << QStringList{"tblPersoon.Functie|directeur", "tblPersoon.Voornaam|Jan"}
            << "tblPersoon.Functie LIKE '%directeur%' AND tblPersoon.Voornaam LIKE '%Jan%'" << QList<qint64>{kMeulen};
        // NOT LIKE alone would drop addresses without persons, whose Functie is NULL; the Is Null
        // part keeps kJansen, kHof, kPeeters and kBakker, and each person who is not a director:
        // two of kMeulen's and one of kGarage's.
        QTest::newRow("not, persons without a value included")
            << QStringList{"tblPersoon.Functie|directeur|niet"}
            << "(tblPersoon.Functie NOT LIKE '%directeur%' OR tblPersoon.Functie Is Null)"
            << QList<qint64>{kMeulen, kMeulen, kGarage, kJansen, kBerg, kHof, kPeeters, kBakker};
        QTest::newRow("a company") << QStringList{"tblAdres.Bedrijf|X|mark"} << "tblAdres.Bedrijf = 'X'"
                                   << QList<qint64>{kMeulen, kMeulen, kMeulen,  kGarage, kGarage,
                                                    kBerg,   kHof,    kPeeters, kBakker};
        // A text column is searched as text, also for a text that reads as a date.
        QTest::newRow("a date-like text in a text column")
            << QStringList{"tblAdres.InternNummer|12-05-1970"} << "tblAdres.InternNummer LIKE '%12-05-1970%'"
            << QList<qint64>{kGarage, kGarage};
        QTest::newRow("not a date-like text in a text column")
            << QStringList{"tblAdres.InternNummer|12-05-1970|niet"}
            << "(tblAdres.InternNummer NOT LIKE '%12-05-1970%' OR tblAdres.InternNummer Is Null)"
            << QList<qint64>{kMeulen, kMeulen, kMeulen, kJansen, kBerg, kHof, kPeeters, kBakker};
        // "again" clicks the add button while the editor still holds the mark criterion, so it is
        // added twice, joined by the default AND.
        QTest::newRow("Markering, and the same again")
            << QStringList{"tblAdres.Markering|X|mark", "again"} << "tblAdres.%MARK% = 'X' AND tblAdres.%MARK% = 'X'"
            << QList<qint64>{kJansen, kHof};
        // A number is searched for as the lists show it, and a point in it makes no date of it.
        QTest::newRow("a number as the lists show it")
            << QStringList{"tblAdres.Kredietlimiet|12,5"} << "tblAdres.Kredietlimiet LIKE '%12,5%'"
            << QList<qint64>{kMeulen, kMeulen, kMeulen, kGarage, kGarage};
        QTest::newRow("part of a number") << QStringList{"tblAdres.Kredietlimiet|34,5"}
                                          << "tblAdres.Kredietlimiet LIKE '%34,5%'" << QList<qint64>{kJansen};
        QTest::newRow("not a number as the lists show it")
            << QStringList{"tblAdres.Kredietlimiet|12,5|niet"}
            << "(tblAdres.Kredietlimiet NOT LIKE '%12,5%' OR tblAdres.Kredietlimiet Is Null)"
            << QList<qint64>{kJansen, kBerg, kHof, kPeeters, kBakker};
        // The thousands point is dropped from the typed number, so "1.234,56" searches for
        // "1234,56".
        QTest::newRow("a number with its thousands point")
            << QStringList{"tblAdres.Kredietlimiet|1.234,56"} << "tblAdres.Kredietlimiet LIKE '%1234,56%'"
            << QList<qint64>{kJansen};
        // Typed with a point, 12.5 is searched as typed and finds nothing, since the values read
        // with a comma.
        QTest::newRow("a number with a point is no date")
            << QStringList{"tblAdres.Kredietlimiet|12.5"} << "tblAdres.Kredietlimiet LIKE '%12.5%'" << QList<qint64>{};
        // The quote is doubled in the literal, so it matches as text.
        QTest::newRow("a quote") << QStringList{"tblAdres.Adresnaam|'t Hof"} << "tblAdres.Adresnaam LIKE '%''t Hof%'"
                                 << QList<qint64>{kHof};
        // AND binds tighter than OR; criteriaGroupAsTheDatabaseGroupsThem shows why kJansen among
        // the rows proves it.
        QTest::newRow("a OR b AND c") << QStringList{"tblAdres.Plaats|Eindhoven", "tblAdres.Land|Belg|of",
                                                     "tblAdres.Adresnaam|Bakker"}
                                      << "tblAdres.Plaats LIKE '%Eindhoven%' OR tblAdres.Land LIKE '%Belg%' AND "
                                         "tblAdres.Adresnaam LIKE '%Bakker%'"
                                      << QList<qint64>{kJansen, kBakker};
    }

    void theResultQuery() {
        QFETCH(QStringList, steps);
        QFETCH(QString, conditions);
        QFETCH(QList<qint64>, rows);
        const QString mark = "Markering_" + g_sComputerNaam;
        for (const QString& step : steps) {
            // This local list hides CardParts::part inside the loop, which is why the button there
            // is reached by the qualified name.
            const QStringList part = step.split('|');
            if (step == "again") {
                QTest::mouseClick(CardParts::part<ZirbButton>(m_window, "cmdAddCriteria"), Qt::LeftButton);
                QVERIFY(listsLoaded());
            } else if (part.contains("mark"))
                addCheckMark(m_window, part[0], part[1] == "X", part.contains("of"));
            else
                addCriterion(m_window, part[0], part[1], !part.contains("niet"), part.contains("of"));
        }
        // The expected conditions are written with literals; once %MARK% is replaced by this
        // workstation's column, boundLiterals turns them into the sql and params form that
        // resultQuery returns.
        const BoundQuery bound = boundLiterals(conditions.replace("%MARK%", mark));
        QCOMPARE(m_window->resultQuery().sql, definedResult(m_window, bound.sql));
        QCOMPARE(m_window->resultQuery().params, bound.params);
        QCOMPARE(keys(m_window), rows);
        // The count label shows as many rows as keys() found.
        QCOMPARE(part<QLabel>(m_window, "lblNoTranslation")->text(), QString::number(rows.size()));
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        if (steps.first().startsWith("tblAdres.Markering"))
            // The field stands for it from now on.
            QCOMPARE(part<ZirbText>(m_window, "txtVeld")->text(), "tblAdres." + mark);

        // The readers find the fields by these names.
        ForwardCursor result(m_book->db());
        // Opening the result query proves that it runs, not only that its text matches.
        QVERIFY(result.open(m_window->resultQuery().sql, m_window->resultQuery().params));
        QStringList names, expected{"AdresID"};
        for (const Field& field : result.fields())
            names << field.name;
        const QTreeWidget* fields = part<QTreeWidget>(m_window, "lvAdres");
        // Expected names: AdresID, each list item's text except for tag type 5, then Bedrijf, as
        // definedResult builds them.
        for (int i = 0; i < fields->topLevelItemCount(); ++i)
            if (!fields->topLevelItem(i)->data(0, ListItemTagRole).toString().endsWith("\t5"))
                expected << fields->topLevelItem(i)->text(0);
        QCOMPARE(names, expected << "Bedrijf");
    }

    // The result grid shows the numbers it was searched by as the lists show them.
    void aNumberFoundShowsAsTyped() {
        // Finds kMeulen's 12.5 and kGarage's 112.5.
        addCriterion(m_window, "tblAdres.Kredietlimiet", "12,5");
        FlexGrid* g = part<ZirbFlexPager>(m_window, "ZirbFlexPager1")->grid();
        // The column is found by its text in row 1 and must come after the key column 0.
        int col = -1;
        for (int c = 0; c < g->cols(); ++c)
            if (g->textMatrix(1, c) == "Kredietlimiet")
                col = c;
        QVERIFY(col > 0);
        // The page holds the bakery's three rows and a row of the garage at least.
        QSet<QString> shown;
        // Only rows whose column 0 holds a positive key are data rows; the set keeps each distinct
        // value once, each read with a comma.
        for (int row = 0; row < g->rows(); ++row)
            if (g->textMatrix(row, 0).toLongLong() > 0)
                shown << g->textMatrix(row, col);
        QCOMPARE(shown, (QSet<QString>{"12,5", "112,5"}));
        // Scrolled so the column is in view for the screenshot.
        g->setLeftCol(col);
        QVERIFY(saveScreenshot(m_window, "frmSelectie_number.png"));
    }

    // Many rows of one address across page boundaries: the keys walk every row once, down and back up.
    void theResultGridHoldsEachRowOnceOverItsPages() {
        QList<SelectionBook::Address> offices;
        QList<SelectionBook::Person> advisers;
        QList<qint64> expected{kBerg};
        // Ten offices, numbered with two digits from 01 to 10, each with three advisers: 30 rows,
        // plus kBerg's one adviser, make the 31 the pager counts.
        for (int i = 1; i <= 10; ++i) {
            const qint64 key = 100000100 + i;
            offices << SelectionBook::Address{key, QString("Adviesbureau %1").arg(i, 2, 10, QChar('0')), "Zwolle",
                                              QString(), true};
            for (const char* name : {"Sanne", "Pieter", "Fleur"})
                advisers << SelectionBook::Person{key, name, "Mulder", "adviseur"};
            expected << key << key << key;
        }
        m_book->add(offices);
        m_book->add(advisers);
        addCriterion(m_window, "tblPersoon.Functie", "adviseur");
        ZirbFlexPager* pager = part<ZirbFlexPager>(m_window, "ZirbFlexPager1");
        FlexGrid* g = pager->grid();
        QCOMPARE(pager->recordCount(), 31);
        // More than three pages, so each walk crosses at least three page boundaries.
        QVERIFY(pager->keySet()->pageCount() > 3);

        g->setFocus();
        // Reads the key in column 0 of the grid's current row.
        const auto current = [g] { return g->textMatrix(g->row(), 0).toLongLong(); };
        QList<qint64> down{current()};
        // 30 Down presses go from the first row to the 31st, and each key read is appended.
        for (int i = 1; i < 31; ++i) {
            QTest::keyClick(g, Qt::Key_Down);
            down << current();
        }
        QTest::keyClick(g, Qt::Key_Down); // past the last row it stays there
        QCOMPARE(pager->keySet()->absolutePage(), pager->keySet()->pageCount());
        QList<qint64> up{current()};
        for (int i = 1; i < 31; ++i) {
            QTest::keyClick(g, Qt::Key_Up);
            up << current();
        }
        // Reversed, the walk up must equal the walk down row for row, and sorted, it must hold
        // each expected key once per row, so no row is skipped or repeated at a page boundary.
        std::reverse(up.begin(), up.end());
        QCOMPARE(up, down);
        std::sort(down.begin(), down.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(down, expected);
    }

    // The field lists choose their field with the keys as with the mouse.
    void aFieldChosenWithTheKeysIsUsed_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed"); // empty: the arrow key Down from the clicked Plaats
        QTest::addColumn<QString>("column");
        QTest::newRow("arrow key") << "lvAdres"
                                   << ""
                                   << "";
        QTest::newRow("typing") << "lvContactpersoon"
                                << "Func"
                                << "tblPersoon.Functie";
    }
    void aFieldChosenWithTheKeysIsUsed() {
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        chooseField(m_window, "tblAdres.Plaats");
        QTreeWidget* fields = m_window->findChild<QTreeWidget*>(list);
        fields->setFocus();
        // In the arrow case the expected column comes from the tag of the item below Plaats, read
        // before Down moves there.
        if (typed.isEmpty()) {
            const QTreeWidgetItem* below = fields->itemBelow(fields->currentItem());
            column = below->data(0, ListItemTagRole).toString().section('\t', 0, 0);
            QTest::keyClick(fields, Qt::Key_Down);
            QCOMPARE(part<ZirbText>(m_window, "txtVeldUser")->text(), below->text(0));
        } else {
            // Typing the start of a name picks that item in the list.
            QTest::keyClicks(fields, typed);
        }
        QCOMPARE(part<ZirbText>(m_window, "txtVeld")->text(), column);
        // Return in the value box adds the criterion, read back as the first line of lvSelecties.
        QTest::keyClicks(part<ZirbText>(m_window, "txtInput")->txtInput(), "a");
        QTest::keyClick(part<ZirbText>(m_window, "txtInput")->txtInput(), Qt::Key_Return);
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelecties")->topLevelItem(0)->text(0), column + " LIKE '%a%'");
    }

    void twoContactPersonCriteriaMeetInOnePerson() {
        addCriterion(m_window, "tblPersoon.Functie", "directeur");
        addCriterion(m_window, "tblPersoon.Voornaam", "Jan");
        // The garage has a director and a Jan, but they are two persons.
        QCOMPARE(keys(m_window), QList<qint64>{kMeulen});
    }

    void anAddressWithoutContactPersonsMeetsAnAddressCriterion() {
        addCriterion(m_window, "tblAdres.Plaats", "Eindhoven");
        // Joined by "of": kJansen, with no persons, meets the place criterion in its single row,
        // and kMeulen and kGarage each meet the director criterion in one person's row.
        addCriterion(m_window, "tblPersoon.Functie", "directeur", true, true);
        QCOMPARE(keys(m_window), (QList<qint64>{kMeulen, kGarage, kJansen}));
    }

    void criteriaGroupAsTheDatabaseGroupsThem() {
        // a OR b AND c: a OR (b AND c).
        addCriterion(m_window, "tblAdres.Plaats", "Eindhoven");
        addCriterion(m_window, "tblAdres.Land", "Belg", true, true);
        addCriterion(m_window, "tblAdres.Adresnaam", "Bakker");
        // Grouped as (a OR b) AND c, only kBakker would be found; kJansen, found by its place
        // alone, shows that b and c bind first.
        QCOMPARE(keys(m_window), (QList<qint64>{kJansen, kBakker}));
    }

    // Values with quotes, brackets, SQL words or comment marks; each must be matched as plain text
    // in the name, and only the quote case finds an address.
    void valuesNeverChangeTheQuery_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<qint64>>("found");
        QTest::newRow("a quote") << "'t Hof" << QList<qint64>{kHof};
        QTest::newRow("brackets") << "[Plaats]" << QList<qint64>{};
        QTest::newRow("a condition") << "x' OR '1'='1" << QList<qint64>{};
        QTest::newRow("a statement") << "%'); DELETE FROM tblAdres; --" << QList<qint64>{};
        QTest::newRow("a comment") << "Hof' --" << QList<qint64>{};
    }

    void valuesNeverChangeTheQuery() {
        QFETCH(QString, value);
        QFETCH(QList<qint64>, found);
        addCriterion(m_window, "tblAdres.Adresnaam", value);
        QCOMPARE(keys(m_window), found);
        // The second criterion, "does not contain" over contact persons and joined by OR, only
        // widens the result, so at least the rows found so far come back.
        addCriterion(m_window, "tblPersoon.Functie", value, false, true); // a contact-person form of it, joined by "of"
        // Seven addresses remain, so no text in the values ran as a statement.
        QCOMPARE(m_book->db().scalar("SELECT count(*) FROM tblAdres").toLong(), 7);
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        QVERIFY(keys(m_window).size() >= found.size());
    }

    void nothingIsAddedWithoutFieldOrValue() {
        // cmbSelecties holds a text before the click; a click with no field chosen adds no
        // criterion and clears it.
        part<ZirbDrop>(m_window, "cmbSelecties")->setText("Klanten");
        part<ZirbText>(m_window, "txtInput")->setText("Doorn"); // no field chosen
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdAddCriteria"), Qt::LeftButton);
        QVERIFY(listsLoaded());
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelecties")->topLevelItemCount(), 0);
        QCOMPARE(part<ZirbDrop>(m_window, "cmbSelecties")->text(), QString());
        chooseField(m_window, "tblAdres.Plaats");
        QCOMPARE(part<ZirbText>(m_window, "txtInput")->text(), QString()); // choosing a field empties the value
        // A field without a value adds nothing either, and the result pager stays hidden.
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdAddCriteria"), Qt::LeftButton);
        QVERIFY(listsLoaded());
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelectiesUser")->topLevelItemCount(), 0);
        QVERIFY(part<ZirbFlexPager>(m_window, "ZirbFlexPager1")->isHidden());
    }

    void enterInTheValueAddsTheCriterion() {
        chooseField(m_window, "tblAdres.Plaats");
        QTest::keyClicks(part<ZirbText>(m_window, "txtInput")->txtInput(), "Sneek");
        QTest::keyClick(part<ZirbText>(m_window, "txtInput")->txtInput(), Qt::Key_Return);
        QCOMPARE(keys(m_window), (QList<qint64>{kGarage, kGarage})); // a row per contact person
        // The readable line joins the field's list text, BEVAT and the value.
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelectiesUser")->topLevelItem(0)->text(0),
                 QStringLiteral("Plaats BEVAT Sneek"));
    }

    // The words of the readable lines are spelt alike, also where the translation table knows one of them in
    // another case (the window's own label "bevat").
    void criterionLinesSpellTheirWordsAlike() {
        // Unloaded and opened again with the translation table loaded and translation switched on,
        // so the new window is built under both.
        QVERIFY(Forms::unload(m_window));
        QVERIFY(ShowOutcome(g_clsConfig->LoadVertaling()));
        g_bVertalen = true;
        m_window = m_book->open();
        // The label reads in lower case, yet the lines below must read BEVAT and BEVAT NIET in
        // upper case.
        QCOMPARE(part<QLabel>(m_window, "lblBevat")->text(), QStringLiteral("bevat"));
        for (const auto& [field, value, contains] :
             {std::tuple{"tblAdres.Plaats", "utr", true}, std::tuple{"tblAdres.Adresnaam", "'s-H", false}}) {
            chooseField(m_window, field);
            // Option 0 is "contains" and option 1 "does not contain", which the second line reads
            // as BEVAT NIET.
            QTest::mouseClick(part<QRadioButton>(m_window, "optBevat", contains ? 0 : 1), Qt::LeftButton);
            QTest::keyClicks(part<ZirbText>(m_window, "txtInput")->txtInput(), value);
            QTest::mouseClick(part<ZirbButton>(m_window, "cmdAddCriteria"), Qt::LeftButton);
            QVERIFY(listsLoaded());
        }
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelectiesUser")->topLevelItem(0)->text(0),
                 QStringLiteral("Plaats BEVAT utr"));
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelectiesUser")->topLevelItem(1)->text(0),
                 QStringLiteral("Adresnaam BEVAT NIET 's-H"));
    }

    void removingCriteria() {
        addCriterion(m_window, "tblAdres.Plaats", "Doorn");
        // Doorn OR Sneek; removing the selected first line leaves the Sneek criterion alone.
        addCriterion(m_window, "tblAdres.Plaats", "Sneek", true, true);
        const BoundQuery both = m_window->resultQuery();
        part<QTreeWidget>(m_window, "lvSelectiesUser")->topLevelItem(0)->setSelected(true);
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdDelRow"), Qt::LeftButton);
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelecties")->topLevelItemCount(), 1);
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelecties")->topLevelItem(0)->text(0),
                 QStringLiteral("tblAdres.Plaats LIKE '%Sneek%'"));
        QCOMPARE(keys(m_window), (QList<qint64>{kGarage, kGarage})); // a row per contact person
        // Reset empties the criteria and hides the pager, but keeps a result query that differs
        // from the two-criterion one; the chosen column is cleared while the field shown stays.
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdResetCriteria"), Qt::LeftButton);
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelectiesUser")->topLevelItemCount(), 0);
        QVERIFY(part<ZirbFlexPager>(m_window, "ZirbFlexPager1")->isHidden());
        QVERIFY(!m_window->resultQuery().sql.isEmpty()); // kept
        QVERIFY(m_window->resultQuery() != both);
        QCOMPARE(part<ZirbText>(m_window, "txtVeldUser")->text(), QStringLiteral("Plaats")); // the field shown stays
        QCOMPARE(part<ZirbText>(m_window, "txtVeld")->text(), QString());
    }

    void aConnectiveWithoutItemFallsBackToEn() {
        // Typing nothing into the connective drop-down selects record index 1, which reads "en".
        typeInDrop(m_window, "cmbEnOf", QString());
        QCOMPARE(part<ZirbDrop>(m_window, "cmbEnOf")->recordIndex().toInt(), 1);
        QCOMPARE(part<ZirbDrop>(m_window, "cmbEnOf")->text(), QStringLiteral("en"));
    }

    void theBusyFlagKeepsTheWindowOpen() {
        // While g_bBezig is set, unloading is refused and the main window stays disabled.
        g_bBezig = true;
        QVERIFY(!Forms::unload(m_window));
        QVERIFY(Forms::find("frmSelectie"));
        QVERIFY(!m_book->main->isEnabled());
        g_bBezig = false;
        // The address pane is hidden first, so the close can be seen to show it again.
        MainControls::picMenu(m_book->main)->hide();
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdClose"), Qt::LeftButton);
        QVERIFY(!Forms::find("frmSelectie"));
        QVERIFY(m_book->main->isEnabled());
        QVERIFY(!MainControls::picMenu(m_book->main)->isHidden()); // the menu-bar window showed the address pane again
    }

    void theCloseBoxUnloads() {
        // close() goes through the window's close path instead of Forms::unload; QTRY waits until
        // the form is gone.
        m_window->close();
        QTRY_VERIFY(!Forms::find("frmSelectie"));
        QVERIFY(m_book->main->isEnabled());
    }

    void screenshotWithFourCriteria() {
        // Four criteria joined by "of": director, Eindhoven, the Bedrijf flag and this
        // workstation's mark.
        addCriterion(m_window, "tblPersoon.Functie", "directeur");
        addCriterion(m_window, "tblAdres.Plaats", "Eindhoven", true, true);
        addCheckMark(m_window, "tblAdres.Bedrijf", true, true);
        addCheckMark(m_window, "tblAdres.Markering", true, true);
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelectiesUser")->topLevelItemCount(), 4);
        // Ten rows: the nine flagged rows of aCheckMarkFieldTakesTheCheckBox plus kJansen, found
        // by its place and its mark.
        QCOMPARE(part<QLabel>(m_window, "lblNoTranslation")->text(), QStringLiteral("10"));
        FlexGrid* grid = part<ZirbFlexPager>(m_window, "ZirbFlexPager1")->grid();
        int name = 0;
        // The name column is found by its text in row 0, so data rows start at 1 and kMeulen's
        // three rows, first by name, fill rows 1 to 3.
        while (name < grid->cols() && grid->textMatrix(0, name) != QLatin1String("Adresnaam"))
            ++name;
        QCOMPARE(grid->textMatrix(3, name), QStringLiteral("Bakkerij Van der Meulen B.V.")); // ordered by name
        QVERIFY(saveScreenshot(m_window, "frmSelectie.png"));
    }
};

QUORVEL_TEST_MAIN(TestSelection)
#include "tst_selection.moc"
