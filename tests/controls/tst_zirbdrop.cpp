/*
 * Tests the drop-down control end to end against a real database file made in a temporary
 * directory. Each test builds a DropFixture, which fills a salutation table, places the drop-down
 * and a second line edit in a host window, records message boxes instead of showing them, and logs
 * the SQL the control runs. The tests then drive the control with real key and mouse events and
 * pause-timer waits. They compare the logged statements, the grid's rows and current row, the info
 * boxes, the Changed signal, shown boxes and the host's recorded key notices.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbDrop.h"
#include "controls/support/HostWindow.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/RefusalMessages.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#endif

namespace {
// Base search query: its WHERE leaves out the NULL row, so five of the table's six rows can ever
// be listed. It is also the text the first logged statement must equal, and the base for the ORDER
// BY test.
const QString kSalutations = "SELECT Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null";
}

// A host window with a drop-down over a real database and another box to move the focus to.
struct DropFixture {
    // Declared first, so it is destroyed last: the connection is closed before the directory and
    // its database file are removed.
    QTemporaryDir dir;
    Connection cnn;
    // Declared after the connection, so the host and its child widgets go before the connection
    // they use.
    HostWindow host;
    // Both widgets are children of host, which deletes them; the fixture keeps plain pointers
    // only.
    ZirbDrop* drop = nullptr;
    QLineEdit* other = nullptr;

    DropFixture() {
        // Boxes are answered automatically and only recorded, and the record is emptied, so each
        // test counts only its own boxes.
        MessageBoxSeam::setAutomatic(true);
        MessageBoxSeam::clear();
        // The temporary directory starts empty, so the file is always created here.
        cnn.open(dir.filePath("Adresboek.db3"), Connection::OpenMode::CreateIfMissing);
        // Six rows, one of them NULL; "Dhr_ en mevr" holds the only literal underscore, which the
        // wildcard tests rely on.
        exec("CREATE TABLE tblAanhef (ID_Aanhef INTEGER PRIMARY KEY, Aanhef nvarchar(50) COLLATE NOCASE);"
             "INSERT INTO tblAanhef (Aanhef) VALUES ('Heer'), ('Mevrouw'), ('Familie'), ('Geachte heer'), "
             "('Dhr_ en mevr'), (NULL)");
        host.resize(500, 400);
        drop = new ZirbDrop(&host);
        drop->setGeometry(20, 20, 160, 22);
        other = new QLineEdit(&host);
        other->setGeometry(20, 360, 100, 22);
        drop->setCnn(&cnn);
        drop->setSqlSearch(kSalutations);
        // Logging starts only after the table is built, so the setup's own SQL is not among the
        // statements the tests compare.
        cnn.setStatementLogging(true);
    }
    // Focus is set after the window is shown, because a hidden widget cannot take it; the result
    // tells whether the window became active.
    bool show() {
        const bool active = showActive(&host);
        drop->txtInput()->setFocus();
        return active;
    }
    // A failed setup statement aborts the whole run with the database's error, instead of letting
    // a test go on over a wrong table.
    void exec(const QString& sql) {
        if (!cnn.executeNative(sql))
            qFatal("%s", qPrintable(cnn.lastError()));
    }
    void clickDropButton() { QTest::mouseClick(drop->cmdDropdown(), Qt::LeftButton); }
    // Reads one column of the data rows in grid order, skipping the fixed caption rows; tests sort
    // the result when only membership matters.
    QStringList column(int col) const {
        QStringList texts;
        FlexGrid* grid = drop->MSHFlexGrid1();
        for (int r = grid->fixedRows(); r < grid->rows(); ++r)
            texts << grid->textMatrix(r, col);
        return texts;
    }
};

// Every slot builds its own fixture, so no database, widget or recorded box carries over from one
// test to the next.
class TestZirbDrop : public QObject {
    Q_OBJECT

private slots:
    // Opened on the value the box holds (nothing typed since), the list shows every row and stands on the value's:
    // the first opening probes, counts and loads it, then reads it without a filter of its own.
    void firstOpeningRunsTheFiveStatements() {
        DropFixture f;
        QVERIFY(f.show());
        // The value is set, not typed, so the opening below works on an untyped value.
        f.drop->setText("Heer");
        f.clickDropButton();
        // The last statement still carries the typed-text placeholder, yet all five rows are
        // listed below.
        QCOMPARE(f.cnn.statementLog(),
                 QStringList({"SELECT Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null",
                              "SELECT DISTINCT Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null",
                              "SELECT COUNT(*) As AantalRecords FROM tblAanhef WHERE NOT Aanhef Is Null",
                              "SELECT Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null",
                              "SELECT DISTINCT Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null AND (Aanhef LIKE ?)"}));
        QVERIFY(f.drop->isListOpen());
        const QStringList listed = f.column(0);
        // A sorted copy is compared, while listed keeps the grid order that the Down step below
        // needs.
        QStringList rows = listed;
        rows.sort();
        QCOMPARE(rows, QStringList({"Dhr_ en mevr", "Familie", "Geachte heer", "Heer", "Mevrouw"}));
        FlexGrid* grid = f.drop->MSHFlexGrid1();
        QCOMPARE(grid->textMatrix(grid->row(), 0), QString("Heer"));
        QCOMPARE(f.drop->infoBox()->text(), QString("Heer"));
        // The count is 5, not 6: the NULL row is left out by the query's WHERE.
        QCOMPARE(f.drop->infoBoxRecordCount()->text(), QString("5"));
        // While the list is open the drop button is hidden and the up button takes its place.
        QVERIFY(!f.drop->cmdDropdown()->isVisible());
        QVERIFY(f.drop->cmdUp()->isVisible());
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        // Down goes on to the row after the value's, as in a list of every row.
        QTest::keyClick(grid, Qt::Key_Down);
        // The expected row is the one after "Heer", held at the last row: if "Heer" stood at index
        // 4 of five, Down would stay on index 4.
        const int next = qMin(int(listed.indexOf("Heer")) + 1, int(listed.size()) - 1);
        QCOMPARE(grid->textMatrix(grid->row(), 0), listed.at(next));
        // Typed, the text filters the list.
        f.drop->txtInput()->setFocus();
        // Ctrl+A selects the whole value, so "he" replaces "Heer" rather than being added to it.
        QTest::keyClick(f.drop->txtInput(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.drop->txtInput(), "he");
        // Waits until the pause timer has fired, so the filter step has run before the rows are
        // read.
        QTRY_VERIFY(!f.drop->TimerChange()->isActive());
        rows = f.column(0);
        rows.sort();
        // "Heer" matches "he" despite its capital, so matching ignores letter case; no other row
        // holds "he".
        QCOMPARE(rows, QStringList({"Geachte heer", "Heer"}));
    }

    void typingFiltersAfterAPause() {
        DropFixture f;
        QVERIFY(f.show());
        // Typing opens the list at once but only starts the pause timer; the filter waits for it
        // to fire.
        QTest::keyClicks(f.drop->txtInput(), "mev");
        QVERIFY(f.drop->isListOpen());
        QVERIFY(f.drop->TimerChange()->isActive());
        // Cleared after the list opened, so only the statements of the timer's step are counted.
        f.cnn.clearStatementLog();
        QTRY_COMPARE(f.drop->infoBox()->text(), QString("Mevrouw"));
        QVERIFY(!f.drop->TimerChange()->isActive());
        // One step: probe and filtered list, no second count.
        QCOMPARE(f.cnn.statementLog().size(), 2);
        QVERIFY(f.cnn.statementLog().last().endsWith("AND (Aanhef LIKE ?)"));
        QStringList rows = f.column(0);
        rows.sort();
        QCOMPARE(rows, QStringList({"Dhr_ en mevr", "Mevrouw"}));

        // A typed wildcard matches only itself.
        QTest::keyClick(f.drop->txtInput(), Qt::Key_A, Qt::ControlModifier);
        // As a LIKE wildcard "_" would match every one-character run, i.e. every row; here only
        // the row with a real underscore is listed.
        QTest::keyClicks(f.drop->txtInput(), "_");
        QTRY_COMPARE(f.drop->infoBox()->text(), QString("Dhr_ en mevr"));
        QCOMPARE(f.column(0), QStringList({"Dhr_ en mevr"}));
        // Only a typed text that holds a wildcard adds the ESCAPE clause; "mev" above ended on a
        // bare "LIKE ?".
        QVERIFY(f.cnn.statementLog().last().endsWith("LIKE ? ESCAPE '\\')"));
    }

    // The typed text is bound, never written into the statement: a quote, a "%" and a "_" each match only themselves.
    void typedQuotesAndWildcardsMatchThemselves_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        // Each row gives the typed text and the sorted rows it must find. "Oo_x" is never
        // expected: it would match "o'_%" only if "_" and "%" were wildcards and the quote were
        // dropped, and "%" only if "%" matched anything.
        QTest::newRow("quote, percent and underscore") << "o'_%" << QStringList({"Bureau O'_% Zwolle"});
        QTest::newRow("quote") << "o'" << QStringList({"Bureau O'_% Zwolle", "O'Neill"});
        QTest::newRow("percent") << "%" << QStringList({"Bureau O'_% Zwolle", "Bureau Ox%", "Korting 10%"});
    }
    void typedQuotesAndWildcardsMatchThemselves() {
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        DropFixture f;
        // The quotes are doubled here because this insert is written as SQL text, unlike the typed
        // value.
        f.exec("INSERT INTO tblAanhef (Aanhef) VALUES ('Bureau O''_% Zwolle'), ('O''Neill'), ('Korting 10%'), "
               "('Bureau Ox%'), ('Oo_x')");
        QVERIFY(f.show());
        QTest::keyClicks(f.drop->txtInput(), typed);
        QTRY_VERIFY(!f.drop->TimerChange()->isActive());
        // infoBox is compared with the first sorted expected row: with one match that is the
        // match; with more, the sorted first row.
        QTRY_COMPARE(f.drop->infoBox()->text(), rows.first());
        QStringList found = f.column(0);
        found.sort();
        QCOMPARE(found, rows);
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        // The typed text never shows up in any statement, because it reaches the database as a
        // bound value.
        for (const QString& sql : f.cnn.statementLog())
            QVERIFY2(!sql.contains(typed), qPrintable(sql));
    }

    void orderClauseKeepsItsPlace() {
        DropFixture f;
        // The ORDER BY sits at the end of the search text; the filter must go in before it.
        f.drop->setSqlSearch(kSalutations + " ORDER BY Aanhef DESC");
        QVERIFY(f.show());
        // Every one of the five rows holds an "e", so the filter keeps all of them and only the
        // order is tested.
        f.drop->setText("e");
        f.clickDropButton();
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        QVERIFY(f.cnn.statementLog().last().endsWith("AND (Aanhef LIKE ?) ORDER BY Aanhef DESC"));
        // Compared unsorted: the order comes from the query's DESC clause.
        QCOMPARE(f.column(0), QStringList({"Mevrouw", "Heer", "Geachte heer", "Familie", "Dhr_ en mevr"}));
    }

    // Left with a typed text: a list that holds only its rows takes the row the text names, or refuses a text that
    // names none with the rule and keeps its value and the keyboard; a free list keeps the text.
    void commitRule_data() {
        QTest::addColumn<bool>("dropdownlist");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("notInList");
        QTest::addColumn<bool>("refused");
        // "mevro" in a list-only box completes to the row it is part of, so the value becomes
        // "Mevrouw".
        QTest::newRow("list only, part of a row") << true << "mevro"
                                                  << "Mevrouw" << false << false;
        // "xyz" names no row: a list-only box refuses it, keeps its old value "Heer", and does not
        // mark it as not in the list.
        QTest::newRow("list only, no row") << true << "xyz"
                                           << "Heer" << false << true;
        // A free box keeps "mevro" as typed; no row equals it, so it is flagged as not in the
        // list.
        QTest::newRow("free, part of a row") << false << "mevro"
                                             << "mevro" << true << false;
        // "mevrouw" differs from "Mevrouw" only in case: the free box keeps the typed case, yet
        // the text counts as in the list.
        QTest::newRow("free, the row itself") << false << "mevrouw"
                                              << "mevrouw" << false << false;
        QTest::newRow("free, no row") << false << "xyz"
                                      << "xyz" << true << false;
    }

    void commitRule() {
        QFETCH(bool, dropdownlist);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(bool, notInList);
        QFETCH(bool, refused);
        DropFixture f;
        f.drop->setDropdownlist(dropdownlist);
        f.drop->setText("Heer");
        QVERIFY(f.show());
        f.drop->txtInput()->setFocus();
        QTest::keyClick(f.drop->txtInput(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.drop->txtInput(), typed);
        // The spy and the notice count are taken after typing, so only what the Tab commit causes
        // is counted.
        QSignalSpy changed(f.drop, &ZirbDrop::Changed);
        const int notes = f.host.recorder()->keys.size();
        // Cleared so that only a refusal from the commit is counted below.
        MessageBoxSeam::clear();
        // Leaving before the pause ends: the commit runs the step itself.
        QTest::keyClick(f.drop->txtInput(), Qt::Key_Tab);
        QCOMPARE(f.drop->text(), text);
        QCOMPARE(f.drop->notInList(), notInList);
        QVERIFY(!f.drop->isListOpen());
        if (refused) {
            QCOMPARE(MessageBoxSeam::shown().size(), 1);
            QCOMPARE(MessageBoxSeam::shown().first().prompt, RefusalMessages::notInList(typed));
            // A refused text keeps the keyboard in the input instead of letting Tab move on, and
            // raises no Changed.
            QVERIFY(f.drop->txtInput()->hasFocus());
            QCOMPARE(changed.size(), 0);
            return;
        }
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        QVERIFY(f.other->hasFocus());
        QCOMPARE(changed.size(), 1);
        // An accepted commit adds exactly one key notice to the host.
        QCOMPARE(f.host.recorder()->keys.size(), notes + 1);
    }

    // A name typed in full is the row of that name, not a longer one that holds it and comes before it: while the
    // list follows the typing, and when the box is left by Tab or commits by Enter; in a list of added rows and in a
    // list from a query, whose key is the row's; in the row's letter case or another.
    void nameTypedInFullWinsOverALongerOne_data() {
        QTest::addColumn<bool>("query");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("chosen");
        // Each case runs twice, once as added items and once from a query, and for each of the
        // three roads.
        for (const bool query : {false, true}) {
            const char* kind = query ? "query" : "items";
            for (const char* road : {"typing", "Tab", "Enter"}) {
                // "ARefA4" comes first and holds "RefA4", so picking the first row that merely
                // contains the typed text would choose it.
                QTest::addRow("%s, RefA4, %s", kind, road)
                    << query << QStringList{"ARefA4", "RefA4"} << "RefA4" << road << "RefA4";
                QTest::addRow("%s, Laser, %s", kind, road)
                    << query << QStringList{"ColorLaser", "Laser"} << "Laser" << road << "Laser";
            }
            // Typed in lower case among three rows that all hold "laser", one before and one after
            // the exact name: "Laser" must still win.
            QTest::addRow("%s, laser, Tab", kind) << query << QStringList{"ColorLaser", "Laser", "Laserjet"} << "laser"
                                                  << "Tab"
                                                  << "Laser";
        }
    }
    void nameTypedInFullWinsOverALongerOne() {
        QFETCH(bool, query);
        QFETCH(QStringList, rows);
        QFETCH(QString, typed);
        QFETCH(QString, road);
        QFETCH(QString, chosen);
        DropFixture f;
        if (query) {
            // COLLATE NOCASE on the name column lets the "laser" case find "Laser" in the query
            // variant as well.
            f.exec("CREATE TABLE tblPrinter (PrinterID INTEGER PRIMARY KEY, Naam nvarchar(50) COLLATE NOCASE)");
            for (const QString& row : rows)
                f.exec(QString("INSERT INTO tblPrinter (Naam) VALUES ('%1')").arg(row));
            // With setFirstColumnIndex the first column is the row's key, and the text is read
            // from the column tekstKolom names.
            f.drop->setSqlSearch("SELECT PrinterID, Naam FROM tblPrinter");
            f.drop->setFirstColumnIndex(true);
        } else {
            // No query and no connection: the list holds only the rows added with AddItem.
            f.drop->setSqlSearch(QString());
            f.drop->setCnn(nullptr);
            for (const QString& row : rows)
                f.drop->AddItem(row);
        }
        QVERIFY(f.show());
        QSignalSpy changed(f.drop, &ZirbDrop::Changed);
        QTest::keyClicks(f.drop->txtInput(), typed);
        FlexGrid* grid = f.drop->MSHFlexGrid1();
        // The expected key is the row's position plus one, which matches the IDs given to rows
        // inserted in order into the empty table: "RefA4", second, gets key 2.
        const int key = int(rows.indexOf(chosen)) + 1;
        if (road == "typing") {
            QTRY_VERIFY(!f.drop->TimerChange()->isActive());
            QCOMPARE(f.drop->infoBox()->text(), chosen);
            QCOMPARE(grid->textMatrix(grid->row(), f.drop->tekstKolom().toInt()), chosen);
        } else {
            // Tab leaves the box and Return commits in place; both must choose the row of the full
            // name and close the list.
            QTest::keyClick(f.drop->txtInput(), road == "Tab" ? Qt::Key_Tab : Qt::Key_Return);
            QCOMPARE(f.drop->text(), chosen);
            QVERIFY(!f.drop->isListOpen());
            QCOMPARE(changed.size(), 1);
            QCOMPARE(MessageBoxSeam::shown().size(), 0);
        }
        if (query)
            QCOMPARE(f.drop->recordIndex().toInt(), key);
    }

    void enterWithTheListClosedRaisesNoChanged() {
        DropFixture f;
        QVERIFY(f.show());
        f.drop->setText("Heer");
        QSignalSpy changed(f.drop, &ZirbDrop::Changed);
        // With the list closed Return changes nothing: no Changed, no host notice, and the value
        // is left selected in the input.
        QTest::keyClick(f.drop->txtInput(), Qt::Key_Return);
        QCOMPARE(changed.size(), 0);
        QVERIFY(f.drop->txtInput()->hasFocus());
        QCOMPARE(f.drop->txtInput()->selectedText(), QString("Heer"));
        QVERIFY(f.host.recorder()->keys.isEmpty());
    }

    void pickingARow() {
        DropFixture f;
        // The query puts the key first, so column 0 is the hidden key and column 1 the text.
        f.drop->setSqlSearch("SELECT ID_Aanhef, Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null");
        f.drop->setFirstColumnIndex(true);
        // With autoSort the rows are listed by text, as the next check shows.
        f.drop->setAutoSort(true);
        QVERIFY(f.show());
        f.clickDropButton();
        FlexGrid* grid = f.drop->MSHFlexGrid1();
        QCOMPARE(f.drop->tekstKolom().toInt(), 1);
        QCOMPARE(grid->colWidth(0), 0);
        QCOMPARE(f.column(1), QStringList({"Dhr_ en mevr", "Familie", "Geachte heer", "Heer", "Mevrouw"}));
        QSignalSpy changed(f.drop, &ZirbDrop::Changed);
        // A click on the caption row picks nothing.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, -5));
        QCOMPARE(changed.size(), 0);
        // In sorted order the fourth row (index 3) is "Heer", the first row inserted, so its key
        // is "1".
        const QRect fourth = grid->visualRect(grid->model()->index(3, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, fourth.center());
        QCOMPARE(f.drop->text(), QString("Heer"));
        QCOMPARE(f.drop->recordIndex().toString(), QString("1"));
        QCOMPARE(changed.size(), 1);
        QVERIFY(!f.drop->isListOpen());
        QVERIFY(f.drop->txtInput()->hasFocus());

        // Down moves into the list, Enter picks its current row.
        QTest::keyClick(f.drop->txtInput(), Qt::Key_Down);
        QVERIFY(f.drop->isListOpen());
        QVERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(f.drop->text(), grid->textMatrix(grid->row(), 1));
        QVERIFY(!f.drop->isListOpen());
    }

    void itemList() {
        DropFixture f;
        f.drop->setSqlSearch(QString());
        f.drop->setCnn(nullptr);
        // The separator must be set before adding rows; the row texts below use ";" between their
        // columns.
        f.drop->setSeperator(";");
        f.drop->setFirstColumnIndex(true);
        QString first = "1;en;";
        f.drop->AddItem(first);
        // AddItem rewrites its argument in place, turning each separator into a tab.
        QCOMPARE(first, QString("1\ten\t"));
        bool ok = false;
        // The same kind of row text also reaches the list through dispatchCall; ok reports that
        // the call was taken.
        f.drop->dispatchCall(0x60030015, {QString("2;of;")}, &ok);
        QVERIFY(ok);
        FlexGrid* grid = f.drop->MSHFlexGrid1();
        // Three columns: "1;en;" splits into "1", "en" and an empty third column after the
        // trailing separator.
        QCOMPARE(grid->cols(), 3);
        QCOMPARE(grid->colWidth(0), 0);
        QCOMPARE(f.drop->tekstKolom().toInt(), 1);
        // Two rows, one from AddItem and one from dispatchCall.
        QCOMPARE(f.drop->infoBoxRecordCount()->text(), QString("2"));
        QVERIFY(f.show());

        // "O" finds "of" despite the case; it is grid row 2, because the hidden row 0 comes before
        // the two items.
        QTest::keyClicks(f.drop->txtInput(), "O");
        QTRY_COMPARE(f.drop->infoBox()->text(), QString("of"));
        QCOMPARE(grid->row(), 2);
        // The list shows its two items and nothing more: no empty first row, no box over it.
        QCOMPARE(grid->rowHeight(0), 0);
        QVERIFY(!f.drop->infoBox()->isVisible());
        QTest::keyClick(f.drop->txtInput(), Qt::Key_Backspace);
        // "x" matches neither item: the info box empties, the current row stays where it was, and
        // the text is not yet flagged.
        QTest::keyClicks(f.drop->txtInput(), "x");
        QTRY_VERIFY(!f.drop->TimerChange()->isActive());
        QCOMPARE(f.drop->infoBox()->text(), QString());
        QCOMPARE(grid->row(), 2);
        QVERIFY(!f.drop->notInList());

        QTest::keyClick(f.drop->txtInput(), Qt::Key_Backspace);
        QTest::keyClicks(f.drop->txtInput(), "e");
        // Tab commits "e": the text completes to "en" and the row's key "1" becomes the record
        // index.
        QTest::keyClick(f.drop->txtInput(), Qt::Key_Tab);
        QCOMPARE(f.drop->text(), QString("en"));
        QCOMPARE(f.drop->recordIndex().toString(), QString("1"));
    }

    void hugeListsGetTheirLimitOnce() {
        DropFixture f;
        // Builds 80 rows, "Naam 01" to "Naam 80", so a limit of 50 cuts the list.
        f.exec("CREATE TABLE tblX (Naam nvarchar(50));"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80) "
               "INSERT INTO tblX SELECT printf('Naam %02d', i) FROM n");
        f.drop->setSqlSearch("SELECT Naam FROM tblX");
        f.drop->setHugeAmountOfRecords(true);
        f.drop->setTopRecords(50);
        QVERIFY(f.show());
        f.clickDropButton();
        const QStringList log = f.cnn.statementLog();
        // The probe asks for one row and the list for at most 50; the search text itself is
        // rewritten with TOP 50, and that stored text is what the load runs.
        QCOMPARE(log.value(0), QString("SELECT TOP 1 Naam FROM tblX"));
        QCOMPARE(log.value(1), QString("SELECT DISTINCT TOP 50 Naam FROM tblX"));
        QCOMPARE(f.drop->sqlSearch().toString(), QString("SELECT TOP 50 Naam FROM tblX"));
        QCOMPARE(log.value(3), QString("SELECT TOP 50 Naam FROM tblX"));
        QCOMPARE(f.drop->MSHFlexGrid1()->rows(), 52);
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        // With the limit set back to 0, a fresh load reads it from the stored TOP 50 clause, so
        // the limit is 50 again and no second TOP is added.
        f.drop->setTopRecords(0);
        QTest::mouseClick(f.drop->cmdUp(), Qt::LeftButton);
        f.drop->setText("Naam 7");
        // Marks the data as unloaded, so the next opening reads the query again.
        f.drop->setDataLoaded(false);
        f.clickDropButton();
        QCOMPARE(f.drop->topRecords(), 50.0);
    }

    void persistence() {
        ZirbDrop drop;
        drop.resize(120, 20);
        drop.initProperties();
        PropertyBag fresh;
        drop.writeProperties(fresh);
        // A new control's empty separator and zero limit differ from their read defaults.
        QCOMPARE(fresh.read("Seperator", "?").toString(), QString());
        QCOMPARE(fresh.read("TopRecords", -1).toDouble(), 0.0);
        // A new control writes no Dropdownlist entry.
        QVERIFY(!fresh.contains("Dropdownlist"));

        PropertyBag bag;
        // Each entry is written with its value and its default; only three properties are given.
        bag.write("Dropdownlist", false, true);
        bag.write("g_sSQL_Search", kSalutations, QString());
        bag.write("AantalRijen", 12, 9);
        ZirbDrop loaded;
        loaded.readProperties(bag);
        QVERIFY(!loaded.dropdownlist());
        QCOMPARE(loaded.aantalRijen().toInt(), 12);
        // Missing from the bag, the separator reads as a tab and the limit as 50.
        QCOMPARE(loaded.seperator().toString(), QString("\t"));
        QCOMPARE(loaded.topRecords(), 50.0);
        PropertyBag again;
        loaded.writeProperties(again);
        // Written back, the control gives the same three names: a tab separator and a limit of 50
        // add no entries.
        QCOMPARE(again.names(), bag.names());
        // The dispatch getter with this id returns the search text read from the bag.
        QCOMPARE(loaded.dispatchGet(0x68030008).toString(), kSalutations);
    }

    void screenshotOfAnOpenList() {
        DropFixture f;
        // Forty rows with a key, a place name and one of three provinces chosen by i % 3.
        f.exec("CREATE TABLE tblPlaats (PlaatsID INTEGER PRIMARY KEY, Plaats nvarchar(50), Provincie nvarchar(50));"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
               "INSERT INTO tblPlaats SELECT i, printf('Plaats %02d', i), "
               "CASE i % 3 WHEN 0 THEN 'Utrecht' WHEN 1 THEN 'Gelderland' ELSE 'Zeeland' END FROM n");
        f.drop->setSqlSearch("SELECT PlaatsID, Plaats, Provincie FROM tblPlaats");
        f.drop->setFirstColumnIndex(true);
        f.drop->setWidthDropDown(4000);
        QVERIFY(f.show());
        // "1" filters the list to the matching rows before the picture is taken.
        QTest::keyClicks(f.drop->txtInput(), "1");
        QTRY_VERIFY(!f.drop->TimerChange()->isActive());
        QVERIFY(f.drop->isListOpen());
        QVERIFY(saveScreenshot(&f.host, "zirbdrop_open.png"));
    }
};

QUORVEL_TEST_MAIN(TestZirbDrop)
#include "tst_zirbdrop.moc"
