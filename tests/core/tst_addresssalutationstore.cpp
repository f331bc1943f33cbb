#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/AddressSalutationStore.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"
#include "support/TemplateCopy.h"

#include <QTemporaryDir>
#include <QTest>
#endif

// The name parts of addresses read, and their salutation and attention lines written, by key, as a mail merge does
// for each of its addresses, on a copy of the address-book template.
class TestAddressSalutationStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Connection m_db;
    static constexpr qint64 kPerson = 100000001;
    static constexpr qint64 kCompany = 100000002;

private slots:
    void initTestCase() {
        const QString path = m_dir.filePath("Adresboek.db3");
        QVERIFY(copyTemplate(path));
        QVERIFY(m_db.open(path));
        QVERIFY(m_db.execute("INSERT INTO tblAdres(AdresID,Adresnaam,Geslacht,Achternaam,Tussenvoegsel,Aanhef,Tav)"
                             "VALUES(?,?,?,?,?,?,?)",
                             {Variant(kPerson), Variant("J. de Vries"), Variant("M"), Variant("Vries"), Variant("de"),
                              Variant("oud"), Variant("oud")}));
        QVERIFY(m_db.execute("INSERT INTO tblAdres(AdresID,Adresnaam,Bedrijf,Contactpersoon)VALUES(?,?,?,?)",
                             {Variant(kCompany), Variant("Bakker B.V."), Variant("X"), Variant("Jan van Dijk")}));
    }

    void readsTheNamePartsByKey() {
        AddressSalutationStore store(m_db);
        const std::optional<AddressRecord> person = store.readNameParts(AddressKey{kPerson}).value;
        QVERIFY(person);
        QCOMPARE(person->fields().size(), 6);
        QCOMPARE(person->geslacht(), QString("M"));
        QCOMPARE(person->adresnaam(), QString("J. de Vries"));
        QCOMPARE(person->text("Tussenvoegsel"), QString("de"));
        QVERIFY(!person->isCompany());
        QCOMPARE(person->contactpersoon(), QString()); // Null reads as the empty text

        // The same statement serves the next address.
        const std::optional<AddressRecord> company = store.readNameParts(AddressKey{kCompany}).value;
        QVERIFY(company);
        QVERIFY(company->isCompany());
        QCOMPARE(company->contactpersoon(), QString("Jan van Dijk"));

        // No address of that key: none, and no error.
        const CoreOutcome<std::optional<AddressRecord>> none = store.readNameParts(AddressKey{999999999});
        QVERIFY(!none.value);
        QVERIFY(!none.failed());
    }

    // The lines go in as bound values, whatever they hold; a key no address has changes nothing.
    void writesTheLinesByKey() {
        AddressSalutationStore store(m_db);
        const QString tav = QStringLiteral("De heer J. de Vries'); DELETE FROM tblAdres; --");
        QVERIFY(store.writeLines(AddressKey{kPerson}, "Geachte heer De Vries", tav).value);
        QVERIFY(store.writeLines(AddressKey{999999999}, "Geachte", "T.a.v.").value);
        QCOMPARE(m_db.scalar("SELECT Aanhef FROM tblAdres WHERE AdresID=?", {Variant(kPerson)}).toString(),
                 QString("Geachte heer De Vries"));
        QCOMPARE(m_db.scalar("SELECT Tav FROM tblAdres WHERE AdresID=?", {Variant(kPerson)}).toString(), tav);
        QCOMPARE(m_db.scalar("SELECT Count(*) FROM tblAdres").toLong(), 2L);
        QVERIFY(m_db.scalar("SELECT Aanhef FROM tblAdres WHERE AdresID=?", {Variant(kCompany)}).isNull());
    }

    // A book whose address table cannot be read says why, on the read and on the write.
    void aFailureSaysWhy() {
        Connection other;
        QVERIFY(other.open(m_dir.filePath("Leeg.db3"), Connection::OpenMode::CreateIfMissing));
        AddressSalutationStore store(other);
        const CoreOutcome<std::optional<AddressRecord>> read = store.readNameParts(AddressKey{kPerson});
        QVERIFY(!read.value);
        QVERIFY(read.failure->number != 0);
        QVERIFY2(read.failure->description.contains("tblAdres"), qPrintable(read.failure->description));
        const CoreOutcome<> written = store.writeLines(AddressKey{kPerson}, "a", "b");
        QVERIFY(!written.value);
        QVERIFY(written.failure->description.contains("tblAdres"));
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestAddressSalutationStore)
#include "tst_addresssalutationstore.moc"
