#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/AddressStore.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "shared/TestMain.h"

#include <QTemporaryDir>
#include <QTest>
#endif

// The addresses a send-on job reads through the address store by the keys a window hands over.
class TestSendOnAddresses : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Connection m_db;
    static constexpr int kAddresses = 1200;

    static QList<AddressKey> addressKeys(const QList<qint64>& numbers) {
        QList<AddressKey> keys;
        for (const qint64 number : numbers)
            keys.append(AddressKey{number});
        return keys;
    }

    QStringList names(const QueryRows& rows) {
        QStringList list;
        for (int i = 0; i < rows.rows.size(); ++i)
            list.append(rows.value(i, QStringLiteral("Adresnaam")).toString());
        return list;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_db.open(m_dir.filePath("Adresboek.db3"), Connection::OpenMode::CreateIfMissing));
        QVERIFY(m_db.executeNative(
            "CREATE TABLE tblAdres(AdresID INT PRIMARY KEY, Adresnaam nvarchar(100) NULL COLLATE NOCASE, "
            "Plaats nvarchar(50) NULL COLLATE NOCASE, Email nvarchar(100) NULL COLLATE NOCASE, "
            "Markering_PC1 nvarchar(5) NULL);"
            "CREATE TABLE tblPersoon(PersoonID INT PRIMARY KEY, Nummer INT NULL, Functie nvarchar(50) NULL);"));
        QVERIFY(m_db.beginTransaction());
        // Stored in another order than their keys, so that no read happens to give the keys' order by itself.
        for (int i = kAddresses; i >= 1; --i)
            QVERIFY(m_db.execute("INSERT INTO tblAdres(AdresID,Adresnaam,Plaats,Email,Markering_PC1)VALUES(?,?,?,?,?)",
                                 {Variant(qint64(100000000 + i)), Variant(QStringLiteral("Adres %1").arg(i)),
                                  Variant(i % 2 ? QStringLiteral("Doorn") : QStringLiteral("Zeist")),
                                  Variant(QStringLiteral("a%1@example.nl").arg(i)),
                                  i % 3 == 0 ? Variant(QStringLiteral("X")) : Variant::null()}));
        QVERIFY(m_db.execute("INSERT INTO tblPersoon VALUES (1, 100000003, 'directeur'), (2, 100000003, 'inkoper')"));
        QVERIFY(m_db.commit());
    }

    // A key list of every address, last first: each row comes in the keys' order, past any page or batch.
    void everyRowInTheKeysOrder() {
        QList<AddressKey> keys;
        for (int i = kAddresses; i >= 1; --i)
            keys.append(AddressKey{100000000 + i});
        AddressStore addresses(m_db);
        const QueryRows rows = addresses.rows(keys).value;
        QVERIFY2(rows.ok, qPrintable(rows.error));
        QCOMPARE(rows.rows.size(), kAddresses);
        for (int i = 0; i < kAddresses; ++i)
            QCOMPARE(rows.value(i, "AdresID").toLong(), keys[i].value);
        QCOMPARE(rows.value(kAddresses - 1, "Adresnaam").toString(), QString("Adres 1"));
        QCOMPARE(rows.fields.size(), 5);

        // The same rows in a record set, for the jobs that keep many.
        RecordSet records(m_db);
        QVERIFY(addresses.open(records, keys).value);
        QCOMPARE(records.recordCount(), kAddresses);
        QVERIFY(records.setAbsolutePosition(kAddresses));
        QCOMPARE(records.value("Adresnaam").toString(), QString("Adres 1"));
        QCOMPARE(records.valueAt(1, records.fieldIndex("AdresID")).toLong(), keys[0].value);
    }

    void keysGiveTheirRows_data() {
        QTest::addColumn<QList<qint64>>("keys");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("in the order given")
            << QList<qint64>{100000007, 100000002, 100000905} << QStringList{"Adres 7", "Adres 2", "Adres 905"};
        QTest::newRow("a key twice gives its row twice")
            << QList<qint64>{100000003, 100000001, 100000003} << QStringList{"Adres 3", "Adres 1", "Adres 3"};
        QTest::newRow("a key not stored gives none")
            << QList<qint64>{100000001, 999999999, 100000002} << QStringList{"Adres 1", "Adres 2"};
        QTest::newRow("no keys, no rows") << QList<qint64>{} << QStringList{};
    }

    void keysGiveTheirRows() {
        QFETCH(QList<qint64>, keys);
        QFETCH(QStringList, expected);
        const QueryRows rows = AddressStore(m_db).rows(addressKeys(keys), QStringList{"Adresnaam"}).value;
        QVERIFY2(rows.ok, qPrintable(rows.error));
        QCOMPARE(names(rows), expected);
        QCOMPARE(rows.fields.size(), 1);
    }

    // An address deleted after the window listed it (on another workstation, say) is left out; the others come.
    void anAddressDeletedAfterItsKeyWasHandedOver() {
        AddressStore addresses(m_db);
        const QList<AddressKey> keys =
            addresses.keysOf({"SELECT * FROM tblAdres WHERE Markering_PC1 = 'X' ORDER BY Adresnaam", {}}).value;
        QCOMPARE(keys.size(), kAddresses / 3);
        Connection other;
        QVERIFY(other.open(m_dir.filePath("Adresboek.db3")));
        QVERIFY(other.execute("DELETE FROM tblAdres WHERE AdresID=?", {Variant(keys[1].value)}));
        const QueryRows rows = addresses.rows(keys, QStringList{"Adresnaam"}).value;
        QVERIFY2(rows.ok, qPrintable(rows.error));
        QCOMPARE(rows.rows.size(), keys.size() - 1);
        QCOMPARE(rows.value(0, "Adresnaam").toString(), QString("Adres 1002"));
        QCOMPARE(rows.value(1, "Adresnaam").toString(), QString("Adres 1008"));
        QVERIFY(m_db.execute("INSERT INTO tblAdres(AdresID,Adresnaam,Markering_PC1)VALUES(?,'Adres 1005','X')",
                             {Variant(keys[1].value)}));
    }

    // A result that lists an address with each of its contact persons hands its key over once per row, and the key
    // is found under another name too.
    void keysOfAResult() {
        AddressStore addresses(m_db);
        const CoreOutcome<QList<AddressKey>> listed = addresses.keysOf(
            {"SELECT tblAdres.AdresID AS Nummer, tblAdres.Adresnaam AS Naam FROM tblAdres LEFT JOIN tblPersoon ON "
             "tblAdres.AdresID = tblPersoon.Nummer WHERE tblAdres.AdresID <= ? ORDER BY tblAdres.AdresID",
             {Variant(qint64(100000004))}});
        QVERIFY(!listed.failed());
        QCOMPARE(listed.value, addressKeys({100000001, 100000002, 100000003, 100000003, 100000004}));
        const CoreOutcome<QList<AddressKey>> keyless = addresses.keysOf({"SELECT Adresnaam FROM tblAdres", {}});
        QVERIFY(keyless.failed());
        QVERIFY(!keyless.failure->description.isEmpty());

        // The result's fields as columns, read by key under the result's names.
        QList<AddressColumn> columns;
        const CoreOutcome<QList<AddressKey>> keys =
            addresses.keysOf({"SELECT tblAdres.AdresID AS Nummer, Plaats, tblAdres.Adresnaam AS Naam FROM tblAdres "
                              "WHERE AdresID = ?",
                              {Variant(qint64(100000002))}},
                             &columns);
        QVERIFY(!keys.failed());
        const QueryRows rows = addresses.rows(keys.value, columns).value;
        QVERIFY2(rows.ok, qPrintable(rows.error));
        QCOMPARE(rows.fields.size(), 3);
        QCOMPARE(rows.fields[0].name, QString("Nummer"));
        QCOMPARE(rows.value(0, "Nummer").toLong(), 100000002);
        QCOMPARE(rows.value(0, "Plaats").toString(), QString("Zeist"));
        QCOMPARE(rows.value(0, "Naam").toString(), QString("Adres 2"));
        // A field that is no column of tblAdres cannot be read by key.
        const CoreOutcome<QList<AddressKey>> unread =
            addresses.keysOf({"SELECT AdresID, 'x' AS Aanhef FROM tblAdres", {}}, &columns);
        QVERIFY(unread.failed());
        QVERIFY(unread.failure->description.contains("Aanhef"));
    }

    // Fields under the names a job knows them by; a column the table lacks reaches no statement.
    void columnsAsTheJobNamesThem() {
        AddressStore addresses(m_db);
        const QList<AddressKey> keys{AddressKey{100000002}};
        QueryRows rows = addresses.rows(keys, QList<AddressColumn>{{"Plaats", "Woonplaats"}, {"Email", ""}}).value;
        QVERIFY2(rows.ok, qPrintable(rows.error));
        QCOMPARE(rows.fields[0].name, QString("Woonplaats"));
        QCOMPARE(rows.fields[0].baseColumn, QString("Plaats"));
        QCOMPARE(rows.value(0, "Woonplaats").toString(), QString("Zeist"));
        QCOMPARE(rows.value(0, "Email").toString(), QString("a2@example.nl"));
        const CoreOutcome<QueryRows> refused =
            addresses.rows(keys, QStringList{"Plaats] FROM tblAdres; DROP TABLE tblPersoon; --"});
        QVERIFY(!refused.value.ok);
        QVERIFY(refused.failure->description.startsWith("no such column"));
        QVERIFY(readRows(&m_db, "SELECT * FROM tblPersoon").ok);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestSendOnAddresses)
#include "tst_sendonaddresses.moc"
