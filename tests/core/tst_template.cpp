/*
 * Checks the empty address book that the build produces against the expected schema and starting
 * content. initTestCase copies the template once into a temporary directory and opens m_db on that
 * copy. Every slot then reads through the same connection, mostly via OldAddressBook::text, and
 * compares the result either to fixed expectations or to AddressBookSchema's description of the
 * current version. There is no init or cleanup, so all slots share one copy in declaration order.
 * The two slots that insert rows come last, after every slot that reads the template's own
 * content.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "support/AddressBookSchema.h"
#include "support/OldAddressBook.h"

#include "core/SchemaVersion.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#endif

using namespace AddressBookSchema;

// The empty address book that the build makes and every new address book is copied from.
class TestTemplate : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed before the temporary directory that holds its file,
    // since members are destroyed in reverse order.
    Connection m_db;

    // The folder comes from the QUORVEL_BIN_DIR environment variable; initTestCase prints the full
    // path it tried when no file is there, so a wrong or missing variable shows in the failure.
    static QString templatePath() { return qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3"; }
    // Returns the Waarde of the tblSystem row whose Item equals name; systemItems first checks
    // that exactly one such row exists, so a missing item cannot pass as a value.
    QString itemValue(const QString& name) {
        return OldAddressBook::text(m_db, QStringLiteral("SELECT Waarde FROM tblSystem WHERE Item='%1'").arg(name));
    }

private slots:
    void initTestCase() {
        QVERIFY2(QFile::exists(templatePath()), qPrintable(templatePath()));
        // A copy, so that no test can change the program folder's template.
        QVERIFY(QFile::copy(templatePath(), m_dir.filePath("Adresboek.db3")));
        QVERIFY(m_db.open(m_dir.filePath("Adresboek.db3")));
    }

    void tablesColumnsAndTypes() {
        const Schema actual = schemaOf(m_db);
        const Schema expected = schemaAt(AddressBookSchema::kCurrentVersion);
        // Comparing the table names first reports a missing or extra table as such; then each
        // table's columns and types must match, and columnsWithoutNoCase must list nothing for it,
        // which textsCompareWithoutCase shows at work.
        QCOMPARE(actual.keys(), expected.keys());
        for (const QString& table : expected.keys()) {
            QCOMPARE(actual[table], expected[table]);
            QCOMPARE(columnsWithoutNoCase(m_db, table), QStringList());
        }
    }

    void indexesAndTheOneForeignKey() {
        QCOMPARE(indexesOf(m_db), currentIndexes());
        QCOMPARE(foreignKeysOf(m_db), currentForeignKeys());
    }

    // Only the company flag is a check-mark column: every other text of width 5 would count as a selection.
    void noSelectionColumns() {
        // upper and the removal of blanks make spellings such as nvarchar(5) and NVARCHAR (5) all
        // match; group_concat joins every match as table.column with commas, so a second such
        // column would appear after a comma and fail the comparison.
        QCOMPARE(OldAddressBook::text(m_db, "SELECT group_concat(m.name || '.' || p.name) FROM sqlite_master m, "
                                            "pragma_table_info(m.name) p WHERE m.type='table' AND "
                                            "replace(upper(p.type),' ','') = 'NVARCHAR(5)'"),
                 QString("tblAdres.Bedrijf"));
    }

    void systemItems_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("value");
        // The version row takes its expected text from SchemaVersion::currentStoredText rather
        // than a fixed string; the '<null>' rows expect exactly that text back from itemValue.
        QTest::newRow("version") << "VERSION" << SchemaVersion::currentStoredText();
        QTest::newRow("country") << "LAND"
                                 << "Nederland";
        QTest::newRow("private use") << "GEBRUIK"
                                     << "PRIVE";
        QTest::newRow("languages") << "Talen"
                                   << "NL,DLD,ENG";
        QTest::newRow("advance notice") << "OUTLOOKMELDINGVOORAF"
                                        << "1";
        QTest::newRow("label layout") << "Etiketindeling"
                                      << "<null>";
        QTest::newRow("calendar") << "SYNCOUTLOOK"
                                  << "<null>";
        QTest::newRow("recipient") << "RecipientOutlook"
                                   << "<null>";
        QTest::newRow("colour 1") << "BackgroundColor1"
                                  << "<null>";
        QTest::newRow("colour 2") << "BackgroundColor2"
                                  << "<null>";
    }
    void systemItems() {
        QFETCH(QString, item);
        QFETCH(QString, value);
        // Counting first makes a missing or doubled item fail on its own, before the value
        // comparison.
        QCOMPARE(OldAddressBook::text(m_db, QStringLiteral("SELECT count(*) FROM tblSystem WHERE Item='%1'").arg(item)),
                 QString("1"));
        QCOMPARE(itemValue(item), value);
    }

    void administratorPasswordIsAHash() {
        // The four flags are concatenated, so '-1-1-1-1' means each of Admin, Toevoegen, Bewerken
        // and Verwijderen holds -1.
        QCOMPARE(OldAddressBook::text(m_db, "SELECT Admin || Toevoegen || Bewerken || Verwijderen FROM tblGebruiker "
                                            "WHERE Gebruikersnaam='Admin'"),
                 QString("-1-1-1-1"));
        const QString stored =
            OldAddressBook::text(m_db, "SELECT Wachtwoord FROM tblGebruiker WHERE Gebruikersnaam='Admin'");
        QVERIFY(PasswordHash::isHash(stored));
        // Made by the build, at the cost the program stores every password with.
        QVERIFY2(stored.startsWith("$argon2id$v=19$m=65536,t=2,p=1$"), qPrintable(stored));
        // Checks that the hash really matches and not just its format: an empty QString is
        // accepted and the user name is rejected.
        QVERIFY(PasswordHash::verify(stored, QString()));
        QVERIFY(!PasswordHash::verify(stored, "Admin"));
    }

    void salutationsAndTexts() {
        QCOMPARE(OldAddressBook::text(m_db, "SELECT Waarde || '/' || Aanheftekst FROM tblAanhef WHERE Aanhef='V'"),
                 QString("Mevrouw/Geachte mevrouw"));
        QCOMPARE(
            OldAddressBook::text(m_db, "SELECT NL || '/' || DLD || '/' || ENG FROM tblTekst WHERE Standaard='GSM'"),
            QString("Mobiel/Handy/Mobile"));
        // Texts added while the program runs are numbered from 10000 and never meet the template's.
        QVERIFY(OldAddressBook::text(m_db, "SELECT max(ID_Taal) FROM tblTekst").toInt() < 10000);
        // A group with more than one row per Standaard would be a duplicate; zero such groups
        // means each Dutch text has one row, so a lookup by Standaard finds at most one.
        QCOMPARE(OldAddressBook::text(m_db, "SELECT count(*) FROM (SELECT Standaard FROM tblTekst GROUP BY Standaard "
                                            "HAVING count(*) > 1)"),
                 QString("0"));
    }

    // Every sheet of labels fits its page: margins, labels and gaps add up to A4 (21 x 29,7 cm).
    void labelFormats_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("pageWidth");
        QTest::addColumn<double>("pageHeight");
        QTest::newRow("3x7") << "Adresetiket A4 3x7 (63,5 x 38,1 mm)" << 21.0 << 29.7;
        QTest::newRow("3x8") << "Adresetiket A4 3x8 (63,5 x 33,9 mm)" << 21.0 << 29.7;
        QTest::newRow("2x7") << "Adresetiket A4 2x7 (99,1 x 38,1 mm)" << 21.0 << 29.7;
        QTest::newRow("3x8 no margins") << "Adresetiket A4 3x8 (70 x 37 mm)" << 21.0 << 29.7;
        QTest::newRow("C5") << "Envelop C5 (229 x 162 mm)" << 22.9 << 16.2;
        QTest::newRow("DL") << "Envelop DL (220 x 110 mm)" << 22.0 << 11.0;
    }
    void labelFormats() {
        QFETCH(QString, name);
        QFETCH(double, pageWidth);
        QFETCH(double, pageHeight);
        const QStringList f =
            OldAddressBook::text(m_db,
                                 QStringLiteral("SELECT Topmarge || ';' || Linkermarge || ';' || HorizontaleRuimte "
                                                "|| ';' || VerticaleRuimte || ';' || Hoogte || ';' || Breedte || ';' "
                                                "|| Aantal_Kolommen || ';' || Aantal_Rijen FROM tblEtiketFormaat "
                                                "WHERE Naam='%1'")
                                     .arg(name))
                .split(';');
        // Eight fields must come back before f[0] to f[7] are read; a NULL in any || operand turns
        // the whole SQLite result NULL, so a missing value fails here instead of shifting the
        // fields.
        QCOMPARE(f.size(), 8);
        const double top = f[0].toDouble(), left = f[1].toDouble(), hGap = f[2].toDouble(), vGap = f[3].toDouble();
        const double height = f[4].toDouble(), width = f[5].toDouble();
        const int columns = f[6].toInt(), rows = f[7].toInt();
        // Worked on the 3x7 sheet (width 6,35, left 0,72, gap 0,25 cm): 0,72 + 3 x 6,35 + 2 x 0,25
        // = 20,27, within 21 + 0,01; the right margin 21 - 20,27 = 0,73 is within 0,05 of the left
        // one.
        const double right = left + columns * width + (columns - 1) * hGap;
        const double bottom = top + rows * height + (rows - 1) * vGap;
        QVERIFY2(right <= pageWidth + 0.01, qPrintable(QString::number(right)));
        QVERIFY2(bottom <= pageHeight + 0.01, qPrintable(QString::number(bottom)));
        // Envelope rows have one column and skip this check; 0,05 allows for rounding in the
        // stored margins.
        if (columns > 1) // a sheet: the same margin on both sides
            QVERIFY(qAbs(pageWidth - right - left) < 0.05);
    }

    void the3x7SheetAsSold() {
        // Pins the exact sold dimensions, which labelFormats only bounds.
        QCOMPARE(OldAddressBook::text(m_db,
                                      "SELECT Breedte || 'x' || Hoogte || ' ' || Topmarge || ' ' || Linkermarge || "
                                      "' ' || HorizontaleRuimte FROM tblEtiketFormaat WHERE Aantal_Kolommen=3 AND "
                                      "Aantal_Rijen=7"),
                 QString("6.35x3.81 1.51 0.72 0.25"));
    }

    void deletingAnAddressDeletesItsContactLog() {
        // The contact row's only link to the address is AdresID, so a count of 0 after deleting
        // the address shows the foreign key removing the dependent row; the template holds no
        // contacts of its own.
        QVERIFY(m_db.execute("INSERT INTO tblAdres (AdresID,Adresnaam) VALUES (120000001,'Jansen')"));
        QVERIFY(m_db.execute("INSERT INTO tblContact(ContactID,AdresID,Datum,Contact) VALUES "
                             "(120000001,120000001,'2026-01-05 10:00:00','Gebeld')"));
        QVERIFY(m_db.execute("DELETE FROM tblAdres WHERE AdresID=120000001"));
        QCOMPARE(OldAddressBook::text(m_db, "SELECT count(*) FROM tblContact"), QString("0"));
    }

    void textsCompareWithoutCase() {
        QVERIFY(m_db.execute("INSERT INTO tblAdres (AdresID,Adresnaam) VALUES (120000002,'Jansen BV')"));
        // The mixed-case literal finds the row only because the column compares without case, the
        // rule tablesColumnsAndTypes checks through columnsWithoutNoCase.
        QCOMPARE(OldAddressBook::text(m_db, "SELECT count(*) FROM tblAdres WHERE Adresnaam='JANSEN bv'"), QString("1"));
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestTemplate)
#include "tst_template.moc"
