/*
 * Exercises the record set against a database file in a temporary directory: reading and moving,
 * paging, find criteria, sort and filter expressions, and field metadata. It also covers the three
 * ways rows can arrive after the open call returns: a read aside on a thread of its own, an async
 * open fed by the event loop, and finishFetch. initTestCase creates numbers and people once, and
 * people keeps its six rows for the whole run, while fillNumbers empties and refills numbers in
 * each test that uses it. Most tests open a fresh RecordSet on the shared connection and read the
 * resulting order through ids.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/RecordSet.h"
#include "shared/TestMain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <thread>
#endif

// Reading, moving, paging, finding, sorting and filtering; writing is in tst_recordset_edit.
class TestRecordSet : public QObject {
    Q_OBJECT

private:
    // The directory, and with it a.db3, lives as long as the test object, so every test function
    // works on the same file through m_db.
    QTemporaryDir m_dir;
    Connection m_db;

    // The ids of the rows in the record set's current order, from its first row.
    static QList<qint64> ids(RecordSet& rs) {
        // Walks from moveFirst until eof, so afterwards the record set stands at EOF and any
        // position check must come before the call. With a filter set only passing rows appear;
        // with a sort they appear in sorted order.
        QList<qint64> out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out.append(rs.value("id").toLong());
        return out;
    }

    // Deletes first so the row count is exact whatever an earlier test left, then inserts ids 1 to
    // count inside one transaction committed at the end. With count 0 only the delete and an empty
    // transaction run.
    void fillNumbers(int count) {
        QVERIFY(m_db.execute("DELETE FROM numbers"));
        QVERIFY(m_db.beginTransaction());
        for (int i = 1; i <= count; ++i)
            QVERIFY(m_db.execute("INSERT INTO numbers (id) VALUES (?)", {Variant(i)}));
        QVERIFY(m_db.commit());
    }

private slots:
    void initTestCase() {
        QVERIFY(m_db.open(m_dir.filePath("a.db3"), Connection::OpenMode::CreateIfMissing));
        QVERIFY(m_db.execute("CREATE TABLE numbers (id INTEGER PRIMARY KEY)"));
        // n compares without regard to case through COLLATE NOCASE, which the find, sort and
        // filter rows rely on; b holds -1 and 0 as its yes and no values.
        QVERIFY(m_db.execute("CREATE TABLE people (id INTEGER PRIMARY KEY, n nvarchar(50) NULL COLLATE NOCASE, "
                             "d DATETIME NULL, x FLOAT NULL, b BIT NULL)"));
        // Each row gives the criteria something to hit. Row 2 has no x, row 4 no d and row 6 no n.
        // Rows 5 and 6 fall at midnight of the day on which row 1 has 10:00, and rows 3 and 6
        // share x = 3 for the sort ties.
        const char* rows[] = {
            "(1, 'Jansen', '2026-01-31 10:00:00', 12.5, -1)", "(2, 'O''Brien', '2025-12-01 00:00:00', NULL, 0)",
            "(3, 'janssen', '2026-02-01 14:30:00', 3, -1)",   "(4, 'Pietersen', NULL, 7.25, 0)",
            "(5, 'Jakobs', '2026-01-31 00:00:00', -1, 0)",    "(6, NULL, '2026-01-31 00:00:00', 3, -1)",
        };
        for (const char* r : rows)
            QVERIFY(m_db.execute(QString("INSERT INTO people (id, n, d, x, b) VALUES ") + r));
    }

    void paging_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("page");         // set as the absolute page
        QTest::addColumn<int>("position");     // absolute position after that
        QTest::addColumn<int>("lastPage");     // absolute page after moveLast
        QTest::addColumn<int>("lastPosition"); // absolute position after moveLast
        // With no rows there is no page to go to, so setAbsolutePage fails and this row expects -1
        // for the position and for the page after moveLast.
        QTest::newRow("empty") << 0 << 10 << 0 << 1 << -1 << -1 << -1;
        QTest::newRow("fewer than a page") << 5 << 10 << 1 << 1 << 1 << 1 << 5;
        QTest::newRow("exactly one page") << 10 << 10 << 1 << 1 << 1 << 1 << 10;
        QTest::newRow("one more than a page") << 11 << 10 << 2 << 2 << 11 << 2 << 11;
        // Worked example: 100 rows in pages of 13 give 8 pages, the last one holding 9 rows. Page
        // 5 starts at row (5 - 1) * 13 + 1 = 53, and the last row, 100, lies on page 8.
        QTest::newRow("middle page") << 100 << 13 << 8 << 5 << 53 << 8 << 100;
        // 25 rows make 3 pages, so page 4 does not exist and setAbsolutePage returns false with
        // the position at -3, which the row's name calls EOF. moveLast afterwards still reaches
        // row 25 on page 3.
        QTest::newRow("page past the last is EOF") << 25 << 10 << 3 << 4 << -3 << 3 << 25;
        QTest::newRow("page size one") << 3 << 1 << 3 << 2 << 2 << 3 << 3;
    }

    void paging() {
        QFETCH(int, rows);
        QFETCH(int, pageSize);
        fillNumbers(rows);
        RecordSet rs(m_db);
        QVERIFY(rs.open("SELECT id FROM numbers ORDER BY id"));
        rs.setPageSize(pageSize);
        QCOMPARE(rs.recordCount(), rows);
        QTEST(rs.pageCount(), "pageCount");
        QFETCH(int, page);
        QFETCH(int, position);
        // setAbsolutePage reports success exactly when the expected position is a real row. Ids
        // run 1 to rows in query order, so on success the id read at position p must equal p.
        QCOMPARE(rs.setAbsolutePage(page), position > 0);
        QCOMPARE(rs.absolutePosition(), position);
        if (position > 0) {
            QCOMPARE(rs.absolutePage(), page);
            QCOMPARE(rs.value(0).toLong(), qint64(position));
        }
        rs.moveLast();
        QTEST(rs.absolutePage(), "lastPage");
        QTEST(rs.absolutePosition(), "lastPosition");
    }

    void movesStopAtBothEnds() {
        fillNumbers(3);
        RecordSet rs(m_db);
        QVERIFY(rs.open("SELECT id FROM numbers ORDER BY id"));
        // A fresh open stands on the first row, not on BOF.
        QCOMPARE(rs.absolutePosition(), 1);
        QVERIFY(!rs.bof());
        // Stepping back from the first row succeeds once and lands on BOF, where position and page
        // both read PositionBof and value(0) is empty; a second step back fails.
        QVERIFY(rs.movePrevious());
        QVERIFY(rs.bof() && !rs.eof());
        QCOMPARE(rs.absolutePosition(), int(RecordSet::PositionBof));
        QCOMPARE(rs.absolutePage(), int(RecordSet::PositionBof));
        QVERIFY(!rs.movePrevious()); // already before the first row
        QVERIFY(rs.value(0).isEmpty());
        QVERIFY(rs.moveNext());
        QCOMPARE(rs.value(0).toLong(), 1);
        QVERIFY(rs.moveLast());
        // moveNext from the last row still returns true and lands on EOF; only the next moveNext
        // fails.
        QVERIFY(rs.moveNext());
        QVERIFY(rs.eof() && !rs.bof());
        QCOMPARE(rs.absolutePosition(), int(RecordSet::PositionEof));
        QVERIFY(!rs.moveNext());
        // From EOF, move(-10) overshoots the three rows and stops at BOF while still returning
        // true; move(2) from BOF then lands on the second row.
        QVERIFY(rs.move(-10)); // clamps to BOF
        QVERIFY(rs.bof());
        QVERIFY(rs.move(2));
        QCOMPARE(rs.value(0).toLong(), 2);
        // Positions run 1 to 3 here, so 0 and 4 are refused, and the record set stays on row 2.
        QVERIFY(!rs.setAbsolutePosition(0));
        QVERIFY(!rs.setAbsolutePosition(4));
        QCOMPARE(rs.absolutePosition(), 2);
        QVERIFY(rs.setAbsolutePosition(3));
        // Field names match without regard to case: "ID" reads the column id.
        QCOMPARE(rs.value("ID").toLong(), 3);

        rs.close(); // a closed record set answers without harm
        QVERIFY(rs.bof() && rs.eof());
        // After close every move, find, write and resync returns false, and the position reads
        // PositionUnknown rather than BOF or EOF.
        QVERIFY(!rs.moveNext() && !rs.moveFirst() && !rs.movePrevious() && !rs.moveLast() && !rs.move(1));
        QCOMPARE(rs.recordCount(), 0);
        QCOMPARE(rs.absolutePosition(), int(RecordSet::PositionUnknown));
        QVERIFY(rs.value(0).isEmpty());
        QVERIFY(!rs.find("id = 1"));
        QVERIFY(!rs.setValue(0, Variant(1)));
        QVERIFY(!rs.updateBatch());
        QVERIFY(!rs.resync());
    }

    void emptyRecordSet() {
        RecordSet rs(m_db);
        // The WHERE clause matches nothing, yet both columns are still described, so fields() has
        // two entries while bof and eof are both true.
        QVERIFY(rs.open("SELECT id, n FROM people WHERE id < 0"));
        QVERIFY(rs.bof() && rs.eof());
        QCOMPARE(rs.recordCount(), 0);
        QCOMPARE(rs.fields().size(), 2);
        QVERIFY(!rs.moveFirst());
        QVERIFY(!rs.find("id = 1"));
    }

    void badQueryFails() {
        RecordSet rs(m_db);
        // A failed open leaves an error text and a closed record set, and openAsync refuses the
        // same statement at the call rather than later through fetchComplete.
        QVERIFY(!rs.open("SELECT nothing FROM nowhere"));
        QVERIFY(!rs.lastError().isEmpty());
        QVERIFY(!rs.isOpen());
        QVERIFY(!rs.openAsync("SELECT nothing FROM nowhere"));
    }

    void find_data() {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<int>("skip");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("start"); // RecordSet::FindStart
        QTest::addColumn<int>("found"); // id found; 0 = not found
        // found is the id expected at the current row after find, or 0 when find must return
        // false; skip and start are passed to find unchanged.
        const int first = int(RecordSet::FindStart::First), last = int(RecordSet::FindStart::Last);
        QTest::newRow("number") << "id = 3" << 0 << true << first << 3;
        QTest::newRow("number without blanks") << "id=4" << 0 << true << first << 4;
        QTest::newRow("qualified name") << "people.id = 5" << 0 << true << first << 5;
        QTest::newRow("greater") << "x > 10" << 0 << true << first << 1;
        QTest::newRow("less or equal") << "x <= 3" << 0 << true << first << 3;
        QTest::newRow("not equal") << "x <> 12.5" << 0 << true << first << 3;
        QTest::newRow("negative number") << "x = -1" << 0 << true << first << 5;
        QTest::newRow("text with quote") << "n = 'O''Brien'" << 0 << true << first << 2;
        QTest::newRow("text ignores case") << "n = 'JANSEN'" << 0 << true << first << 1;
        QTest::newRow("bracketed name") << "[n] = 'jakobs'" << 0 << true << first << 5;
        QTest::newRow("like prefix") << "n LIKE 'Ja%'" << 0 << true << first << 1;
        // n ignores case, so the matches are 1 Jansen, 3 janssen and 5 Jakobs; with skip 1 the
        // expected hit is 3.
        QTest::newRow("like, one skipped") << "n LIKE 'ja%'" << 1 << true << first << 3;
        // Searching backward from the last row, '%sen' matches rows 4, 3 and 1 in that order, so 4
        // is met first.
        QTest::newRow("like suffix backward") << "n LIKE '%sen'" << 0 << false << last << 4;
        QTest::newRow("like middle") << "n like '%ETER%'" << 0 << true << first << 4;
        QTest::newRow("like without wildcard is equality") << "n LIKE 'jansen'" << 0 << true << first << 1;
        QTest::newRow("like on a number") << "id LIKE '3'" << 0 << true << first << 3;
        // Only % counts as a wildcard; 'Ja*' is compared literally and matches no name.
        QTest::newRow("star is no wildcard") << "n LIKE 'Ja*'" << 0 << true << first << 0;
        // A date with no time means midnight, so row 1 at 10:00 does not match. Forward, the first
        // hit is 5; the backward row below meets 6 first.
        QTest::newRow("date equal") << "d = #2026-01-31#" << 0 << true << first << 5;
        QTest::newRow("date and time") << "d = #2026-01-31 10:00:00#" << 0 << true << first << 1;
        QTest::newRow("date from") << "d >= #2026-02-01#" << 0 << true << first << 3;
        // #1/1/2026# is read month first, and only row 2, in December 2025, lies before it.
        QTest::newRow("date US order") << "d < #1/1/2026#" << 0 << true << first << 2;
        QTest::newRow("date backward") << "d = #2026-01-31#" << 0 << false << last << 6;
        QTest::newRow("yes") << "b = -1" << 1 << true << first << 3;
        QTest::newRow("is null") << "x IS NULL" << 0 << true << first << 2;
        // Unlike SQL's = NULL, which matches nothing, this criterion is expected to find row 6,
        // whose n is null.
        QTest::newRow("equals null") << "n = NULL" << 0 << true << first << 6;
        QTest::newRow("not found forward") << "n = 'Nobody'" << 0 << true << first << 0;
        QTest::newRow("not found backward") << "n = 'Nobody'" << 0 << false << last << 0;
        // id 6 occurs once, so with skip 6 nothing is left to find.
        QTest::newRow("skip past the end") << "id = 6" << 6 << true << first << 0;
    }

    void find() {
        QFETCH(QString, criteria);
        QFETCH(int, skip);
        QFETCH(bool, forward);
        QFETCH(int, start);
        QFETCH(int, found);
        RecordSet rs(m_db);
        QVERIFY(rs.open("SELECT id, n, d, x, b FROM people ORDER BY id"));
        // lastError must stay empty on every row, so a miss is a plain false and not an error. A
        // forward miss is expected to leave the record set at EOF, a backward one at BOF.
        QCOMPARE(rs.find(criteria, skip, forward, RecordSet::FindStart(start)), found != 0);
        QVERIFY2(rs.lastError().isEmpty(), qPrintable(rs.lastError()));
        if (found) {
            QCOMPARE(rs.value("id").toLong(), found);
        } else {
            QCOMPARE(rs.eof(), forward);
            QCOMPARE(rs.bof(), !forward);
        }
    }

    void findFromTheCurrentRowFindsTheNext() {
        RecordSet rs(m_db);
        QVERIFY(rs.open("SELECT id, n FROM people ORDER BY id"));
        // Each later call passes skip 1 so the search moves on from the current match: 1, then 3,
        // then 5. After 5 nothing is left, and the record set ends at EOF.
        QVERIFY(rs.find("n LIKE 'ja%'"));
        QCOMPARE(rs.value("id").toLong(), 1);
        QVERIFY(rs.find("n LIKE 'ja%'", 1));
        QCOMPARE(rs.value("id").toLong(), 3);
        QVERIFY(rs.find("n LIKE 'ja%'", 1));
        QCOMPARE(rs.value("id").toLong(), 5);
        QVERIFY(!rs.find("n LIKE 'ja%'", 1));
        QVERIFY(rs.eof());
    }

    void badCriteriaLeaveThePositionAlone() {
        RecordSet rs(m_db);
        QVERIFY(rs.open("SELECT id, n FROM people ORDER BY id"));
        rs.moveNext();
        // Each criterion fails differently: unknown field, unclosed text, unknown operator,
        // missing operand, unclosed bracket and trailing words. find must report an error and stay
        // on row 2, and setFilter must refuse while all six rows remain.
        for (const char* bad : {"nosuchfield = 1", "n = 'unclosed", "n ~ 3", "id =", "(id = 1", "id = 1 junk"}) {
            QVERIFY2(!rs.find(bad), bad);
            QVERIFY(!rs.lastError().isEmpty());
            QCOMPARE(rs.value("id").toLong(), 2);
            QVERIFY2(!rs.setFilter(bad), bad);
            QCOMPARE(rs.recordCount(), 6);
        }
    }

    void sort_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QList<qint64>>("order");
        // Nulls first; texts without regard to case, equal texts keep the query's order.
        QTest::newRow("text ascending") << "n ASC" << QList<qint64>{6, 5, 1, 3, 2, 4};
        QTest::newRow("text descending") << "n DESC" << QList<qint64>{4, 2, 3, 1, 5, 6};
        // x ascending: row 2 (null) first, then 5 (-1), the tie 3 and 6 in query order, 4 (7.25)
        // and 1 (12.5).
        QTest::newRow("number, nulls first") << "x" << QList<qint64>{2, 5, 3, 6, 4, 1};
        // b DESC puts the 0 rows 2, 4 and 5 before the -1 rows 1, 3 and 6. Within each group x
        // DESC puts nulls last, giving 4, 5, 2 and then 1, 3, 6, where 3 and 6 tie on x = 3.
        QTest::newRow("two keys") << "b DESC, [x] DESC" << QList<qint64>{4, 5, 2, 1, 3, 6};
        // d ascending puts the null of row 4 first, then row 2 in 2025. Rows 5 and 6 tie at
        // midnight and id DESC orders them 6 then 5, followed by 1 at 10:00 and 3 on the next day.
        QTest::newRow("date then id") << "d ASC, id DESC" << QList<qint64>{4, 2, 6, 5, 1, 3};
        QTest::newRow("no sort") << "" << QList<qint64>{1, 2, 3, 4, 5, 6};
    }

    void sort() {
        QFETCH(QString, sort);
        RecordSet rs(m_db);
        QVERIFY(rs.open("SELECT id, n, d, x, b FROM people ORDER BY id"));
        // Sorting by id DESC first shows that each setSort starts again from the query's order:
        // equal keys in the later sort still come out in ascending id.
        QVERIFY(rs.setSort("id DESC"));
        QVERIFY(rs.setSort(sort));
        QTEST(ids(rs), "order");
    }

    void sortKeepsTheCurrentRow() {
        RecordSet rs(m_db);
        QVERIFY(rs.open("SELECT id, n FROM people ORDER BY id"));
        // Position 3 holds id 3. Under n DESC the order becomes 4, 2, 3, 1, 5, 6, so the kept row
        // happens to sit at position 3 again, and both the id and the position are checked.
        QVERIFY(rs.setAbsolutePosition(3));
        QVERIFY(rs.setSort("n DESC"));
        QCOMPARE(rs.value("id").toLong(), 3);
        QCOMPARE(rs.absolutePosition(), 3);
        // A refused sort keeps the previous one in force.
        QVERIFY(!rs.setSort("nosuchfield"));
        QCOMPARE(rs.sort(), QString("n DESC"));
    }

    void filter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<qint64>>("rows");
        QTest::newRow("none") << "" << QList<qint64>{1, 2, 3, 4, 5, 6};
        QTest::newRow("key that matches nothing") << "id=0" << QList<qint64>{};
        QTest::newRow("like ignores case") << "n LIKE 'JA%'" << QList<qint64>{1, 3, 5};
        QTest::newRow("and") << "n LIKE 'ja%' AND x > 0" << QList<qint64>{1, 3};
        QTest::newRow("or") << "x > 10 OR b = 0" << QList<qint64>{1, 2, 4, 5};
        QTest::newRow("brackets") << "(x = 3 OR x = 7.25) AND b = -1" << QList<qint64>{3, 6};
        // AND binds tighter than OR: b = 0 gives 2, 4 and 5, and x = 3 AND n IS NULL adds 6 alone.
        QTest::newRow("and before or") << "b = 0 OR x = 3 AND n IS NULL" << QList<qint64>{2, 4, 5, 6};
        QTest::newRow("null") << "n IS NULL OR x IS NULL" << QList<qint64>{2, 6};
        // Row 4 has no d, row 5 is 'jakobs' under NOCASE, and row 6's null n fails the <>
        // comparison, leaving 1, 2 and 3.
        QTest::newRow("not null") << "d IS NOT NULL AND n <> 'jakobs'" << QList<qint64>{1, 2, 3};
        // Only row 2, whose x is null, fails x < 100.
        QTest::newRow("nulls fail comparisons") << "x < 100" << QList<qint64>{1, 3, 4, 5, 6};
        QTest::newRow("dates") << "d >= #2026-01-31# AND d < #2026-02-01#" << QList<qint64>{1, 5, 6};
    }

    void filter() {
        QFETCH(QString, filter);
        RecordSet rs(m_db);
        QVERIFY(rs.open("SELECT id, n, d, x, b FROM people ORDER BY id"));
        QVERIFY(rs.setFilter(filter));
        QTEST(ids(rs), "rows");
        // recordCount counts only the rows that pass the filter.
        QCOMPARE(rs.recordCount(), ids(rs).size());
        QVERIFY(rs.setFilter(QString()));
        QCOMPARE(rs.recordCount(), 6);
    }

    void filterAndSortTogether() {
        RecordSet rs(m_db);
        QVERIFY(rs.open("SELECT id, n, x FROM people ORDER BY id"));
        // The two combine: x DESC over the rows with x > 0 gives 1 (12.5), 4 (7.25), then the tie
        // 3 and 6 in query order. Row 5 (-1) and row 2 (null) drop out.
        QVERIFY(rs.setSort("x DESC"));
        QVERIFY(rs.setFilter("x > 0"));
        QCOMPARE(ids(rs), (QList<qint64>{1, 4, 3, 6}));
        rs.moveLast();
        // Searching backward from the last of the four rows finds id 4 at position 2 of the
        // sorted, filtered order.
        QVERIFY(rs.find("id = 4", 0, false));
        QCOMPARE(rs.absolutePosition(), 2);
        // Clearing the sort restores query order but keeps the filter, so row 5 and row 2 stay
        // out.
        QVERIFY(rs.setSort(""));
        QCOMPARE(ids(rs), (QList<qint64>{1, 3, 4, 6}));
    }

    void fieldMetadata_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("baseTable");
        QTest::addColumn<QString>("baseColumn");
        // The type codes are compared as numbers. The nvarchar sizes follow the declared lengths,
        // and an alias keeps the base table and column of Plaats with its length 40. Computed
        // columns have no base table or column.
        QTest::newRow("mark column") << "Markering" << 202 << 5 << "meta"
                                     << "Markering";
        QTest::newRow("text") << "Naam" << 202 << 50 << "meta"
                              << "Naam";
        QTest::newRow("date") << "Datum" << 7 << 8 << "meta"
                              << "Datum";
        QTest::newRow("yes/no") << "Actief" << 11 << 2 << "meta"
                                << "Actief";
        QTest::newRow("memo") << "Memo" << 203 << 536870910 << "meta"
                              << "Memo";
        QTest::newRow("integer") << "Aantal" << 3 << 4 << "meta"
                                 << "Aantal";
        QTest::newRow("double") << "Bedrag" << 5 << 8 << "meta"
                                << "Bedrag";
        QTest::newRow("alias keeps its base") << "Plaatsnaam" << 202 << 40 << "meta"
                                              << "Plaats";
        QTest::newRow("computed") << "Dubbel" << 3 << 4 << ""
                                  << "";
        QTest::newRow("computed text") << "Samen" << 202 << 255 << ""
                                       << "";
    }

    void fieldMetadata() {
        // The data-driven function runs once per row against the shared database, and the flag
        // keeps meta from being created a second time.
        static bool made = false;
        if (!made) {
            QVERIFY(m_db.execute("CREATE TABLE meta (Markering nvarchar(5) NULL, Naam nvarchar(50), Datum DATETIME, "
                                 "Actief BIT, Memo ntext, Aantal INT, Bedrag FLOAT, Plaats nvarchar(40))"));
            QVERIFY(m_db.execute("INSERT INTO meta VALUES ('X', 'a', '2026-01-01 00:00:00', -1, 'm', 2, 1.5, 'p')"));
            made = true;
        }
        RecordSet rs(m_db);
        QVERIFY(rs.open("SELECT Markering, Naam, Datum, Actief, Memo, Aantal, Bedrag, Plaats AS Plaatsnaam, "
                        "Aantal * 2 AS Dubbel, Naam || Plaats AS Samen FROM meta"));
        QFETCH(QString, name);
        // The lookup uses the lower-cased name, yet f.name must keep the query's spelling, so
        // matching ignores case while names keep theirs.
        const int i = rs.fieldIndex(name.toLower());
        QVERIFY(i >= 0);
        const Field& f = rs.fields().at(i);
        QCOMPARE(f.name, name);
        QTEST(f.type, "type");
        QTEST(f.definedSize, "size");
        QTEST(f.baseTable, "baseTable");
        QTEST(f.baseColumn, "baseColumn");
    }

    // Values come back typed: text, DATETIME as a QDateTime, FLOAT as a double, and BIT -1 and 0
    // as true and false. Row 2's missing x reads as a null Variant.
    void valuesKeepTheirKinds() {
        RecordSet rs(m_db);
        QVERIFY(rs.open("SELECT id, n, d, x, b FROM people WHERE id IN (1, 2) ORDER BY id"));
        QCOMPARE(rs.value("n"), Variant("Jansen"));
        QCOMPARE(rs.value("d"), Variant(QDateTime(QDate(2026, 1, 31), QTime(10, 0))));
        QCOMPARE(rs.value("x"), Variant(12.5));
        QCOMPARE(rs.value("b"), Variant(true));
        rs.moveNext();
        QVERIFY(rs.value("x").isNull());
        QCOMPARE(rs.value("b"), Variant(false));
    }

    void everyValueOfALargeReadIsKept() {
        // Thousands of mixed cells, so that rows cross the storage's block boundaries.
        fillNumbers(500);
        // 500 numbers times 6 people give 3000 rows of five cells. ForwardCursor reads the same
        // query on its own and serves as the reference for every cell.
        const QString sql = "SELECT numbers.id, people.n, people.d, people.x, people.b FROM numbers, people "
                            "ORDER BY numbers.id, people.id";
        RecordSet rs(m_db);
        QVERIFY(rs.open(sql));
        ForwardCursor expected(m_db);
        QVERIFY(expected.open(sql));
        int rows = 0;
        for (; !rs.eof() && !expected.eof(); rs.moveNext(), expected.moveNext(), ++rows)
            for (int c = 0; c < 5; ++c)
                QCOMPARE(rs.value(c), expected.value(c));
        // The loop stops when either side ends, so both must reach eof together for neither to
        // have extra rows.
        QVERIFY(rs.eof() && expected.eof());
        QCOMPARE(rows, 3000);
    }

    // Read aside: every value and field as open reads them, the rows stepped on a thread of their own through a
    // connection of their own while this thread goes on, and taken over from the event loop; the statement and a
    // refusal are this connection's own. A failure while the rows are read aside is the record set's. What a
    // transaction of this connection holds no other connection sees: the rows are read right here then, and come in
    // from the event loop all the same.
    void aReadAsideGivesWhatOpenGives() {
        fillNumbers(500);
        const QString sql = "SELECT numbers.id, people.n, people.d, people.x, people.b, numbers.id * 2 AS twice "
                            "FROM numbers, people ORDER BY people.n DESC, numbers.id";
        RecordSet here(m_db);
        QVERIFY(here.open(sql));
        RecordSet aside(m_db);
        QList<bool> done;
        // note records the success flag of each end it is told, and QTRY waits on the event loop
        // until the list matches.
        const auto note = [&done](bool read) { done << read; };
        // With logging on, the log after the read must hold the query once, showing the statement
        // ran under this connection's name.
        m_db.setStatementLogging(true);
        m_db.clearStatementLog();
        // openAside returns at once with the read still running and no rows yet; the 3000 rows
        // appear only after the end is told.
        QVERIFY(aside.openAside(sql, {}, note));
        QVERIFY(aside.readingAside());
        QCOMPARE(aside.recordCount(), 0);
        QTRY_COMPARE(done, QList<bool>{true});
        QVERIFY(!aside.readingAside());
        QCOMPARE(m_db.statementLog(), QStringList{sql});
        QCOMPARE(aside.recordCount(), 3000);
        for (int c = 0; c < 6; ++c)
            QCOMPARE(aside.fields().at(c).type, here.fields().at(c).type);
        for (; !here.eof(); here.moveNext(), aside.moveNext())
            for (int c = 0; c < 6; ++c)
                QCOMPARE(aside.value(c), here.value(c));
        QVERIFY(aside.eof());

        done.clear();
        // A statement that cannot be prepared is refused at the call, and nothing is added to
        // done; the QTRY below then sees only the false of the next read.
        QVERIFY(!aside.openAside("SELECT nothing FROM nowhere", {}, note));
        QVERIFY(!aside.isOpen() && !aside.lastError().isEmpty());
        // This statement prepares fine, so openAside succeeds. For id 1 the subtraction reaches
        // the smallest 64-bit integer, whose absolute value cannot be represented, so the failure
        // comes while rows are stepped and arrives as false with an overflow error.
        QVERIFY(aside.openAside("SELECT abs(-9223372036854775807 - id) FROM numbers", {}, note));
        QTRY_COMPARE(done, QList<bool>{false});
        QVERIFY2(aside.lastError().contains("overflow"), qPrintable(aside.lastError()));
        QVERIFY(!aside.isOpen());

        done.clear();
        // Inside an open transaction of this connection the row 9999 is invisible to any other
        // connection, so the read runs here: recordCount is already 1 when openAside returns, yet
        // the end is still told through the event loop, after the rollback.
        QVERIFY(m_db.beginTransaction());
        QVERIFY(m_db.execute("INSERT INTO numbers (id) VALUES (9999)"));
        QVERIFY(aside.openAside("SELECT id FROM numbers WHERE id = 9999", {}, note));
        QCOMPARE(aside.recordCount(), 1);
        QVERIFY(m_db.rollback());
        QTRY_COMPARE(done, QList<bool>{true});
        m_db.setStatementLogging(false);
    }

    // A read aside that its record set closes, opens again or lets go of stops, and its end is never told: the
    // record set then holds what it was opened for last.
    void aReadAsideStopsWithItsRecordSet_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("closed") << "close";
        QTest::newRow("opened again") << "open";
        QTest::newRow("destroyed") << "destroy";
    }
    void aReadAsideStopsWithItsRecordSet() {
        QFETCH(QString, how);
        // 3000 numbers joined with themselves make nine million rows, so the read is still running
        // when the record set is stopped.
        fillNumbers(3000);
        const QString large = "SELECT a.id FROM numbers a, numbers b ORDER BY b.id DESC, a.id";
        auto rs = std::make_unique<RecordSet>(m_db);
        bool told = false;
        QVERIFY(rs->openAside(large, {}, [&told](bool) { told = true; }));
        if (how == "close")
            rs->close();
        else if (how == "destroy")
            rs.reset();
        else
            QVERIFY(rs->open("SELECT id FROM numbers WHERE id <= 3"));
        // Posted after the stop: an end told by the stopped read would have come first.
        bool after = false;
        QMetaObject::invokeMethod(
            this, [&after] { after = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(after);
        QVERIFY(!told);
        // A reopened record set holds the three rows of the later open; a closed one holds none.
        if (rs)
            QCOMPARE(rs->recordCount(), how == "open" ? 3 : 0);
    }

    void asyncOpenDeliversThroughTheEventLoop() {
        fillNumbers(200);
        RecordSet rs(m_db);
        // Batches of 25 split the 200 rows into 8 parts, each announced by fetchProgress, so at
        // least 8 signals arrive and the last reports 200.
        rs.setFetchBatchSize(25);
        QSignalSpy progress(&rs, &RecordSet::fetchProgress);
        QSignalSpy complete(&rs, &RecordSet::fetchComplete);
        int firstSeenCount = -1;
        qint64 firstSeenValue = -1;
        bool wroteMeanwhile = false;
        // The handler acts on the first signal only; by then exactly one batch must be readable,
        // starting at id 1.
        connect(&rs, &RecordSet::fetchProgress, this, [&](int) {
            if (firstSeenCount < 0) {
                firstSeenCount = rs.recordCount();
                firstSeenValue = rs.value(0).toLong();
                // The window saves on the same connection while rows still arrive.
                wroteMeanwhile = m_db.execute("UPDATE people SET x = x WHERE id = 1");
            }
        });
        QVERIFY(rs.openAsync("SELECT id FROM numbers ORDER BY id"));
        // Nothing arrives inside the call: the rows come from the event loop.
        QCOMPARE(progress.count(), 0);
        QCOMPARE(rs.recordCount(), 0);
        QVERIFY(rs.isFetching());
        // Waits up to five seconds on the event loop; fetchComplete's argument is true on success.
        QVERIFY(complete.wait(5000));
        QCOMPARE(complete.count(), 1);
        QCOMPARE(complete.first().first().toBool(), true);
        QCOMPARE(firstSeenCount, 25); // the first rows were usable before the rest came
        QCOMPARE(firstSeenValue, 1);
        QVERIFY(wroteMeanwhile);
        QVERIFY(progress.count() >= 8);
        QCOMPARE(progress.last().first().toInt(), 200);
        QCOMPARE(rs.recordCount(), 200);
        QVERIFY(!rs.isFetching());
        // Once complete the record set stands on row 1, and find reaches rows that came in later
        // batches.
        QCOMPARE(rs.absolutePosition(), 1);
        QVERIFY(rs.find("id = 150"));
    }

    void closingDuringAnAsyncOpenStopsIt() {
        fillNumbers(100);
        RecordSet rs(m_db);
        rs.setFetchBatchSize(10);
        QSignalSpy progress(&rs, &RecordSet::fetchProgress);
        QSignalSpy complete(&rs, &RecordSet::fetchComplete);
        // Closing from the first progress signal stops the open after its first batch of 10.
        connect(&rs, &RecordSet::fetchProgress, &rs, &RecordSet::close);
        QVERIFY(rs.openAsync("SELECT id FROM numbers"));
        // Several event loop passes give any queued batch the chance to arrive; after close none
        // may add a signal or rows.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(progress.count(), 1);
        QCOMPARE(complete.count(), 0); // no completion after close
        QVERIFY(!rs.isOpen());
        QCOMPARE(rs.recordCount(), 0);
    }

    // A command that needs the rows before the event loop brings them reads them at once, announced once, and the
    // batch still queued adds nothing.
    void finishingAnAsyncOpenReadsTheRestNow() {
        fillNumbers(100);
        RecordSet rs(m_db);
        rs.setFetchBatchSize(10);
        QSignalSpy complete(&rs, &RecordSet::fetchComplete);
        QVERIFY(rs.openAsync("SELECT id FROM numbers ORDER BY id"));
        // finishFetch reads all remaining rows inside the call and announces completion itself,
        // once.
        rs.finishFetch();
        QVERIFY(!rs.isFetching());
        QCOMPARE(rs.recordCount(), 100);
        QCOMPARE(rs.absolutePosition(), 1);
        QCOMPARE(complete.count(), 1);
        QCOMPARE(complete.first().first().toBool(), true);
        // The batch queued by openAsync is still run by these passes and must add neither rows nor
        // a second completion.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(rs.recordCount(), 100);
        QCOMPARE(complete.count(), 1);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestRecordSet)
#include "tst_recordset.moc"
