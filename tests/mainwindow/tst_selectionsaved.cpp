/*
 * Tests saving, picking and deleting named selections in frmSelectie, and the messages shown for
 * duplicates, damaged or unreadable rows, missing rights and rows changed through another
 * connection. Each test starts from init, which builds a fresh SelectionBook with two addresses
 * and one person, clears the records of the dialog and message-box seams, and opens the window;
 * cleanup resets the book after each test. The tests drive the window by clicks and keys on its
 * named parts. They check what the seams recorded and what tblSelecties holds through the book's
 * connection. Each data-driven test has a _data slot that supplies its rows.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/ListHelpers.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/support/SelectionBook.h"
#include "platform/db/Connection.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "records/support/BoxAnswer.h"
#include "shared/CardParts.h"
#include "shared/TestMain.h"
#include "shared/UserLogIn.h"

#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#endif

using CardParts::part;

namespace {
// The stored lvSelecties text of the example: one SQL condition per line, each ended by CRLF,
// which the tests compare byte for byte.
const QString kConditions = QStringLiteral("tblAdres.Plaats LIKE '%utr%'\r\ntblPersoon.Functie LIKE '%dir%'\r\n");
// The stored lvSelectiesUser text: each user line, a tab and its connective, then CRLF; the last
// line's connective (OR) is stored too.
const QString kLines = QStringLiteral("Plaats BEVAT utr\tAND\r\nFunctie BEVAT dir\tOR\r\n");

// The criteria as the two lists show them: each condition, and each line with its connective.
QStringList shownCriteria(frmSelectie* window) {
    // Conditions come first, then the user lines, each joined to its ListItemTagRole by "|", so a
    // line without a connective reads as "Plaats BEVAT utr|".
    QStringList out;
    const QTreeWidget* conditions = part<QTreeWidget>(window, "lvSelecties");
    const QTreeWidget* lines = part<QTreeWidget>(window, "lvSelectiesUser");
    for (int i = 0; i < conditions->topLevelItemCount(); ++i)
        out << conditions->topLevelItem(i)->text(0);
    for (int i = 0; i < lines->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lines->topLevelItem(i);
        out << item->text(0) + "|" + item->data(0, ListItemTagRole).toString();
    }
    return out;
}

// Picking a saved selection is done by typing its name into cmbSelecties; the tests then check
// what the window loaded.
void pick(frmSelectie* window, const QString& name) {
    typeInDrop(window, "cmbSelecties", name);
}
} // namespace

class TestSelectionSaved : public QObject {
    Q_OBJECT

    std::unique_ptr<SelectionBook> m_book;
    // Set in init from m_book->open(), which is checked to be non-null before any test runs.
    frmSelectie* m_window = nullptr;

    // As kConditions and kLines show, these two calls give "Plaats BEVAT utr" joined by AND and
    // "Functie BEVAT dir" with OR.
    void addTheExample() {
        addCriterion(m_window, "tblAdres.Plaats", "utr");
        addCriterion(m_window, "tblPersoon.Functie", "dir", true, true);
    }
    // The name is scripted before the click because the click asks for it; an empty QString stands
    // for a cancelled name in withoutCriteriaOrNameTheUserIsTold.
    void save(const QString& name) {
        DialogSeam::scriptInput(name);
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdSaveFilter"), Qt::LeftButton);
    }
    qint64 rowsNamed(const QString& name) {
        // The name is bound as a parameter, so names with quotes, as in aNameWithAQuote, are
        // counted as they are.
        return m_book->db().scalar("SELECT count(*) FROM tblSelecties WHERE Selectie = ?", {name}).toLong();
    }

private slots:
    void init() {
        // A fresh book per test, so that no saved row from one test reaches the next.
        m_book = std::make_unique<SelectionBook>();
        m_book->add(QList<SelectionBook::Address>{
            {100000001, "Van den Berg Advies", "Utrecht", "info@vandenberg.nl", true},
            {100000002, "Garage De Vries", "Sneek", "garage@devries.nl", true},
        });
        // Anna Visser, directeur, belongs to 100000002 in Sneek; Plaats LIKE '%utr%' matches only
        // 100000001. The example's OR result therefore lists both addresses, while an AND of the
        // two matches none.
        m_book->add(QList<SelectionBook::Person>{{100000002, "Anna", "Visser", "directeur"}});
        DialogSeam::setAutomatic(true);
        // Both seams are cleared before the window opens, so counts such as shown().size() == 1
        // hold only what this test brought up.
        DialogSeam::clear();
        MessageBoxSeam::clear();
        m_window = m_book->open();
        QVERIFY(m_window);
    }

    void cleanup() { m_book.reset(); }

    // Esc with a list of the window open closes that list alone: the criteria and the result stay. The next Esc
    // closes the window.
    void escClosesAnOpenListFirst_data() {
        // The two drops whose open list the first Esc must close.
        QTest::addColumn<QString>("list");
        QTest::newRow("saved selections") << "cmbSelecties";
        QTest::newRow("and/or") << "cmbEnOf";
    }
    void escClosesAnOpenListFirst() {
        QFETCH(QString, list);
        addTheExample();
        save("Utrecht en directies");
        const QStringList criteria = shownCriteria(m_window);
        // A QPointer becomes null if the window is deleted when it closes, which the last check
        // allows for.
        QPointer<frmSelectie> window = m_window;
        auto* drop = window->findChild<ZirbDrop*>(list);
        window->activateWindow();
        QTest::mouseClick(drop->cmdDropdown(), Qt::LeftButton);
        QVERIFY(drop->isListOpen());
        QTest::keyClick(drop->txtInput(), Qt::Key_Escape);
        QVERIFY(!drop->isListOpen());
        QVERIFY(window && window->isVisible());
        // The first Esc left the criteria exactly as they were before the list opened.
        QCOMPARE(shownCriteria(window), criteria);
        QVERIFY(part<ZirbFlexPager>(window, "ZirbFlexPager1")->isVisible());
        QTest::keyClick(drop->txtInput(), Qt::Key_Escape);
        // QTRY_VERIFY waits, since the window may close only after the event loop runs.
        QTRY_VERIFY(!window || !window->isVisible());
    }

    void theExampleIsStoredByteForByteAndLoadedBack() {
        addTheExample();
        // Captured before saving so that the query rebuilt from the stored row can be compared
        // with it.
        const BoundQuery result = m_window->resultQuery();
        save("Utrecht en directies");

        // Saving asks exactly one question, the name, and then shows one confirmation box.
        QCOMPARE(DialogSeam::shown().size(), 1);
        QCOMPARE(DialogSeam::shown().first().kind, QStringLiteral("input"));
        QCOMPARE(DialogSeam::shown().first().prompt, QStringLiteral("Geef de naam van de selectie op:"));
        QCOMPARE(DialogSeam::shown().first().caption, g_sMelding);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, QStringLiteral("Selectie opgeslagen."));
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::OKOnly));
        QCOMPARE(part<ZirbDrop>(m_window, "cmbSelecties")->text(), QStringLiteral("Utrecht en directies"));

        Connection& db = m_book->db();
        QCOMPARE(db.scalar("SELECT lvSelecties FROM tblSelecties").toString(), kConditions);
        QCOMPARE(db.scalar("SELECT lvSelectiesUser FROM tblSelecties").toString(), kLines);
        // The key is the workstation number followed by a seven-digit counter; on workstation 1
        // the first save is 1 followed by 0000001, that is 10000001.
        const QString key = QString::number(db.scalar("SELECT SelectieID FROM tblSelecties").toLong());
        QCOMPARE(key, QString::number(g_clsConfig->lWerkPlekNr) + "0000001");

        // Resetting clears the criteria and, as the next check shows, the name in the drop.
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdResetCriteria"), Qt::LeftButton);
        // The criteria are no longer the saved ones.
        QCOMPARE(part<ZirbDrop>(m_window, "cmbSelecties")->text(), QString());
        pick(m_window, "Utrecht en directies");
        // Reading back restores both lists: the two conditions, and each user line with the
        // connective it was saved with.
        QCOMPARE(shownCriteria(m_window),
                 (QStringList{"tblAdres.Plaats LIKE '%utr%'", "tblPersoon.Functie LIKE '%dir%'", "Plaats BEVAT utr|AND",
                              "Functie BEVAT dir|OR"}));
        QVERIFY(m_window->resultQuery() == result);
        QCOMPARE(resultColumn(m_window, "Adresnaam"), (QStringList{"Garage De Vries", "Van den Berg Advies"}));
    }

    // A name that differs only in case counts as taken: no second row is written, and the two
    // criteria stay in the window.
    void aNameDifferingInCaseIsADuplicate() {
        addTheExample();
        save("Klanten Utrecht");
        // Cleared so that only the message of the second save is counted.
        MessageBoxSeam::clear();
        save("KLANTEN utrecht");
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, QStringLiteral("Deze selectie bestaat al."));
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Information));
        QCOMPARE(m_book->db().scalar("SELECT count(*) FROM tblSelecties").toLong(), 1);
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelecties")->topLevelItemCount(), 2); // the criteria stay
    }

    // Quotes in a name survive saving, picking, the duplicate check and deleting.
    void aNameWithAQuote() {
        const QString name = "Klant's 'selectie'";
        addTheExample();
        save(name);
        QCOMPARE(rowsNamed(name), 1);
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdResetCriteria"), Qt::LeftButton);
        pick(m_window, name);
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelecties")->topLevelItemCount(), 2);
        MessageBoxSeam::clear();
        save(name);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, QStringLiteral("Deze selectie bestaat al."));
        QCOMPARE(rowsNamed(name), 1);

        // The name is set in the drop directly; deleting acts on the name shown there.
        part<ZirbDrop>(m_window, "cmbSelecties")->setText(name);
        MessageBoxSeam::clear();
        // The confirmation is answered Yes; afterwards the row, the name, the criteria and the
        // result are gone, and the drop's data is no longer marked as loaded.
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdSelectieDelete"), Qt::LeftButton);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, "Selectie verwijderen?\n\n" + name);
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::YesNo | Vb::Question | Vb::DefaultButton2));
        QCOMPARE(rowsNamed(name), 0);
        QCOMPARE(part<ZirbDrop>(m_window, "cmbSelecties")->text(), QString());
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelecties")->topLevelItemCount(), 0);
        QVERIFY(part<ZirbFlexPager>(m_window, "ZirbFlexPager1")->isHidden());
        QVERIFY(!part<ZirbDrop>(m_window, "cmbSelecties")->dataLoaded());
    }

    // A row in the older form, whose user lines have no tab and no connective.
    void aLineWithoutTabJoinsAsAnd() {
        QVERIFY(m_book->db().execute(
            "INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser)VALUES(?,?,?,?)",
            {100000099, "Oud", kConditions, "Plaats BEVAT utr\r\nFunctie BEVAT dir\r\n"}));
        pick(m_window, "Oud");
        // Such lines show an empty connective, and the query joins them with AND.
        QCOMPARE(shownCriteria(m_window).mid(2), (QStringList{"Plaats BEVAT utr|", "Functie BEVAT dir|"}));
        QVERIFY(m_window->resultQuery().sql.contains("? AND tblPersoon.Functie"));
        // The values are bound as parameters in the order of the conditions, not written into the
        // SQL.
        QCOMPARE(m_window->resultQuery().params, (QList<Variant>{Variant("%utr%"), Variant("%dir%")}));
        // No address is both in a place with "utr" and linked to a person whose function has
        // "dir", so the AND result is empty.
        QCOMPARE(resultColumn(m_window, "Adresnaam"), QStringList());
    }

    // A saved selection that does not read says what the user can do: a field deleted since is named, a damaged
    // criterion shown by its line; the result stays hidden and the criteria stay to be put right.
    void anUnreadableSelectionSaysWhatToDo_data() {
        QTest::addColumn<QString>("conditions");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("told");
        // Branche is not a field of the book, so the message names it.
        QTest::newRow("a deleted extra field") << "tblAdres.Plaats LIKE '%utr%'\r\ntblAdres.Branche LIKE '%bakker%'\r\n"
                                               << "Plaats BEVAT utr\tAND\r\nBranche BEVAT bakker\tAND\r\n"
                                               << g_sMsgSelectieVeldOntbreekt + " Branche";
        // A condition with more text after its comparison is reported by the user line that goes
        // with it.
        QTest::newRow("a damaged criterion") << "tblAdres.Plaats LIKE '%utr%' OR 1=1\r\n"
                                             << "Plaats BEVAT utr\tAND\r\n"
                                             << g_sMsgSelectieOnleesbaar + " Plaats BEVAT utr";
    }
    void anUnreadableSelectionSaysWhatToDo() {
        QFETCH(QString, conditions);
        QFETCH(QString, lines);
        QFETCH(QString, told);
        QVERIFY(m_book->db().execute(
            "INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser)VALUES(?,?,?,?)",
            {100000097, "Bakkers", conditions, lines}));
        // The picture name follows the case: "veld" for the missing field, "criterium" for the
        // damaged condition.
        const QString picture =
            QString("frmSelectie_onleesbaar_%1.png").arg(told.endsWith("Branche") ? "veld" : "criterium");
        // answerShownBox answers the box with OK and returns the text it showed.
        QCOMPARE(answerShownBox("OK", picture, [this] { pick(m_window, "Bakkers"); }), told);
        QVERIFY(part<ZirbFlexPager>(m_window, "ZirbFlexPager1")->isHidden());
        // The criteria stay loaded: one list item per CRLF-ended stored condition, 2 for the first
        // row and 1 for the second.
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelecties")->topLevelItemCount(), int(conditions.count("\r\n")));
    }

    // The field Markering became the saving workstation's mark column when the criterion was added: the saved
    // condition tests that column, whoever picks it.
    void aSelectionOfAnotherWorkstationTestsItsMarks() {
        Connection& db = m_book->db();
        // This workstation's own mark column, set on 100000002, while the column named by the
        // saved row, Markering_PC_7, is set on 100000001.
        const QString mine = "Markering_" + g_sComputerNaam;
        QVERIFY(db.execute("ALTER TABLE tblAdres ADD Markering_PC_7 nvarchar(5) NULL"));
        QVERIFY(db.execute(QStringLiteral("UPDATE tblAdres SET [%1]='X' WHERE AdresID=100000002").arg(mine)));
        QVERIFY(db.execute("UPDATE tblAdres SET Markering_PC_7='X' WHERE AdresID=100000001"));
        QVERIFY(db.execute("INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser)VALUES(?,?,?,?)",
                           {100000098, "Gemarkeerd", "tblAdres.Markering_PC_7 = 'X'\r\n", "Markering = X\tAND\r\n"}));
        pick(m_window, "Gemarkeerd");
        // The saved column is tested once and not replaced by this workstation's column, so only
        // Van den Berg Advies is found.
        QCOMPARE(m_window->resultQuery().sql.count("Markering_PC_7 = ?"), 1);
        QCOMPARE(m_window->resultQuery().params, QList<Variant>{Variant("X")});
        QCOMPARE(resultColumn(m_window, "Adresnaam"), QStringList{"Van den Berg Advies"});
    }

    // The saved row is removed through a second connection before it is picked again.
    void aRowDeletedElsewhereLeavesTheCriteria() {
        addTheExample();
        save("Weg");
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdResetCriteria"), Qt::LeftButton);
        addCriterion(m_window, "tblAdres.Plaats", "Sneek");
        // A separate connection on the same database file acts as another workstation.
        Connection other;
        QVERIFY(other.open(m_book->db().path()));
        QVERIFY(other.execute("DELETE FROM tblSelecties"));
        pick(m_window, "Weg");
        // Picking a name whose row is gone keeps the Sneek criteria already in the window.
        QCOMPARE(shownCriteria(m_window), (QStringList{"tblAdres.Plaats LIKE '%Sneek%'", "Plaats BEVAT Sneek|AND"}));
    }

    // A saved selection is found by the key it was read with. Another workstation deletes the one picked here and
    // saves a new one under the same name: saving the criteria changed here (as the window closes) and deleting are
    // refused as of a selection deleted elsewhere, and the new one keeps its own criteria.
    void aSelectionSavedAgainUnderItsNameIsAnother_data() {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("save as the window closes") << false;
        QTest::newRow("delete") << true;
    }
    void aSelectionSavedAgainUnderItsNameIsAnother() {
        QFETCH(bool, deleting);
        const char* insert = "INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser)VALUES(?,?,?,?)";
        // The window reads this row, key 100000095, and the second connection then replaces it
        // with key 130000001 under the same name.
        QVERIFY(m_book->db().execute(insert, {100000095, "Kerstkaarten", kConditions, kLines}));
        pick(m_window, "Kerstkaarten");
        Connection other;
        QVERIFY(other.open(m_book->db().path()));
        const QString sneek = "tblAdres.Plaats LIKE '%Sneek%'\r\n";
        QVERIFY(other.execute("DELETE FROM tblSelecties WHERE SelectieID=100000095"));
        QVERIFY(other.execute(insert, {130000001, "Kerstkaarten", sneek, "Plaats BEVAT Sneek\tAND\r\n"}));
        // Only when saving is there a changed criterion, so that closing has something to save.
        if (!deleting)
            addCriterion(m_window, "tblAdres.Plaats", "Arnhem", true, true);
        // The boxes are answered in turn with "Ja" and then "OK"; any other box is closed and
        // recorded as unexpected.
        BoxAnswer answer({"Ja", "OK"});
        answer.closeUnexpected();
        QTest::mouseClick(part<ZirbButton>(m_window, deleting ? "cmdSelectieDelete" : "cmdClose"), Qt::LeftButton);
        QTRY_VERIFY(answer.done());
        // The last answered box must be the record-not-found message, and the new row must keep
        // its own Sneek condition.
        QCOMPARE(answer.answered().last(), g_sMsgRecordNietGevonden.text());
        QCOMPARE(answer.unexpected(), QStringList());
        QCOMPARE(rowsNamed("Kerstkaarten"), 1);
        QCOMPARE(m_book->db().scalar("SELECT lvSelecties FROM tblSelecties WHERE SelectieID=130000001").toString(),
                 sneek);
    }

    void aFailedDeleteKeepsNameAndCriteria() {
        addTheExample();
        save("Vast");
        // The trigger makes every delete on tblSelecties fail with the given text.
        QVERIFY(m_book->db().executeNative("CREATE TRIGGER Weigeren BEFORE DELETE ON tblSelecties "
                                           "BEGIN SELECT RAISE(ABORT, 'verwijderen geweigerd'); END"));
        MessageBoxSeam::clear();
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdSelectieDelete"), Qt::LeftButton);
        // Two boxes appear: the confirmation, then the error with the handler that raised it.
        QCOMPARE(MessageBoxSeam::shown().size(), 2);
        const QString error = MessageBoxSeam::shown().last().prompt;
        QVERIFY2(error.startsWith("Error ") && error.contains("verwijderen geweigerd") &&
                     error.endsWith(" in frmSelectie -> cmdSelectieDelete_Click"),
                 qPrintable(error));
        // After the failure the row, the name, both criteria and the visible result all stay.
        QCOMPARE(rowsNamed("Vast"), 1);
        QCOMPARE(part<ZirbDrop>(m_window, "cmbSelecties")->text(), QStringLiteral("Vast"));
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelecties")->topLevelItemCount(), 2);
        QVERIFY(!part<ZirbFlexPager>(m_window, "ZirbFlexPager1")->isHidden());
    }

    // Saving without a criterion and deleting without a name say what to do first; a cancelled name and a No
    // change nothing.
    void withoutCriteriaOrNameTheUserIsTold() {
        // With no criteria the name is never asked; one box says what to do first.
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdSaveFilter"), Qt::LeftButton); // no criteria: no question
        QCOMPARE(DialogSeam::shown().size(), 0);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt,
                 QString("Er is nog geen criterium om op te slaan. Voeg eerst een criterium toe met Criteria "
                         "toevoegen."));
        addTheExample();
        save(QString()); // cancelled
        // A cancelled name writes no row.
        QCOMPARE(m_book->db().scalar("SELECT count(*) FROM tblSelecties").toLong(), 0);
        MessageBoxSeam::clear();
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdSelectieDelete"), Qt::LeftButton); // no name shown
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt,
                 QString("Kies eerst de opgeslagen selectie die u wilt verwijderen."));
        save("Bewaard");
        MessageBoxSeam::clear();
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdSelectieDelete"), Qt::LeftButton); // answered No
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        // The saved row remains after the delete is declined.
        QCOMPARE(rowsNamed("Bewaard"), 1);
    }

    // The saved selections are shared: a user without the right to add saves none, one without the right to
    // delete deletes none, told which right is missing before a name is asked or a question put.
    void savingAndDeletingFollowTheRights_data() {
        QTest::addColumn<bool>("toevoegen"); // "Toevoegen" ticked alone, or no right at all
        QTest::addColumn<QString>("notSaved");
        QTest::newRow("no rights") << false << g_sMsgRechtToevoegen.text();
        QTest::newRow("only Toevoegen") << true << g_sMsgRechtToevoegenZonderBewerken.text();
    }
    void savingAndDeletingFollowTheRights() {
        QFETCH(bool, toevoegen);
        QFETCH(QString, notSaved);
        // Two shared rows, keyed 100000095 and 100000096 by the first letter of their names.
        for (const char* name : {"Kerstkaarten", "Nieuwjaar"})
            QVERIFY(m_book->db().execute(
                "INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser)VALUES(?,?,?,?)",
                {name[0] == 'K' ? 100000095 : 100000096, name, kConditions, kLines}));
        // Piet gets at most the right to add, and no other right.
        QVERIFY(logInWithRights(m_book->db(), "Piet", toevoegen, false, false));
        addTheExample();
        const QString tag = toevoegen ? "alleen_toevoegen" : "geen_rechten";
        // Space on the focused button triggers the save; the message joins the reason, the missing
        // right and how to get it with CRLF.
        const QString told = answerShownBox("OK", "frmSelectie_opslaan_" + tag + ".png", [this] {
            part<ZirbButton>(m_window, "cmdSaveFilter")->setFocus();
            QTest::keyClick(part<ZirbButton>(m_window, "cmdSaveFilter"), Qt::Key_Space);
        });
        QCOMPARE(told, "De selectie is niet opgeslagen.\r\n" + notSaved + "\r\n" + g_sMsgRechtGeven);
        // No name is asked when the right is missing.
        QCOMPARE(DialogSeam::shown().size(), 0);
        QCOMPARE(m_book->db().scalar("SELECT count(*) FROM tblSelecties").toLong(), 2);

        // Each row can still be picked and read, but deleting it is refused and its name stays in
        // the drop.
        for (const char* name : {"Kerstkaarten", "Nieuwjaar"}) {
            pick(m_window, name);
            QCOMPARE(part<QTreeWidget>(m_window, "lvSelecties")->topLevelItemCount(), 2); // reading is for all
            const QString refused = answerShownBox("OK", "frmSelectie_verwijderen_" + tag + ".png", [this] {
                QTest::mouseClick(part<ZirbButton>(m_window, "cmdSelectieDelete"), Qt::LeftButton);
            });
            QCOMPARE(refused,
                     "De selectie is niet verwijderd.\r\n" + g_sMsgRechtVerwijderen + "\r\n" + g_sMsgRechtGeven);
            QCOMPARE(rowsNamed(name), 1);
            QCOMPARE(part<ZirbDrop>(m_window, "cmbSelecties")->text(), QString(name));
        }
    }

    // A saved selection whose stored text is damaged says so when picked, naming it, instead of showing no criteria
    // and no result without a word; its name stays, so that it can be deleted.
    void aDamagedSelectionSaysSo_data() {
        // Variant columns let a row store NULL, as in "lines missing" and "nothing stored".
        QTest::addColumn<Variant>("conditions");
        QTest::addColumn<Variant>("lines");
        // Each row is damaged in one way: an unended line, bare line feeds, missing or too few
        // user lines, an empty condition, or nothing stored.
        QTest::newRow("last line not ended") << Variant("tblAdres.Plaats LIKE '%utr%'") << Variant("Plaats BEVAT utr");
        QTest::newRow("line feeds only") << Variant("tblAdres.Plaats LIKE '%utr%'\n")
                                         << Variant("Plaats BEVAT utr\tAND\n");
        QTest::newRow("lines missing") << Variant(kConditions) << Variant();
        QTest::newRow("fewer lines") << Variant(kConditions) << Variant("Plaats BEVAT utr\tAND\r\n");
        QTest::newRow("an empty condition") << Variant("\r\ntblPersoon.Functie LIKE '%dir%'\r\n") << Variant(kLines);
        QTest::newRow("nothing stored") << Variant() << Variant();
    }
    void aDamagedSelectionSaysSo() {
        QFETCH(Variant, conditions);
        QFETCH(Variant, lines);
        QVERIFY(m_book->db().execute(
            "INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser)VALUES(?,?,?,?)",
            {100000094, "Nieuwjaar", conditions, lines}));
        // Criteria are added first so that the empty lists afterwards show that picking cleared
        // them.
        addTheExample();
        const QString told =
            answerShownBox("OK", "frmSelectie_beschadigd.png", [this] { pick(m_window, "Nieuwjaar"); });
        QCOMPARE(told, g_sMsgSelectieBeschadigd + " Nieuwjaar");
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelecties")->topLevelItemCount(), 0);
        QCOMPARE(part<QTreeWidget>(m_window, "lvSelectiesUser")->topLevelItemCount(), 0);
        QVERIFY(part<ZirbFlexPager>(m_window, "ZirbFlexPager1")->isHidden());
        QCOMPARE(part<ZirbDrop>(m_window, "cmbSelecties")->text(), QString("Nieuwjaar"));
        // The damaged row can still be deleted by its name after a Yes.
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdSelectieDelete"), Qt::LeftButton);
        QCOMPARE(rowsNamed("Nieuwjaar"), 0);
    }
};

QUORVEL_TEST_MAIN(TestSelectionSaved)
#include "tst_selectionsaved.moc"
