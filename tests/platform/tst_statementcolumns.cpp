/*
 * Checks how Statement reads column values, names and types from a database in a temporary
 * directory. initTestCase fills table t with two rows. Row 1 stores a Null, an integer, a real, a
 * text and a blob, each as itself. Row 2 stores values of other types in the same columns, so that
 * the readers' conversions show. The slots share the connection and those rows, and later ones
 * also cover reset, clearing bindings, a constraint failure and a default-constructed Statement.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "shared/TestMain.h"

#include <QTemporaryDir>
#include <QTest>
#endif

class TestStatementColumns : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    Connection m_db;
    // Holds characters outside Latin-1, so reading it back checks a full UTF-8 round trip.
    const QString m_dutch = QStringLiteral("Ĳsselmeer café – Ørsted ✓");

private slots:
    void initTestCase() {
        QVERIFY(m_db.open(m_dir.filePath("a.db3"), Connection::OpenMode::CreateIfMissing));
        // The columns other than id have no declared type, so SQLite keeps each value in the
        // storage class it was inserted with, which the type checks rely on.
        QVERIFY(m_db.executeNative("CREATE TABLE t (id INTEGER PRIMARY KEY, n, i, r, s, b)"));
        Statement insert = m_db.prepareNative("INSERT INTO t (id, n, i, r, s, b) VALUES (1, NULL, 42, 2.5, ?, "
                                              "X'00FF10')",
                                              {Variant(m_dutch)});
        QCOMPARE(insert.step(), Statement::Step::Done);
        // Row 2: a text, figures and a decimal stored as text, an integer in the text column and
        // an empty text in the blob column.
        QVERIFY(m_db.executeNative("INSERT INTO t (id, n, i, r, s, b) VALUES (2, 'abc', '12', '2.5', 7, '')"));
    }

    void readsEachColumnAsStored() {
        Statement s = m_db.prepareNative("SELECT n, i, r, s, b FROM t WHERE id = 1");
        QCOMPARE(s.step(), Statement::Step::Row);
        QCOMPARE(s.columnCount(), 5);
        QCOMPARE(s.columnName(3), QString("s"));
        QCOMPARE(s.columnType(0), Statement::ColumnType::Null);
        // A Null column reads as a null text, empty UTF-8 and integer 0 rather than failing.
        QVERIFY(s.isNull(0));
        QVERIFY(s.text(0).isNull());
        QVERIFY(s.utf8(0).isEmpty());
        QCOMPARE(s.integer(0), 0);
        QCOMPARE(s.columnType(1), Statement::ColumnType::Integer);
        QCOMPARE(s.integer(1), 42);
        QCOMPARE(s.columnType(2), Statement::ColumnType::Real);
        QCOMPARE(s.real(2), 2.5);
        QCOMPARE(s.columnType(3), Statement::ColumnType::Text);
        QCOMPARE(s.text(3), m_dutch);
        QCOMPARE(s.utf8(3).toByteArray(), m_dutch.toUtf8());
        QCOMPARE(s.columnType(4), Statement::ColumnType::Blob);
        // A zero byte inside a blob is kept.
        QCOMPARE(s.blob(4), QByteArray("\x00\xff\x10", 3));
        QVERIFY(!s.isNull(4));
        // Only one row has id 1, so the next step ends the result.
        QCOMPARE(s.step(), Statement::Step::Done);
    }

    void convertsAValueOfAnotherTypeAsSQLiteDoes() {
        Statement s = m_db.prepareNative("SELECT n, i, r, s, b FROM t WHERE id = 2");
        QCOMPARE(s.step(), Statement::Step::Row);
        QCOMPARE(s.columnType(0), Statement::ColumnType::Text);
        QCOMPARE(s.integer(0), 0); // "abc" is no number
        QCOMPARE(s.columnType(1), Statement::ColumnType::Text);
        // The text '12' converts to 12 when read as an integer, while 'abc' gave 0.
        QCOMPARE(s.integer(1), 12);
        QCOMPARE(s.real(2), 2.5);
        QCOMPARE(s.columnType(3), Statement::ColumnType::Integer);
        QCOMPARE(s.text(3), QString("7"));
        // An empty text is not Null.
        QVERIFY(!s.isNull(4));
        QVERIFY(!s.text(4).isNull());
        QVERIFY(s.text(4).isEmpty());
    }

    void readsTypedValuesByTheirFields() {
        // Goes through execute and prepare rather than the native calls, with the declared types
        // DATETIME, BIT and nvarchar(20) that fields() reports and value() converts by.
        QVERIFY(m_db.execute("CREATE TABLE typed (d DATETIME, v BIT, naam nvarchar(20) NULL)"));
        QVERIFY(m_db.execute("INSERT INTO typed (d, v, naam) VALUES ('2026-02-01 14:30:00', -1, 'x')"));
        Statement s = m_db.prepare("SELECT d, v, naam FROM typed");
        const QList<Field> fields = s.fields();
        QCOMPARE(fields.size(), 3);
        QCOMPARE(fields.at(2).definedSize, 20);
        QCOMPARE(s.step(), Statement::Step::Row);
        QCOMPARE(s.value(0, fields.at(0)), Variant(QDateTime(QDate(2026, 2, 1), QTime(14, 30))));
        // The BIT value -1 stored by the insert reads back as true.
        QCOMPARE(s.value(1, fields.at(1)), Variant(true));
        QCOMPARE(s.value(2, fields.at(2)), Variant("x"));
    }

    void resetRunsAgainWithItsValuesUntilCleared() {
        Statement s = m_db.prepareNative("SELECT count(*) FROM t WHERE id = ?", {Variant(1)});
        QVERIFY(s.isReadOnly());
        QCOMPARE(s.step(), Statement::Step::Row);
        QCOMPARE(s.integer(0), 1);
        s.reset();
        QCOMPARE(s.step(), Statement::Step::Row);
        QCOMPARE(s.integer(0), 1);
        s.reset();
        // After reset the earlier value is still bound; only clearBindings drops it, leaving the
        // parameter Null.
        s.clearBindings();
        QCOMPARE(s.step(), Statement::Step::Row);
        QCOMPARE(s.integer(0), 0); // id = Null matches nothing
    }

    void aBrokenRuleFailsTheStepAndIsToldApart() {
        // Row 1 already exists from initTestCase, so this insert breaks the primary key's
        // uniqueness.
        Statement s = m_db.prepareNative("INSERT INTO t (id) VALUES (1)");
        QVERIFY(!s.isReadOnly());
        QCOMPARE(s.step(), Statement::Step::Failed);
        QVERIFY(m_db.lastCallBrokeARule());
        QVERIFY2(m_db.engineMessage().contains("UNIQUE"), qPrintable(m_db.engineMessage()));
        // A failure of the file, not of the row: the connection is closed.
        Connection closed;
        // A Connection that was never opened reports no broken rule.
        QVERIFY(!closed.lastCallBrokeARule());
    }

    void anEmptyStatementFailsAndReadsNothing() {
        // A default-constructed Statement fails to step, and every reader returns an empty value
        // instead of reading.
        Statement empty;
        QCOMPARE(empty.step(), Statement::Step::Failed);
        QVERIFY(!empty.isReadOnly());
        QCOMPARE(empty.columnCount(), 0);
        QVERIFY(empty.columnName(0).isNull());
        QVERIFY(empty.isNull(0));
        QVERIFY(empty.fields().isEmpty());
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestStatementColumns)
#include "tst_statementcolumns.moc"
