/*
 * Tests the query-text helpers of the drop-down alone, with no database or widget: plain strings
 * go in and come out. They check how a search query is rewritten into the list, count and probe
 * statements. A condition goes into the WHERE before any ORDER BY, DISTINCT is added or taken
 * away, and a TOP limit is written or read back. They also check how typed text becomes a LIKE
 * condition with one bound value, escaped only when it holds a wildcard or backslash.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbDropQuery.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

class TestZirbDropQuery : public QObject {
    Q_OBJECT

private slots:
    void listText_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("distinct");
        QTest::addColumn<QString>("list");
        const QString salutations = "SELECT Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null";
        // With no condition the WHERE stays as it is and only DISTINCT is added.
        QTest::newRow("unfiltered") << salutations << "" << true
                                    << "SELECT DISTINCT Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null";
        // A condition joins an existing WHERE with AND, in its own parentheses.
        QTest::newRow("filtered") << salutations << "Aanhef LIKE '%he%'" << true
                                  << "SELECT DISTINCT Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null AND (Aanhef "
                                     "LIKE '%he%')";
        // Without a WHERE the condition opens one, and no DISTINCT is added when it is not wanted.
        QTest::newRow("no where") << "SELECT Naam FROM tblX"
                                  << "Naam LIKE '%a%'" << false << "SELECT Naam FROM tblX WHERE (Naam LIKE '%a%')";
        // The WHERE inside the sub-select does not take the condition; it goes after the
        // sub-select's closing parenthesis.
        QTest::newRow("where in a sub-select")
            << "SELECT Naam FROM tblX WHERE ID IN (SELECT ID FROM tblY WHERE Soort = 1)"
            << "Naam LIKE '%a%'" << false
            << "SELECT Naam FROM tblX WHERE ID IN (SELECT ID FROM tblY WHERE Soort = 1) AND (Naam LIKE '%a%')";
        // The condition goes before ORDER BY, which keeps its place at the end.
        QTest::newRow("condition before the order clause")
            << "SELECT Naam FROM tblX WHERE Soort = 1 ORDER BY Naam DESC"
            << "Naam LIKE '%a%'" << false
            << "SELECT Naam FROM tblX WHERE Soort = 1 AND (Naam LIKE '%a%') ORDER BY Naam DESC";
        // A DISTINCT already in the query is taken out when it is not wanted.
        QTest::newRow("distinct given, not wanted") << "SELECT DISTINCT Id, Naam FROM tblX"
                                                    << "" << false << "SELECT Id, Naam FROM tblX";
    }

    void listText() {
        QFETCH(QString, sql);
        QFETCH(QString, condition);
        QFETCH(bool, distinct);
        QFETCH(QString, list);
        // listText is static: no control or connection is needed to build the text.
        QCOMPARE(ZirbDropQuery::listText(sql, condition, distinct), list);
    }

    void typeAheadCondition_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("value");
        // The typed text is wrapped in % for a contains match and bound to the single ?, never
        // written into the SQL.
        QTest::newRow("plain") << "he"
                               << "Aanhef LIKE ?"
                               << "%he%";
        // The quote is kept as typed: a bound value needs no doubling.
        QTest::newRow("quote kept") << "O'B"
                                    << "Aanhef LIKE ?"
                                    << "%O'B%";
        // Empty text gives "%%", which matches any non-NULL value.
        QTest::newRow("empty") << ""
                               << "Aanhef LIKE ?"
                               << "%%";
        // A typed "%" is escaped with a backslash, and only then is the ESCAPE clause added.
        QTest::newRow("percent literal") << "50%"
                                         << "Aanhef LIKE ? ESCAPE '\\'"
                                         << "%50\\%%";
        QTest::newRow("underscore literal") << "a_b"
                                            << "Aanhef LIKE ? ESCAPE '\\'"
                                            << "%a\\_b%";
        // Once ESCAPE is used, a typed backslash is doubled so it matches only itself.
        QTest::newRow("backslash literal") << "a\\b"
                                           << "Aanhef LIKE ? ESCAPE '\\'"
                                           << "%a\\\\b%";
        QTest::newRow("quote and wildcards") << "O'_%"
                                             << "Aanhef LIKE ? ESCAPE '\\'"
                                             << "%O'\\_\\%%";
    }

    void typeAheadCondition() {
        QFETCH(QString, typed);
        QFETCH(QString, condition);
        QFETCH(QString, value);
        const ZirbDropQuery::Condition built = ZirbDropQuery::typeAheadCondition("Aanhef", typed);
        QCOMPARE(built.sql, condition);
        QCOMPARE(built.values.size(), 1);
        QCOMPARE(built.values.first().toString(), value);
    }

    void probeAndLimit() {
        // top is written by probeText when it finds a limit in the query.
        double top = 0;
        // Without the limit flag the ORDER BY is dropped and no TOP is added.
        QCOMPARE(ZirbDropQuery::probeText("SELECT Naam FROM tblX ORDER BY Naam", false, top),
                 QString("SELECT Naam FROM tblX"));
        // With the flag the DISTINCT goes, TOP 1 is added, and top stays 0 because the query had
        // no limit.
        QCOMPARE(ZirbDropQuery::probeText("SELECT DISTINCT Naam FROM tblX", true, top),
                 QString("SELECT TOP 1 Naam FROM tblX"));
        QCOMPARE(top, 0.0);
        // A TOP already in the query is kept as is and read into top, whatever the case of the
        // keywords.
        QCOMPARE(ZirbDropQuery::probeText("SELECT TOP 50 NAAM FROM TBLX", true, top),
                 QString("SELECT TOP 50 NAAM FROM TBLX"));
        QCOMPARE(top, 50.0);
        QCOMPARE(ZirbDropQuery::withTopLimit("SELECT Naam FROM tblX", 50), QString("SELECT TOP 50 Naam FROM tblX"));
        // sortTail returns what follows ORDER BY, found in any letter case.
        QCOMPARE(ZirbDropQuery::sortTail("SELECT Naam FROM tblX order by Naam Desc"), QString("Naam Desc"));
    }

    void countText() {
        // The count keeps everything from FROM on and replaces DISTINCT and the column list with
        // COUNT(*).
        QCOMPARE(ZirbDropQuery::countText("SELECT DISTINCT AANHEF FROM TBLAANHEF WHERE NOT AANHEF IS NULL"),
                 QString("SELECT COUNT(*) As AantalRecords FROM TBLAANHEF WHERE NOT AANHEF IS NULL"));
    }
};

QUORVEL_TEST_MAIN(TestZirbDropQuery)
#include "tst_zirbdrop_query.moc"
