/*
 * Tests the filter rules over the address list, made the way a user makes them. Each test checks
 * the rule's text in the rule list, the SQL condition and bound values the list reads with, and
 * the record count that results. Each test starts from a fresh fixture with four addresses, a
 * Nieuwsbrief selection column, one e-mail and this workstation's marks on two addresses;
 * aNumberIsFoundAsTheListShowsIt swaps it for 300 generated addresses. makeRule clicks a cell of
 * the column, then either types and presses Enter or uses the check box and add button. The
 * multi-filter check box decides whether the new rule joins the existing rules or replaces them.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/ListHelpers.h"
#include "mainwindow/FilterRules.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbTimer.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#endif

using namespace ListDriver;

namespace {
// The first column's text of each rule, in list order; an empty rule list gives an empty list.
QStringList ruleTexts(const mdiMain* main) {
    QStringList texts;
    for (int i = 0; i < MainControls::lvFilter(main)->topLevelItemCount(); ++i)
        texts << MainControls::lvFilter(main)->topLevelItem(i)->text(0);
    return texts;
}

// Turns the list's bound values into strings so they compare with the data rows' QStringList.
QStringList texts(const QList<Variant>& values) {
    QStringList texts;
    for (const Variant& value : values)
        texts << value.toString();
    return texts;
}
} // namespace

// The filter rules above the address list, made as the user makes them: a cell of the column clicked, a text typed
// in the search box and Enter, or on a mark column the check box and the add button.
class TestFilterRules : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    mdiMain* m_main = nullptr;

    // The cell texts of one column of every row of the list, page after page as PageDown turns them.
    QStringList shownOnEveryPage(int col) {
        ZirbFlexPager* pager = MainControls::AdresZirbFlexPager(m_main);
        FlexGrid* g = pager->grid();
        clickCell(m_main, 3, col);
        QMap<QString, QString> byKey;
        // Stops once every record has been seen. Keying by address makes a row that shows up again
        // on a later page count only once, and the 1000 turns bound the loop if paging never
        // reaches them all.
        for (int turn = 0; turn < 1000 && byKey.size() < pager->recordCount(); ++turn) {
            // The rows of addresses, not the spacers around them.
            for (int row = 0; row < g->rows(); ++row)
                if (g->textMatrix(row, 0).toLongLong() > 0)
                    byKey.insert(g->textMatrix(row, 0), g->textMatrix(row, col));
            QTest::keyClick(g, Qt::Key_PageDown);
        }
        // The values come out in key order, not page order; the callers compare only the count and
        // the set of texts.
        return byKey.values();
    }

    // Makes one rule on the column; on a mark or selection column the add button stands in for Enter.
    void makeRule(const QString& field, const QString& text, bool multi, bool selected = true) {
        clickCell(m_main, 3, columnOf(m_main, field));
        MainControls::chkMultiFilter(m_main)->setChecked(multi);
        // The search box is hidden on a mark or selection column, as kinds checks, and that is how
        // such a column is told apart here.
        if (MainControls::txtFilter(m_main)->isHidden()) {
            // selected chooses between a ticked and an unticked rule on that column.
            MainControls::chkSelectie(m_main)->setChecked(selected);
            QTest::mouseClick(MainControls::cmdAddFilterRegel(m_main), Qt::LeftButton);
            return;
        }
        QTest::keyClicks(MainControls::txtFilter(m_main)->txtInput(), text);
        QTest::keyClick(MainControls::txtFilter(m_main)->txtInput(), Qt::Key_Return);
    }

private slots:
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        Connection& db = m_fixture->db();
        addColumn(db, "Nieuwsbrief", "nvarchar(5) NULL");
        addAddress(db, 100000001, "Bakkerij Van der Meulen", "Doorn");
        addAddress(db, 100000002, "Jansen, Petra", "Utrecht");
        addAddress(db, 100000003, "Notariskantoor 's-Hertogenbosch", "'s-Hertogenbosch");
        addAddress(db, 100000004, "Van den Berg Advies", "Nieuwegein");
        // Only 100000001 has an e-mail and a Nieuwsbrief tick, so the "empty" and "not set" rows
        // count 3.
        db.execute("UPDATE tblAdres SET Email='info@vandermeulen.nl', Nieuwsbrief='X' WHERE AdresID=100000001");
        // Marks on 100000002 and 100000004 give both the "marked" and the "not marked" rows a
        // count of 2.
        db.execute("UPDATE tblAdres SET Markering_" + g_sComputerNaam + "='X' WHERE AdresID IN (100000002,100000004)");
        // Email and Nieuwsbrief go into the layout so their cells can be clicked to choose the
        // column.
        storeLayout(db, "[Adresnaam],[Plaats],[Email],[Nieuwsbrief]");
        m_main = m_fixture->openLaidOut();
    }
    void cleanup() { m_fixture.reset(); }

    void kinds_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("values"); // bound to the condition's "?", in order
        QTest::addColumn<int>("count");
        // kinds() replaces this marker with the workstation's column, whose name is known only at
        // run time.
        const QString mark = "%MARK%"; // the workstation's mark column, named once the fixture is there
        // "utr" matches Utrecht alone, so 1.
        QTest::newRow("contains") << "Plaats"
                                  << "utr" << false << true << "Plaats bevat: utr"
                                  << "[Plaats] LIKE ?" << QStringList{"%utr%"} << 1;
        // "VAN" matches Van der Meulen and Van den Berg whatever the letter case, so 2.
        QTest::newRow("contains, other letter case") << "Adresnaam"
                                                     << "VAN" << false << true << "Adresnaam bevat: VAN"
                                                     << "[Adresnaam] LIKE ?" << QStringList{"%VAN%"} << 2;
        // The quote travels inside the bound value unchanged, and no ESCAPE clause is added
        // because nothing needs escaping.
        QTest::newRow("a quote") << "Plaats"
                                 << "'s-Hertogenbosch" << false << true << "Plaats bevat: 's-Hertogenbosch"
                                 << "[Plaats] LIKE ?" << QStringList{"%'s-Hertogenbosch%"} << 1;
        // A typed "%" or "_" is searched for as itself: no place holds these.
        QTest::newRow("a quote and wildcards") << "Plaats"
                                               << "'s-%b_sch" << false << true << "Plaats bevat: 's-%b_sch"
                                               << "[Plaats] LIKE ? ESCAPE '\\'" << QStringList{"%'s-\\%b\\_sch%"} << 0;
        // The text goes as a bound value. Its "%" is escaped with a backslash and ESCAPE is added,
        // so the whole text is searched as itself and finds nothing.
        QTest::newRow("a value that would close its quote")
            << "Adresnaam"
            << "x' OR Adresnaam LIKE '%" << false << true << "Adresnaam bevat: x' OR Adresnaam LIKE '%"
            << "[Adresnaam] LIKE ? ESCAPE '\\'" << QStringList{"%x' OR Adresnaam LIKE '\\%%"} << 0;
        // The leading space is kept, so "% Petra%" matches "Jansen, Petra" only.
        QTest::newRow("typed as typed") << "Adresnaam"
                                        << " Petra" << false << true << "Adresnaam bevat:  Petra"
                                        << "[Adresnaam] LIKE ?" << QStringList{"% Petra%"} << 1;
        // With multi on, an empty text on Email makes an "is leeg" rule with no bound value, and
        // it matches the three addresses without an e-mail.
        QTest::newRow("empty, with more rules") << "Email"
                                                << "" << true << true << "Email is leeg."
                                                << "([Email] Is Null OR [Email] ='')" << QStringList() << 3;
        // A mark rule compares with a literal 'X' and binds no value.
        QTest::newRow("marked") << "Markering"
                                << "" << false << true << "Markering geselecteerd." << QString("[%1] = 'X'").arg(mark)
                                << QStringList() << 2;
        QTest::newRow("not marked") << "Markering"
                                    << "" << false << false << "Markering niet geselecteerd."
                                    << QString("([%1] Is Null OR [%1] ='')").arg(mark) << QStringList() << 2;
        QTest::newRow("selection column set") << "Nieuwsbrief"
                                              << "" << false << true << "Nieuwsbrief geselecteerd."
                                              << "[Nieuwsbrief] = 'X'" << QStringList() << 1;
        QTest::newRow("selection column not set")
            << "Nieuwsbrief"
            << "" << true << false << "Nieuwsbrief niet geselecteerd."
            << "([Nieuwsbrief] Is Null OR [Nieuwsbrief] ='')" << QStringList() << 3;
    }
    void kinds() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, multi);
        QFETCH(bool, selected);
        QFETCH(QString, text);
        QFETCH(QString, condition);
        QFETCH(QStringList, values);
        QFETCH(int, count);
        condition.replace("%MARK%", "Markering_" + g_sComputerNaam);
        // The mark column's field is the list's "Markering".
        const int col = field == "Markering" ? 2 : columnOf(m_main, field);
        // Any other field is found by columnOf, and it too must lie at index 2 or beyond.
        QVERIFY(col >= 2);
        const bool markColumn = field == "Markering" || field == "Nieuwsbrief";
        clickCell(m_main, 3, col);
        QCOMPARE(MainControls::txtFilter(m_main)->isHidden(), markColumn);
        QCOMPARE(MainControls::chkSelectie(m_main)->isHidden(), !markColumn);
        // For Markering the caption of column 2 is passed, because that is what the list calls the
        // mark column.
        makeRule(field == "Markering" ? MainControls::AdresZirbFlexPager(m_main)->grid()->textMatrix(0, 2) : field,
                 value, multi, selected);

        QCOMPARE(ruleTexts(m_main), QStringList{text});
        QTreeWidgetItem* rule = MainControls::lvFilter(m_main)->topLevelItem(0);
        QVERIFY(rule->isSelected());
        QCOMPARE(listCondition(m_main), condition);
        QCOMPARE(texts(listValues(m_main)), values);
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), count);
        // The search box is emptied once the rule is made.
        QCOMPARE(MainControls::txtFilter(m_main)->text(), QString());
        // On a mark column the row change takes the row's key, as a move onto it does.
        QCOMPARE(m_main->currentRowKey(),
                 markColumn ? AddressKey{MainControls::AdresZirbFlexPager(m_main)->recordIndex().toLongLong()}
                            : AddressKey{});
        // The filtered column stays current, with its caption as what is searched and its own input; the check box
        // keeps its state.
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->grid()->col(), col);
        // The label shows the rule text's first word, e.g. "Plaats" for "Plaats bevat: utr".
        QCOMPARE(MainControls::lblZoek(m_main)->text(), text.section(' ', 0, 0));
        QCOMPARE(MainControls::txtFilter(m_main)->isHidden(), markColumn);
        QCOMPARE(MainControls::chkSelectie(m_main)->isHidden(), !markColumn);
        QCOMPARE(MainControls::chkSelectie(m_main)->isChecked(), selected);
        // No message box was shown for any kind of rule.
        QCOMPARE(boxes(), QStringList());
    }

    // Typed on the list and entered, rule after rule: each goes on the column it was typed on.
    void eachRuleTakesTheColumnItWasTypedOn() {
        // A fifth address that meets all three rules below: "bak" also matches Bakkerij in Doorn,
        // and "utr" also matches Jansen in Utrecht, but only Bakker Utrecht meets all three.
        addAddress(m_fixture->db(), 100000005, "Bakker Utrecht B.V.", "Utrecht");
        // Multi on, so each Enter adds a rule instead of replacing the one before.
        QTest::mouseClick(MainControls::chkMultiFilter(m_main), Qt::LeftButton);
        QVERIFY(MainControls::chkMultiFilter(m_main)->isChecked());
        FlexGrid* grid = MainControls::AdresZirbFlexPager(m_main)->grid();
        const auto typeOnTheList = [&](const QString& field, const QString& text) {
            clickCell(m_main, 2, columnOf(m_main, field));
            QTest::keyClicks(grid, text); // the keys go on into the search box
            // The keys typed on the grid moved focus into the search box, so Enter goes to
            // whatever has focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        typeOnTheList("Adresnaam", "bak");
        typeOnTheList("Plaats", "utr");
        // After the second rule the Plaats column stays current, so text typed straight into the
        // search box goes on Plaats as well.
        QCOMPARE(grid->col(), columnOf(m_main, "Plaats"));
        QCOMPARE(MainControls::lblZoek(m_main)->text(), QString("Plaats"));
        QTest::keyClicks(MainControls::txtFilter(m_main)->txtInput(), "echt");
        QTest::keyClick(MainControls::txtFilter(m_main)->txtInput(), Qt::Key_Return);
        QCOMPARE(ruleTexts(m_main), (QStringList{"Adresnaam bevat: bak", "Plaats bevat: utr", "Plaats bevat: echt"}));
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), 1);
    }

    void replaceOrAdd() {
        // With multi off the second rule replaces the first; "van" matches Van der Meulen and Van
        // den Berg, so 2.
        makeRule("Plaats", "e", false);
        makeRule("Adresnaam", "van", false);
        QCOMPARE(ruleTexts(m_main), QStringList{"Adresnaam bevat: van"});
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), 2);
        // With multi on, the same Plaats rule is now added beside the Adresnaam rule, and its
        // condition joins with AND.
        makeRule("Plaats", "e", true);
        QCOMPARE(ruleTexts(m_main), (QStringList{"Adresnaam bevat: van", "Plaats bevat: e"}));
        QCOMPARE(listCondition(m_main), QString("[Adresnaam] LIKE ? AND [Plaats] LIKE ?"));
        QCOMPARE(texts(listValues(m_main)), (QStringList{"%van%", "%e%"}));
        // Van der Meulen in Doorn has no "e" in its place: only Van den Berg in Nieuwegein meets both.
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), 1);
        // The rule just added is the selected one.
        QVERIFY(MainControls::lvFilter(m_main)->topLevelItem(1)->isSelected());
        QVERIFY(!MainControls::lvFilter(m_main)->topLevelItem(0)->isSelected());
    }

    void wissen() {
        makeRule("Adresnaam", "van", false);
        makeRule("Plaats", "e", true);
        // Wissen removes the selected rule, which is the last one added.
        QTest::mouseClick(MainControls::cmdDel_Filterregel(m_main), Qt::LeftButton);
        QCOMPARE(ruleTexts(m_main), QStringList{"Adresnaam bevat: van"});
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), 2);
        // Without a selected rule nothing happens.
        MainControls::lvFilter(m_main)->clearSelection();
        QTest::mouseClick(MainControls::cmdDel_Filterregel(m_main), Qt::LeftButton);
        QCOMPARE(ruleTexts(m_main), QStringList{"Adresnaam bevat: van"});
        MainControls::lvFilter(m_main)->topLevelItem(0)->setSelected(true);
        QTest::mouseClick(MainControls::cmdDel_Filterregel(m_main), Qt::LeftButton);
        QCOMPARE(ruleTexts(m_main), QStringList());
        QCOMPARE(listCondition(m_main), QString());
        QCOMPARE(listValues(m_main), QList<Variant>());
        // With no rules left, all four addresses show again.
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), 4);
    }

    void theColumnIsMadeOnce() {
        // The rule list has no column until the first rule is added.
        QCOMPARE(MainControls::lvFilter(m_main)->columnCount(), 0);
        makeRule("Plaats", "e", true);
        makeRule("Adresnaam", "van", true);
        QCOMPARE(MainControls::lvFilter(m_main)->columnCount(), 1);
        QCOMPARE(MainControls::lvFilter(m_main)->headerItem()->text(0), QString());
        // The column width is the list's width less 300 twips, converted back to pixels.
        const int width = twipsToPixelsX(pixelsToTwipsX(MainControls::lvFilter(m_main)->width()) - 300);
        QCOMPARE(MainControls::lvFilter(m_main)->columnWidth(0), width);
        // Each pass selects the current top rule and removes it, so two passes empty the list.
        for (int i = 0; i < 2; ++i) {
            MainControls::lvFilter(m_main)->topLevelItem(0)->setSelected(true);
            QTest::mouseClick(MainControls::cmdDel_Filterregel(m_main), Qt::LeftButton);
        }
        QCOMPARE(MainControls::lvFilter(m_main)->topLevelItemCount(), 0);
        // Removing every rule leaves the column in place, and the next rule does not add a second
        // one.
        QCOMPARE(MainControls::lvFilter(m_main)->columnCount(), 1);
    }

    void enterBeforeAnyCaptionPassesTheKey() {
        // A rule on no column of the address book: the list says so and runs no query, and no column has a caption.
        FilterRules::addRule(MainControls::lvFilter(m_main), "kapot",
                             {AddressListQuery::FilterRule::Test::Marked, "GeenKolom", AdoType::VarWChar, {}});
        // The list is read again directly, so the missing field is reported.
        m_main->LoadGridResult();
        QCOMPARE(MainControls::lblZoek(m_main)->text(), QString());
        // The message names the missing field after the shared text.
        QCOMPARE(boxes(), QStringList{"Melding|" + g_sMsgFilterVeldOntbreekt + " GeenKolom"});
        int passed = -1;
        // KeyPress hands its key as an int reference; the lambda records what reached it.
        connect(MainControls::txtFilter(m_main), &ZirbText::KeyPress, this, [&](int& keyAscii) { passed = keyAscii; });
        QTest::keyClick(MainControls::txtFilter(m_main)->txtInput(), Qt::Key_Return);
        // Enter arrives as 13, its ASCII code, and no rule is made because no column has a
        // caption.
        QCOMPARE(passed, 13);
        QCOMPARE(ruleTexts(m_main), QStringList{"kapot"});
    }

    // A number is found as the list shows it, with its decimal comma, and every page of the list, searched or not,
    // shows it so: 300 addresses over many pages, every seventh with 12,5 and some with 112,5.
    void aNumberIsFoundAsTheListShowsIt() {
        // The first fixture is reset before the new one is made, so only one exists at a time.
        m_fixture.reset();
        m_fixture = std::make_unique<MainWindowFixture>();
        Connection& db = m_fixture->db();
        addDutchAddresses(db, 300);
        addColumn(db, "Kredietlimiet", "FLOAT NULL");
        // Multiples of 7 get 12.5, other multiples of 11 get 112.5 (77 gets 12.5 because the first
        // WHEN wins), and the rest get 1234.56.
        QVERIFY(db.execute("UPDATE tblAdres SET Kredietlimiet = CASE WHEN AdresID % 7 = 0 THEN 12.5 "
                           "WHEN AdresID % 11 = 0 THEN 112.5 ELSE 1234.56 END"));
        storeLayout(db, "[Adresnaam],[Plaats],[Kredietlimiet]");
        m_main = m_fixture->openLaidOut();
        const int col = columnOf(m_main, "Kredietlimiet");
        ZirbFlexPager* pager = MainControls::AdresZirbFlexPager(m_main);
        // More than two pages, so PageDown really turns pages.
        QVERIFY(pager->keySet()->pageCount() > 2);
        const QStringList all = shownOnEveryPage(col);
        QCOMPARE(all.size(), 300);
        // Every page shows the values with a decimal comma.
        QCOMPARE(QSet<QString>(all.begin(), all.end()), (QSet<QString>{"12,5", "112,5", "1234,56"}));

        clickCell(m_main, 3, col);
        // "12,5" typed with a comma also matches 112,5, which is why the expected count takes
        // multiples of 7 or 11.
        QTest::keyClicks(MainControls::txtFilter(m_main)->txtInput(), "12,5");
        QTest::keyClick(MainControls::txtFilter(m_main)->txtInput(), Qt::Key_Return);
        QCOMPARE(ruleTexts(m_main), QStringList{"Kredietlimiet bevat: 12,5"});
        const int found = db.scalar("SELECT Count(*) FROM tblAdres WHERE AdresID % 7 = 0 OR AdresID % 11 = 0").toLong();
        QCOMPARE(pager->recordCount(), found);
        QVERIFY(pager->keySet()->pageCount() > 1);
        QVERIFY(saveScreenshot(m_main, "mdiMain_number_search.png"));
        const QStringList shown = shownOnEveryPage(col);
        QCOMPARE(shown.size(), found);
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()), (QSet<QString>{"12,5", "112,5"}));
    }

    // A typed "%", "_" or "\\" finds the addresses that hold that character, not every address.
    void typedWildcardsFindThemselves_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // "%" alone finds only the name that holds it, not every address.
        QTest::newRow("percent alone") << "%" << QStringList{"100% Zeker"};
        QTest::newRow("percent inside") << "0%" << QStringList{"100% Zeker"};
        QTest::newRow("underscore") << "_" << QStringList{"A_B Bouw"};
        QTest::newRow("backslash") << "\\" << QStringList{"A\\B Bouw"};
        // "bouw" matches all three Bouw names whatever their case, so plain text still matches
        // anywhere.
        QTest::newRow("plain text still anywhere") << "bouw" << QStringList{"A\\B Bouw", "A_B Bouw", "AxB Bouw"};
    }

    void typedWildcardsFindThemselves() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        Connection& db = m_fixture->db();
        addAddress(db, 100000011, "100% Zeker", "Zeist");
        addAddress(db, 100000012, "A_B Bouw", "Zeist");
        addAddress(db, 100000013, "A\\B Bouw", "Zeist");
        addAddress(db, 100000014, "AxB Bouw", "Zeist");
        // The addresses were added after the window opened, so the list is read again before the
        // rule is made.
        m_main->LoadGridResult();
        makeRule("Adresnaam", typed, false);
        QCOMPARE(ruleTexts(m_main), QStringList{"Adresnaam bevat: " + typed});
        FlexGrid* g = MainControls::AdresZirbFlexPager(m_main)->grid();
        QStringList shown;
        for (int row = 0; row < g->rows(); ++row)
            if (g->textMatrix(row, 0).toLongLong() > 0)
                shown << g->textMatrix(row, columnOf(m_main, "Adresnaam"));
        // Sorted so the compare does not depend on the list's row order.
        shown.sort();
        QCOMPARE(shown, found);
    }

    void anEmptyTextThatReplacesTheRulesLeavesNone() {
        makeRule("Plaats", "utr", false);
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), 1);
        // Multi off with an empty text on Email replaces the rules with none, where kinds with
        // multi on made an "is leeg" rule.
        makeRule("Email", "", false);
        QCOMPARE(ruleTexts(m_main), QStringList());
        QCOMPARE(listCondition(m_main), QString());
        QCOMPARE(listValues(m_main), QList<Variant>());
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), 4);
        // No row is current after the list is read again without rules.
        QCOMPARE(m_main->currentRowKey(), AddressKey{});
    }
};

QUORVEL_TEST_MAIN(TestFilterRules)
#include "tst_filterrules.moc"
