/*
 * Mail-merges letters from an address book and checks them with outside readers. initTestCase
 * fills a LetterBook with three addresses and writes an every-field form. It also writes a flat
 * ODF template, which LibreOffice turns into docx. It then merges four documents through
 * MailMergeDocument with different WHERE clauses and converts all four to PDF in one call. The
 * test slots only read these shared results: page counts and page text from the PDFs, and section
 * counts and paragraphs from python3-docx. They rely on initTestCase having filled every path
 * member.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/Globals.h"
#include "framework/BarProgress.h"
#include "office/mdlWord.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"
#include "support/DocxFixture.h"
#include "support/LetterBook.h"
#include "support/OfficePeers.h"

#include <QProgressBar>
#include <QTest>
#endif

namespace {

// A letter template as LibreOffice writes one: its own database fields, bold and in the header, in flat ODF.
const char* const kFlatOdf = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.3"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
<style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
 fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2cm" fo:margin-right="2cm"/><style:header-style/></style:page-layout>
<style:style style:name="T1" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1"><style:header><text:p>Kop
 <text:database-display text:table-name="12tblMerge" text:table-type="table" text:column-name="Adresnaam"
 text:database-name="Export">&lt;Adresnaam&gt;</text:database-display></text:p></style:header></style:master-page>
</office:master-styles>
<office:body><office:text>
<text:p>Aan: <text:span text:style-name="T1"><text:database-display text:table-name="12tblMerge" text:table-type="table"
 text:column-name="Adresnaam" text:database-name="Export">&lt;Adresnaam&gt;</text:database-display></text:span></text:p>
<text:p>Te: <text:database-display text:table-name="12tblMerge" text:table-type="table" text:column-name="Plaats"
 text:database-name="Export">&lt;Plaats&gt;</text:database-display></text:p>
</office:text></office:body></office:document>
)";

// The values one address should show once merged. aanhef is never written to the book: it is the
// salutation the pages are expected to show from the Geslacht, Tussenvoegsel and Achternaam that
// initTestCase stores.
struct Adres {
    QString adresnaam, postcode, plaats, memo, aanhef;
};

// Where the PDF of a merged docx lands: a pdf folder beside the docx, under the same base name.
// For example, .../Velden.docx gives .../pdf/Velden.pdf, since completeBaseName drops only the
// last suffix.
QString pdfOf(const QString& docx) {
    return QFileInfo(docx).path() + QStringLiteral("/pdf/") + QFileInfo(docx).completeBaseName() + ".pdf";
}

} // namespace

// The letters as the desktop's programs read them: LibreOffice lays them out as PDF, poppler reads the pages back,
// python3-docx opens them as documents.
class TestLetterPeers : public QObject {
    Q_OBJECT

    std::unique_ptr<LetterBook> m_book;
    // Paths of the merged documents, each empty if its merge failed; the slots read the PDFs and
    // docx files behind them.
    QString m_everyField, m_sjabloon, m_libreOffice, m_empty;
    // Index i matches row i of the book. The first row carries &, <, > and quotes in its name and
    // a memo with a newline and a tab; the other two use non-Latin scripts and have no memo.
    const QList<Adres> m_adressen{{QStringLiteral("Bakker & Zonen <BV> \"Oost\""), QStringLiteral("8011 AB"),
                                   QStringLiteral("Zwolle"), QStringLiteral("eerste regel\nregel twee\tna tab"),
                                   QStringLiteral("Geachte heer De Vries")},
                                  {QStringLiteral("Ωμέγα Ærø Łódź"), QStringLiteral("8000"), QStringLiteral("Århus"),
                                   QString(), QStringLiteral("Geachte mevrouw Nielsen")},
                                  {QStringLiteral("Москва Трейдинг"), QStringLiteral("170100"), QStringLiteral("Тверь"),
                                   QString(), QStringLiteral("Geachte heer Ivanov")}};

    // Returns the path written in the book's folder, or an empty string when MailMergeDocument
    // reports failure, so that initTestCase can check every result at once.
    QString merge(const QString& where, const QString& templatePath, const QString& output) {
        // The bar and its progress adapter live only for this one merge.
        QProgressBar bar;
        BarProgress progress(&bar);
        // ORDER BY AdresID keeps the pages in the order the addresses were added, which the
        // page-by-page checks rely on.
        const QString query = QStringLiteral("SELECT AdresID, Adresnaam, Postadres, Postcode, Plaats, Memo, Aanhef, "
                                             "Tav FROM tblAdres WHERE ") +
                              where + QStringLiteral(" ORDER BY AdresID");
        const QString path = m_book->path(output);
        if (!MailMergeDocument(query, templatePath, true, &progress, path))
            return QString();
        return path;
    }

private slots:
    void initTestCase() {
        // Both seams go automatic before any merge, so that no box or desktop launch waits during
        // the run; the count of shown boxes is checked after the merges.
        MessageBoxSeam::setAutomatic(true);
        DesktopOpenerSeam::setAutomatic(true);
        m_book = std::make_unique<LetterBook>();
        // codes, surnames and the Tussenvoegsel "de" of the first row are the inputs behind each
        // expected aanhef, such as "Geachte heer De Vries".
        const QStringList codes{QStringLiteral("M"), QStringLiteral("V"), QStringLiteral("M")};
        const QStringList surnames{QStringLiteral("Vries"), QStringLiteral("Nielsen"), QStringLiteral("Ivanov")};
        for (int i = 0; i < m_adressen.size(); ++i) {
            const Adres& a = m_adressen.at(i);
            // An empty memo is stored as null rather than as an empty string.
            m_book->addAdres({{"Adresnaam", a.adresnaam},
                              {"Postadres", "Straat 1"},
                              {"Postcode", a.postcode},
                              {"Plaats", a.plaats},
                              {"Memo", a.memo.isEmpty() ? Variant::null() : Variant(a.memo)},
                              {"Geslacht", codes.at(i)},
                              {"Achternaam", surnames.at(i)},
                              {"Tussenvoegsel", i == 0 ? Variant("de") : Variant::null()}});
        }

        const QString everyField = m_book->path(QStringLiteral("Velden.dotx"));
        QVERIFY(DocxFixture::write(everyField, DocxFixture::everyFieldForm()));
        QDir().mkpath(m_book->path(QStringLiteral("odf")));
        const QString fodt = m_book->path(QStringLiteral("odf/Brief.fodt"));
        QVERIFY(DocxFixture::writeFile(fodt, kFlatOdf));
        // convert returns an empty string on success and the problem text otherwise. It writes
        // odf/Brief.docx next to the fodt, and that file serves as the LibreOffice template below.
        const QString problem =
            OfficePeers::convert({fodt}, QStringLiteral("docx"), m_book->path(QStringLiteral("odf")));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        // "1=1" selects all three rows. The tests expect the Sjabloon merge to hold the first two
        // addresses and the LibreOffice merge the last two.
        m_everyField = merge(QStringLiteral("1=1"), everyField, QStringLiteral("Velden.docx"));
        m_sjabloon = merge(QStringLiteral("AdresID<120000003"), g_sAppPad + QStringLiteral("Sjabloon.dotx"),
                           QStringLiteral("Sjabloon.docx"));
        m_libreOffice = merge(QStringLiteral("AdresID>120000001"), m_book->path(QStringLiteral("odf/Brief.docx")),
                              QStringLiteral("LibreOffice.docx"));
        // AdresID=0 matches no row; the test still expects one page with the fields left blank.
        m_empty = merge(QStringLiteral("AdresID=0"), everyField, QStringLiteral("Leeg.docx"));
        for (const QString& made : {m_everyField, m_sjabloon, m_libreOffice, m_empty})
            QVERIFY(!made.isEmpty());
        QCOMPARE(MessageBoxSeam::shown().size(), 0);

        QDir().mkpath(m_book->path(QStringLiteral("pdf")));
        // All four merged documents go to PDF in one call, into the pdf folder that pdfOf assumes.
        const QString converted = OfficePeers::convert({m_everyField, m_sjabloon, m_libreOffice, m_empty},
                                                       QStringLiteral("pdf"), m_book->path(QStringLiteral("pdf")));
        QVERIFY2(converted.isEmpty(), qPrintable(converted));
    }

    // A page per address, each with its own values in the body, the header and the footer.
    void everyFieldFormOnItsPage() {
        QString reason;
        // Three pages: one per address from the "1=1" merge.
        QCOMPARE(OfficePeers::pdfPages(pdfOf(m_everyField), &reason), 3);
        for (int i = 0; i < m_adressen.size(); ++i) {
            const QString page = OfficePeers::pdfPageText(pdfOf(m_everyField), i + 1);
            const Adres& a = m_adressen.at(i);
            // Header ("Kop"), body and footer ("Voet") must all carry this page's values;
            // "Onbekend:[]" shows that a field with no value merges to nothing between the
            // brackets.
            for (const QString& line :
                 {QStringLiteral("Kop ") + a.adresnaam, QStringLiteral("Naam: ") + a.adresnaam,
                  QStringLiteral("Plaats: ") + a.plaats, QStringLiteral("Beste ") + a.aanhef + ",",
                  QStringLiteral("Onbekend:[]"), QStringLiteral("Voet ") + a.plaats})
                QVERIFY2(page.contains(line), qPrintable(line + QStringLiteral(" not on page:\n") + page));
        }
        const QString first = OfficePeers::pdfPageText(pdfOf(m_everyField), 1);
        // The memo's newline survives as a line break on the first page; the part after the tab is
        // not checked.
        QVERIFY2(first.contains(QLatin1String("Memo:eerste regel\nregel twee")), qPrintable(first));
    }

    // The program's own base template gives a one-page letter per address (its two blanks between postcode and
    // place read as one).
    void baseTemplate() {
        // Two pages, one for each address the merge selected.
        QCOMPARE(OfficePeers::pdfPages(pdfOf(m_sjabloon)), 2);
        for (int i = 0; i < 2; ++i) {
            const QString page = OfficePeers::pdfPageText(pdfOf(m_sjabloon), i + 1);
            const Adres& a = m_adressen.at(i);
            // Postcode and place are expected with a single space between them.
            for (const QString& line : {a.adresnaam, QStringLiteral("Straat 1"), a.postcode + " " + a.plaats,
                                        a.aanhef + QLatin1Char(','), QStringLiteral("Met vriendelijke groet,")})
                QVERIFY2(page.contains(line), qPrintable(line + QStringLiteral(" not on page:\n") + page));
        }
    }

    void templateWrittenByLibreOffice() {
        QCOMPARE(OfficePeers::pdfPages(pdfOf(m_libreOffice)), 2);
        for (int i = 0; i < 2; ++i) {
            const QString page = OfficePeers::pdfPageText(pdfOf(m_libreOffice), i + 1);
            // The offset of one is there because this merge left out the first address.
            const Adres& a = m_adressen.at(i + 1);
            for (const QString& line : {QStringLiteral("Kop ") + a.adresnaam, QStringLiteral("Aan: ") + a.adresnaam,
                                        QStringLiteral("Te: ") + a.plaats})
                QVERIFY2(page.contains(line), qPrintable(line + QStringLiteral(" not on page:\n") + page));
        }
    }

    void emptySourceIsOnePage() {
        QCOMPARE(OfficePeers::pdfPages(pdfOf(m_empty)), 1);
        const QString page = OfficePeers::pdfPageText(pdfOf(m_empty), 1);
        // Either form is accepted, since the trailing space after "Naam:" may or may not survive
        // text extraction.
        QVERIFY(page.contains(QLatin1String("Naam: \n")) || page.contains(QLatin1String("Naam:\n")));
    }

    // python3-docx reads each as a document with a section per letter.
    void documentsForPythonDocx_data() {
        // which picks the document from the list built in documentsForPythonDocx; sections is the
        // count of letters expected in it.
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("sections");
        QTest::addColumn<QString>("paragraph");
        QTest::newRow("every field form") << 0 << 3 << "Naam: Ωμέγα Ærø Łódź";
        QTest::newRow("base template") << 1 << 2 << "Geachte mevrouw Nielsen,";
        QTest::newRow("written by LibreOffice") << 2 << 2 << "Te: Тверь";
        QTest::newRow("empty source") << 3 << 1 << "Onbekend:[]";
    }

    void documentsForPythonDocx() {
        QFETCH(int, which);
        QFETCH(int, sections);
        QFETCH(QString, paragraph);
        const QString document = QStringList{m_everyField, m_sjabloon, m_libreOffice, m_empty}.at(which);
        const QStringList lines = OfficePeers::pythonDocx(document).split(QLatin1Char('\n'));
        // The first line that pythonDocx returns is compared with the section count; the remaining
        // lines are the paragraphs.
        QCOMPARE(lines.first(), QString::number(sections));
        // On failure, all lines are joined with | so the whole reading fits in one message.
        QVERIFY2(lines.contains(paragraph), qPrintable(lines.join(QLatin1Char('|'))));
    }
};

QUORVEL_TEST_MAIN(TestLetterPeers)
#include "tst_letterpeers.moc"
