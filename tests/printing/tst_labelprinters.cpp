#include "platform/print/PrintDevice.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/PrinterJob.h"
#include "platform/print/support/PdfText.h"
#include "platform/print/support/PrivateCups.h"
#include "platform/ui/MessageBox.h"
#include "printing/LabelSheetEngine.h"
#include "printing/LabelSheetGeometry.h"
#include "printing/mdlSetDefaultPrinter.h"
#include "printing/support/DutchAddresses.h"
#include "printing/support/LabelSheetFixture.h"
#include "shared/Screenshots.h"

#include <QDir>
#include <QtTest>

namespace {
const QString kFormat3x8 = QStringLiteral("Adresetiket A4 3x8 (63,5 x 33,9 mm)");
constexpr double kPointsPerMm = 72 / 25.4;

// The word nearest the page's top left corner: the first word of the first line.
PdfText::Word firstWordOf(const QList<PdfText::Word>& words, int page) {
    PdfText::Word first{page, 0, 1e9, 0, 1e9, QString()};
    for (const PdfText::Word& w : words)
        if (w.page == page && (w.yMin < first.yMin - 1 || (qAbs(w.yMin - first.yMin) <= 1 && w.xMin < first.xMin)))
            first = w;
    return first;
}
} // namespace

class TestLabelPrinters : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateCups> m_cups;
    std::unique_ptr<LabelSheetFixture> m_fixture;
    std::unique_ptr<LabelSheetEngine> m_engine;
    QTemporaryDir m_tmp;

    PrintDevice& printer() { return PrinterCatalog::printer(); }
    // Sends the documents to the queues again, as the program does.
    void printOnTheQueues() { PrintDevice::setJobMaker({}); }

