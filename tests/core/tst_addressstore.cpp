#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/AddressListQuery.h"
#include "core/AddressStore.h"
#include "core/QueryRows.h"
#include "platform/db/Connection.h"
#include "shared/GridQueryForTests.h"
#include "shared/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#endif

// The addresses as windows and jobs read and write them, on a copy of the address-book template with two
// workstations' connections.
class TestAddressStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Connection m_db;
    Connection m_other; // another workstation on the same book
    static constexpr qint64 kFirst = 100000001;
    static constexpr int kAddresses = 30;

    QString nameOf(qint64 key) {
        return m_db.scalar("SELECT Adresnaam FROM tblAdres WHERE AdresID=?", {Variant(key)}).toString();
    }
    qint64 count(const QString& where) { return m_db.scalar("SELECT Count(*) FROM tblAdres WHERE " + where).toLong(); }

private slots:
    void initTestCase() {
        const QString path = m_dir.filePath("Adresboek.db3");
        QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3", path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(m_db.open(path));
        QVERIFY(m_other.open(path));
        QVERIFY(m_db.execute("ALTER TABLE tblAdres ADD Markering_PC1 nvarchar(5) NULL"));
        QVERIFY(m_db.execute("ALTER TABLE tblAdres ADD Kerstkaart nvarchar(5) NULL"));
        QVERIFY(m_db.beginTransaction());
        for (int i = 0; i < kAddresses; ++i)
            QVERIFY(m_db.execute("INSERT INTO tblAdres(AdresID,Adresnaam,Plaats,Land,Telefoon1,Bedrijf,Geboortedatum)"
                                 "VALUES(?,?,?,?,?,?,?)",
                                 {Variant(kFirst + i), Variant(QString("Adres %1").arg(i + 1)),
                                  Variant(i % 2 ? "Doorn" : "Zeist"), Variant("Nederland"), Variant("030-1234567"),
                                  i % 3 == 0 ? Variant("X") : Variant::null(), Variant(QDate(1970, 1, 1 + i))}));
        QVERIFY(m_db.commit());
    }

    void readsOneAddressByItsKey() {
        AddressStore store(m_db);
        const CoreOutcome<std::optional<AddressRecord>> read = store.read(AddressKey{kFirst + 3});
        const std::optional<AddressRecord>& address = read.value;
        QVERIFY(address);
        QCOMPARE(address->key(), AddressKey{kFirst + 3});
        QCOMPARE(address->adresnaam(), QString("Adres 4"));
        QCOMPARE(address->plaats(), QString("Doorn"));
        QVERIFY(address->isCompany());
        QCOMPARE(address->date("Geboortedatum"), QDate(1970, 1, 4));
        QCOMPARE(address->text("Postadres"), QString()); // Null reads as the empty text
        QCOMPARE(address->fields().size(), store.columns().value.size());

        // Only the columns asked for; a key no address has gives none, and no error.
        const std::optional<AddressRecord> some = store.read(AddressKey{kFirst}, {"Plaats", "Telefoon1"}).value;
        QVERIFY(some);
        QCOMPARE(some->fields().size(), 2);
        QCOMPARE(some->telefoon1(), QString("030-1234567"));
        const CoreOutcome<std::optional<AddressRecord>> none = store.read(AddressKey{999999999});
        QVERIFY(!none.value);
        QVERIFY(!none.failed());
        // A column the table does not have fails the read, and no statement is made of it.
        const CoreOutcome<std::optional<AddressRecord>> refused =
            store.read(AddressKey{kFirst}, {"Plaats FROM tblAdres; DROP TABLE tblPersoon; --"});
        QVERIFY(!refused.value);
        QVERIFY(refused.failure->description.contains("no such column"));
    }

    void readsManyInTheKeysOrder() {
        AddressStore store(m_db);
        const QList<AddressRecord> addresses =
            store
                .read({AddressKey{kFirst + 9}, AddressKey{kFirst}, AddressKey{999999999}, AddressKey{kFirst + 9}},
                      {"Adresnaam"})
                .value;
        QCOMPARE(addresses.size(), 3);
        QCOMPARE(addresses[0].adresnaam(), QString("Adres 10"));
        QCOMPARE(addresses[1].adresnaam(), QString("Adres 1"));
        QCOMPARE(addresses[2].adresnaam(), QString("Adres 10"));
    }

    // The card's statement names the key by a parameter, never by its value.
    void theCardsQueryBindsTheKey() {
        const BoundQuery query = AddressStore::cardQuery(AddressKey{kFirst + 5});
        QVERIFY(!query.sql.contains(QString::number(kFirst + 5)));
        QCOMPARE(query.params, QList<Variant>{Variant(kFirst + 5)});
        const QueryRows rows = readRows(&m_db, query.sql, query.params);
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.value(0, "Adresnaam").toString(), QString("Adres 6"));
    }

    // An update writes the columns set since the read, each value bound: quotes and SQL in a value are text.
    void updatesTheChangedColumns() {
        AddressStore store(m_db);
        std::optional<AddressRecord> address = store.read(AddressKey{kFirst + 1}).value;
        QVERIFY(address);
        const QString name = "O'Brien & Zn'; DELETE FROM tblAdres; --";
        QVERIFY(address->set("Adresnaam", Variant(name)));
        QVERIFY(address->setDatumWijziging(QDate(2026, 3, 14)));
        QVERIFY(address->setTicked("Kerstkaart", true));
        QCOMPARE(address->changedColumns(), (QStringList{"Adresnaam", "DatumWijziging", "Kerstkaart"}));
        // Another workstation changes another column meanwhile: its change stays.
        QVERIFY(m_other.execute("UPDATE tblAdres SET Plaats='Bunnik' WHERE AdresID=?", {Variant(kFirst + 1)}));
        const WriteResult written = store.update(*address);
        QVERIFY2(written.written(), qPrintable(written.error));
        QVERIFY(!address->hasChanges());
        QCOMPARE(nameOf(kFirst + 1), name);
        QCOMPARE(count("Kerstkaart='X'"), 1);
        QCOMPARE(count("DatumWijziging='2026-03-14 00:00:00'"), 1);
        QCOMPARE(count("Plaats='Bunnik'"), 1);
        QCOMPARE(count("1=1"), kAddresses);
        // A second save of the same record after the first writes again what is set then.
        QVERIFY(address->set("Telefoon2", Variant("06-12345678")));
        QVERIFY(store.update(*address).written());
        QCOMPARE(count("Telefoon2='06-12345678'"), 1);
    }

    // A value is converted once, when it is set, to what its column holds; one that does not fit is refused.
    void aValueTakesItsColumnsType() {
        AddressStore store(m_db);
        std::optional<AddressRecord> address = store.read(AddressKey{kFirst + 2}).value;
        QVERIFY(address);
        QVERIFY(!address->set("Geboortedatum", Variant("geen datum")));
        QVERIFY(!address->set("PersoonID", Variant(2.5)));
        QVERIFY(!address->set("GeenKolom", Variant("x")));
        QVERIFY(!address->hasChanges());
        QVERIFY(address->set("Geboortedatum", Variant("1980-05-17")));
        QVERIFY(address->value("Geboortedatum").isDate());
        QVERIFY(address->set("PersoonID", Variant("12")));
        QCOMPARE(address->value("PersoonID"), Variant(qint64(12)));
    }

    void aConflictWritesNothing_data() {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<int>("kind");
        QTest::newRow("the same column changed elsewhere")
            << "UPDATE tblAdres SET Adresnaam='Elders' WHERE AdresID=?" << int(WriteResult::Kind::RowChanged);
        QTest::newRow("a change of case is a change")
            << "UPDATE tblAdres SET Adresnaam='ADRES 8' WHERE AdresID=?" << int(WriteResult::Kind::RowChanged);
        QTest::newRow("the address deleted elsewhere")
            << "DELETE FROM tblAdres WHERE AdresID=?" << int(WriteResult::Kind::RowDeleted);
    }

    void aConflictWritesNothing() {
        QFETCH(QString, elsewhere);
        QFETCH(int, kind);
        const qint64 key = kFirst + 7;
        AddressStore store(m_db);
        std::optional<AddressRecord> address = store.read(AddressKey{key}).value;
        QVERIFY(address);
        QVERIFY(address->set("Adresnaam", Variant("Hier")));
        QVERIFY(address->set("Postadres", Variant("Dorpsstraat 1")));
        QVERIFY(m_other.execute(elsewhere, {Variant(key)}));
        const WriteResult result = store.update(*address);
        QCOMPARE(int(result.kind), kind);
        QVERIFY(result.rowGone());
        QVERIFY(!result.error.isEmpty());
        QVERIFY(address->hasChanges()); // kept, to be saved again
        QCOMPARE(count("Postadres='Dorpsstraat 1'"), 0);
        QCOMPARE(count("Adresnaam='Hier'"), 0);
        // Put back for the next row.
        QVERIFY(m_db.execute("DELETE FROM tblAdres WHERE AdresID=?", {Variant(key)}));
        QVERIFY(m_db.execute("INSERT INTO tblAdres(AdresID,Adresnaam)VALUES(?,'Adres 8')", {Variant(key)}));
    }

    void removesAnAddress() {
        const qint64 key = kFirst + 29;
        AddressStore store(m_db);
        QVERIFY(store.remove(AddressKey{key}).value);
        QVERIFY(!store.read(AddressKey{key}).value);
        QVERIFY(store.remove(AddressKey{key}).value); // gone already
        QCOMPARE(count("1=1"), kAddresses - 1);
        QVERIFY(m_db.execute("INSERT INTO tblAdres(AdresID,Adresnaam)VALUES(?,'Adres 30')", {Variant(key)}));
    }

    // Marks and selection columns, by name; a name that is no column of the table reaches no statement.
    void ticksOfMarkAndSelectionColumns() {
        AddressStore store(m_db);
        QVERIFY(store.clearTicks("Markering_PC1").value);
        QVERIFY(store.setTicked(AddressKey{kFirst + 4}, "markering_pc1", true).value);
        QCOMPARE(count("Markering_PC1='X'"), 1);
        QVERIFY(store.setTicked(AddressKey{kFirst + 4}, "Markering_PC1", false).value);
        QCOMPARE(count("Markering_PC1 Is Null"), kAddresses);
        // Every address a list shows: the rows its filter passes, its values bound; every address of a list without
        // one; none without a list, or of a list of other rows.
        using AddressListQuery::FilterRule;
        const auto list = [&](const QList<FilterRule>& rules) {
            return AddressListQuery::list(m_db, "PC1", "Markering_PC1", rules).value;
        };
        const QList<FilterRule> companiesInZeist{{FilterRule::Test::Contains, "Plaats", AdoType::VarWChar, "zei"},
                                                 {FilterRule::Test::Marked, "Bedrijf", AdoType::VarWChar, {}}};
        QVERIFY(store.tickAll("Markering_PC1", list(companiesInZeist)).value);
        QCOMPARE(count("Markering_PC1='X'"), count("Plaats='Zeist' AND Bedrijf='X'"));
        QVERIFY(count("Markering_PC1='X'") > 0);
        QVERIFY(store.tickAll("Markering_PC1", GridQuery()).value);
        const CoreOutcome<> otherRows =
            store.tickAll("Markering_PC1", gridQuery("SELECT ID_Aanhef FROM tblAanhef", "tblAanhef.ID_Aanhef"));
        QVERIFY(!otherRows.value);
        QVERIFY(otherRows.failed());
        QCOMPARE(otherRows.failure->description, QString("not a list of addresses: tblAanhef.ID_Aanhef"));
        QCOMPARE(count("Markering_PC1='X'"), count("Plaats='Zeist' AND Bedrijf='X'"));
        QVERIFY(store.tickAll("Markering_PC1", list({})).value);
        QCOMPARE(count("Markering_PC1='X'"), kAddresses);
        // A list of addresses with their contact persons, a value bound before its condition: the addresses of its
        // rows.
        QVERIFY(store.clearTicks("Markering_PC1").value);
        const GridQuery withPersons =
            gridQuery("SELECT tblAdres.AdresID, ? AS Soort, tblAanhef.Aanheftekst FROM tblAdres LEFT JOIN tblAanhef "
                      "ON tblAanhef.Aanhef = tblAdres.Aanhef WHERE tblAdres.Plaats = ?",
                      "tblAdres.AdresID", {Variant("adres"), Variant("Doorn")});
        const CoreOutcome<> ticked = store.tickAll("Markering_PC1", withPersons);
        QVERIFY2(ticked.value, qPrintable(ticked.failed() ? ticked.failure->description : QString()));
        QCOMPARE(count("Markering_PC1='X'"), count("Plaats='Doorn'"));
        QCOMPARE(count("Markering_PC1='X' AND Plaats='Doorn'"), count("Plaats='Doorn'"));
        QVERIFY(store.clearTicks("Markering_PC1").value);
        QCOMPARE(count("Markering_PC1='X'"), 0);
        // One selection copied into another.
        QVERIFY(store.setTicked(AddressKey{kFirst + 10}, "Markering_PC1", true).value);
        QVERIFY(store.setTicked(AddressKey{kFirst + 11}, "Markering_PC1", true).value);
        QVERIFY(store.copyTicks("Markering_PC1", "Kerstkaart").value);
        QCOMPARE(count("Kerstkaart='X'"), 3); // the one ticked before stays
        QCOMPARE(store.countTicked("Kerstkaart").value, std::optional<qint64>(3));
        QCOMPARE(store.tickedKeys("Markering_PC1").value,
                 std::optional<QList<AddressKey>>({AddressKey{kFirst + 10}, AddressKey{kFirst + 11}}));
        QCOMPARE(store.exists(AddressKey{kFirst + 10}).value, std::optional<bool>(true));
        QCOMPARE(store.exists(AddressKey{999999999}).value, std::optional<bool>(false));
        for (const QString& bad : {"Kerstkaart]='X'; DROP TABLE tblPersoon; --", "Onbekend"}) {
            const CoreOutcome<> ticked = store.setTicked(AddressKey{kFirst}, bad, true);
            QVERIFY(!ticked.value);
            QCOMPARE(ticked.failure->description, "no such column: " + bad);
            QVERIFY(!store.tickedKeys(bad).value);
            QVERIFY(store.clearTicks(bad).failed());
            QVERIFY(store.copyTicks("Kerstkaart", bad).failed());
        }
        QVERIFY(readRows(&m_db, "SELECT * FROM tblPersoon").ok);
        // The ticked addresses deleted, the others kept.
        QVERIFY(store.removeTicked("Markering_PC1").value);
        QCOMPARE(count("1=1"), kAddresses - 2);
        QCOMPARE(count("Markering_PC1='X'"), 0);
    }

    void readsTheListsSummaryByItsKey() {
        AddressStore store(m_db);
        const std::optional<AddressRecord> address = store.readSummary(AddressKey{kFirst + 4}).value;
        QVERIFY(address);
        QCOMPARE(address->key(), AddressKey{kFirst + 4});
        QCOMPARE(address->adresnaam(), QString("Adres 5"));
        QCOMPARE(address->plaats(), QString("Zeist"));
        QCOMPARE(address->telefoon1(), QString("030-1234567"));
        QCOMPARE(address->email(), QString()); // Null reads as the empty text
        // No address has the key 0 (no row of the list): none, and no error.
        const CoreOutcome<std::optional<AddressRecord>> none = store.readSummary(AddressKey{0});
        QVERIFY(!none.value);
        QVERIFY(!none.failed());
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestAddressStore)
#include "tst_addressstore.moc"
