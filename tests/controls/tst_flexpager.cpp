/*
 * Tests the paged grid against a real SQLite file: a load first reads only the keys of a query
 * into a key set, then fills each page by reading the full columns for that page's keys through an
 * IN list of bound placeholders. Each test builds a PagerFixture, fills table t or its own tables,
 * loads a query through loadList and checks the statement log, the grid's fixed and spacer rows,
 * the page bar and the current record as keys, page turns, finds, sorts, reloads and failures
 * drive the pager. init clears the recorded message boxes, so each test's counts start at zero.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbFlexPager.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/MessageBox.h"
#include "shared/ColumnDrag.h"
#include "shared/GridQueryForTests.h"
#include "shared/LoadedList.h"
#include "shared/TestMain.h"
#include "support/PagerFixture.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#endif

// The key and page queries of the loads, and the shape of the pages.
class TestFlexPager : public QObject {
    Q_OBJECT

private slots:
    void init() { MessageBoxSeam::clear(); }

    // A load splits the caller's query into statement and ORDER BY: the key query keeps only the
    // key column, and the page query puts an IN list with one placeholder per key of the page in
    // front of the caller's WHERE condition.
    void keyAndPageQueries() {
        PagerFixture f;
        f.makeNumbered(12); // Soort 1: ids 3, 6, 9 and 12
        // Resets Soort so that only ids 7, 9 and 12 match: three records.
        f.exec("UPDATE t SET Soort = 0; UPDATE t SET Soort = 1 WHERE ID IN (7, 9, 12)");
        loadList(f.pager, gridQuery("SELECT t.ID, t.Naam FROM t WHERE t.Soort = 1 ORDER BY t.Naam", "t.ID"));
        QCOMPARE(f.loggedSince(0),
                 (QStringList{
                     "SELECT t.ID FROM t WHERE t.Soort = 1  ORDER BY t.Naam",
                     "SELECT t.ID, t.Naam FROM t WHERE t.ID IN(?,?,?) AND t.Soort = 1  ORDER BY t.Naam",
                 }));
        // statement() holds the query without its ORDER BY and orderBy() keeps the clause with a
        // leading space; the logged statements show two spaces where the two are joined.
        QCOMPARE(f.pager->statement(), QString("SELECT t.ID, t.Naam FROM t WHERE t.Soort = 1"));
        QCOMPARE(f.pager->orderBy(), QString(" ORDER BY t.Naam"));
        QCOMPARE(f.pager->recordCount(), 3);

        // The log's length marks the start of the next load, so only that load's statements are
        // compared.
        const int mark = f.cnn.statementLog().size();
        // With these extra arguments the first statement reads both columns with TOP 100, not a
        // key query.
        loadList(f.pager, gridQuery("SELECT t.ID, t.Naam FROM t WHERE t.Soort = 1 ORDER BY t.Naam", "t.ID"), 100, false,
                 "t.Naam");
        QCOMPARE(f.loggedSince(mark).first(),
                 QString("SELECT TOP 100 t.ID,t.Naam FROM t WHERE t.Soort = 1  ORDER BY t.Naam"));

        const int mark2 = f.cnn.statementLog().size();
        // A lower-case select distinct keeps its DISTINCT in the key query, which is written in
        // upper case.
        loadList(f.pager, gridQuery("select distinct t.ID, t.Naam from t WHERE t.Soort = 1", "t.ID"));
        QCOMPARE(f.loggedSince(mark2).first(), QString("SELECT DISTINCT t.ID FROM t WHERE t.Soort = 1"));
        QCOMPARE(f.pager->recordCount(), 3);
    }

    void loadsThroughItsOwnConnectionString_data() {
        QTest::addColumn<QString>("connectionString");
        // Each row gives a pattern whose %1 takes the database path: a Data Source pair, a quoted
        // Data Source among other pairs, and a bare path.
        QTest::newRow("data source") << "Data Source=%1";
        QTest::newRow("quoted among other pairs") << "Provider=Microsoft.Jet.OLEDB.4.0; Data Source=\"%1\";";
        QTest::newRow("plain path") << "%1";
    }

    void loadsThroughItsOwnConnectionString() {
        QFETCH(QString, connectionString);
        PagerFixture f(10);
        f.makeNumbered(25);
        // Without the shared connection the pager must open its own from the string set next.
        f.pager->setCnn(nullptr);
        f.pager->setConnectionString(connectionString.arg(f.cnn.path()));
        loadList(f.pager, gridQuery("SELECT ID, Naam FROM t ORDER BY ID", "ID"));
        // No box means the string gave a path the pager could open.
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QCOMPARE(f.pager->recordCount(), 25);
        // Row 3 holds the first record: 25 records make more than one page, so the top spacer row
        // sits between the two fixed rows and the data.
        QCOMPARE(f.pager->grid()->textMatrix(3, 1), QString("Naam 0001"));
    }

    // Text keys holding an apostrophe or a leading zero are bound as parameters, so each comes
    // back as stored and finds its own row.
    void textKeysAreQuotedByTheirColumnType() {
        PagerFixture f;
        f.exec("CREATE TABLE c (Code nvarchar(10) PRIMARY KEY, Naam nvarchar(50));"
               "INSERT INTO c VALUES ('A''B', 'apostrof'), ('C', 'letter'), ('0123', 'voorloopnul'), ('1234', "
               "'postcode')");
        loadList(f.pager, gridQuery("SELECT Code, Naam FROM c ORDER BY Naam", "Code"));
        // The keys are bound, each as the text its column holds.
        QCOMPARE(f.cnn.statementLog().last(),
                 QString("SELECT Code, Naam FROM c WHERE Code IN(?,?,?,?)  ORDER BY Naam"));
        // Every key found its row, the one that looks like a number too.
        FlexGrid* g = f.pager->grid();
        // Sorted by Naam, 'apostrof' is first at row 2 and 'voorloopnul' last at row 5; a single
        // page has no spacer rows.
        QCOMPARE(g->textMatrix(2, 0), QString("A'B"));
        QCOMPARE(g->textMatrix(5, 0), QString("0123"));
        QCOMPARE(g->textMatrix(5, 1), QString("voorloopnul"));
    }

    void aTextKeyIsFoundAsItselfOnItsPage() {
        PagerFixture f;
        // "500" lists first, "50%" pages later: the "%" of a key is no wildcard.
        QString rows = "INSERT INTO c VALUES ('500', 'a'), ('50%', 'z'), ('O''Neil', 'y')";
        // Forty more keys, K00 to K39 named m00 to m39, sort between 'a' and 'y', so 'O'Neil' and
        // '50%' land on page 5 of 43 records and FindRecord has to turn the page.
        for (int i = 0; i < 40; ++i)
            rows += QString(", ('K%1', 'm%1')").arg(i, 2, 10, QChar('0'));
        f.exec("CREATE TABLE c (Code nvarchar(10) PRIMARY KEY, Naam nvarchar(50));" + rows);
        loadList(f.pager, gridQuery("SELECT Code, Naam FROM c ORDER BY Naam", "Code"));
        FlexGrid* g = f.pager->grid();
        // Finding 'o'neil' on the row of 'O'Neil' shows that the lookup ignores case.
        for (const QString& key : {"50%", "o'neil", "500"}) {
            QVERIFY(f.pager->FindRecord(key));
            QCOMPARE(g->textMatrix(g->row(), 0).toLower(), key);
        }
        // '5%' matches no key: the '%' is taken literally and no prefix match is made.
        QVERIFY(!f.pager->FindRecord("5%"));
    }

    void pageGeometry_data() {
        // Per case: rows in t, the TopRecords limit (-1 for none), and the expected page size,
        // page count, grid rows, first data row, merge cell setting and whether the page bar
        // shows.
        QTest::addColumn<int>("records");
        QTest::addColumn<double>("topRecords");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("gridRows");
        QTest::addColumn<int>("firstDataRow");
        QTest::addColumn<int>("mergeCells");
        QTest::addColumn<bool>("pageBar");
        // An empty result counts as a middle page: both spacer rows stay.
        QTest::newRow("empty") << 0 << -1.0 << 10 << 0 << 14 << 3 << 2 << false;
        QTest::newRow("under one page") << 4 << -1.0 << 10 << 1 << 12 << 2 << 1 << false;
        QTest::newRow("exactly one page") << 10 << -1.0 << 10 << 1 << 12 << 2 << 1 << false;
        // Eleven records make two pages of ten; the grid grows to 14 rows: 2 fixed, 10 data and
        // one spacer above and one below the page.
        QTest::newRow("one page and one row") << 11 << -1.0 << 10 << 2 << 14 << 3 << 2 << true;
        // TopRecords 5 shrinks the page to 5 rows, giving 2 + 5 = 7 grid rows and no page bar.
        QTest::newRow("TopRecords under a page") << 30 << 5.0 << 5 << 1 << 7 << 2 << 1 << false;
        QTest::newRow("TopRecords over a page") << 30 << 25.0 << 10 << 3 << 14 << 3 << 2 << true;
        // Here the page size rises to 13, so 400,000 / 13 rounds up to 30,770 pages and the grid
        // holds 2 + 13 + 2 = 17 rows.
        QTest::newRow("400,000 records") << 400000 << -1.0 << 13 << 30770 << 17 << 3 << 2 << true;
    }

    void pageGeometry() {
        QFETCH(int, records);
        QFETCH(double, topRecords);
        PagerFixture f(10);
        f.makeNumbered(records);
        loadList(f.pager, gridQuery("SELECT ID, Naam FROM t ORDER BY ID", "ID"), topRecords);
        FlexGrid* g = f.pager->grid();
        QTEST(f.pager->pageSize(), "pageSize");
        QFETCH(int, pages);
        // The empty case skips the page count; it checks instead that the record count box shows
        // 0.
        if (records > 0)
            QCOMPARE(f.pager->keySet()->pageCount(), pages);
        QTEST(g->rows(), "gridRows");
        QTEST(g->mergeCells(), "mergeCells");
        QTEST(!f.pager->scrollBar()->isHidden(), "pageBar");
        // A positive TopRecords caps the count: 30 records with TopRecords 25 give 25.
        QCOMPARE(f.pager->recordCount(), topRecords > 0 ? qMin<int>(records, topRecords) : records);
        QFETCH(int, firstDataRow);
        // The first record is id 1 in the key column; an empty load leaves that cell blank.
        QCOMPARE(g->textMatrix(firstDataRow, 0), records ? QString("1") : QString());
        QCOMPARE(g->textMatrix(1, 1), QString("Naam")); // caption from the field name
        QCOMPARE(g->textMatrix(0, 1), QString("Naam")); // base column, the sort key
        QCOMPARE(g->colWidth(0), 0);                    // the key column is hidden
        // The page bar's maximum equals the page count, so its values are page numbers counted
        // from 1.
        if (pages > 1)
            QCOMPARE(f.pager->scrollBar()->maximum(), pages);
        if (records == 0)
            QCOMPARE(f.pager->infoBoxRecordCount()->text(), QString("0"));
    }

    // 25 records at page size 10 give three pages; each page has a spacer row at 2 and at rows() -
    // 1 around data rows 3 to 12.
    void keysTurnThePageAtTheSpacerRows() {
        PagerFixture f(10);
        f.makeNumbered(25);
        loadList(f.pager, gridQuery("SELECT ID, Naam FROM t ORDER BY ID", "ID"));
        FlexGrid* g = f.pager->grid();
        g->setFocus();
        QCOMPARE(f.pager->recordIndex(), QString("1"));
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(f.pager->recordIndex(), QString("10"));
        QTest::keyClick(g, Qt::Key_Down); // onto the bottom spacer row
        // Reaching the bottom spacer turns to page 2 and makes its first data row current, record
        // 11, and the page bar follows.
        QCOMPARE(f.pager->keySet()->absolutePage(), 2);
        QCOMPARE(g->row(), 3);
        QCOMPARE(f.pager->recordIndex(), QString("11"));
        QCOMPARE(f.pager->scrollBar()->value(), 2);
        // Row 3 is scrolled to the top, so the spacer row above it is out of view.
        QVERIFY(g->rowIsVisible(3) && !g->rowIsVisible(2));

        QTest::keyClick(g, Qt::Key_Up); // onto the top spacer row
        QCOMPARE(f.pager->keySet()->absolutePage(), 1);
        // The previous page opens on its last data row, rows() - 2, just above the bottom spacer.
        QCOMPARE(g->row(), g->rows() - 2);
        QCOMPARE(f.pager->recordIndex(), QString("10"));

        // Up from the first record of page 1 goes nowhere.
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(g, Qt::Key_Up);
        QCOMPARE(f.pager->keySet()->absolutePage(), 1);
        QCOMPARE(f.pager->recordIndex(), QString("1"));

        // On the last page, Down past the last record stays on it.
        f.pager->scrollBar()->setValue(3);
        QCOMPARE(g->textMatrix(3, 0), QString("21"));
        g->setRow(3);
        // Eight presses of Down from record 21: four reach 25, and the rest leave it there without
        // a page beyond 3.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(f.pager->recordIndex(), QString("25"));
        QCOMPARE(f.pager->keySet()->absolutePage(), 3);
    }

    // Ctrl+End shows a whole page that ends at the last record, not the key set's last page with the last record
    // alone at the top of an empty grid; from there Down stays and Up goes back over every record, none passed over.
    void ctrlEndShowsAWholeLastPage() {
        PagerFixture f(10);
        f.makeNumbered(21);
        loadList(f.pager, gridQuery("SELECT ID, Naam FROM t ORDER BY ID", "ID"));
        FlexGrid* g = f.pager->grid();
        g->setFocus();
        // With 21 records the key set's page 3 holds only record 21; Ctrl+End shows the ten
        // records 12 to 21 instead, with the page bar on the last page.
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(f.pager->recordIndex(), QString("21"));
        QStringList shown;
        for (int r = g->fixedRows(); r < g->rows(); ++r)
            if (!g->textMatrix(r, 0).trimmed().isEmpty())
                shown << g->textMatrix(r, 0);
        QCOMPARE(shown.size(), f.pager->pageSize());
        QCOMPARE(shown.last(), QString("21"));
        QCOMPARE(f.pager->scrollBar()->value(), f.pager->keySet()->pageCount());
        QTest::keyClick(g, Qt::Key_Down);
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(f.pager->recordIndex(), QString("21"));
        QStringList seen{f.pager->recordIndex()};
        // Up is pressed until record 1, at most 25 times; seen adds each new current record, so a
        // skipped record or a return to one already passed breaks the comparison with 21 down to
        // 1.
        for (int i = 0; i < 25 && f.pager->recordIndex() != "1"; ++i) {
            QTest::keyClick(g, Qt::Key_Up);
            if (seen.last() != f.pager->recordIndex())
                seen << f.pager->recordIndex();
        }
        QStringList all;
        for (int id = 21; id >= 1; --id)
            all << QString::number(id);
        QCOMPARE(seen, all);
        // Ctrl+Home goes back to record 1 and page 1.
        QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(f.pager->recordIndex(), QString("1"));
        QCOMPARE(f.pager->scrollBar()->value(), 1);
    }

    // The current record is always a row the grid shows and highlights: a key moves within the rows in view or turns
    // the page, also where a page holds more records than the view shows (400,000 records raise the page size to
    // 13 in a grid of 10 rows) and on a page turned backwards, whose last record becomes current.
    void keysKeepTheCurrentRecordInView_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("key");
        for (int records : {45, 400000}) {
            const QString book = records > 400 ? "page over the view" : "page as high as the view";
            QTest::newRow(qPrintable(book + ", PageDown")) << records << int(Qt::Key_PageDown);
            QTest::newRow(qPrintable(book + ", PageUp")) << records << int(Qt::Key_PageUp);
            QTest::newRow(qPrintable(book + ", Down")) << records << int(Qt::Key_Down);
            QTest::newRow(qPrintable(book + ", Up")) << records << int(Qt::Key_Up);
        }
    }
    void keysKeepTheCurrentRecordInView() {
        QFETCH(int, records);
        QFETCH(int, key);
        PagerFixture f(10);
        f.makeNumbered(records);
        loadList(f.pager, gridQuery("SELECT ID, Naam FROM t ORDER BY ID", "ID"));
        FlexGrid* g = f.pager->grid();
        g->setFocus();
        const bool backwards = key == Qt::Key_PageUp || key == Qt::Key_Up;
        // Backward keys start on page 4 so they have pages to go back through.
        if (backwards)
            f.pager->scrollBar()->setValue(4); // the user drags the page bar
        const int firstPage = f.pager->keySet()->absolutePage();
        // The current row must be in view, its cell selected in the model (whose rows start after
        // the fixed rows), and recordIndex must name the key shown in that row.
        const auto shown = [g, &f] {
            const int row = g->row();
            return g->rowIsVisible(row) &&
                   g->selectionModel()->isSelected(g->gridModel()->index(row - g->fixedRows(), g->col())) &&
                   !f.pager->recordIndex().isEmpty() && f.pager->recordIndex() == g->textMatrix(row, 0);
        };
        QVERIFY(shown());
        QSet<QString> records_seen{f.pager->recordIndex()};
        // Three pages' worth of presses: with 45 records and page size 10, 30 presses of Down go
        // from record 1 to record 31 on page 4.
        for (int step = 1; step <= 3 * f.pager->pageSize(); ++step) {
            QTest::keyClick(g, Qt::Key(key));
            QVERIFY2(shown(), qPrintable(QString("step %1: row %2 of %3 (top row %4), record %5")
                                             .arg(step)
                                             .arg(g->row())
                                             .arg(g->rows())
                                             .arg(g->topRow())
                                             .arg(f.pager->recordIndex())));
            records_seen.insert(f.pager->recordIndex());
        }
        // Every key must change the page at least once within those presses and pass over more
        // than three records.
        QVERIFY(f.pager->keySet()->absolutePage() != firstPage);
        QVERIFY(records_seen.size() > 3);
    }

    void singlePageRowsAreAllReachable() {
        PagerFixture f(10);
        // With 5 records there are no spacer rows, so Up from record 2 must land on record 1 and
        // not be taken for a page turn.
        f.makeNumbered(5);
        loadList(f.pager, gridQuery("SELECT ID, Naam FROM t ORDER BY ID", "ID"));
        FlexGrid* g = f.pager->grid();
        QCOMPARE(f.pager->recordIndex(), QString("1"));
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Down);
        QTest::keyClick(g, Qt::Key_Up); // back onto the first record, which is grid row 2 here
        QCOMPARE(g->row(), 2);
        QCOMPARE(f.pager->recordIndex(), QString("1"));
    }

    // Record 45 of 80 is on page 5 at page size 10 (records 41 to 50); FindRecord turns to that
    // page, moves the page bar there and makes the row current.
    void findRecordShowsItsPage() {
        PagerFixture f(10);
        f.makeNumbered(80);
        loadList(f.pager, gridQuery("SELECT ID, Naam FROM t ORDER BY ID", "ID"));
        FlexGrid* g = f.pager->grid();
        QVERIFY(f.pager->FindRecord("45"));
        QCOMPARE(f.pager->keySet()->absolutePage(), 5);
        QCOMPARE(f.pager->scrollBar()->value(), 5);
        QCOMPARE(g->textMatrix(g->row(), 0), QString("45"));
        QCOMPARE(f.pager->recordIndex(), QString("45"));

        // After a failed find page 1 is shown, with record 1 in row 3 under the top spacer.
        QVERIFY(!f.pager->FindRecord("999"));
        QCOMPARE(f.pager->keySet()->absolutePage(), 1);
        QCOMPARE(g->textMatrix(3, 0), QString("1"));

        // On an empty result FindRecord finds nothing.
        loadList(f.pager, gridQuery("SELECT ID, Naam FROM t WHERE ID < 0", "ID"));
        QVERIFY(!f.pager->FindRecord("1"));
    }

    // A command asked for while a load reads its keys replaces that load: the list that comes in is the one asked for
    // last (another list, the list asked for read again, or sorted), what the replaced load would have done after
    // never happens, and a command that waits for the list runs once, on that list.
    void aCommandWhileALoadReadsReplacesIt_data() {
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        // Each row gives the command that interrupts the load, the record count expected
        // afterwards and the first key of the resulting list.
        QTest::newRow("another list") << "load" << 5 << "1";
        // The reload reruns the interrupted Soort = 1 query: of 300,000 rows every third matches,
        // 100,000 in all, and the first is id 3.
        QTest::newRow("the list read again") << "reload" << 100000 << "3";
        // Sorting that list by Naam descending puts 'Naam 99999' first, since no other name of a
        // multiple of 3 sorts above it as text.
        QTest::newRow("the list sorted") << "sort" << 100000 << "99999";
    }
    void aCommandWhileALoadReadsReplacesIt() {
        QFETCH(QString, second);
        QFETCH(int, count);
        QFETCH(QString, first);
        PagerFixture f(10);
        // 300,000 rows keep the next load reading its keys long enough to still be running when
        // the second command comes.
        f.makeNumbered(300000);
        loadList(f.pager, gridQuery("SELECT ID, Naam FROM t ORDER BY ID", "ID"));
        QStringList done;
        // loadThen starts the Soort = 1 load and returns while its keys are still being read; its
        // callback must never run.
        f.pager->loadThen(gridQuery("SELECT ID, Naam FROM t WHERE Soort = 1 ORDER BY ID", "ID"),
                          [&done](bool, const QString&) { done << "first"; });
        QVERIFY(f.pager->loading());
        QList<int> countsSeen;
        // whenLoaded must fire once, with the count of the list that replaced the load.
        f.pager->whenLoaded([&] { countsSeen << f.pager->recordCount(); });
        if (second == "load")
            f.pager->loadThen(gridQuery("SELECT ID, Naam FROM t WHERE ID <= 5 ORDER BY ID", "ID"),
                              [&done](bool loaded, const QString&) { done << (loaded ? "second" : "failed"); });
        else if (second == "reload")
            f.pager->reloadDataThen([&done] { done << "second"; });
        else
            f.pager->sortBy({"Naam", false});
        QVERIFY(listLoaded(f.pager));
        if (second != "sort")
            QCOMPARE(done, QStringList{"second"});
        else
            QVERIFY(done.isEmpty());
        QCOMPARE(countsSeen, QList<int>{count});
        QCOMPARE(f.pager->recordCount(), count);
        QCOMPARE(f.pager->keySet()->valueAt(1, 0).toString(), first);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    // Over 40 rows in ID DESC order, ReloadPage rereads the page so the changed name shows, and
    // ReloadData rereads the keys while keeping record 17 current and the caller's order.
    void reloadsKeepOrderAndRecord() {
        PagerFixture f(10);
        f.makeNumbered(40);
        loadList(f.pager, gridQuery("SELECT ID, Naam FROM t ORDER BY ID DESC", "ID"));
        QVERIFY(f.pager->FindRecord("17"));
        f.exec("UPDATE t SET Naam = 'Gewijzigd' WHERE ID = 17");
        f.pager->ReloadPage();
        QCOMPARE(f.pager->recordIndex(), QString("17"));
        QCOMPARE(f.pager->grid()->textMatrix(f.pager->grid()->row(), 1), QString("Gewijzigd"));
        f.pager->ReloadData();
        QVERIFY(listLoaded(f.pager));
        QCOMPARE(f.pager->recordIndex(), QString("17"));
        QCOMPARE(f.pager->orderBy(), QString(" ORDER BY ID DESC"));
        // The last statement, a page read, still ends with the caller's ORDER BY.
        QVERIFY(f.cnn.statementLog().last().endsWith("  ORDER BY ID DESC"));
    }

    // Values bound to placeholders in the column list, the WHERE and the ORDER BY: every page, after a sort, after a
    // reload and on a found record's page binds them in their places; none is written into a statement.
    void boundValuesHoldOnEveryPage() {
        PagerFixture f(10);
        f.makeNumbered(40);
        f.pager->setAllowColumnSort(true);
        FlexGrid* g = f.pager->grid();
        // Collects the integer keys in the key column from row 2 down, skipping the empty spacer
        // rows.
        const auto pageKeys = [g] {
            QList<int> keys;
            for (int r = 2; r < g->rows(); ++r)
                if (const QString key = g->textMatrix(r, 0).trimmed(); !key.isEmpty())
                    keys << key.toInt();
            return keys;
        };
        // Nearest to 20 first, as the query orders them.
        const auto nearest = [](QList<int> keys) {
            std::stable_sort(keys.begin(), keys.end(),
                             [](int a, int b) { return std::abs(a - 20) < std::abs(b - 20); });
            return keys;
        };
        // The query excludes id 7 by its name and stops at 35, which leaves 34 ids.
        QList<int> listed;
        for (int id = 1; id <= 35; ++id)
            if (id != 7)
                listed << id;

        loadList(f.pager,
                 gridQuery("SELECT ID, Naam, ? AS Merk FROM t WHERE Naam <> ? AND ID <= ? ORDER BY abs(ID - ?), ID",
                           "ID", {Variant("O'Neil"), Variant("Naam 0007"), Variant(qint64(35)), Variant(qint64(20))}));
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QCOMPARE(f.pager->recordCount(), 34);
        // Page 1 holds the ten ids nearest 20: 20, 19, 21, 18, 22 and so on, with ties broken by
        // ID as in the query's second sort key.
        QCOMPARE(pageKeys(), nearest(listed).mid(0, 10));
        // The value bound in the column list shows as plain text in the data rows.
        QCOMPARE(g->textMatrix(3, 2), QString("O'Neil"));
        for (int page : {3, 4, 2}) {
            f.pager->scrollBar()->setValue(page);
            QCOMPARE(pageKeys(), nearest(listed).mid((page - 1) * 10, 10));
        }

        // A sort by a column drops the caller's order and its value, and keeps the others.
        clickColumnHeader(g, 1);
        QVERIFY(listLoaded(f.pager));
        // A left click sorts by Naam ascending; the names 'Naam 0001' upwards follow id order, so
        // the pages match listed directly.
        QCOMPARE(f.pager->sortByClick().text(), QString("Naam ASC"));
        for (int page : {1, 2, 4}) {
            f.pager->scrollBar()->setValue(page);
            QCOMPARE(pageKeys(), listed.mid((page - 1) * 10, 10));
        }
        QCOMPARE(g->textMatrix(3, 2), QString("O'Neil"));
        // After the right click, page 1 is in the caller's order again.
        clickColumnHeader(g, 1, Qt::RightButton);
        QVERIFY(listLoaded(f.pager));
        f.pager->scrollBar()->setValue(1);
        QCOMPARE(pageKeys(), nearest(listed).mid(0, 10));

        // Read again after a change: the row that no longer meets the query has left every page.
        f.exec("UPDATE t SET Naam = 'Naam 0007' WHERE ID = 20");
        listed.removeOne(20);
        f.pager->ReloadData();
        QVERIFY(listLoaded(f.pager));
        QCOMPARE(f.pager->recordCount(), 33);
        f.pager->scrollBar()->setValue(2);
        QCOMPARE(pageKeys(), nearest(listed).mid(10, 10));
        f.exec("UPDATE t SET Naam = 'Bijgewerkt' WHERE ID = 25");
        // After its rename id 25 still meets the query, so page 2 is unchanged after ReloadPage.
        f.pager->ReloadPage();
        QCOMPARE(pageKeys(), nearest(listed).mid(10, 10));
        // Id 1 is farthest from 20, so it is on the last page, which holds the last three ids of
        // the order.
        QVERIFY(f.pager->FindRecord("1"));
        QCOMPARE(pageKeys(), nearest(listed).mid(30));
        QCOMPARE(f.pager->values().size(), 4);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        // No statement holds the text of a bound value, and each IN list starts with a
        // placeholder.
        for (const QString& statement : f.cnn.statementLog())
            QVERIFY2(!statement.contains("Neil") && !statement.contains("0007") &&
                         (!statement.contains("IN(") || statement.contains("IN(?")),
                     qPrintable(statement));

        // Values that do not match the placeholders load nothing and say so.
        loadList(f.pager, gridQuery("SELECT ID, Naam FROM t WHERE ID > ? AND ID < ?", "ID", {Variant(qint64(3))}));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        // The box names both counts, 2 placeholders against 1 value.
        QVERIFY(MessageBoxSeam::shown().first().prompt.contains("2 placeholders for 1 values"));
    }

    void failedPageReadLeavesAWorkingGrid_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("first page") << "load";
        QTest::newRow("page turn") << "turn";
        QTest::newRow("page reload") << "reload";
        QTest::newRow("find on another page") << "find";
    }

    // Each case makes a page read fail: a column missing from the start, or Naam dropped after a
    // good load and then a page turn, a page reload or a find of record 35 on page 4.
    void failedPageReadLeavesAWorkingGrid() {
        QFETCH(QString, step);
        PagerFixture f(10);
        f.makeNumbered(40);
        FlexGrid* g = f.pager->grid();
        if (step == "load") {
            // The key set reads only keys; the page asks for a column that does not exist.
            loadList(f.pager, gridQuery("SELECT ID, Nergens FROM t ORDER BY ID", "ID"));
        } else {
            loadList(f.pager, gridQuery("SELECT ID, Naam FROM t ORDER BY ID", "ID"));
            QVERIFY(MessageBoxSeam::shown().isEmpty());
            // Dropping Naam makes every later page read fail.
            f.exec("ALTER TABLE t DROP COLUMN Naam");
            if (step == "turn")
                f.pager->scrollBar()->setValue(2);
            else if (step == "reload")
                f.pager->ReloadPage();
            else
                f.pager->FindRecord("35");
        }
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        // The failure is reported once as an error in LoadGrid, and the grid is left redrawing
        // with its updates on.
        QVERIFY(MessageBoxSeam::shown().first().prompt.endsWith("in ZirbFlexPager -> LoadGrid"));
        QVERIFY(g->redraw());
        QVERIFY(g->updatesEnabled());
        g->setFocus();
        g->setRow(g->fixedRows());
        // Down still moves one row and raises no second box, so the grid stays usable after the
        // failure.
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(g->row(), g->fixedRows() + 1);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
    }

    // Addresses with 0 to 3 persons each, paged by the pair of keys: every row on exactly one page, forward and back.
    void rowsThatShareTheRecordKeyPageByTheirRowKey() {
        // Page size 4 over 14 rows gives four pages of 4, 4, 4 and 2 rows.
        PagerFixture f(4);
        f.exec("CREATE TABLE a (AdresID INTEGER PRIMARY KEY, Naam nvarchar(50));"
               "CREATE TABLE p (PersoonID INTEGER PRIMARY KEY, Nummer INTEGER);"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8) "
               "INSERT INTO a SELECT i, printf('Naam %d', i) FROM n;"
               "INSERT INTO p VALUES (101, 1), (102, 1), (103, 1), (104, 3), (105, 3), (106, 4), (107, 5), (108, 5), "
               "(109, 5), (110, 7), (111, 8), (112, 8)");
        // The LEFT JOIN gives addresses 2 and 6 one row each with no PersoonID, and addresses 1
        // and 5 three rows each.
        const QString sql = "SELECT a.AdresID, a.Naam, p.PersoonID FROM a LEFT JOIN p ON a.AdresID = p.Nummer "
                            "WHERE a.AdresID > 0 ORDER BY a.Naam";
        QMultiMap<QString, QString> expected;
        // The expected rows are read directly through a forward cursor, as address key to person
        // key.
        ForwardCursor rows(f.cnn);
        QVERIFY(rows.open(sql));
        for (; !rows.eof(); rows.moveNext())
            expected.insert(rows.value(0).toString(), rows.value(2).toString());
        QCOMPARE(expected.size(), 14); // 12 persons, with 2 addresses that have none

        // The row key makes the pager page by the pair of address and person key, so rows of one
        // address can fall on different pages.
        f.pager->setRowKey("p.PersoonID");
        loadList(f.pager, gridQuery(sql, "a.AdresID"));
        QCOMPARE(f.pager->recordCount(), expected.size());
        FlexGrid* g = f.pager->grid();
        const auto page = [&] {
            QMultiMap<QString, QString> rows;
            for (int r = 2; r < g->rows(); ++r)
                if (!g->textMatrix(r, 0).trimmed().isEmpty())
                    rows.insert(g->textMatrix(r, 0), g->textMatrix(r, 2));
            return rows;
        };
        QList<QMultiMap<QString, QString>> forward;
        QMultiMap<QString, QString> seen;
        for (int p = 1; p <= f.pager->keySet()->pageCount(); ++p) {
            f.pager->scrollBar()->setValue(p);
            forward << page();
            // Each page holds four rows except the last, which holds 14 - 12 = 2.
            QCOMPARE(forward.last().size(), qMin(4, expected.size() - 4 * (p - 1)));
            seen.unite(forward.last());
        }
        QCOMPARE(seen, expected);
        // Going back must show each page exactly as it was going forward.
        for (int p = f.pager->keySet()->pageCount(); p >= 1; --p) {
            f.pager->scrollBar()->setValue(p);
            QCOMPARE(page(), forward[p - 1]);
        }
        // Page reads limit the person keys with an IN list of their own next to the address keys.
        QVERIFY(f.loggedSince(0).last().contains(" AND (p.PersoonID IN("));
    }

    // A column the host hid stays hidden, and one the user dragged keeps its width, while the grid is resized.
    void resizingRefitsOnlyTheColumnsWithoutAWidthOfTheirOwn() {
        PagerFixture f(6);
        f.makeNumbered(30);
        loadList(f.pager, gridQuery("SELECT ID, ID AS Nummer, Naam, Plaats FROM t ORDER BY ID", "ID"));
        FlexGrid* g = f.pager->grid();
        // The host hides Nummer by setting its width to 0.
        g->setColWidth(1, 0);
        const int plaats = g->colWidth(3);
        const int naam = g->colWidth(2);
        // dragColumnEdge widens Naam by 40 pixels; the width is stored in twips, converted through
        // pixels.
        dragColumnEdge(g, 2, 40); // the user drags Naam wider
        const int dragged = g->colWidth(2);
        QCOMPARE(dragged, g->twipsFromPixels(g->pixelsFromTwips(naam) + 40));
        QVERIFY(f.pager->sortByClick().isEmpty()); // a drag is no click: no sort

        // Widening the pager by 200 pixels must change only the columns with no width of their
        // own.
        f.pager->resize(f.pager->width() + 200, f.pager->height());
        QCOMPARE(g->colWidth(1), 0);
        QCOMPARE(g->colWidth(2), dragged);
        QVERIFY(g->colWidth(3) > plaats);  // the last column fills the wider grid
        f.pager->scrollBar()->setValue(2); // a page turn keeps the widths too
        QCOMPARE(g->colWidth(1), 0);
        QCOMPARE(g->colWidth(2), dragged);
    }

    // Without a query, AddItem adds a row from tab-separated text with the key first; with no
    // caption or spacer rows the two items are rows 0 and 1, and the key column is hidden.
    void listModeWithoutQuery() {
        PagerFixture f(10);
        f.pager->AddItem("7\tJansen");
        f.pager->AddItem("8\tPietersen");
        FlexGrid* g = f.pager->grid();
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->colWidth(0), 0);
        QVERIFY(f.pager->FindRecord("8"));
        QCOMPARE(g->row(), 1);
        QVERIFY(!f.pager->FindRecord("9"));
    }

    // Field information comes from the loaded query's columns; an index with no field, before any
    // load or beyond the columns, gives 0.
    void fieldInformation() {
        PagerFixture f(10);
        f.exec("CREATE TABLE a (AdresID INTEGER PRIMARY KEY, Naam nvarchar(50), Markering_PC1 nvarchar(5))");
        QCOMPARE(f.pager->GetFieldType(1), 0); // nothing loaded yet
        loadList(f.pager, gridQuery("SELECT AdresID, Naam, Markering_PC1 FROM a", "AdresID"));
        // Column 2 is Markering_PC1, an nvarchar(5): type 202 and size 5.
        QCOMPARE(f.pager->GetFieldType(2), 202);
        QCOMPARE(f.pager->GetFieldSize(2), 5);
        // 1.5 rounds to the even 2, the same column.
        QCOMPARE(f.pager->GetFieldSize(1.5), 5); // halves round to even
        QCOMPARE(f.pager->GetFieldType(7), 0);
        // The same query made through dispatch by number also gives 202.
        QCOMPARE(f.pager->dispatchCall(0x6003000C, {2.0}).toInt(), 202);
    }

    // Defaults are not written; one changed setting gives one entry, and a new pager that reads it
    // takes that value and keeps its other defaults.
    void storedSettings() {
        PagerFixture f;
        QVERIFY(f.pager->allowColumnSort());
        QVERIFY(f.pager->firstColumnIndex());
        QCOMPARE(f.pager->stripeColor(), OleColor(0x00FBEED7));
        PropertyBag bag;
        f.pager->writeProperties(bag);
        QVERIFY(bag.isEmpty()); // defaults are not written
        f.pager->setAllowColumnSort(false);
        f.pager->writeProperties(bag);
        QCOMPARE(bag.names(), QStringList{"AllowColumnSort"});
        ZirbFlexPager other(&f.host);
        other.readProperties(bag);
        QVERIFY(!other.allowColumnSort());
        QVERIFY(other.firstColumnIndex());
    }
};

QUORVEL_TEST_MAIN(TestFlexPager)
#include "tst_flexpager.moc"
