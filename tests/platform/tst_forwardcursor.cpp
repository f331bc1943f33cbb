/*
 * Exercises ForwardCursor over one three-row table that initTestCase creates in a database file
 * inside a temporary directory. The reads cover a bound parameter, positioned reading, lookup by
 * index or by name, the state after the last row, an empty result and a query that fails. Every
 * slot shares the one connection and table, and none of them writes, so they can run in any order.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"
#include "shared/TestMain.h"

#include <QTemporaryDir>
#include <QTest>
#endif

class TestForwardCursor : public QObject {
    Q_OBJECT

private:
    // Declared before m_db, so the directory is created first and destroyed only after the
    // connection.
    QTemporaryDir m_dir;
    Connection m_db;

private slots:
    void initTestCase() {
        QVERIFY(m_db.open(m_dir.filePath("a.db3"), Connection::OpenMode::CreateIfMissing));
        QVERIFY(m_db.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, Naam nvarchar(50) NULL, d DATETIME)"));
        QVERIFY(m_db.execute("INSERT INTO t (id, Naam, d) VALUES (1, 'Jansen', '2026-01-31 00:00:00')"));
        // Row 2 leaves Naam and d NULL so the null checks have a row to hit; row 3's doubled quote
        // stores one apostrophe.
        QVERIFY(m_db.execute("INSERT INTO t (id, Naam, d) VALUES (2, NULL, NULL)"));
        QVERIFY(m_db.execute("INSERT INTO t (id, Naam, d) VALUES (3, 'O''Brien', '2026-02-01 14:30:00')"));
    }

    void readsRowsInOrderUntilTheEnd() {
        ForwardCursor c(m_db);
        // The bound 2 skips row 1, and after open the cursor already stands on row 2 with no first
        // moveNext.
        QVERIFY(c.open("SELECT id, Naam, d FROM t WHERE id >= ? ORDER BY id", {Variant(2)}));
        QVERIFY(!c.eof());
        QCOMPARE(c.value(0), Variant(qint64(2)));
        QVERIFY(c.value("NAAM").isNull()); // names without regard to case
        QVERIFY(c.moveNext());
        QCOMPARE(c.value("naam"), Variant("O'Brien"));
        // The stored DATETIME text comes back as a QDateTime, not as a string.
        QCOMPARE(c.value("d"), Variant(QDateTime(QDate(2026, 2, 1), QTime(14, 30))));
        // Stepping past row 3 returns false and turns eof true.
        QVERIFY(!c.moveNext());
        QVERIFY(c.eof());
        QVERIFY(c.lastError().isEmpty());
        // Past the end nothing breaks: no value, no further move.
        QVERIFY(!c.moveNext());
        QVERIFY(c.value(0).isEmpty());
        QVERIFY(c.value("nosuchfield").isEmpty());
        // The fields stay known after the last row.
        QCOMPARE(c.fields().size(), 3);
        // definedSize follows the declared nvarchar(50) of column 1.
        QCOMPARE(c.fields().at(1).definedSize, 50);
    }

    void emptyResultStandsAtTheEnd() {
        ForwardCursor c(m_db);
        // No row matches, so the cursor is open and at eof at once, yet it still reports its one
        // column.
        QVERIFY(c.open("SELECT id FROM t WHERE id > 100"));
        QVERIFY(c.isOpen());
        QVERIFY(c.eof());
        QCOMPARE(c.fields().size(), 1);
    }

    void badQueryFails() {
        ForwardCursor c(m_db);
        // A failed open leaves an error text and behaves like an exhausted cursor; close is still
        // allowed afterwards.
        QVERIFY(!c.open("SELECT nosuchcolumn FROM t"));
        QVERIFY(!c.lastError().isEmpty());
        QVERIFY(c.eof());
        QVERIFY(c.value(0).isEmpty());
        c.close();
        QVERIFY(!c.isOpen());
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestForwardCursor)
#include "tst_forwardcursor.moc"