private slots:
    void initTestCase() {
        m_cups = std::make_unique<PrivateCups>(QStringList{"Kantoor", "Etiketten", "Magazijn"});
        QVERIFY2(m_cups->isReady(), qPrintable(m_cups->problem()));
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
    }
    void cleanupTestCase() { m_cups.reset(); }
    void init() {
        m_fixture = std::make_unique<LabelSheetFixture>();
        m_engine = std::make_unique<LabelSheetEngine>();
        LabelSheetFixture::useTestFormat(*m_engine);
        MessageBoxSeam::clear();
    }
    void cleanup() {
        m_engine.reset();
        m_fixture.reset();
    }

    void printerChosenForThisProgramOnly_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("putBack");
        QTest::newRow("empty name") << "Kantoor"
                                    << ""
                                    << "Kantoor" << false;
        QTest::newRow("unknown") << "Kantoor"
                                 << "Zolder"
                                 << "Kantoor" << false;
        QTest::newRow("another case") << "Kantoor"
                                      << "etiketten"
                                      << "Kantoor" << false;
        QTest::newRow("known") << "Kantoor"
                               << "Etiketten"
                               << "Etiketten" << true;
        QTest::newRow("the current one") << "Etiketten"
                                         << "Etiketten"
                                         << "Etiketten" << false;
        QTest::newRow("from another current one") << "Magazijn"
                                                  << "Kantoor"
                                                  << "Kantoor" << true;
    }
    void printerChosenForThisProgramOnly() {
        QFETCH(QString, current);
        QFETCH(QString, asked);
        QFETCH(QString, chosen);
        QFETCH(bool, putBack);
        QCOMPARE(printer().deviceName(), QString("Kantoor"));
        mdlSetDefaultPrinter::MakeDefaultPrinter(current);
        QCOMPARE(printer().deviceName(), current);
        m_engine->SetPrinter(asked);
        QCOMPARE(printer().deviceName(), chosen);
        QCOMPARE(printer().colorMode(), PrintDevice::ColorModeColor);
        // A mark on the printer object shows whether putting back made a new one.
        printer().setCurrentX(77);
        m_engine->RestoreDefaultPrinter();
        QCOMPARE(printer().deviceName(), current);
        QCOMPARE(printer().currentX(), putBack ? 0.0 : 77.0);
        QCOMPARE(m_cups->systemDefault(), QString("Kantoor"));
        QCOMPARE(m_cups->userDefault(), QString());
    }

    void failedSheetPutsTheEarlierPrinterBackAndSendsNothing() {
        printOnTheQueues();
        QVERIFY(DutchAddresses::add(m_fixture->db(), 3, "Kerstkaart"));
        m_engine->PrintPreview();
        m_engine->SetPrinter("Etiketten");
        const int jobs = m_cups->jobCount();
        QVERIFY(printer().print(QString()));
        m_engine->sFontSize = "acht";
        QVERIFY(!m_engine->DrukPaginaAf(1));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY(MessageBoxSeam::shown().first().prompt.endsWith("\r\nType mismatch"));
        QCOMPARE(printer().deviceName(), QString("Kantoor"));
        QCOMPARE(m_cups->jobCount(), jobs);
        QCOMPARE(m_cups->systemDefault(), QString("Kantoor"));
    }

    void sheetsReachTheQueue() {
        printOnTheQueues();
        QVERIFY(DutchAddresses::add(m_fixture->db(), 30, "Kerstkaart"));
        QVERIFY(m_fixture->useFormat(*m_engine, kFormat3x8));
        m_engine->PrintPreview();
        m_engine->SetPrinter("Magazijn");
        QVERIFY(printer().print(QString()));
        QVERIFY(m_engine->DrukPaginaAf(1));
        QVERIFY(printer().NewPage());
        QVERIFY(m_engine->DrukPaginaAf(2));
        QVERIFY(printer().EndDoc());
        m_engine->RestoreDefaultPrinter();
        QCOMPARE(printer().deviceName(), QString("Kantoor"));
        const QString output = m_cups->outputOf("Magazijn");
        QTRY_COMPARE_WITH_TIMEOUT(PdfText::pageSizes(output).size(), 2, 20000);
        const QStringList pages = PdfText::pages(output);
        QVERIFY2(pages[1].contains(DutchAddresses::make(24).postadres), qPrintable(pages[1]));
        // The document waited in the temporary folder and is gone.
        QVERIFY(QDir(m_tmp.path()).entryList({"print-*"}, QDir::Files).isEmpty());
    }

    void twoSheetsToAPdfFilePlacedWithinAFifthOfAMillimetre() {
        const QString pdf = m_tmp.filePath("etiketten.pdf");
        PrintDevice::setJobMaker([pdf](const PrintDevice&) { return PrinterJob::toPdfFile(pdf, {}); });
        QVERIFY(DutchAddresses::add(m_fixture->db(), 40, "Kerstkaart"));
        QVERIFY(m_fixture->useFormat(*m_engine, kFormat3x8));
        m_engine->lPaddingTop = 10;
        m_engine->sLettertype = "Liberation Sans";
        m_engine->sFontSize = "9";
        m_engine->PrintPreview();
        m_engine->SetPrinter(QString());
        QVERIFY(printer().print(QString()));
        QVERIFY(m_engine->DrukPaginaAf(1));
        QVERIFY(printer().NewPage());
        QVERIFY(m_engine->DrukPaginaAf(2));
        QVERIFY(printer().EndDoc());

        const QList<QSizeF> sizes = PdfText::pageSizes(pdf);
        QCOMPARE(sizes.size(), 2);
        for (const QSizeF& size : sizes)
            QCOMPARE(size.toSize(), QSize(595, 842));
        const PdfText::Word first = firstWordOf(PdfText::words(pdf), 0);

        // Where poppler puts the box of that word drawn at a known point in the same font.
        const QString known = m_tmp.filePath("bekend.pdf");
        PrintDevice::setJobMaker([known](const PrintDevice&) { return PrinterJob::toPdfFile(known, {}); });
        PrintDevice reference("bekend");
        reference.setFont(printer().font());
        reference.setCurrentX(1440);
        reference.setCurrentY(1440);
        QVERIFY(reference.print(first.text));
        QVERIFY(reference.EndDoc());
        const PdfText::Word measured = firstWordOf(PdfText::words(known), 0);
        QCOMPARE(measured.text, first.text);
        const double boxLeft = measured.xMin - 72;
        const double boxTop = measured.yMin - 72;

        // L + 5 % of W across, T + 10 % of H down.
        const double across = (0.72 + 0.05 * 6.35) * 10 * kPointsPerMm;
        const double down = (1.29 + 0.10 * 3.39) * 10 * kPointsPerMm;
        QVERIFY2(qAbs(first.xMin - boxLeft - across) < 0.2 * kPointsPerMm,
                 qPrintable(QString("%1 %2").arg(first.xMin - boxLeft).arg(across)));
        QVERIFY2(qAbs(first.yMin - boxTop - down) < 0.2 * kPointsPerMm,
                 qPrintable(QString("%1 %2").arg(first.yMin - boxTop).arg(down)));

        QVERIFY(PdfText::renderPage(pdf, 1, screenshotPath("labelsheet_pdf_page1.png")));
    }
};

QTEST_MAIN(TestLabelPrinters)
#include "tst_labelprinters.moc"
