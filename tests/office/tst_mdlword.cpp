/*
 * Exercises the letter merge: GetAanhefTav's salutation (Aanhef) and attention line (Tav) for one
 * address, MergeTable's column layout, MergeProgress's bar values, LetterSource's source query and
 * file names, and MailMergeDocument from source query to finished document. Each test function
 * makes its own LetterBook and adds addresses, plus a template through writeTemplate when it
 * merges. It then reads results back from the globals g_sAanhef and g_sTav, from the book's
 * address and merge-table rows, and from the seams that record shown boxes and opened files. init
 * clears those records and the cancel flag before every test and data row, so no test sees
 * another's boxes or cancellation.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MergeTable.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/BarProgress.h"
#include "office/LetterSource.h"
#include "office/MergeProgress.h"
#include "office/mdlWord.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"
#include "support/DocxFixture.h"
#include "support/LetterBook.h"

#include <QProgressBar>
#include <QTest>
#endif

namespace {

// Expected Tav values join the parts of a name with this non-breaking space, U+00A0. For example,
// the line for Jan de Vries is built as "De heer Jan" + kNbsp + "de" + kNbsp + "Vries".
const QString kNbsp = QString(QChar(0x00A0));

// The template body is three paragraphs, each a simple MERGEFIELD for Aanhef, Tav and Adresnaam.
// The merged document.xml therefore carries those values as text for mergeRewritesTheLines to
// find.
const char* const kMergeBody = "<w:p><w:fldSimple w:instr=\" MERGEFIELD Aanhef \"/></w:p>"
                               "<w:p><w:fldSimple w:instr=\" MERGEFIELD Tav \"/></w:p>"
                               "<w:p><w:fldSimple w:instr=\" MERGEFIELD Adresnaam \"/></w:p>";

// The query the letter dialog builds for marked addresses, over every letter column of the address book.
QString lettersOf(const QString& where) {
    // The where clause is appended as given, so lettersOf("1=1") takes every address in key order.
    // The seven selected columns are the ones mergeRewritesTheLines expects the merge table to
    // have afterwards.
    return QStringLiteral("SELECT [AdresID],[Bedrijf],[Adresnaam],[Contactpersoon],[Plaats],[Aanhef],[Tav] "
                          "FROM tblAdres WHERE ") +
           where + QStringLiteral(" ORDER BY AdresID");
}

// Flattens every recorded box into "prompt | title | buttons", one per line, so a single QCOMPARE
// checks text, title and buttons together. With no box shown it returns an empty string, which is
// how tests assert that nothing was shown.
QString messages() {
    QStringList lines;
    for (const MessageBoxSeam::Shown& s : MessageBoxSeam::shown())
        lines.append(s.prompt + QStringLiteral(" | ") + s.title + QStringLiteral(" | ") + QString::number(s.buttons));
    return lines.join(QLatin1Char('\n'));
}

// Builds a Field with only name, ADO type and defined size; size stays 0 for types that carry no
// length.
Field field(const QString& name, int type, int size = 0) {
    Field f;
    f.name = name;
    f.type = type;
    f.definedSize = size;
    return f;
}

} // namespace

class TestMdlWord : public QObject {
    Q_OBJECT

    QString writeTemplate(LetterBook& book) {
        // Writes Brief.dotx into the book's folder and returns its path for MailMergeDocument. One
        // part holds kMergeBody; the other holds a MERGEFIELD written without the blank before the
        // keyword.
        const QString path = book.path(QStringLiteral("Brief.dotx"));
        DocxFixture::write(path, DocxFixture::letterTemplate(QString::fromUtf8(kMergeBody),
                                                             QStringLiteral("<w:p><w:fldSimple w:instr=\"MERGEFIELD "
                                                                            "Adresnaam\"/></w:p>")));
        return path;
    }

private slots:
    void initTestCase() {
        MessageBoxSeam::setAutomatic(true);
        DesktopOpenerSeam::setAutomatic(true);
    }

    // Runs before every test function and every data row, dropping recorded boxes and opened
    // paths. It also resets g_bAnnuleren, because the cancel tests set it from inside the merge
    // and a leftover true would stop the next merge.
    void init() {
        MessageBoxSeam::clear();
        DesktopOpenerSeam::clear();
        g_bAnnuleren = false;
    }

    // Each row gives the address columns, an optional contact-person row (an empty list adds none)
    // and the expected Aanhef and Tav. The cases show that only an upper-case X marks a company,
    // and that lower-case m picks the informal "Beste"/"Meneer" while lower-case v leaves the bare
    // name. They also show that "VAN DER" is written "Van der", that a one-character tussenvoegsel
    // is left out, and that blanks at a contact's ends are trimmed from Aanhef but kept in Tav as
    // non-breaking spaces.
    void aanhefTav_data() {
        QTest::addColumn<QMap<QString, Variant>>("adres");
        QTest::addColumn<QStringList>("persoon"); // Adresnaam, Achternaam, Tussenvoegsel
        QTest::addColumn<QString>("aanhef");
        QTest::addColumn<QString>("tav");
        using A = QMap<QString, Variant>;
        const A deVries{
            {"Bedrijf", "X"}, {"Geslacht", "M"}, {"Adresnaam", "Bakker BV"}, {"Contactpersoon", "Jan de Vries"}};
        QTest::newRow("company, contact person's row")
            << deVries << QStringList{"Jan de Vries", "Vries", "de"} << "Geachte heer De Vries"
            << "De heer Jan" + kNbsp + "de" + kNbsp + "Vries";
        QTest::newRow("company, no contact person's row") << deVries << QStringList() << "Geachte heer Jan de Vries"
                                                          << "De heer Jan" + kNbsp + "de" + kNbsp + "Vries";
        QTest::newRow("company, row without a surname")
            << deVries << QStringList{"Jan de Vries", "", ""} << "Geachte heer Jan de Vries"
            << "De heer Jan" + kNbsp + "de" + kNbsp + "Vries";
        QTest::newRow("a quote in the contact")
            << A{{"Bedrijf", "X"}, {"Geslacht", "M"}, {"Contactpersoon", "Jan 't Hart"}}
            << QStringList{"Jan 't Hart", "Hart", "'t"} << "Geachte heer 't Hart"
            << "De heer Jan" + kNbsp + "'t" + kNbsp + "Hart";
        QTest::newRow("blanks at the contact's ends stay as non-breaking")
            << A{{"Bedrijf", "X"}, {"Contactpersoon", " Piet "}} << QStringList() << "Piet" << kNbsp + "Piet" + kNbsp;
        QTest::newRow("private, no gender code")
            << A{{"Adresnaam", "P. Jansen"}, {"Achternaam", "Jansen"}} << QStringList() << "Jansen"
            << "P. Jansen";
        QTest::newRow("private, van der") << A{{"Geslacht", "V"},
                                               {"Adresnaam", "A. van der Berg"},
                                               {"Achternaam", "Berg"},
                                               {"Tussenvoegsel", "VAN DER"}}
                                          << QStringList() << "Geachte mevrouw Van der Berg"
                                          << "Mevrouw A. van der Berg";
        QTest::newRow("tussenvoegsel of one character unused")
            << A{{"Geslacht", "V"}, {"Adresnaam", "d Ruyter"}, {"Achternaam", "Ruyter"}, {"Tussenvoegsel", "d"}}
            << QStringList() << "Geachte mevrouw Ruyter"
            << "Mevrouw d Ruyter";
        QTest::newRow("code m beside M") << A{{"Geslacht", "m"}, {"Adresnaam", "Kees"}, {"Achternaam", "Smit"}}
                                         << QStringList() << "Beste Smit"
                                         << "Meneer Kees";
        QTest::newRow("code v matches no V")
            << A{{"Geslacht", "v"}, {"Adresnaam", "Els"}, {"Achternaam", "Smit"}} << QStringList() << "Smit"
            << "Els";
        QTest::newRow("company flag x is no company")
            << A{{"Bedrijf", "x"}, {"Adresnaam", "Firma"}, {"Contactpersoon", "Jan"}, {"Achternaam", "Firma"}}
            << QStringList() << "Firma"
            << "Firma";
    }

    void aanhefTav() {
        using A = QMap<QString, Variant>;
        QFETCH(A, adres);
        QFETCH(QStringList, persoon);
        LetterBook book;
        const qint64 id = book.addAdres(adres);
        // Another address's contact person of the same name is not this one's.
        const qint64 other = book.addAdres({{"Adresnaam", "Ander"}});
        book.addPersoon(other, adres.value("Contactpersoon").toString(), "Ander", "");
        if (!persoon.isEmpty())
            book.addPersoon(id, persoon.at(0), persoon.at(1), persoon.at(2));
        // The key goes in as text, and the results land in the globals g_sAanhef and g_sTav.
        GetAanhefTav(QString::number(id));
        QTEST(g_sAanhef, "aanhef");
        QTEST(g_sTav, "tav");
        QCOMPARE(messages(), QString());
    }

    void aanhefTavOfNoAddress() {
        LetterBook book;
        // Both globals are set first so the test proves an unknown key clears them rather than
        // leaving the previous address's lines.
        g_sAanhef = g_sTav = QStringLiteral("oud");
        GetAanhefTav(QStringLiteral("999"));
        QCOMPARE(g_sAanhef, QString());
        QCOMPARE(g_sTav, QString());
    }

    // A contact person that cannot be read: the error box for each company, and the merge goes on with the lines
    // made before it.
    void aanhefTavFailureDuringAMerge() {
        LetterBook book;
        const QString templatePath = writeTemplate(book);
        const qint64 company = book.addAdres(
            {{"Bedrijf", "X"}, {"Geslacht", "M"}, {"Adresnaam", "Bakker BV"}, {"Contactpersoon", "Jan Bakker"}});
        const qint64 person = book.addAdres({{"Geslacht", "V"}, {"Adresnaam", "E. Smit"}, {"Achternaam", "Smit"}});
        // Renaming tblPersoon makes the contact-person read fail, and only the company address,
        // which has a contact person, raises the single box. The private address still gets its
        // full lines. The company keeps what was made before the failure: a bare "Geachte heer"
        // and a Tav with the contact's name.
        QVERIFY(book.db().execute(QStringLiteral("ALTER TABLE tblPersoon RENAME TO tblPersoonWeg")));
        // The arguments are source query, template, true for a merge run (editMode passes false),
        // no progress and output path. The merge still returns true after the box.
        QVERIFY(MailMergeDocument(lettersOf("1=1"), templatePath, true, nullptr, book.path("brieven.docx")));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        // The prompt ends with where the error came from; on failure the message lists every
        // recorded box.
        QVERIFY2(MessageBoxSeam::shown().first().prompt.endsWith(QLatin1String(") in mdlWord -> GetAanhefTav")),
                 qPrintable(messages()));
        QCOMPARE(book.adres(company, "Aanhef"), Variant("Geachte heer"));
        QCOMPARE(book.adres(company, "Tav"), Variant("De heer Jan" + kNbsp + "Bakker"));
        QCOMPARE(book.adres(person, "Aanhef"), Variant("Geachte mevrouw Smit"));
    }

    // VarWChar columns (ADO type 202) become nvarchar(255) whatever their defined size, here 100,
    // and every other type becomes NTEXT. A name given twice yields one column, while names that
    // differ only in case stay as two.
    void mergeTable_data() {
        QTest::addColumn<QList<Field>>("fields");
        QTest::addColumn<QString>("createText");
        QTest::addColumn<QStringList>("columns");
        const Field id = field("AdresID", AdoType::Integer);
        const Field naam = field("Adresnaam", AdoType::VarWChar, 100);
        QTest::newRow("text 202 and every other type")
            << QList<Field>{id, naam, field("Memo", AdoType::LongVarWChar), field("Bedrag", AdoType::Double),
                            field("Datum", AdoType::Date)}
            << "CREATE TABLE 7tblMerge([AdresID] NTEXT NULL,[Adresnaam] nvarchar(255) NULL,[Memo] NTEXT NULL,"
               "[Bedrag] NTEXT NULL,[Datum] NTEXT NULL)"
            << QStringList{"AdresID", "Adresnaam", "Memo", "Bedrag", "Datum"};
        QTest::newRow("a repeat is one column") << QList<Field>{id, naam, naam}
                                                << "CREATE TABLE 7tblMerge([AdresID] NTEXT NULL,[Adresnaam] "
                                                   "nvarchar(255) NULL)"
                                                << QStringList{"AdresID", "Adresnaam"};
        QTest::newRow("a case variant is no repeat")
            << QList<Field>{naam, field("adresnaam", AdoType::VarWChar, 100)}
            << "CREATE TABLE 7tblMerge([Adresnaam] nvarchar(255) NULL,[adresnaam] nvarchar(255) NULL)"
            << QStringList{"Adresnaam", "adresnaam"};
    }

    void mergeTable() {
        QFETCH(QList<Field>, fields);
        // name puts the number before tblMerge, so 7 gives "7tblMerge".
        QCOMPARE(MergeTable::name(7), QStringLiteral("7tblMerge"));
        const MergeTable::Layout layout = MergeTable::layoutFor(MergeTable::name(7), fields);
        QTEST(layout.createText, "createText");
        QTEST(layout.columns, "columns");
        // createSql is a second form of the statement that quotes identifiers with double quotes
        // instead of createText's brackets.
        QVERIFY(layout.createSql.startsWith(QLatin1String("CREATE TABLE \"7tblMerge\"(\"")));
    }

    // afterRow returns an optional, and -1 stands for no value. With n = 5 the rows step evenly
    // from 0 to 95 as k × 95 / 4, giving 0, 23.75, 47.5, 71.25, 95, and afterLetter for the last
    // letter reaches 100. A single row gives no value at all.
    void progress_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<float>>("values"); // -1: visible without a value
        QTest::newRow("one row") << 1 << QList<float>{-1};
        QTest::newRow("five rows") << 5 << QList<float>{0, 23.75f, 47.5f, 71.25f, 95};
    }

    void progress() {
        QFETCH(int, n);
        QList<float> values;
        for (int k = 0; k < n; ++k)
            values.append(MergeProgress::afterRow(k, n).value_or(-1));
        QTEST(values, "values");
        QCOMPARE(MergeProgress::afterLetter(n - 1, n), 100.0f);
    }

    // Each source name maps to a where clause, and both the Dutch name and the translated name
    // passed in for the current address bind the key. "Markering" reads the mark column formed
    // with the suffix passed to query. Any other name must be an existing column; a name that
    // matches none gives empty SQL and no parameters.
    void sourceQuery_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("where");
        QTest::newRow("current address") << "Huidig adres"
                                         << " FROM tblAdres where AdresID=?";
        QTest::newRow("current address, translated") << "Current address"
                                                     << " FROM tblAdres where AdresID=?";
        QTest::newRow("marked") << "Markering"
                                << " FROM tblAdres where [Markering_PC_12]='X'";
        QTest::newRow("selection column") << "Nieuwsbrief"
                                          << " FROM tblAdres where [Nieuwsbrief]='X'";
        QTest::newRow("no such column") << "Nieuwsbrief' OR 1=1 --"
                                        << "";
    }

    void sourceQuery() {
        QFETCH(QString, source);
        QFETCH(QString, where);
        LetterBook book;
        // These two added columns are the selection column and the mark column for suffix PC_12
        // that the rows above name.
        QVERIFY(book.db().execute(QStringLiteral("ALTER TABLE tblAdres ADD Nieuwsbrief nvarchar(5) NULL")));
        QVERIFY(book.db().execute(QStringLiteral("ALTER TABLE tblAdres ADD Markering_PC_12 nvarchar(5) NULL")));
        RecordSet columns(book.db());
        // Only the column list of this open is used, since it is what query builds its select list
        // from.
        QVERIFY(columns.open(QStringLiteral("SELECT * FROM tblAdres WHERE AdresID=0")));
        const LetterSource::Query bound = LetterSource::query(
            columns.fields(), source, QStringLiteral("Current address"), AddressKey{120000007}, "PC_12");
        const QString& query = bound.sql;
        // The key is bound, never written into the statement.
        QCOMPARE(bound.params, where.endsWith('?') ? QList<Variant>{Variant(qint64(120000007))} : QList<Variant>{});
        if (where.isEmpty()) {
            QCOMPARE(query, QString());
            return;
        }
        // The key, Bedrijf, then text and floating-point columns; no mark, selection, date or memo column.
        QVERIFY2(query.startsWith(QLatin1String("SELECT [AdresID],[Bedrijf], [Adresnaam],[Voornaam],")),
                 qPrintable(query));
        QVERIFY(query.contains(QLatin1String("[Aanhef],[Tav],[GeboortedatumEntryID],[Status]") + where));
        QVERIFY(!query.contains(QLatin1String("[Memo]")) && !query.contains(QLatin1String("[Invoerdatum]")));
        QVERIFY(query.endsWith(where));
        RecordSet rows(book.db());
        // Opening the built statement with its parameters proves it runs against the real table.
        QVERIFY2(rows.open(query, bound.params), qPrintable(rows.lastError()));
    }

    void names() {
        LetterBook book;
        const QString templatePath = writeTemplate(book);
        book.addAdres({{"Adresnaam", "Bakker BV"}});
        // This file already takes the name Mailing.1.docx and is written empty. An empty output
        // path must therefore make the merge write and open Mailing.2.docx and leave this file
        // untouched.
        const QString taken = g_sTempPad + QStringLiteral("Mailing.1.docx");
        QVERIFY(DocxFixture::writeFile(taken));
        QVERIFY(MailMergeDocument(lettersOf("1=1"), templatePath, true, nullptr, QString()));
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList{QFileInfo(g_sTempPad + "Mailing.2.docx").absoluteFilePath()});
        QCOMPARE(QFileInfo(taken).size(), 0);

        // documentPath forms the name from the moment's date and time inside the document folder.
        // Once the merge has written that name, the same moment gets ".1" before the extension.
        const QDateTime moment(QDate(2025, 3, 14), QTime(9, 30, 5));
        const QString first = LetterSource::documentPath(g_clsConfig->Documentpad, moment);
        QCOMPARE(first, g_clsConfig->Documentpad + QStringLiteral("2025-03-14_093005.docx"));
        QVERIFY(MailMergeDocument(lettersOf("1=1"), templatePath, true, nullptr, first));
        const QString second = LetterSource::documentPath(g_clsConfig->Documentpad, moment);
        QCOMPARE(second, g_clsConfig->Documentpad + QStringLiteral("2025-03-14_093005.1.docx"));
    }

    // Every address's lines are rewritten and carried into its letter; the merge table is emptied after.
    void mergeRewritesTheLines() {
        LetterBook book;
        const QString templatePath = writeTemplate(book);
        // The stored Aanhef and Tav of "oud" show that the merge rewrites them. The ampersand in
        // the name must arrive escaped as &amp; in the document's XML.
        const qint64 a = book.addAdres({{"Bedrijf", "X"},
                                        {"Geslacht", "M"},
                                        {"Adresnaam", "Bakker & Zn"},
                                        {"Contactpersoon", "Jan de Vries"},
                                        {"Aanhef", "oud"},
                                        {"Tav", "oud"}});
        book.addPersoon(a, "Jan de Vries", "Vries", "de");
        const qint64 b = book.addAdres({{"Geslacht", "V"}, {"Adresnaam", "E. Smit"}, {"Achternaam", "Smit"}});
        QProgressBar bar;
        // The bar starts at 40 so the end checks show that the merge resets it to 0 and hides it.
        bar.setValue(40);
        BarProgress progress(&bar);
        const QString output = book.path(QStringLiteral("brieven.docx"));
        QVERIFY(MailMergeDocument(lettersOf("1=1"), templatePath, true, &progress, output));
        QCOMPARE(messages(), QString());
        QCOMPARE(book.adres(a, "Aanhef"), Variant("Geachte heer De Vries"));
        QCOMPARE(book.adres(a, "Tav"), Variant("De heer Jan" + kNbsp + "de" + kNbsp + "Vries"));
        QCOMPARE(book.adres(b, "Aanhef"), Variant("Geachte mevrouw Smit"));
        QCOMPARE(book.adres(b, "Tav"), Variant("Mevrouw E. Smit"));
        // The merge table ends with no rows but keeps the columns of the source query.
        QCOMPARE(book.mergeRows().size(), 0);
        QCOMPARE(book.mergeColumns(),
                 QStringList({"AdresID", "Bedrijf", "Adresnaam", "Contactpersoon", "Plaats", "Aanhef", "Tav"}));
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList{output});
        QVERIFY(!bar.isVisible());
        QCOMPARE(bar.value(), 0);
        const QByteArray document = DocxFixture::entry(output, QStringLiteral("word/document.xml"));
        QVERIFY(document.contains("Geachte heer De Vries"));
        QVERIFY(document.contains("Mevrouw E. Smit"));
        QVERIFY(document.contains("Bakker &amp; Zn"));
    }

    // Edit mode: one empty row stays for the word processor, the columns are listed beside it, the template opens.
    void editMode() {
        LetterBook book;
        book.addAdres({{"Adresnaam", "Bakker BV"}, {"Aanhef", "blijft"}});
        const QString templatePath = g_clsConfig->TemplatePad + QStringLiteral("Offerte.dotx");
        QVERIFY(QFile::copy(g_sAppPad + QStringLiteral("Sjabloon.dotx"), templatePath));
        // Passing false runs edit mode. The query selects no address, yet the merge table holds
        // one row: an empty string in the first column and nulls in the rest. The column names go
        // to Samenvoegvelden.csv in the user folder, separated by semicolons and ended with CRLF.
        // The template itself is opened, and the temp folder is left with no files.
        QVERIFY(MailMergeDocument(QStringLiteral("SELECT [AdresID],[Adresnaam],[Aanhef],[Tav] FROM tblAdres where "
                                                 "AdresID=0"),
                                  templatePath, false, nullptr, QStringLiteral("Mailing.docx")));
        const QList<QList<Variant>> rows = book.mergeRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first(), (QList<Variant>{Variant(""), Variant::null(), Variant::null(), Variant::null()}));
        QFile list(g_sUserPad + QStringLiteral("Samenvoegvelden.csv"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(list.readAll(), QByteArray("AdresID;Adresnaam;Aanhef;Tav\r\n"));
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList{templatePath});
        QCOMPARE(QDir(g_sTempPad).entryList(QDir::Files), QStringList());
    }

    // Two failures return false with no box and nothing opened: a template path that does not
    // exist, and an Export.db3 removed from the program folder.
    void quietFailures() {
        LetterBook book;
        const QString templatePath = writeTemplate(book);
        QVERIFY(!MailMergeDocument(lettersOf("1=1"), book.path("Geen.dotx"), true, nullptr, QString()));
        QFile::remove(g_sAppPad + QStringLiteral("Export.db3"));
        QVERIFY(!MailMergeDocument(lettersOf("1=1"), templatePath, true, nullptr, QString()));
        QCOMPARE(messages(), QString());
        QVERIFY(DesktopOpenerSeam::opened().isEmpty());
    }

    // A text file named as a template is not a usable package. The run shows one box with
    // g_sMsgSjabloonOnbruikbaar, CRLF and the path, using the Exclamation button flag. The bar
    // ends hidden even though it was shown before, and no Mailing file is left in the temp folder.
    void noPackage() {
        LetterBook book;
        book.addAdres({{"Adresnaam", "Bakker BV"}});
        const QString text = book.path(QStringLiteral("Tekst.dotx"));
        QVERIFY(DocxFixture::writeFile(text, "Dit is geen sjabloon."));
        QProgressBar bar;
        bar.show();
        BarProgress progress(&bar);
        QVERIFY(!MailMergeDocument(lettersOf("1=1"), text, true, &progress, QString()));
        // What to do with the template, in the program's words; the reader's technical reason goes to the log.
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, g_sMsgSjabloonOnbruikbaar + "\r\n" + text);
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Exclamation));
        QVERIFY(!bar.isVisible());
        QCOMPARE(QDir(g_sTempPad).entryList({"Mailing*"}, QDir::Files), QStringList());
    }

    // The letters cannot be written, the source has no lines to write, or the source query fails: the box, False,
    // and no document.
    void wordMislukt_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("output");
        QTest::newRow("output folder is a file") << lettersOf("1=1") << "blokkade/brieven.docx";
        QTest::newRow("no Aanhef in the source") << "SELECT AdresID, Adresnaam, Tav FROM tblAdres"
                                                 << "brieven.docx";
        // A constant column named Aanhef does not count as the address's own salutation.
        QTest::newRow("Aanhef not the address's own") << "SELECT AdresID, Adresnaam, 'x' AS Aanhef, Tav FROM tblAdres"
                                                      << "brieven.docx";
        QTest::newRow("query fails") << "SELECT Bestaatniet FROM tblAdres"
                                     << "brieven.docx";
    }

    void wordMislukt() {
        QFETCH(QString, query);
        QFETCH(QString, output);
        LetterBook book;
        const QString templatePath = writeTemplate(book);
        book.addAdres({{"Adresnaam", "Bakker BV"}});
        // A plain file named blokkade stands where the first row's output folder would be, so
        // writing blokkade/brieven.docx fails. The other rows write to brieven.docx and do not
        // touch it.
        QVERIFY(DocxFixture::writeFile(book.path(QStringLiteral("blokkade"))));
        QVERIFY(!MailMergeDocument(query, templatePath, true, nullptr, book.path(output)));
        // Every row ends in this same single box, with the title Melding and button value 48, and
        // with no output file and nothing opened.
        QCOMPARE(messages(), QStringLiteral("Het aanmaken van het Worddocument is mislukt. | Melding | 48"));
        QVERIFY(!QFileInfo::exists(book.path(output)));
        QVERIFY(DesktopOpenerSeam::opened().isEmpty());
    }

    // Every address of a long source, in the source's order and under its names; an address listed with each of
    // its contact persons comes once for each, and each gets its salutation.
    void everyAddressInTheSourcesOrder() {
        LetterBook book;
        const QString templatePath = writeTemplate(book);
        constexpr int kAddresses = 1100;
        // Four-digit zero padding makes text order match number order, so ORDER BY Adresnaam DESC
        // lists Adres 1100 first and Adres 0001 last.
        const auto name = [](int i) { return QStringLiteral("Adres %1").arg(i, 4, 10, QLatin1Char('0')); };
        QList<qint64> keys;
        // One transaction wraps the 1100 inserts.
        QVERIFY(book.db().beginTransaction());
        for (int i = 1; i <= kAddresses; ++i)
            keys.append(book.addAdres({{"Geslacht", "V"}, {"Adresnaam", name(i)}}));
        QVERIFY(book.db().commit());
        // keys[4] is Adres 0005. Its two contact persons make the LEFT JOIN list it twice, so the
        // source has 1101 rows.
        book.addPersoon(keys[4], "Jan", "Jansen", "");
        book.addPersoon(keys[4], "Piet", "Pietersen", "");
        const QString query = QStringLiteral(
            "SELECT tblAdres.AdresID, tblAdres.Adresnaam AS Naam, tblAdres.Aanhef, tblAdres.Tav FROM tblAdres LEFT "
            "JOIN tblPersoon ON tblAdres.AdresID = tblPersoon.Nummer ORDER BY tblAdres.Adresnaam DESC");
        // Cancelled at the last row, the merge table keeps every row it wrote.
        QVERIFY(
            !MailMergeDocument(query, templatePath, true, nullptr, book.path("brieven.docx"), [](qint64 k, qint64 n) {
                // The callback gets a zero-based row index and the row count. Setting g_bAnnuleren
                // at n - 1 cancels only once every row is in the merge table, and the merge
                // returns false.
                if (k == n - 1)
                    g_bAnnuleren = true;
            }));
        // The merge table takes the source's column names, so the alias Naam replaces Adresnaam.
        QCOMPARE(book.mergeColumns(), (QStringList{"AdresID", "Naam", "Aanhef", "Tav"}));
        const QList<QList<Variant>> rows = book.mergeRows();
        QCOMPARE(rows.size(), kAddresses + 1);
        int row = 0;
        for (int i = kAddresses; i >= 1; --i) {
            // Adres 0005 comes twice, once per contact person, and every other address comes once.
            for (int times = i == 5 ? 2 : 1; times > 0; --times, ++row) {
                QCOMPARE(rows[row][0].toString(), QString::number(keys[i - 1]));
                QCOMPARE(rows[row][1].toString(), name(i));
                // Column 3 is Tav, "Mevrouw " plus the name, for each row including the repeated
                // address.
                QCOMPARE(rows[row][3].toString(), QStringLiteral("Mevrouw ") + name(i));
            }
        }
        // keys.last() is Adres 1100, the first row in the source's order, and its Tav is written
        // back to the address.
        QCOMPARE(book.adres(keys.last(), "Tav").toString(), QStringLiteral("Mevrouw ") + name(kAddresses));
    }

    // Cancelling while row index 2 runs leaves rows 0 to 2 in the merge table, and only the first
    // three addresses get a Tav; addresses 4 and 5 keep null. The merge returns false, shows the
    // failure box and writes no output file.
    void cancelDuringTheThirdRow() {
        LetterBook book;
        const QString templatePath = writeTemplate(book);
        QList<qint64> keys;
        for (int i = 1; i <= 5; ++i)
            keys.append(book.addAdres({{"Geslacht", "V"}, {"Adresnaam", QStringLiteral("Adres %1").arg(i)}}));
        const QString output = book.path(QStringLiteral("brieven.docx"));
        QVERIFY(!MailMergeDocument(lettersOf("1=1"), templatePath, true, nullptr, output, [](qint64 k, qint64) {
            if (k == 2)
                g_bAnnuleren = true;
        }));
        QCOMPARE(messages(), QStringLiteral("Het aanmaken van het Worddocument is mislukt. | Melding | 48"));
        QVERIFY(!QFileInfo::exists(output));
        QCOMPARE(book.mergeRows().size(), 3);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(book.adres(keys.at(i), "Tav"),
                     i < 3 ? Variant(QStringLiteral("Mevrouw Adres %1").arg(i + 1)) : Variant::null());
    }
};

QUORVEL_TEST_MAIN(TestMdlWord)
#include "tst_mdlword.moc"
