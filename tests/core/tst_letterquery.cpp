#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/AddressStore.h"
#include "core/LetterQuery.h"
#include "core/QueryRows.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"
#include "support/TemplateCopy.h"

#include <QTemporaryDir>
#include <QTest>
#endif

// The statements the letters read their addresses by, run on a copy of the address-book template with a
// workstation's mark column and selection columns, one of them named with a quote and a blank.
class TestLetterQuery : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Connection m_db;
    QList<Field> m_columns;
    static constexpr qint64 kFirst = 100000001;

    QList<qint64> keysOf(const BoundQuery& query) {
        const QueryRows rows = readRows(&m_db, query.sql, query.params);
        [&] { QVERIFY2(rows.ok, qPrintable(rows.error + " in " + query.sql)); }();
        QList<qint64> keys;
        for (int i = 0; i < rows.rows.size(); ++i)
            keys.append(rows.value(i, "AdresID").toLong());
        return keys;
    }
    QStringList namesOf(const QList<Field>& fields) {
        QStringList names;
        for (const Field& field : fields)
            names.append(field.name);
        return names;
    }

private slots:
    void initTestCase() {
        const QString path = m_dir.filePath("Adresboek.db3");
        QVERIFY(copyTemplate(path));
        QVERIFY(m_db.open(path));
        QVERIFY(m_db.executeNative("ALTER TABLE tblAdres ADD Markering_PC1 nvarchar(5) NULL;"
                                   "ALTER TABLE tblAdres ADD Kerstkaart nvarchar(5) NULL;"
                                   "ALTER TABLE tblAdres ADD \"Klant's keuze\" nvarchar(5) NULL;"
                                   "ALTER TABLE tblAdres ADD \"Lid nummer\" nvarchar(50) NULL;"));
        for (int i = 0; i < 6; ++i)
            QVERIFY(
                m_db.executeNative(QString("INSERT INTO tblAdres(AdresID,Adresnaam,Markering_PC1,Kerstkaart,"
                                           "\"Klant's keuze\")VALUES(%1,'Adres %2',%3,%4,%5)")
                                       .arg(kFirst + i)
                                       .arg(i + 1)
                                       .arg(i % 2 ? "'X'" : "NULL", i % 3 ? "NULL" : "'X'", i == 4 ? "'X'" : "NULL")));
        m_columns = AddressStore(m_db).columns().value;
        QVERIFY(!m_columns.isEmpty());
    }

    // One address, its key bound; the key and Bedrijf first, then the text and floating-point columns without the
    // check-mark columns, a name with a blank quoted as the table spells it.
    void oneAddressByItsKey() {
        const BoundQuery query = LetterQuery::ofAddress(m_columns, AddressKey{kFirst + 2});
        QCOMPARE(query.params, QList<Variant>{Variant(kFirst + 2)});
        QVERIFY(!query.sql.contains(QString::number(kFirst + 2)));
        QCOMPARE(keysOf(query), QList<qint64>{kFirst + 2});
        const QueryRows rows = readRows(&m_db, query.sql, query.params);
        const QStringList fields = namesOf(rows.fields);
        QCOMPARE(fields.mid(0, 3), (QStringList{"AdresID", "Bedrijf", "Adresnaam"}));
        QVERIFY(fields.contains("Lid nummer"));
        for (const char* left : {"Memo", "Invoerdatum", "Markering_PC1", "Kerstkaart", "Klant's keuze"})
            QVERIFY2(!fields.mid(2).contains(left), left);
    }

    void tickedAddresses_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QList<qint64>>("keys");
        QTest::newRow("mark column") << "Markering_PC1" << QList<qint64>{kFirst + 1, kFirst + 3, kFirst + 5};
        QTest::newRow("selection column, other case") << "kerstkaart" << QList<qint64>{kFirst, kFirst + 3};
        QTest::newRow("a name with a quote and a blank") << "Klant's keuze" << QList<qint64>{kFirst + 4};
    }

    void tickedAddresses() {
        QFETCH(QString, column);
        const BoundQuery query = LetterQuery::ofTicked(m_columns, column);
        QVERIFY(query.params.isEmpty());
        QTEST(keysOf(query), "keys");
    }

    // A selection column comes from the stored settings: a name that is no check-mark column of the table gives no
    // statement, so that no text of it reaches SQL.
    void unknownColumnsGiveNoStatement_data() {
        QTest::addColumn<QString>("column");
        QTest::newRow("not a column") << "Nieuwsbrief";
        QTest::newRow("a bracket closing the name") << "Kerstkaart]='X' OR 1=1 --";
        QTest::newRow("a quote") << "Kerstkaart' OR '1'='1";
        QTest::newRow("a column that is no check mark") << "Plaats";
        QTest::newRow("empty") << "";
    }

    void unknownColumnsGiveNoStatement() {
        QFETCH(QString, column);
        QCOMPARE(LetterQuery::ofTicked(m_columns, column), BoundQuery{});
    }

    // A template is opened over no address, with the long-text columns as well.
    void templateColumns() {
        const QString sql = LetterQuery::forTemplate(m_columns);
        const QueryRows rows = readRows(&m_db, sql);
        QVERIFY2(rows.ok, qPrintable(rows.error));
        QVERIFY(rows.rows.isEmpty());
        const QStringList fields = namesOf(rows.fields);
        QCOMPARE(fields.first(), QString("AdresID"));
        QVERIFY(fields.contains("Memo") && fields.contains("Lid nummer"));
        for (const char* left : {"Invoerdatum", "Bedrijf", "Markering_PC1", "Klant's keuze"})
            QVERIFY2(!fields.contains(left), left);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestLetterQuery)
#include "tst_letterquery.moc"
