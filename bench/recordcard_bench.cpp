// The contact-log record card of an address with 5,000 log entries among 100,000 entries of 2,000 other
// addresses: from the card's call to the PDF file closed (the rows read, the pages laid out, the preview shown and
// the PDF painted), against painting the same laid-out pages to a PDF alone.
#include "bench/BenchAddressBook.h"
#include "bench/BenchApp.h"
#include "bench/BenchMeasure.h"
#include "core/clsConnection.h"
#include "framework/Forms.h"
#include "platform/db/Connection.h"
#include "platform/print/ReportPainter.h"
#include "printing/DataEnvironment1.h"
#include "printing/PrintingForms.h"
#include "printing/StamkaartReport.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

// Named for this benchmark: the benchmarks are compiled together.
namespace recordcard_bench {
constexpr int kRuns = 5;
constexpr int kAdres = 100000001;

// Addresses 100000001 (the card's) to 100002001; 5,000 log entries of the card's address and 100,000 of the
// others, interleaved as years of use would leave them. Every seventh entry is a report of several lines.
const char* const kGenerate = R"SQL(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
INSERT INTO tblAdres (AdresID, Adresnaam, Postadres, Postcode, Plaats, Land, Telefoon1, Email)
SELECT 100000001 + i,
       CASE i WHEN 0 THEN 'Bakkerij Van der Meulen B.V.' ELSE 'Relatie ' || i || ' ' ||
           CASE i % 4 WHEN 0 THEN 'Installatietechniek' WHEN 1 THEN 'Advies' WHEN 2 THEN 'Transport'
           ELSE 'Bouwbedrijf' END END,
       'Dorpsstraat ' || (1 + i % 120), printf('%04d', 1000 + i % 8999) || ' AB', 'Utrecht', 'Nederland',
       '030-' || (2000000 + i), 'info@relatie' || i || '.nl'
FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 104999)
INSERT INTO tblContact (ContactID, AdresID, Datum, Contact)
SELECT 300000000 + i,
       CASE WHEN i % 21 = 0 THEN 100000001 ELSE 100000002 + i % 2000 END,
       strftime('%Y-%m-%d %H:%M:00', '2012-01-02 08:00', '+' || (i * 47) || ' minutes'),
       CASE i % 7
           WHEN 0 THEN 'Gespreksverslag van het overleg over de jaarafspraken.' || char(13, 10) ||
                       'Aanwezig: de directie en de inkoper; de prijzen voor volgend jaar blijven gelijk.' ||
                       char(13, 10) || 'Actiepunt: offerte voor de uitbreiding van het onderhoudscontract sturen.' ||
                       char(13, 10) || 'Volgende afspraak over drie maanden op locatie.'
           WHEN 1 THEN 'Telefonisch contact: levering verschoven naar vrijdag in verband met de feestdagen.'
           WHEN 2 THEN 'Offerte ' || (2000 + i % 900) || ' verstuurd per e-mail.'
           WHEN 3 THEN 'Factuur betaald, herinnering vervalt.'
           WHEN 4 THEN 'Klacht over de laatste levering: twee dozen beschadigd, vervanging toegezegd.'
           WHEN 5 THEN 'Nieuwsbrief voorjaar ontvangen en gelezen.'
           ELSE 'Bezoek aan de vestiging, rondleiding door het magazijn.' END
FROM n;
COMMIT;
)SQL";
} // namespace recordcard_bench

static int recordcardBench(int argc, char** argv) {
    using namespace recordcard_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QTemporaryDir dir;
    if (!Bench::openAddressBookCopy(
            dir, [](Connection& book) { return book.executeNative(QString::fromUtf8(kGenerate)); })) {
        std::fprintf(stderr, "could not generate the address book\n");
        return 1;
    }
    registerPrintingForms();

    int pages = 0;
    int failures = 0;
    ReportDocument laidOut;
    const auto card = [&] {
        const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
        double ms = 0;
        {
            QElapsedTimer clock;
            clock.start();
            auto* report = qobject_cast<StamkaartReport*>(Forms::load(QStringLiteral("rptAdresContacten")));
            const bool ok = report && report->ShowStamkaart(AddressKey{kAdres}, QString()) && report->printToPdf(pdf);
            ms = clock.nsecsElapsed() / 1e6;
            if (!ok) {
                ++failures;
            } else {
                pages = report->document().pageCount();
                laidOut = report->document();
            }
            Forms::unload(report);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QFile::remove(pdf);
        return ms;
    };
    card(); // the fonts and the file's pages warm, as they are after a first card
    const auto paintOnly = [&] {
        const QString pdf = dir.filePath(QStringLiteral("floor.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                                          QPageLayout::Point));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const double ms = Bench::millis([&] { failures += !ReportPainter::print(printer, laidOut); });
        QFile::remove(pdf);
        return ms;
    };
    const Bench::Compared measured = Bench::alternated(kRuns, card, paintOnly);

    Bench::print("record_card_rows", 5000, 0);
    Bench::print("record_card_pages", pages, 0);
    Bench::print("record_card_5k_ms", measured.figure, 1);
    Bench::print("floor_record_card_paint_ms", measured.floor, 1);
    DataEnvironment1::release();
    delete g_clsConnection;
    g_clsConnection = nullptr;
    return failures == 0 && pages > 1 ? 0 : 1;
}

QUORVEL_TEST_ENTRY(recordcardBench)
