#include "core/AddressDocuments.h"
#include "core/ContactLogStore.h"
#include "core/ExtraFields.h"
#include "core/PersonStore.h"
#include "core/QueryRows.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The rows that hang off an address (contact persons, contact-log entries, document folders and their documents) and
// the extra fields, as the address card and its child cards read and write them, on a copy of the address-book
// template with two addresses.
class TestChildStores : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Connection m_db;
    static constexpr qint64 kBakkerij = 100000001;
    static constexpr qint64 kJansen = 100000002;

    QList<qint64> listed(const BoundQuery& query) {
        const QueryRows rows = readRows(&m_db, query.sql, query.params);
        [&] { QVERIFY2(rows.ok, qPrintable(rows.error)); }();
        QList<qint64> list;
        for (const QList<Variant>& row : rows.rows)
            list.append(row.first().toLong());
        return list;
    }
    qint64 count(const char* table) { return m_db.scalar(QString("SELECT Count(*) FROM %1").arg(table)).toLong(); }

private slots:
    void initTestCase() {
        const QString path = m_dir.filePath("Adresboek.db3");
        QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3", path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(m_db.open(path));
        for (const qint64 address : {kBakkerij, kJansen})
            QVERIFY(m_db.execute("INSERT INTO tblAdres(AdresID,Adresnaam)VALUES(?,?)",
                                 {Variant(address), Variant(QString("Adres %1").arg(address))}));
        const char* persons[][3] = {{"1", "Piet Smit", "afspraak-piet"}, {"2", "Anna Smit", ""}, {"3", "Kees", ""}};
        for (const auto& person : persons) {
            const qint64 key = QByteArray(person[0]).toLongLong();
            QVERIFY(
                m_db.execute("INSERT INTO tblPersoon(PersoonID,Nummer,Adresnaam,GeboortedatumEntryID)VALUES(?,?,?,?)",
                             {Variant(key), Variant(key == 3 ? kJansen : kBakkerij), Variant(QString(person[1])),
                              *person[2] ? Variant(QString(person[2])) : Variant::null()}));
        }
        // Two entries on one day: the later key lists first.
        const QDate days[] = {QDate(2026, 3, 1), QDate(2026, 5, 2), QDate(2026, 5, 2), QDate(2026, 4, 1)};
        for (int i = 0; i < 4; ++i)
            QVERIFY(m_db.execute("INSERT INTO tblContact(ContactID,AdresID,Datum,Contact)VALUES(?,?,?,?)",
                                 {Variant(qint64(i + 1)), Variant(i == 3 ? kJansen : kBakkerij), Variant(days[i]),
                                  Variant(QString("Gebeld %1").arg(i + 1))}));
    }

    void personsOfAnAddress() {
        PersonStore store(m_db);
        const std::optional<PersonRecord> piet = store.read(PersonKey{1});
        QVERIFY2(piet, qPrintable(store.error()));
        QCOMPARE(piet->key(), PersonKey{1});
        QCOMPARE(piet->address(), AddressKey{kBakkerij});
        QCOMPARE(piet->adresnaam(), QString("Piet Smit"));
        QCOMPARE(piet->geboortedatumEntryID(), QString("afspraak-piet"));
        QCOMPARE(store.read(PersonKey{2})->geboortedatumEntryID(), QString());
        QVERIFY(!store.read(PersonKey{99}));
        QCOMPARE(store.errorNumber(), 0L);

        const BoundQuery list = PersonStore::listOfAddress(AddressKey{kBakkerij});
        QVERIFY(!list.sql.contains(QString::number(kBakkerij)));
        QCOMPARE(listed(list), (QList<qint64>{1, 2}));
        QCOMPARE(listed(PersonStore::cardQuery(PersonKey{3})), QList<qint64>{3});
        QVERIFY(list.sql.contains(PersonStore::listKeyColumn()));
    }

    void contactLogOfAnAddress() {
        ContactLogStore store(m_db);
        const std::optional<ContactLogRecord> entry = store.read(ContactLogKey{2});
        QVERIFY2(entry, qPrintable(store.error()));
        QCOMPARE(entry->address(), AddressKey{kBakkerij});
        QCOMPARE(entry->datum(), QDate(2026, 5, 2));
        QCOMPARE(entry->contact(), QString("Gebeld 2"));
        QVERIFY(!store.read(ContactLogKey{99}));

        // The latest first; on one day the later entry first.
        const BoundQuery list = ContactLogStore::listOfAddress(AddressKey{kBakkerij});
        QVERIFY(!list.sql.contains(QString::number(kBakkerij)));
        QCOMPARE(listed(list), (QList<qint64>{3, 2, 1}));
        QCOMPARE(listed(ContactLogStore::cardQuery(ContactLogKey{4})), QList<qint64>{4});
    }

    void removesPersonsAndEntries() {
        PersonStore persons(m_db);
        QVERIFY(persons.remove(PersonKey{2}));
        QVERIFY(persons.remove(PersonKey{2})); // gone already
        QVERIFY(!persons.read(PersonKey{2}));
        QCOMPARE(count("tblPersoon"), 2);
        ContactLogStore entries(m_db);
        QVERIFY(entries.remove(ContactLogKey{1}));
        QVERIFY(!entries.read(ContactLogKey{1}));
        QCOMPARE(count("tblContact"), 3);
    }

    // Folders and documents are written only while their address is stored; a folder goes with its documents.
    void documentFolders() {
        AddressDocuments store(m_db);
        QCOMPARE(store.addFolder(AddressKey{kBakkerij}, "Offertes"), AddressDocuments::Written::Yes);
        QCOMPARE(store.addFolder(AddressKey{kBakkerij}, "Facturen"), AddressDocuments::Written::Yes);
        QCOMPARE(store.addFolder(AddressKey{kJansen}, "Brieven"), AddressDocuments::Written::Yes);
        QCOMPARE(store.addFolder(AddressKey{999}, "Nergens"), AddressDocuments::Written::Gone);
        const QList<DocumentFolderRecord> folders = store.folders(AddressKey{kBakkerij});
        QCOMPARE(folders.size(), 2);
        QCOMPARE(folders.at(0).onderwerp(), QString("Offertes"));
        const DocumentFolderKey offertes = folders.at(0).key();
        QVERIFY(offertes.isValid());
        QCOMPARE(store.renameFolder(offertes, "Offertes 2026"), AddressDocuments::Written::Yes);
        QCOMPARE(store.folders(AddressKey{kBakkerij}).at(0).onderwerp(), QString("Offertes 2026"));

        QCOMPARE(store.addDocument(offertes, "/srv/kantoor/brood.odt", 1, QDate(2026, 6, 1)),
                 AddressDocuments::Written::Yes);
        QCOMPARE(store.addDocument(offertes, "/srv/kantoor/taart.pdf", 2, QDate(2026, 6, 2)),
                 AddressDocuments::Written::Yes);
        QCOMPARE(store.addDocument(DocumentFolderKey{999}, "/tmp/x.pdf", 1, QDate(2026, 6, 2)),
                 AddressDocuments::Written::Gone);
        const QList<DocumentRecord> documents = store.documents(offertes);
        QCOMPARE(documents.size(), 2);
        QCOMPARE(documents.at(1).documentnaam(), QString("/srv/kantoor/taart.pdf"));
        QCOMPARE(documents.at(1).documentnummer(), QString("2"));
        QCOMPARE(documents.at(1).documentdatum().toDateTime().date(), QDate(2026, 6, 2));

        QVERIFY(store.removeDocument(documents.at(0).key()));
        QCOMPARE(store.documents(offertes).size(), 1);
        QVERIFY(store.removeFolder(offertes));
        QVERIFY(store.documents(offertes).isEmpty());
        QCOMPARE(count("tblDocumenten"), 0);
        QCOMPARE(store.folders(AddressKey{kBakkerij}).size(), 1);
        QCOMPARE(store.folders(AddressKey{kJansen}).size(), 1);
        QCOMPARE(store.errorNumber(), 0L);
    }

    // The card shows every extra field but the selection columns, in the order they were added.
    void extraFieldsOnTheCard() {
        QVERIFY(m_db.execute("INSERT INTO tblExtraVelden(ExtraVeldNaam,Veldtype)VALUES('Klantnummer','Numeriek'),"
                             "('Nieuwsbrief','Selectie'),('Aantekening','Memo')"));
        ExtraFields fields(m_db);
        const std::optional<QList<ExtraFields::Field>> shown = fields.cardFields();
        QVERIFY2(shown, qPrintable(fields.error()));
        QCOMPARE(shown->size(), 2);
        QCOMPARE(shown->at(0).name, QString("Klantnummer"));
        QCOMPARE(shown->at(1).type, QString("Memo"));
    }

    // Each store says why when its table cannot be read, and forgets it at its next call that succeeds.
    void aFailureIsReported() {
        Connection closed;
        PersonStore persons(closed);
        QVERIFY(!persons.read(PersonKey{1}));
        QVERIFY(persons.errorNumber() != 0);
        QVERIFY(!persons.error().isEmpty());
        ContactLogStore entries(closed);
        QVERIFY(!entries.remove(ContactLogKey{2}));
        QVERIFY(entries.errorNumber() != 0);
        AddressDocuments documents(closed);
        QVERIFY(documents.folders(AddressKey{kBakkerij}).isEmpty());
        QVERIFY(documents.errorNumber() != 0);
        ExtraFields fields(closed);
        QVERIFY(!fields.cardFields());
        QVERIFY(fields.errorNumber() != 0);

        AddressDocuments open(m_db);
        QVERIFY(open.folders(AddressKey{kBakkerij}).size() == 1 && open.errorNumber() == 0);
        PersonStore broken(m_db);
        QVERIFY(m_db.execute("ALTER TABLE tblPersoon RENAME TO tblPersoonWeg"));
        QVERIFY(!broken.read(PersonKey{1}));
        QVERIFY(broken.errorNumber() != 0);
        QVERIFY(m_db.execute("ALTER TABLE tblPersoonWeg RENAME TO tblPersoon"));
        QVERIFY(broken.read(PersonKey{1}));
        QCOMPARE(broken.errorNumber(), 0L);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestChildStores)
#include "tst_childstores.moc"
