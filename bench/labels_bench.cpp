// Labels for 10,000 addresses marked by this workstation on the template's 3 x 8 sheet: the print run to a PDF
// file (the printer chosen, the test line, every sheet drawn, the document ended and the file closed), its peak
// resident growth and its pages, against painting the same lines to a PDF alone; and the preview's redraw of
// sheet 200 against painting that sheet's frames and lines into a picture alone.
#include "bench/BenchAddressBook.h"
#include "bench/BenchApp.h"
#include "bench/BenchMeasure.h"
#include "core/Globals.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "framework/ShowOutcome.h"
#include "platform/db/Connection.h"
#include "platform/print/PrintDevice.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/PrinterJob.h"
#include "platform/print/RecordingJob.h"
#include "printing/LabelSheetEngine.h"
#include "printing/LabelSheetGeometry.h"
#include "printing/support/DutchAddresses.h"
#include "printing/support/LabelSheetFixture.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <qdrawutil.h>

// Named for this benchmark: the benchmarks are compiled together.
namespace labels_bench {
constexpr int kAddresses = 10000;
constexpr int kRedraws = 10;
constexpr int kSheet = 200;
const QString kFormat = QStringLiteral("Adresetiket A4 3x8 (63,5 x 33,9 mm)");

struct Run {
    double ms = 0;
    int pages = 0;
};

// The print run as the print dialog makes it, on a preview already shown.
Run printRun(LabelSheetEngine& engine, int sheets) {
    Run run;
    QElapsedTimer clock;
    clock.start();
    engine.SetPrinter(QString());
    PrintDevice& printer = PrinterCatalog::printer();
    printer.print(QString());
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        if (run.pages > 0)
            printer.NewPage();
        if (!engine.DrukPaginaAf(sheet))
            break;
        ++run.pages;
    }
    if (run.pages > 0)
        printer.EndDoc();
    engine.RestoreDefaultPrinter();
    run.ms = clock.nsecsElapsed() / 1e6;
    return run;
}

// The recorded lines painted straight to a PDF file, page after page.
double paintRecording(const PrintRecording& recording, const QString& pdf) {
    return Bench::millis([&] {
        std::unique_ptr<PrinterJob> job = PrinterJob::toPdfFile(pdf, {});
        QString reason;
        job->begin(reason);
        int page = 0;
        for (const PrintRecording::Line& line : recording.lines) {
            for (; page < line.page; ++page)
                job->newPage();
            QFont font(line.family);
            font.setPixelSize(qRound(line.points * 20));
            font.setHintingPreference(QFont::PreferNoHinting);
            job->drawText(line.at, line.text, font, line.color);
        }
        job->finish(reason);
    });
}

// One sheet's frames and recorded lines painted into a picture of the preview's size.
double paintSheet(const LabelSheetEngine& engine, const PrintRecording& sheet, const QFont& font) {
    return Bench::millis([&] {
        QImage image(engine.preview().size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        const LabelSheetFormat f = engine.format();
        for (int k = 1; k <= f.lAantal_Kol * f.lAantal_Rijen; ++k) {
            const PixelRect frame = LabelSheetGeometry::previewFrame(f, k, 15, 15);
            qDrawShadeRect(&painter, frame.left, frame.top, frame.width(), frame.height(), QPalette(), true, 1, 0);
        }
        for (const PrintRecording::Line& line : sheet.lines)
            painter.drawText(QPointF(line.at.x() / 15, line.at.y() / 15 + 10), line.text);
    });
}
} // namespace labels_bench

