#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/print/PrintDevice.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/PrinterJob.h"
#include "platform/print/RecordingJob.h"
#include "platform/print/support/PdfText.h"
#include "platform/print/support/PrivateCups.h"
#include "shared/TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#endif

namespace {
constexpr double kPointsPerTwip = 1.0 / 20;

QStringList tempPdfs() {
    return QDir(QDir::tempPath()).entryList({QStringLiteral("print-*.pdf")}, QDir::Files);
}
} // namespace

class TestPrintDevice : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateCups> m_cups;
    QTemporaryDir m_tmp;

private slots:
    void initTestCase() {
        // Documents for a queue wait in the temporary folder; this one is the test's own. So is the user's folder,
        // where the printing system reads the user's own choices for the queues (read once, at its first use).
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        QVERIFY(PrivateCups::useUserFolder(m_tmp.filePath("home")));
        m_cups = std::make_unique<PrivateCups>(QList<PrivateCups::Queue>{{"Kantoor", {}, PrivateCups::MarginPoints},
                                                                         {"Etiketten", {}, PrivateCups::MarginPoints},
                                                                         {"Magazijn", {}, PrivateCups::MarginPoints},
                                                                         {"Randloos", {}, 0}});
        QVERIFY2(m_cups->isReady(), qPrintable(m_cups->problem()));
    }
    void cleanupTestCase() { m_cups.reset(); }
    void init() {
        PrinterCatalog::reset();
        PrintDevice::setJobMaker({});
        QVERIFY(PrivateCups::chooseUserMedia(QString(), QString()));
    }

    void catalogListsTheQueuesAndSelectsOnlyForThisProgram() {
        QCOMPARE(PrinterCatalog::installedPrinters(), QStringList({"Etiketten", "Kantoor", "Magazijn", "Randloos"}));
        QCOMPARE(PrinterCatalog::defaultPrinter(), QString("Kantoor"));
        QCOMPARE(PrinterCatalog::printer().deviceName(), QString("Kantoor"));
        PrinterCatalog::printer().setCurrentX(300);
        QVERIFY(!PrinterCatalog::select("etiketten"));
        QVERIFY(!PrinterCatalog::select(""));
        QCOMPARE(PrinterCatalog::printer().deviceName(), QString("Kantoor"));
        QCOMPARE(PrinterCatalog::printer().currentX(), 300.0);
        QVERIFY(PrinterCatalog::select("Magazijn"));
        QCOMPARE(PrinterCatalog::printer().deviceName(), QString("Magazijn"));
        // A new printer object, as the program's current printer only.
        QCOMPARE(PrinterCatalog::printer().currentX(), 0.0);
        QCOMPARE(m_cups->systemDefault(), QString("Kantoor"));
        QCOMPARE(m_cups->userDefault(), QString());
    }

    // A document is laid out on the paper the queue holds, or on the one the user chose for it, and names that
    // paper: the queue prints it as drawn, unscaled, with positions counted from the corner of its printable area.
    void documentReachesTheQueueOnItsPaper_data() {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("userMedia"); // the user's choice for the queue
        QTest::addColumn<QSize>("paper");       // points
        QTest::addColumn<int>("margin");        // points
        QTest::newRow("A4, printed 18 points in") << "Etiketten"
                                                  << "" << QSize(595, 842) << 18;
        QTest::newRow("A4, printed to the edges") << "Randloos"
                                                  << "" << QSize(595, 842) << 0;
        QTest::newRow("the user's Letter") << "Etiketten"
                                           << "Letter" << QSize(612, 792) << 18;
        QTest::newRow("the user's Letter by its standard name, with a tray")
            << "Randloos"
            << "na_letter_8.5x11in,Tray1" << QSize(612, 792) << 0;
        QTest::newRow("the user's paper the queue lacks") << "Etiketten"
                                                          << "A3" << QSize(595, 842) << 18;
    }
    void documentReachesTheQueueOnItsPaper() {
        QFETCH(QString, queue);
        QFETCH(QString, userMedia);
        QFETCH(QSize, paper);
        QFETCH(int, margin);
        QVERIFY(PrivateCups::chooseUserMedia(queue, userMedia));
        QVERIFY(PrinterCatalog::select(queue));
        PrintDevice& printer = PrinterCatalog::printer();
        QFont font("DejaVu Sans");
        font.setPointSizeF(12);
        printer.setFont(font);
        const int done = m_cups->completedJobCount();
        printer.setCurrentX(1440);
        printer.setCurrentY(2880);
        QVERIFY(printer.print("Hoofdstraat"));
        QVERIFY(printer.isPrinting());
        QCOMPARE(printer.printableCorner(), QPointF(margin, margin) * 20);
        QVERIFY(printer.NewPage());
        QVERIFY(printer.print("Kerkplein"));
        QVERIFY(printer.EndDoc());
        QCOMPARE(printer.errorNumber(), 0L);
        const QString output = m_cups->outputOf(queue);
        // The queue writes its file while it prints; it is read once the job is done.
        QTRY_VERIFY2_WITH_TIMEOUT(m_cups->completedJobCount() == done + 1, qPrintable(m_cups->log()), 60000);
        // cupsd may log the filter's last lines after it counts the job done.
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->scalingOfNewestJob(), QString("Do not scale, center, crop if needed"), 30000);
        const QList<QSizeF> sizes = PdfText::pageSizes(output);
        QCOMPARE(sizes.size(), 2);
        QCOMPARE(sizes.first().toSize(), paper);
        const QList<PdfText::Word> words = PdfText::words(output);
        const PdfText::Word first = PdfText::firstWord(words, "Hoofdstraat");
        QCOMPARE(first.page, 0);
        // A glyph's box starts a little right of the pen; the line's top lies above the letters.
        QVERIFY2(qAbs(first.xMin - (margin + 1440 * kPointsPerTwip)) < 1.5, qPrintable(QString::number(first.xMin)));
        QVERIFY2(first.yMin > margin + 2880 * kPointsPerTwip && first.yMin < margin + 2880 * kPointsPerTwip + 12,
                 qPrintable(QString::number(first.yMin)));
        // A new page starts at the corner again.
        const PdfText::Word second = PdfText::firstWord(words, "Kerkplein");
        QCOMPARE(second.page, 1);
        QVERIFY2(qAbs(second.xMin - margin) < 1.5, qPrintable(QString::number(second.xMin)));
        QVERIFY(tempPdfs().isEmpty());
    }

    void killedDocumentNeverReachesTheQueue() {
        QVERIFY(PrinterCatalog::select("Magazijn"));
        PrintDevice& printer = PrinterCatalog::printer();
        const int jobs = m_cups->jobCount();
        QVERIFY(printer.print("Concept"));
        QVERIFY(printer.NewPage());
        printer.KillDoc();
        QVERIFY(!printer.isPrinting());
        // Nothing is left to end.
        QVERIFY(printer.EndDoc());
        QCOMPARE(m_cups->jobCount(), jobs);
        QVERIFY(!QFileInfo::exists(m_cups->outputOf("Magazijn")));
        QVERIFY(tempPdfs().isEmpty());
    }

    void documentThatCannotStartIsAnError_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("pdfFile");
        QTest::addColumn<QString>("reason");
        QTest::newRow("queue gone") << "Zolder" << QString() << "\"Zolder\"";
        QTest::newRow("no printer") << QString() << QString() << "Er is geen printer geïnstalleerd.";
        QTest::newRow("unwritable file") << "Kantoor"
                                         << "/proc/geen/map/etiketten.pdf"
                                         << "/proc/geen/map/etiketten.pdf";
    }
    void documentThatCannotStartIsAnError() {
        QFETCH(QString, device);
        QFETCH(QString, pdfFile);
        QFETCH(QString, reason);
        if (!pdfFile.isEmpty())
            PrintDevice::setJobMaker(
                [pdfFile](const PrintDevice&) { return PrinterJob::toPdfFile(pdfFile, PrinterJob::Settings()); });
        PrintDevice printer(device);
        const int jobs = m_cups->jobCount();
        QVERIFY(!printer.print("Etiket"));
        QVERIFY(!printer.isPrinting());
        QCOMPARE(printer.errorNumber(), PrintDevice::PrinterError);
        QVERIFY2(printer.errorDescription().contains(reason), qPrintable(printer.errorDescription()));
        printer.clearError();
        QCOMPARE(printer.errorNumber(), 0L);
        QCOMPARE(m_cups->jobCount(), jobs);
    }

    void linesMoveDownByTheLineHeightOfTheFont() {
        PrintRecording recording;
        PrintDevice::setJobMaker(
            [&recording](const PrintDevice&) { return std::make_unique<RecordingJob>(recording); });
        PrintDevice printer("Kantoor");
        QFont font("DejaVu Sans");
        font.setPointSizeF(10);
        font.setBold(true);
        printer.setFont(font);
        printer.setForeColor(0x0000FF);
        printer.setCurrentX(500);
        printer.setCurrentY(700);
        QVERIFY(printer.print("Van der Meulen"));
        QCOMPARE(printer.currentX(), 0.0);
        printer.setCurrentX(520);
        QVERIFY(printer.print("Dorpsstraat 12"));
        QVERIFY(printer.EndDoc());
        QCOMPARE(recording.begun, 1);
        QCOMPARE(recording.finished, 1);
        QCOMPARE(recording.lines.size(), 2);
        QCOMPARE(recording.lines[0].at, QPointF(500, 700));
        QCOMPARE(recording.lines[1].at, QPointF(520, 700 + printer.textHeight()));
        // Ten points are 200 twips; a line is a little higher than its letters.
        QVERIFY(printer.textHeight() > 200 && printer.textHeight() < 300);
        QCOMPARE(recording.lines[0].points, 10.0);
        QVERIFY(recording.lines[0].bold);
        QCOMPARE(recording.lines[0].color, QColor(255, 0, 0));
    }
};

QUORVEL_TEST_MAIN(TestPrintDevice)
#include "tst_printdevice.moc"
