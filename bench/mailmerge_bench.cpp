// Letters from a generated address book of 10,000 addresses (a third of them companies with their contact person's
// row) into a template of 10 merge fields, one of them in the header, with the desktop opener recording instead of
// opening. merge_1000_ms and merge_10k_ms run from the call to the letters' document closed; the floor reads the
// same 1,000 addresses through the same query and copies the finished document, the bare reading and writing a
// merge cannot do without. merge_10k_rss_mb is the resident growth from the call to the highest point during the
// merge; merge_ui_stall_ms the longest gap between ticks of a 10 ms timer on the user-interface thread meanwhile.
#include "bench/BenchApp.h"
#include "bench/BenchFolders.h"
#include "bench/BenchMeasure.h"
#include "core/Globals.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlSettings.h"
#include "framework/BarProgress.h"
#include "framework/ShowOutcome.h"
#include "office/mdlWord.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/RecordSet.h"
#include "platform/formats/ZipWriter.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

// Named for this benchmark: the benchmarks are compiled together.
namespace mailmerge_bench {

// Must stay equal to the 10,000 in the first recursive CTE of generate(), because the final check
// expects exactly this many salutations.
constexpr int kAddresses = 10000;
// The 10k merge is not paired with a floor; it runs five times on its own, and time, stall and
// growth are each reported as their median.
constexpr int kRunsOf10k = 5;

// Fills the copied book in one transaction with keys 120000001 to 120010000. Every third row (i
// divisible by 3, 3,333 rows) is a company with Bedrijf 'X' and a contact person. The second CTE
// steps 3, 6, …, 9999 to add one tblPersoon row under the same key for each of those companies.
// Gender alternates with i, and the town cycles over four with i % 4.
bool generate(Connection& book) {
    const char* sql =
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
        "INSERT INTO tblAdres (AdresID, Adresnaam, Bedrijf, Geslacht, Contactpersoon, Achternaam, Tussenvoegsel, "
        "Postadres, Postcode, Plaats, Land, Telefoon1, Email, InternNummer) "
        "SELECT 120000000 + i, CASE WHEN i % 3 = 0 THEN 'Bedrijf ' || i || ' B.V.' ELSE 'J. de Vries ' || i END, "
        "CASE WHEN i % 3 = 0 THEN 'X' END, CASE WHEN i % 2 = 0 THEN 'M' ELSE 'V' END, "
        "CASE WHEN i % 3 = 0 THEN 'Jan van der Berg ' || i END, 'Vries ' || i, 'de', "
        "'Dorpsstraat ' || (i % 300 + 1), (1000 + i % 9000) || ' AB', "
        "CASE i % 4 WHEN 0 THEN 'Zwolle' WHEN 1 THEN 'Utrecht' WHEN 2 THEN 'Groningen' ELSE 'Delft' END, "
        "'Nederland', '038-' || (4000000 + i), 'relatie' || i || '@example.nl', 'R' || i FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 3 FROM n WHERE i < 9999) "
        "INSERT INTO tblPersoon (PersoonID, Nummer, Adresnaam, Achternaam, Tussenvoegsel) "
        "SELECT 120000000 + i, 120000000 + i, 'Jan van der Berg ' || i, 'Berg ' || i, 'van der' FROM n;"
        "COMMIT;";
    return book.executeNative(QString::fromUtf8(sql));
}

// Builds a simple merge field whose visible text is the name in guillemets: field("Plaats") gives
// the instruction " MERGEFIELD Plaats " shown as «Plaats».
QByteArray field(const char* name) {
    return QByteArray("<w:fldSimple w:instr=\" MERGEFIELD ") + name + " \"><w:r><w:t>«" + name +
           "»</w:t></w:r></w:fldSimple>";
}

QByteArray paragraph(const QByteArray& content) {
    return "<w:p>" + content + "</w:p>";
}

// Writes the smallest package the merge needs: content types declaring document.xml a template
// main part and header1.xml a header, the package relationship to the document, and the document's
// relationship rId3 to the header. The body holds nine fields and the header holds InternNummer,
// which makes the ten.
bool writeTemplate(const QString& path) {
    const QByteArray ns = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray body =
        paragraph(field("Adresnaam")) + paragraph(field("Tav")) + paragraph(field("Postadres")) +
        paragraph(field("Postcode") + "<w:r><w:t xml:space=\"preserve\">  </w:t></w:r>" + field("Plaats")) +
        paragraph(field("Land")) + paragraph(field("Aanhef") + "<w:r><w:t>,</w:t></w:r>") +
        paragraph("<w:r><w:t>Hierbij ontvangt u de stukken die u vroeg.</w:t></w:r>") +
        paragraph("<w:r><w:t xml:space=\"preserve\">Telefoon: </w:t></w:r>" + field("Telefoon1")) +
        paragraph("<w:r><w:t xml:space=\"preserve\">E-mail: </w:t></w:r>" + field("Email")) +
        paragraph("<w:r><w:t>Met vriendelijke groet,</w:t></w:r>");
    // The && chain stops at the first step that fails and returns false, so a partly written file
    // is never closed through close().
    ZipWriter zip;
    return zip.open(path) &&
           zip.addBuffer(QStringLiteral("[Content_Types].xml"),
                         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                         "<Default Extension=\"rels\" "
                         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                         "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                         "vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml\"/>"
                         "<Override PartName=\"/word/header1.xml\" ContentType=\"application/"
                         "vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/></Types>") &&
           zip.addBuffer(QStringLiteral("_rels/.rels"),
                         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                         "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>") &&
           zip.addBuffer(QStringLiteral("word/_rels/document.xml.rels"),
                         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                         "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                         "relationships/header\" Target=\"header1.xml\"/></Relationships>") &&
           zip.addBuffer(
               QStringLiteral("word/header1.xml"),
               "<w:hdr " + ns + ">" +
                   paragraph("<w:r><w:t xml:space=\"preserve\">Ons kenmerk: </w:t></w:r>" + field("InternNummer")) +
                   "</w:hdr>") &&
           zip.addBuffer(QStringLiteral("word/document.xml"),
                         "<w:document " + ns + "><w:body>" + body +
                             "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId3\"/>"
                             "<w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>") &&
           zip.close();
}

// The outcome of one merge: wall time, the longest gap between UI timer ticks, the resident growth
// in MB, and what MailMergeDocument returned.
struct Run {
    double ms = 0;
    double stallMs = 0;
    double rssMb = 0;
    bool ok = false;
};

} // namespace mailmerge_bench