static int labelsBench(int argc, char** argv) {
    using namespace labels_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    g_sDecimalSeparator = QStringLiteral(",");
    QTemporaryDir dir;
    if (!Bench::openAddressBookCopy(dir))
        return 1;
    Connection& db = *g_clsConnection->Connection();
    g_sComputerNaam = QStringLiteral("WERKPLEK12");
    const QString marks = QStringLiteral("Markering_") + g_sComputerNaam;
    if (!db.execute(QStringLiteral("ALTER TABLE tblAdres ADD %1 nvarchar(5) NULL").arg(marks)) ||
        !DutchAddresses::add(db, kAddresses, marks)) {
        std::fprintf(stderr, "could not make the address book: %s\n", qPrintable(db.lastError()));
        return 1;
    }
    ShowOutcome(Load_Aanhef_Selecties());

    LabelSheetEngine engine;
    if (!LabelSheetFixture::useFormat(db, engine, kFormat))
        return 1;
    changeSettings(engine, [&](LabelSheetSettings& s) {
        s.sSelectie = QStringLiteral("Markering");
        s.sUitlijning = QStringLiteral("Links");
        s.sLettertype = QStringLiteral("MS Sans Serif");
        s.sFontSize = QStringLiteral("8");
        s.lStart = 1;
        s.lPaddingTop = 10;
    });
    engine.setTwipsPerPixel(15, 15);
    const int perSheet = int(engine.settings().lAantal_Kol * engine.settings().lAantal_Rijen);
    const int sheets = (kAddresses + perSheet - 1) / perSheet;

    // The first run's growth of the resident size, from before the preview read the addresses.
    const QString pdf = dir.filePath(QStringLiteral("Etiketten.pdf"));
    PrintDevice::setJobMaker([&pdf](const PrintDevice&) { return PrinterJob::toPdfFile(pdf, {}); });
    Bench::resetPeakResident();
    const qint64 before = Bench::statusKb("VmRSS:");
    engine.PrintPreview();
    int pages = printRun(engine, sheets).pages;
    const double rssMb = (Bench::statusKb("VmHWM:") - before) / 1024.0;
    QFile::remove(pdf);

    // The lines of one whole run, for the floor.
    PrintRecording recording;
    PrintDevice::setJobMaker([&recording](const PrintDevice&) { return std::make_unique<RecordingJob>(recording); });
    engine.PrintPreview();
    printRun(engine, sheets);

    PrintDevice::setJobMaker([&pdf](const PrintDevice&) { return PrinterJob::toPdfFile(pdf, {}); });
    const Bench::Compared run = Bench::alternated(
        Bench::Runs,
        [&] {
            engine.PrintPreview();
            const Run r = printRun(engine, sheets);
            pages = std::min(pages, r.pages);
            QFile::remove(pdf);
            return r.ms;
        },
        [&] {
            const double ms = paintRecording(recording, dir.filePath(QStringLiteral("Vloer.pdf")));
            QFile::remove(dir.filePath(QStringLiteral("Vloer.pdf")));
            return ms;
        });

    // One sheet's lines for the preview's floor.
    PrintRecording sheet;
    PrintDevice::setJobMaker([&sheet](const PrintDevice&) { return std::make_unique<RecordingJob>(sheet); });
    engine.PrintPreview();
    engine.DrukPaginaAf(kSheet);
    PrinterCatalog::printer().EndDoc();
    QFont screenFont(QStringLiteral("MS Sans Serif"));
    screenFont.setPointSizeF(8);
    engine.PrintPreview();
    const Bench::Compared redraw = Bench::alternated(
        kRedraws, [&] { return Bench::millis([&] { engine.showSheet(kSheet); }); },
        [&] { return paintSheet(engine, sheet, screenFont); });

    Bench::print("labels_10k_pdf_ms", run.figure, 1);
    Bench::print("floor_labels_10k_pdf_paint_ms", run.floor, 1);
    Bench::print("labels_10k_rss_mb", rssMb, 1);
    Bench::print("labels_10k_pages", pages, 0);
    Bench::print("label_preview_redraw_ms", redraw.figure, 2);
    Bench::print("floor_label_preview_paint_ms", redraw.floor, 2);
    engine.release();
    PrintDevice::setJobMaker({});
    PrinterCatalog::reset();
    delete g_clsConnection;
    g_clsConnection = nullptr;
    return pages == sheets ? 0 : 1;
}

QUORVEL_TEST_ENTRY(labelsBench)
