/*
 * Each test function gets its own writable copy of AdresboekTemplate.db3: init removes the
 * previous copy, copies the template and opens m_db, and cleanup closes it. The stores are built
 * on m_db and return CoreOutcome results. In these, value carries the answer, while failed() or
 * failure tells an error apart from an empty or false answer. stored() reads raw columns through
 * the same connection to check what the stores leave out, such as Null texts and passwords.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/FieldLayoutStore.h"
#include "core/SalutationStore.h"
#include "core/SystemItems.h"
#include "core/TranslationStore.h"
#include "core/UserStore.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#endif

// The tables the settings write (salutation codes, users, field layouts, shared settings, translations) through
// their stores, on a copy of the address-book template. Texts with quotes and brackets show that every value is
// bound.
class TestSettingStores : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Connection m_db;

    Variant stored(const QString& sql, const QList<Variant>& params = {}) { return m_db.scalar(sql, params); }

private slots:
    void init() {
        const QString path = m_dir.filePath("Adresboek.db3");
        // QFile::copy refuses to overwrite an existing file, so the previous test's copy is
        // removed first.
        QFile::remove(path);
        QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3", path));
        // Owner read and write make the copy writable whatever the template's permissions.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(m_db.open(path));
    }
    // Closing here lets the next init remove and replace the file.
    void cleanup() { m_db.close(); }

    // A code is taken by another row whatever its case; an empty text is stored as Null.
    void salutationCodes() {
        SalutationStore store(m_db);
        // Emptying the table makes all() return only the two rows added here.
        QVERIFY(m_db.execute("DELETE FROM tblAanhef"));
        // The code is a lone quote and the text holds brackets; the empty third text is the one
        // checked as Null below.
        QVERIFY(!store.add({"'", "T.a.v. [de] heer", ""}).failed());
        QVERIFY(store.add({"m", "Mevrouw", "Geachte mevrouw"}).value);
        const QList<SalutationRecord> all = store.all().value;
        QCOMPARE(all.size(), 2);
        // The test does not rely on the order all() returns rows in.
        const SalutationRecord quote = all.at(0).code() == "'" ? all.at(0) : all.at(1);
        QCOMPARE(quote.tav(), QString("T.a.v. [de] heer"));
        QVERIFY(stored("SELECT Aanheftekst FROM tblAanhef WHERE ID_Aanhef=?", {Variant(quote.key().value)}).isNull());

        QVERIFY(store.codeTaken("M").value);
        // Passing the row's own key leaves that row out, so a record never clashes with itself.
        QVERIFY(!store.codeTaken("'", quote.key()).value);
        QVERIFY(store.update(quote.key(), {"h", "T.a.v. de heer", "Geachte heer"}).value);
        QCOMPARE(store.read(quote.key()).value->aanheftekst(), QString("Geachte heer"));
        QVERIFY(store.remove(quote.key()).value);
        // A removed key reads as no record without a failure, which keeps not-found apart from an
        // error.
        const CoreOutcome<std::optional<SalutationRecord>> gone = store.read(quote.key());
        QVERIFY(!gone.value && !gone.failed());
    }

    // The list and a user's card never read a password; saving without one keeps it, and the administrator's check
    // reads it.
    void usersAndTheirPasswords() {
        UserStore store(m_db);
        // The name holds a quote, and hash-1 is stored as given.
        QVERIFY(!store.add("O'Neil", "hash-1", {false, true, true, false}).failed());
        const QList<UserRecord> listed = store.allButAdmin().value;
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().name(), QString("O'Neil"));
        QVERIFY(!listed.first().has("Wachtwoord"));
        // Looked up by the name in lower case.
        const std::optional<UserRecord> user = store.read("o'neil").value;
        QVERIFY(user && !user->has("Wachtwoord"));
        QVERIFY(user->rights().add && user->rights().edit && !user->rights().admin && !user->rights().remove);

        // The template already holds the administrator, matched here in upper case.
        QVERIFY(store.nameTaken("ADMIN").value);
        QVERIFY(!store.nameTaken("O'NEIL", user->key()).value);
        // std::nullopt for the password keeps the stored hash-1.
        QVERIFY(store.update(user->key(), "O'Neil B.", {true, true, true, true}, std::nullopt).value);
        QCOMPARE(store.readWithPassword("O'Neil B.").value->storedPassword(), QString("hash-1"));
        // Empty rights braces; the read below shows admin is off afterwards.
        QVERIFY(store.update(user->key(), "O'Neil B.", {}, QString("hash-2")).value);
        QCOMPARE(store.readWithPassword("O'Neil B.").value->storedPassword(), QString("hash-2"));
        QVERIFY(!store.read("O'Neil B.").value->rights().admin);

        const std::optional<UserRecord> admin = store.readWithPassword(UserStore::adminName()).value;
        QVERIFY(admin && !admin->storedPassword().isEmpty());
        // A Null password clears the administrator's column, as the raw read shows.
        QVERIFY(store.setPassword(admin->key(), Variant::null()).value);
        QVERIFY(stored("SELECT Wachtwoord FROM tblGebruiker WHERE Gebruikersnaam='Admin'").isNull());
        QCOMPARE(store.read(user->key()).value->name(), QString("O'Neil B."));
        QVERIFY(store.remove(user->key()).value);
        QVERIFY(!store.read(user->key()).value);
        // With only the administrator left, the list is empty and not a failure.
        const CoreOutcome<QList<UserRecord>> left = store.allButAdmin();
        QVERIFY(left.value.isEmpty() && !left.failed());
    }

    // A workstation's row is added at its first save and written over at the next; another's stays.
    void fieldLayouts() {
        FieldLayoutStore store(m_db);
        const QString computer = "PC-'1'";
        // Starts from one other workstation's row only.
        QVERIFY(m_db.execute("DELETE FROM tblVeldindeling"));
        QVERIFY(m_db.execute("INSERT INTO tblVeldindeling(Computernaam,VeldindelingAdresboek)VALUES('PC-2','[Fax]')"));
        // An unknown workstation reads as a record with an empty visible text rather than as no
        // record.
        QCOMPARE(store.read(computer).value->visible, QString());
        // The second text is what read later returns as visible.
        QVERIFY(store.save(computer, {"[Fax]", "[Adresnaam],[Plaats]"}).value);
        QVERIFY(store.save(computer, {"", "[Plaats]"}).value);
        // Two rows: PC-2's and a single one for this workstation, which the second save wrote
        // over.
        QCOMPARE(stored("SELECT COUNT(*) FROM tblVeldindeling").toLong(), 2);
        QCOMPARE(store.read(computer).value->visible, QString("[Plaats]"));
        QCOMPARE(store.read("PC-2").value->available, QString("[Fax]"));
    }

    // Items are compared without regard to case; a write adds what is missing, and one that fails writes nothing.
    void sharedSettings() {
        SystemItems items(m_db);
        // Both items are new, so the write adds them.
        QVERIFY(items.write({{"Talen", Variant("NL,ENG")}, {"Nieuw'item", Variant("1")}}).value);
        // Loads the named items; a name with no row is kept as Null.
        QVERIFY(items.read({"talen", "nieuw'item", "ontbreekt"}).value);
        QCOMPARE(items.value("TALEN").toString(), QString("NL,ENG"));
        QCOMPARE(items.value("Nieuw'item").toString(), QString("1"));
        QVERIFY(items.value("ontbreekt").isNull());

        // Aborts any insert of the item Weiger with its own message.
        QVERIFY(m_db.executeNative("CREATE TRIGGER weiger BEFORE INSERT ON tblSystem WHEN NEW.Item='Weiger' "
                                   "BEGIN SELECT RAISE(ABORT,'geweigerd'); END"));
        // Talen would change, but the refused insert undoes the whole write.
        const CoreOutcome<> refused = items.write({{"Talen", Variant("NL")}, {"Weiger", Variant("1")}});
        QVERIFY(!refused.value);
        // The description carries the trigger's message.
        QVERIFY(refused.failure && refused.failure->description.contains("geweigerd"));
        QCOMPARE(items.readValue("Talen").value.toString(), QString("NL,ENG"));
    }

    // A language goes into a statement only as a code the table has a column of.
    void translations_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("written");
        QTest::newRow("a column") << "ENG" << true;
        QTest::newRow("spelt otherwise") << "eng" << false;
        QTest::newRow("no column") << "FRA" << false;
        // This text would reshape a statement if pasted into it; it is refused like any other text
        // that is not a column name.
        QTest::newRow("no code") << "ENG]=NULL,[NL" << false;
    }
    void translations() {
        QFETCH(QString, language);
        QFETCH(bool, written);
        // Each data row starts from a fresh copy made by init, so this fixed ID is free; each
        // doubled quote stores as one.
        QVERIFY(m_db.execute("INSERT INTO tblTekst(ID_Taal,Standaard,NL,ENG)VALUES(900001,'Bewaar ''dit''','b','s')"));
        TranslationStore store(m_db);
        const CoreOutcome<> translated = store.setTranslation(language, "Bewaar 'dit'", "Keep 'this'");
        // value tells whether a column was written; a refused language is not a failure.
        QCOMPARE(translated.value, written);
        QVERIFY(!translated.failed());
        QCOMPARE(stored("SELECT ENG FROM tblTekst WHERE ID_Taal=900001").toString(),
                 written ? QString("Keep 'this'") : QString("s"));
        // The NL column stays as it was in every case.
        QCOMPARE(stored("SELECT NL FROM tblTekst WHERE ID_Taal=900001").toString(), QString("b"));
        // removeText finds the row by its standard text, quotes included.
        QVERIFY(store.removeText("Bewaar 'dit'").value);
        QVERIFY(stored("SELECT ID_Taal FROM tblTekst WHERE ID_Taal=900001").isNull());
    }

    void languageColumns() {
        TranslationStore store(m_db);
        // Keeps codes that are columns, in the given order: FRA has no column, and the empty item
        // and x;y are dropped.
        QCOMPARE(store.languageColumns("NL,FRA,,ENG,x;y"), (QStringList{"NL", "ENG"}));
        // The dropped column lasts only until the next init copies the template again.
        QVERIFY(store.removeLanguage("ENG"));
        QCOMPARE(store.languageColumns("NL,ENG"), QStringList{"NL"});
        // The grid lists Standaard and the one remaining bracketed column, sorted by Standaard.
        QVERIFY(store.gridStatement("NL,ENG").endsWith("Standaard, [NL] FROM tblTekst ORDER BY Standaard"));
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestSettingStores)
#include "tst_settingstores.moc"