static int mailmergeBench(int argc, char** argv) {
    using namespace mailmerge_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The folders are set on the temporary directory before anything is copied into g_sAppPad.
    Bench::useFoldersWithIni(dir);
    const QString bookPath = dir.filePath(QStringLiteral("Adresboek.db3"));
    if (!Bench::copyFromBinDir(QStringLiteral("Export.db3"), g_sAppPad + QStringLiteral("Export.db3")) ||
        !Bench::copyFromBinDir(QStringLiteral("AdresboekTemplate.db3"), bookPath))
        return 1;
    {
        // Scoped so this generating connection is closed before clsConnection opens the same file
        // below.
        Connection book;
        if (!book.open(bookPath) || !generate(book)) {
            std::fprintf(stderr, "could not generate the address book\n");
            return 1;
        }
    }
    const QString templatePath = dir.filePath(QStringLiteral("Brief.dotx"));
    if (!writeTemplate(templatePath))
        return 1;

    // Message boxes are answered automatically and recorded; the final check requires that none
    // was shown during the merges.
    MessageBoxSeam::setAutomatic(true);
    DesktopOpenerSeam::setAutomatic(true);
    clsConfig config; // without a connection: it reads nothing, only its folder and number are used
    // Only the workstation number and temp folder of this connectionless config are filled in.
    config.lWerkPlekNr = 12;
    config.TempPad = g_sTempPad;
    g_clsConfig = &config;
    clsConnection connection;
    connection.sDB = bookPath;
    connection.ConnectionString = ConnectionStringFor(bookPath);
    // ShowOutcome reports a failed open instead of stopping the run.
    ShowOutcome(connection.cOpen());
    g_clsConnection = &connection;
    // The salutation lines are written back to the addresses only for a user who may edit them.
    clsUser user;
    user.bEdit = true;
    g_clsUser = &user;
    ShowOutcome(Load_Aanhef_Selecties());
    // Drops whatever the setup showed, so the final shown() check only sees messages from the
    // merges.
    MessageBoxSeam::clear();

    // The column list ends in "where " so each query below only appends its condition.
    const QString columns = QStringLiteral("SELECT [AdresID],[Bedrijf],[Adresnaam],[Contactpersoon],[Postadres],"
                                           "[Postcode],[Plaats],[Land],[Telefoon1],[Email],[InternNummer],[Aanhef],"
                                           "[Tav] FROM tblAdres where ");
    // Keys start at 120000001, so this condition selects exactly 1,000 addresses, which the floor
    // checks with recordCount().
    const QString query1000 = columns + QStringLiteral("AdresID<=120001000");
    const QString query10k = columns + QStringLiteral("AdresID>0");
    // Every merge writes to this same file; the last 10k merge's file is the one whose size is
    // printed.
    const QString output = dir.filePath(QStringLiteral("Brieven.docx"));
    QProgressBar bar;
    BarProgress progress(&bar);

    const auto merge = [&](const QString& query) {
        Run run;
        // Removed first so each merge writes a fresh document rather than finding the previous
        // one.
        QFile::remove(output);
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer ui;
        ui.setInterval(10);
        // Each tick keeps the largest time since the previous tick, then restarts the measure.
        // With a 10 ms interval a blocked UI thread shows as, say, 250 ms.
        QObject::connect(&ui, &QTimer::timeout, [&] {
            run.stallMs = std::max(run.stallMs, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        // The peak is reset so VmHWM afterwards is this merge's own high point. The growth is that
        // peak minus VmRSS before, in kB/1024: 300,000 kB peak minus 200,000 kB before gives 97.66
        // MB.
        Bench::resetPeakResident();
        const qint64 before = Bench::statusKb("VmRSS:");
        ui.start();
        // Restarted after start() so the first gap does not include the timer's setup.
        sinceTick.restart();
        QElapsedTimer clock;
        clock.start();
        // The query, template, progress bar and output path are passed on; the third argument is
        // fixed to true for every run.
        run.ok = MailMergeDocument(query, templatePath, true, &progress, output);
        run.ms = clock.nsecsElapsed() / 1e6;
        ui.stop();
        run.rssMb = (Bench::statusKb("VmHWM:") - before) / 1024.0;
        return run;
    };

    bool ok = true;
    const QString copy = dir.filePath(QStringLiteral("Kopie.docx"));
    const Bench::Compared thousand = Bench::alternated(
        Bench::Runs,
        [&] {
            const Run run = merge(query1000);
            ok = ok && run.ok;
            return run.ms;
        },
        [&] {
            // The floor does the bare work a merge cannot skip: reading the same 1,000 rows
            // through RecordSet on the same connection, then writing a copy of the merged
            // document.
            return Bench::millis([&] {
                RecordSet rows(*connection.Connection());
                ok = ok && rows.open(query1000) && rows.recordCount() == 1000;
                // QFile::copy does not overwrite an existing file, so the previous copy is removed
                // first.
                QFile::remove(copy);
                ok = ok && QFile::copy(output, copy);
            });
        });
    std::vector<double> times, stalls, growth;
    for (int i = 0; i < kRunsOf10k; ++i) {
        const Run run = merge(query10k);
        ok = ok && run.ok;
        times.push_back(run.ms);
        stalls.push_back(run.stallMs);
        growth.push_back(run.rssMb);
    }
    // The merges write salutations back to the addresses, so success also needs all 10,000 rows to
    // hold an Aanhef starting with "Geachte".
    RecordSet letters(*connection.Connection());
    const bool counted =
        letters.open(QStringLiteral("SELECT COUNT(*) AS n FROM tblAdres WHERE Aanhef LIKE 'Geachte%'"));
    if (!ok || !counted || letters.value(0).toLong() != kAddresses || !MessageBoxSeam::shown().isEmpty()) {
        std::fprintf(stderr, "a merge failed\n");
        return 1;
    }
    std::printf("addresses=%d\n", kAddresses);
    // Integer division: a document of 1,500 bytes would print as 1 kB.
    std::printf("letters_document_10k_kb=%lld\n", QFileInfo(output).size() / 1024);
    Bench::print("merge_1000_ms", thousand.figure);
    Bench::print("merge_1000_floor_ms", thousand.floor);
    Bench::print("merge_10k_ms", Bench::median(times));
    Bench::print("merge_10k_rss_mb", Bench::median(growth));
    Bench::print("merge_ui_stall_ms", Bench::median(stalls));
    // The globals point at objects on this stack, so they are cleared before those objects are
    // destroyed.
    g_clsUser = nullptr;
    g_clsConnection = nullptr;
    g_clsConfig = nullptr;
    return 0;
}

QUORVEL_TEST_ENTRY(mailmergeBench)
