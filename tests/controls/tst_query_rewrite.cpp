// The paged grid and the drop-down list rewrite the caller's statement (key set, page, probe, list, type-ahead
// filter); whatever the statement holds, they show the rows the statement itself gives.
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbDrop.h"
#include "controls/support/PagerFixture.h"
#include "platform/db/ForwardCursor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/GridQueryForTests.h"
#include "shared/LoadedList.h"
#include "shared/TestMain.h"

#include <QTest>
#include <QTimer>
#include <QToolButton>
#endif

namespace {

// Keys and names of the rows the statement gives, read without any rewrite.
struct Rows {
    QStringList keys;
    QStringList names;
};

Rows statementRows(Connection& cnn, const QString& sql) {
    Rows rows;
    ForwardCursor cursor(cnn);
    if (!cursor.open(sql))
        qFatal("The statement itself fails: %s", qPrintable(cursor.lastError()));
    for (; !cursor.eof(); cursor.moveNext()) {
        rows.keys << cursor.value(0).toString();
        rows.names << cursor.value(1).toString();
    }
    return rows;
}

QStringList keyColumn(FlexGrid* grid) {
    QStringList keys;
    for (int r = grid->fixedRows(); r < grid->rows(); ++r)
        if (!grid->textMatrix(r, 0).trimmed().isEmpty())
            keys << grid->textMatrix(r, 0);
    return keys;
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

} // namespace

class TestQueryRewrite : public QObject {
    Q_OBJECT

    static void makeAddresses(PagerFixture& f) {
        f.exec(QString::fromUtf8(
            "CREATE TABLE tblAdres (AdresID INTEGER PRIMARY KEY, Naam nvarchar(50) COLLATE NOCASE, "
            "Straße nvarchar(50) COLLATE NOCASE, Plaats nvarchar(50) COLLATE NOCASE);"
            "INSERT INTO tblAdres VALUES (1, 'Jansen', 'Hoofdstraße 1', 'abcoude'), "
            "(2, 'de Vries', 'Kerkstraat 2', 'abcoude'), (3, 'Weiß', 'Molenweg 3', 'abcoude'), "
            "(4, 'Bakker', 'Dorpsstraat 4', 'abcdorp'), (5, 'Visser', 'Schoolstraat 5', 'abcdorp'), "
            "(6, 'Smit', 'Stationsweg 6', 'Zwolle'), (7, 'Meijer', 'Beatrixlaan 7', 'Zwolle'), "
            "(8, 'de Boer', 'Nieuwstraat 8', 'Zwolle'), (9, 'Mulder', 'Kastanjelaan 9', 'Zwolle'), "
            "(10, 'Dijkstra', 'Großestraße 10', 'Groß Gerau'), (11, 'Bos', 'Marktplatz 11', 'Groß Gerau'), "
            "(12, 'Vos', 'Dijk 12', 'ﬁnsterwolde')"));
    }

private slots:
    void init() { MessageBoxSeam::clear(); }

    void rowsOfTheCallersStatement_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("ordered");
        QTest::newRow("distinct with a lower-case literal")
            << "SELECT DISTINCT AdresID, Naam FROM tblAdres WHERE substr(Plaats,1,3)='abc'" << 5 << false;
        QTest::newRow("Straße before FROM")
            << QString::fromUtf8("SELECT AdresID, Naam, Straße FROM tblAdres WHERE Plaats = 'Zwolle'") << 4 << false;
        QTest::newRow("ß and ŉ before FROM and WHERE")
            << QString::fromUtf8("SELECT AdresID, Naam, 'Groß' AS Soort, 'ŉ' AS Teken FROM tblAdres WHERE Plaats "
                                 "LIKE 'abc%'")
            << 5 << false;
        QTest::newRow("ß and ﬁ before ORDER BY")
            << QString::fromUtf8("SELECT AdresID, Naam FROM tblAdres WHERE Plaats IN ('Groß Gerau', 'ﬁnsterwolde') "
                                 "ORDER BY Naam DESC")
            << 3 << true;
        QTest::newRow("ORDER BY inside a literal")
            << "SELECT AdresID, Naam FROM tblAdres WHERE Naam <> ' ORDER BY Naam' ORDER BY Plaats, AdresID" << 12
            << true;
        QTest::newRow("ORDER BY inside brackets")
            << "SELECT AdresID, Naam, Plaats AS [Plaats ORDER BY Naam] FROM tblAdres WHERE Plaats = 'abcoude'" << 3
            << false;
        QTest::newRow("comments")
            << "SELECT AdresID, Naam /* FROM x WHERE y ORDER BY z */ FROM tblAdres WHERE Plaats = 'Zwolle' -- ORDER "
               "BY Naam"
            << 4 << false;
        QTest::newRow("a sub-select with its own ORDER BY")
            << "SELECT AdresID, Naam FROM tblAdres WHERE AdresID IN (SELECT TOP 3 AdresID FROM tblAdres ORDER BY "
               "Naam) ORDER BY AdresID"
            << 3 << true;
        QTest::newRow("a sub-select with its own FROM and WHERE before the statement's")
            << "SELECT AdresID, Naam, (SELECT count(*) FROM tblAdres AS b WHERE b.Plaats = tblAdres.Plaats) AS "
               "Aantal FROM tblAdres WHERE Plaats <> 'Zwolle'"
            << 8 << false;
    }

    void rowsOfTheCallersStatement() {
        QFETCH(QString, sql);
        QFETCH(int, count);
        QFETCH(bool, ordered);
        PagerFixture f(20);
        makeAddresses(f);
        const Rows expected = statementRows(f.cnn, sql);
        QCOMPARE(expected.keys.size(), count);

        loadList(f.pager, gridQuery(sql, "tblAdres.AdresID"));
        QCOMPARE(f.pager->recordCount(), count);
        const QStringList paged = keyColumn(f.pager->grid());
        QCOMPARE(ordered ? paged : sorted(paged), ordered ? expected.keys : sorted(expected.keys));

        // The drop-down list over the same statement, first as it is, then narrowed to the names holding "s".
        auto* drop = new ZirbDrop(&f.host);
        drop->setGeometry(0, 0, 200, 22);
        drop->setCnn(&f.cnn);
        drop->setFirstColumnIndex(true);
        drop->setSqlSearch(sql);
        drop->show();
        QTest::mouseClick(drop->cmdDropdown(), Qt::LeftButton);
        QVERIFY(drop->isListOpen());
        QCOMPARE(sorted(keyColumn(drop->MSHFlexGrid1())), sorted(expected.keys));

        QTest::mouseClick(drop->cmdUp(), Qt::LeftButton);
        drop->setDataLoaded(false);
        drop->txtInput()->setFocus();
        QTest::keyClick(drop->txtInput(), Qt::Key_S);
        QTRY_VERIFY(!drop->TimerChange()->isActive());
        QStringList withS;
        for (int i = 0; i < expected.keys.size(); ++i)
            if (expected.names.at(i).contains('s', Qt::CaseInsensitive))
                withS << expected.keys.at(i);
        QVERIFY(!withS.isEmpty());
        QCOMPARE(sorted(keyColumn(drop->MSHFlexGrid1())), sorted(withS));
        const QList<MessageBoxSeam::Shown> boxes = MessageBoxSeam::shown();
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).prompt));
    }
};

QUORVEL_TEST_MAIN(TestQueryRewrite)
#include "tst_query_rewrite.moc"
