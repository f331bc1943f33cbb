/*
 * Checks the stores behind an address card's child rows (persons, contact-log entries, document
 * folders with their documents) and the extra fields against a copy of the address-book template.
 * Every test function shares one connection, and Qt Test runs the private slots in declaration
 * order, so each function sees the rows that the earlier ones added or removed. initTestCase seeds
 * two addresses, three persons and four contact-log entries. The later counts follow from that
 * seed minus what earlier functions deleted. The checks cover list queries that bind the address
 * as a parameter, reads of a missing key that come back empty without a failure, and failures that
 * come back inside the outcome instead of being raised.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/AddressDocuments.h"
#include "core/ContactLogStore.h"
#include "core/ExtraFields.h"
#include "core/PersonStore.h"
#include "core/QueryRows.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <thread>
#endif

// The rows that hang off an address (contact persons, contact-log entries, document folders and their documents) and
// the extra fields, as the address card and its child cards read and write them, on a copy of the address-book
// template with two addresses.
class TestChildStores : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Opened once in initTestCase and used by every later function. Rows written by one function
    // stay for the next unless that function removes them.
    Connection m_db;
    // The two addresses. Persons 1 and 2 and entries 1 to 3 belong to the first, and person 3 and
    // entry 4 to the second.
    static constexpr qint64 kBakkerij = 100000001;
    static constexpr qint64 kJansen = 100000002;

    // Runs a bound query and returns the first column of each row as a key, in the order the query
    // gives.
    QList<qint64> listed(const BoundQuery& query) {
        const QueryRows rows = readRows(&m_db, query.sql, query.params);
        // QVERIFY2 returns from the function it sits in. Wrapping it in a lambda that runs at once
        // lets a failure be recorded while this function still returns a list, which is empty when
        // the read failed.
        [&] { QVERIFY2(rows.ok, qPrintable(rows.error)); }();
        QList<qint64> list;
        for (const QList<Variant>& row : rows.rows)
            list.append(row.first().toLong());
        return list;
    }
    // The table name is spliced into the SQL text, so this helper is only called with the fixed
    // table names below.
    qint64 count(const char* table) { return m_db.scalar(QString("SELECT Count(*) FROM %1").arg(table)).toLong(); }

private slots:
    void initTestCase() {
        const QString path = m_dir.filePath("Adresboek.db3");
        // QUORVEL_BIN_DIR must name the folder that holds the template. Without it the copy fails
        // and the whole test case stops here.
        QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3", path));
        // Gives the owner read and write rights, so the inserts below work whatever permissions
        // the copy took from the template.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(m_db.open(path));
        for (const qint64 address : {kBakkerij, kJansen})
            QVERIFY(m_db.execute("INSERT INTO tblAdres(AdresID,Adresnaam)VALUES(?,?)",
                                 {Variant(address), Variant(QString("Adres %1").arg(address))}));
        // Each person is given as a key, a name and a birthday entry ID. An empty ID is written as
        // NULL, and person 3 goes to the second address.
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
        // Entries 2 and 3 fall on the same day, which lets the list order be checked against the
        // key. Entry 4 goes to the second address.
        for (int i = 0; i < 4; ++i)
            QVERIFY(m_db.execute("INSERT INTO tblContact(ContactID,AdresID,Datum,Contact)VALUES(?,?,?,?)",
                                 {Variant(qint64(i + 1)), Variant(i == 3 ? kJansen : kBakkerij), Variant(days[i]),
                                  Variant(QString("Gebeld %1").arg(i + 1))}));
    }

    void personsOfAnAddress() {
        PersonStore store(m_db);
        const std::optional<PersonRecord> piet = store.read(PersonKey{1}).value;
        QVERIFY(piet);
        QCOMPARE(piet->key(), PersonKey{1});
        QCOMPARE(piet->address(), AddressKey{kBakkerij});
        QCOMPARE(piet->adresnaam(), QString("Piet Smit"));
        QCOMPARE(piet->geboortedatumEntryID(), QString("afspraak-piet"));
        QCOMPARE(store.read(PersonKey{2}).value->geboortedatumEntryID(), QString());
        // A key with no row gives an empty value and no failure, so the caller can tell a missing
        // row from a read that went wrong.
        const CoreOutcome<std::optional<PersonRecord>> none = store.read(PersonKey{99});
        QVERIFY(!none.value);
        QVERIFY(!none.failed());

        const BoundQuery list = PersonStore::listOfAddress(AddressKey{kBakkerij});
        // The address key is bound as a parameter and never appears in the SQL text.
        QVERIFY(!list.sql.contains(QString::number(kBakkerij)));
        QCOMPARE(listed(list), (QList<qint64>{1, 2}));
        QCOMPARE(listed(PersonStore::cardQuery(PersonKey{3})), QList<qint64>{3});
        // The list's SQL names the column that listKeyColumn reports, so a caller can find the key
        // in each list row.
        QVERIFY(list.sql.contains(PersonStore::listKeyColumn()));
    }

    void contactLogOfAnAddress() {
        ContactLogStore store(m_db);
        const std::optional<ContactLogRecord> entry = store.read(ContactLogKey{2}).value;
        QVERIFY(entry);
        QCOMPARE(entry->address(), AddressKey{kBakkerij});
        QCOMPARE(entry->datum(), QDate(2026, 5, 2));
        QCOMPARE(entry->contact(), QString("Gebeld 2"));
        QVERIFY(!store.read(ContactLogKey{99}).value);

        // The latest first; on one day the later entry first.
        const BoundQuery list = ContactLogStore::listOfAddress(AddressKey{kBakkerij});
        QVERIFY(!list.sql.contains(QString::number(kBakkerij)));
        // Entry 3 comes before entry 2 because both are on the same day and 3 is the later key.
        // Entry 1, the earliest day, comes last. Entry 4 is not listed because it belongs to the
        // other address.
        QCOMPARE(listed(list), (QList<qint64>{3, 2, 1}));
        QCOMPARE(listed(ContactLogStore::cardQuery(ContactLogKey{4})), QList<qint64>{4});
    }

    // A new entry is numbered for the workstation, after that workstation's own entries, and stored to the second.
    void addsEntriesNumberedForTheWorkstation() {
        ContactLogStore store(m_db);
        // None of keys 1 to 4 already in tblContact has workstation 12's prefix, so the first key
        // for workstation 12 is its counter 1: 12 followed by 0000001.
        const ContactLogKey first =
            store.add(AddressKey{kJansen}, QDateTime(QDate(2026, 7, 1), QTime(9, 5, 7)), "Email: offerte verstuurd", 12)
                .value;
        QCOMPARE(first, ContactLogKey{120000001});
        QCOMPARE(store.add(AddressKey{kJansen}, QDateTime(QDate(2026, 7, 2), QTime(10, 0)), "Email: akkoord", 12).value,
                 ContactLogKey{120000002});
        const std::optional<ContactLogRecord> entry = store.read(first).value;
        QVERIFY(entry);
        QCOMPARE(entry->address(), AddressKey{kJansen});
        QCOMPARE(entry->contact(), QString("Email: offerte verstuurd"));
        // The stored date keeps its seconds, 9:05:07, and is not rounded to the minute.
        QCOMPARE(entry->value("Datum").toDateTime(), QDateTime(QDate(2026, 7, 1), QTime(9, 5, 7)));

        // A workstation number that gives no keys of its own writes nothing and says why.
        const CoreOutcome<ContactLogKey> refused =
            store.add(AddressKey{kJansen}, QDateTime(QDate(2026, 7, 3), QTime(8, 0)), "Email: x", 5);
        QVERIFY(!refused.value.isValid());
        QVERIFY(refused.failure->description.contains("Workstation number 5"));
        // Removes both new entries so that the count in removesPersonsAndEntries again covers only
        // the seeded rows.
        QVERIFY(store.remove(ContactLogKey{120000001}).value && store.remove(ContactLogKey{120000002}).value);
    }

    void removesPersonsAndEntries() {
        PersonStore persons(m_db);
        QVERIFY(persons.remove(PersonKey{2}).value);
        // Removing a row that no longer exists still reports success.
        QVERIFY(persons.remove(PersonKey{2}).value); // gone already
        QVERIFY(!persons.read(PersonKey{2}).value);
        // Persons 1 and 3 remain.
        QCOMPARE(count("tblPersoon"), 2);
        ContactLogStore entries(m_db);
        QVERIFY(entries.remove(ContactLogKey{1}).value);
        QVERIFY(!entries.read(ContactLogKey{1}).value);
        // Entries 2, 3 and 4 remain.
        QCOMPARE(count("tblContact"), 3);
    }

    // A person goes with its birthday action, in one transaction; an action without a link is no one's birthday.
    void removingAPersonTakesItsBirthdayAlong() {
        // Person 4 is linked to the birthday action through its GeboortedatumEntryID.
        QVERIFY(m_db.execute("INSERT INTO tblPersoon(PersoonID,Nummer,Adresnaam,GeboortedatumEntryID)VALUES(4,?,"
                             "'Joop Smeets','Quorvel-joop')",
                             {Variant(kJansen)}));
        // Three birthday rows: one with the person's entry ID, one with an empty ID and one with
        // another ID. Only the first may go with the person.
        for (const char* entry : {"Quorvel-joop", "", "Quorvel-ander"})
            QVERIFY(m_db.execute("INSERT INTO tblBijzondereDagen(AdresID,Omschrijving,EntryID)VALUES(?,'jarig.',?)",
                                 {Variant(kJansen), Variant(QString(entry))}));
        QVERIFY(PersonStore(m_db).remove(PersonKey{4}).value);
        QCOMPARE(m_db.scalar("SELECT Count(*) FROM tblPersoon WHERE PersoonID=4").toLong(), 0);
        QCOMPARE(m_db.scalar("SELECT Count(*) FROM tblBijzondereDagen WHERE EntryID='Quorvel-joop'").toLong(), 0);
        // The row with the empty ID and the row with the other ID are left.
        QCOMPARE(m_db.scalar("SELECT Count(*) FROM tblBijzondereDagen").toLong(), 2);
        // Clears the birthday rows so that no later function sees them.
        QVERIFY(m_db.execute("DELETE FROM tblBijzondereDagen"));
    }

    // Folders and documents are written only while their address is stored; a folder goes with its documents.
    void documentFolders() {
        AddressDocuments store(m_db);
        QCOMPARE(store.addFolder(AddressKey{kBakkerij}, "Offertes").value, AddressDocuments::Written::Yes);
        QCOMPARE(store.addFolder(AddressKey{kBakkerij}, "Facturen").value, AddressDocuments::Written::Yes);
        QCOMPARE(store.addFolder(AddressKey{kJansen}, "Brieven").value, AddressDocuments::Written::Yes);
        // No address 999 is stored, so nothing is written and the result is Gone instead of a
        // failure.
        QCOMPARE(store.addFolder(AddressKey{999}, "Nergens").value, AddressDocuments::Written::Gone);
        const QList<DocumentFolderRecord> folders = store.folders(AddressKey{kBakkerij}).value;
        QCOMPARE(folders.size(), 2);
        // For this address the folder added first is listed first.
        QCOMPARE(folders.at(0).onderwerp(), QString("Offertes"));
        const DocumentFolderKey offertes = folders.at(0).key();
        QVERIFY(offertes.isValid());
        QCOMPARE(store.renameFolder(offertes, "Offertes 2026").value, AddressDocuments::Written::Yes);
        QCOMPARE(store.folders(AddressKey{kBakkerij}).value.at(0).onderwerp(), QString("Offertes 2026"));

        QCOMPARE(store.addDocument(offertes, "/srv/kantoor/brood.odt", QDate(2026, 6, 1)).value,
                 AddressDocuments::Written::Yes);
        QCOMPARE(store.addDocument(offertes, "/srv/kantoor/taart.pdf", QDate(2026, 6, 2)).value,
                 AddressDocuments::Written::Yes);
        // A folder key with no folder behind it writes no document.
        QCOMPARE(store.addDocument(DocumentFolderKey{999}, "/tmp/x.pdf", QDate(2026, 6, 2)).value,
                 AddressDocuments::Written::Gone);
        const QList<DocumentRecord> documents = store.documents(offertes).value;
        QCOMPARE(documents.size(), 2);
        QCOMPARE(documents.at(1).documentnaam(), QString("/srv/kantoor/taart.pdf"));
        // The document number is text. In this folder, which started empty, the second document
        // gets number 2.
        QCOMPARE(documents.at(1).documentnummer(), QString("2"));
        QCOMPARE(documents.at(1).documentdatum().toDateTime().date(), QDate(2026, 6, 2));

        QVERIFY(store.removeDocument(documents.at(0).key()).value);
        QCOMPARE(store.documents(offertes).value.size(), 1);
        // Removing the folder also removes the document left in it.
        QVERIFY(store.removeFolder(offertes).value);
        QVERIFY(store.documents(offertes).value.isEmpty());
        // The only documents written so far were in the removed folder, so none remain in the
        // table.
        QCOMPARE(count("tblDocumenten"), 0);
        // Only the Facturen folder is left on the first address, and Brieven is untouched on the
        // second.
        QCOMPARE(store.folders(AddressKey{kBakkerij}).value.size(), 1);
        QCOMPARE(store.folders(AddressKey{kJansen}).value.size(), 1);
    }

    // Two workstations file into one folder, each through a connection of its own, by the card and by a letter: every
    // document gets a number of its own, and a number a deleted document had is never given again, also when it was
    // the highest. Documents numbered by an older program count too.
    void documentNumbersAreTheFolders() {
        // A second connection to the same file, so the numbering cannot depend on any state kept
        // by one connection.
        Connection other;
        QVERIFY(other.open(m_db.path()));
        AddressDocuments here(m_db);
        AddressDocuments there(other);
        QCOMPARE(here.addFolder(AddressKey{kJansen}, "Word").value, AddressDocuments::Written::Yes);
        const DocumentFolderKey folder = here.folders(AddressKey{kJansen}).value.last().key();
        // Filed by an older program, which counted the listed documents.
        QVERIFY(m_db.execute("INSERT INTO tblDocumenten(DocumentatiemapID,Documentnaam,Documentnummer)VALUES(?,?,'2')",
                             {Variant(folder.value), Variant("/srv/oud.docx")}));
        const auto numbers = [&] {
            QStringList listed;
            for (const DocumentRecord& document : here.documents(folder).value)
                listed << document.documentnummer();
            return listed;
        };
        // The three new documents get 3, 4 and 5, each after the highest number in the folder,
        // whichever connection or call files them.
        QCOMPARE(here.addDocument(folder, "/srv/a.docx", QDate(2026, 6, 1)).value, AddressDocuments::Written::Yes);
        QCOMPARE(there.addDocument(folder, "/srv/b.docx", QDate(2026, 6, 1)).value, AddressDocuments::Written::Yes);
        QVERIFY(there.fileOnEach({AddressKey{kJansen}}, "Word", "/srv/brief.docx", QDate(2026, 6, 2)).value);
        QCOMPARE(numbers(), QStringList({"2", "3", "4", "5"}));
        QVERIFY(here.removeDocument(here.documents(folder).value.last().key()).value);
        QVERIFY(there.removeDocument(there.documents(folder).value.first().key()).value);
        // Gets 6 and not 5: a number once given is not handed out again, even after its document
        // is gone. The letter filed next gets 7.
        QCOMPARE(there.addDocument(folder, "/srv/c.docx", QDate(2026, 6, 3)).value, AddressDocuments::Written::Yes);
        QVERIFY(here.fileOnEach({AddressKey{kJansen}}, "Word", "/srv/brief2.docx", QDate(2026, 6, 3)).value);
        QCOMPARE(numbers(), QStringList({"3", "4", "6", "7"}));

        // At the same moment, each workstation on a thread of its own.
        const auto fileMany = [path = m_db.path(), folder](const QString& prefix, QStringList* failures) {
            Connection book;
            if (!book.open(path)) {
                *failures << book.lastError();
                return;
            }
            AddressDocuments documents(book);
            // Files 40 documents per thread. Any call that does not end in Written::Yes adds its
            // name to that thread's failure list.
            for (int n = 0; n < 40; ++n)
                if (documents.addDocument(folder, prefix + QString::number(n), QDate(2026, 6, 4)).value !=
                    AddressDocuments::Written::Yes)
                    *failures << prefix + QString::number(n);
        };
        QStringList failuresA, failuresB;
        std::thread a(fileMany, QString("/srv/a-"), &failuresA);
        std::thread b(fileMany, QString("/srv/b-"), &failuresB);
        a.join();
        b.join();
        QCOMPARE(failuresA + failuresB, QStringList());
        const QStringList all = numbers();
        // 84 is the 4 documents already listed plus 40 from each of the two threads.
        QCOMPARE(all.size(), 84);
        // Every number occurs once, so the two threads never got the same number.
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), 84);
        // Removes the folder and its documents so that no later function sees them.
        QVERIFY(here.removeFolder(folder).value);
    }

    // The card shows every extra field but the selection columns, in the order they were added.
    void extraFieldsOnTheCard() {
        QVERIFY(m_db.execute("INSERT INTO tblExtraVelden(ExtraVeldNaam,Veldtype)VALUES('Klantnummer','Numeriek'),"
                             "('Nieuwsbrief','Selectie'),('Aantekening','Memo')"));
        // The Selectie field is left out. Klantnummer and Aantekening stay, in the order they were
        // inserted.
        const std::optional<QList<ExtraFields::Field>> shown = ExtraFields(m_db).cardFields().value;
        QVERIFY(shown);
        QCOMPARE(shown->size(), 2);
        QCOMPARE(shown->at(0).name, QString("Klantnummer"));
        QCOMPARE(shown->at(1).type, QString("Memo"));
    }

    // Each store says why when its table cannot be read, and the store's next call that succeeds says nothing.
    void aFailureIsReported() {
        // Never opened, so every call through it fails.
        Connection closed;
        const CoreOutcome<std::optional<PersonRecord>> person = PersonStore(closed).read(PersonKey{1});
        QVERIFY(!person.value);
        QVERIFY(person.failure->number != 0);
        QVERIFY(!person.failure->description.isEmpty());
        const CoreOutcome<> removed = ContactLogStore(closed).remove(ContactLogKey{2});
        QVERIFY(!removed.value);
        QVERIFY(removed.failure->number != 0);
        const CoreOutcome<QList<DocumentFolderRecord>> folders =
            AddressDocuments(closed).folders(AddressKey{kBakkerij});
        // On failure the folder list is empty and the failure carries a non-zero number.
        QVERIFY(folders.value.isEmpty());
        QVERIFY(folders.failure->number != 0);
        const CoreOutcome<std::optional<QList<ExtraFields::Field>>> fields = ExtraFields(closed).cardFields();
        QVERIFY(!fields.value);
        QVERIFY(fields.failure->number != 0);

        // The Facturen folder is the only one left on the first address after documentFolders.
        const CoreOutcome<QList<DocumentFolderRecord>> open = AddressDocuments(m_db).folders(AddressKey{kBakkerij});
        QVERIFY(open.value.size() == 1 && !open.failed());
        // The store is built before the table is renamed, so the failure can only come from the
        // call itself.
        PersonStore broken(m_db);
        QVERIFY(m_db.execute("ALTER TABLE tblPersoon RENAME TO tblPersoonWeg"));
        const CoreOutcome<std::optional<PersonRecord>> gone = broken.read(PersonKey{1});
        QVERIFY(!gone.value);
        QVERIFY(gone.failure->number != 0);
        QVERIFY(m_db.execute("ALTER TABLE tblPersoonWeg RENAME TO tblPersoon"));
        // The same store reads again after the rename is undone and reports no failure, so an
        // earlier failure does not stay with the store.
        const CoreOutcome<std::optional<PersonRecord>> back = broken.read(PersonKey{1});
        QVERIFY(back.value);
        QVERIFY(!back.failed());
    }
};

// Runs the test class without a GUI application object.
QUORVEL_TEST_GUILESS_MAIN(TestChildStores)
#include "tst_childstores.moc"
