#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "platform/print/PrintDevice.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/PrinterJob.h"
#include "platform/print/support/PdfText.h"
#include "platform/print/support/PrivateCups.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "printing/LabelSheetEngine.h"
#include "printing/LabelSheetGeometry.h"
#include "printing/mdlSetDefaultPrinter.h"
#include "printing/support/DutchAddresses.h"
#include "printing/support/LabelSheetFixture.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QDir>
#include <QTest>
#include <algorithm>
#endif

namespace {
constexpr double kPointsPerMm = 72 / 25.4;

constexpr double kPointsPerTwip = 1.0 / 20;
// A queue whose printable area is the whole sheet, beside the others' 18 points inside the paper's edges.
const QString kEdgeToEdge = QStringLiteral("Randloos");
const QString kEnvelope = QStringLiteral("Envelop DL (220 x 110 mm)");

// The word nearest the page's top left corner: the first word of the first line.
PdfText::Word firstWordOf(const QList<PdfText::Word>& words, int page) {
    PdfText::Word first{page, 0, 1e9, 0, 1e9, QString()};
    for (const PdfText::Word& w : words)
        if (w.page == page && (w.yMin < first.yMin - 1 || (qAbs(w.yMin - first.yMin) <= 1 && w.xMin < first.xMin)))
            first = w;
    return first;
}

// The label at that position on the page, points from the paper's corner.
QRectF labelOnPage(const LabelSheetFormat& f, int position) {
    const QPointF at = LabelSheetGeometry::labelCorner(f, position) * kPointsPerTwip;
    return QRectF(at, QSizeF(f.dblBreedte, f.dblHoogte) * LabelSheetGeometry::TwipsPerCm * kPointsPerTwip);
}

// The words of the first line that starts within the label, left to right.
QList<PdfText::Word> firstLineIn(const QList<PdfText::Word>& words, const QRectF& label) {
    QList<PdfText::Word> line;
    for (const PdfText::Word& w : words) {
        if (w.xMin < label.left() || w.xMin >= label.right() || w.yMin < label.top() || w.yMin >= label.bottom())
            continue;
        if (!line.isEmpty() && w.yMin < line.first().yMin - 1)
            line.clear();
        if (line.isEmpty() || qAbs(w.yMin - line.first().yMin) <= 1)
            line << w;
    }
    std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
    return line;
}

QString describe(const PdfText::Word& w) {
    return QString("\"%1\" at %2,%3 to %4,%5").arg(w.text).arg(w.xMin).arg(w.yMin).arg(w.xMax).arg(w.yMax);
}

// The ink of the first line of text inside the frame: its top and its left and right ends over its upper half,
// pixels from the frame's corner. The frame's own lines lie outside.
QRect firstLineInk(const QImage& picture, const QRect& frame) {
    const QRect inside = frame.adjusted(3, 3, -3, -3) & picture.rect();
    const auto inked = [&picture](int x, int y) { return qGray(picture.pixel(x, y)) < 200; };
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        QRect ink;
        for (int x = inside.left(); x <= inside.right() && ink.isNull(); ++x)
            if (inked(x, y))
                ink = QRect(x, y, 1, 1);
        if (ink.isNull())
            continue;
        for (int row = y; row < y + 6 && row <= inside.bottom(); ++row)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (inked(x, row))
                    ink |= QRect(x, y, 1, 1);
        return ink.translated(-frame.topLeft());
    }
    return QRect();
}

// The ink inside the area of the picture: the smallest rectangle holding it.
QRect inkWithin(const QImage& picture, const QRect& area) {
    QRect ink;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
    return ink;
}
} // namespace

class TestLabelPrinters : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateCups> m_cups;
    std::unique_ptr<LabelSheetFixture> m_fixture;
    std::unique_ptr<LabelSheetEngine> m_engine;
    QTemporaryDir m_tmp;
    // Where the first line of each sheet came out, points from the paper's corner, by format, start and alignment.
    QMap<QString, QPointF> m_firstLinePrinted;

    PrintDevice& printer() { return PrinterCatalog::printer(); }
    // Sends the documents to the queues again, as the program does.
    void printOnTheQueues() { PrintDevice::setJobMaker({}); }

    // Prints sheet 1 of the engine's source on the queue and waits until the queue has written it; the file's name.
    QString printSheetOn(const QString& queue) {
        const int done = m_cups->completedJobCount();
        m_engine->PrintPreview();
        m_engine->SetPrinter(queue);
        if (!printer().print(QString()) || !m_engine->DrukPaginaAf(1) || !printer().EndDoc())
            return QString();
        m_engine->RestoreDefaultPrinter();
        if (!QTest::qWaitFor([&] { return m_cups->completedJobCount() > done; }, 60000))
            return QString();
        return m_cups->outputOf(queue);
    }
    // A format of the template (by default its 3 x 8 sheet), in Liberation Sans 10 with the text 10 % down, filled
    // with the marked addresses whose lines fit their label.
    bool useSheetOfFittingLabels(const QString& alignment, int start, const QString& format = kFormat3x8) {
        if (!DutchAddresses::add(m_fixture->db(), 30, "Kerstkaart"))
            return false;
        for (int n = 0; n < 30; ++n)
            if (DutchAddresses::make(n).adresnaam.size() > 40 &&
                !m_fixture->db().execute("UPDATE tblAdres SET Kerstkaart=NULL WHERE AdresID=?", {100000001 + n}))
                return false;
        if (!m_fixture->useFormat(*m_engine, format))
            return false;
        changeSettings(*m_engine, [&](LabelSheetSettings& s) {
            s.lPaddingTop = 10;
            s.sLettertype = "Liberation Sans";
            s.sFontSize = "10";
            s.sUitlijning = alignment;
            s.lStart = start;
        });
        return true;
    }
    // Where poppler puts the box of a word drawn at a point in the current printer's font, from that point; and
    // where it ends it, from where the printer's metrics end the word (`rightEnd`).
    QPointF wordBoxOffset(double* rightEnd = nullptr) {
        const QString known = m_tmp.filePath("bekend.pdf");
        PrintDevice::setJobMaker([known](const PrintDevice&) { return PrinterJob::toPdfFile(known, {}); });
        PrintDevice reference("bekend");
        reference.setFont(printer().font());
        reference.setCurrentX(1440);
        reference.setCurrentY(1440);
        const bool printed = reference.print("Bakkerij") && reference.EndDoc();
        printOnTheQueues();
        const PdfText::Word measured = firstWordOf(PdfText::words(known), 0);
        if (rightEnd)
            *rightEnd = measured.xMax - 72 - reference.textWidth("Bakkerij") * kPointsPerTwip;
        return printed ? QPointF(measured.xMin - 72, measured.yMin - 72) : QPointF(1e9, 1e9);
    }

private slots:
    void initTestCase() {
        m_cups = std::make_unique<PrivateCups>(QList<PrivateCups::Queue>{{"Kantoor", {}, PrivateCups::MarginPoints},
                                                                         {"Etiketten", {}, PrivateCups::MarginPoints},
                                                                         {"Magazijn", {}, PrivateCups::MarginPoints},
                                                                         {kEdgeToEdge, {}, 0}});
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
        changeSettings(*m_engine, [&](LabelSheetSettings& s) { s.sFontSize = "acht"; });
        QVERIFY(!m_engine->DrukPaginaAf(1));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY(MessageBoxSeam::shown().first().prompt.endsWith("\r\nType mismatch"));
        QCOMPARE(printer().deviceName(), QString("Kantoor"));
        QCOMPARE(m_cups->jobCount(), jobs);
        QCOMPARE(m_cups->systemDefault(), QString("Kantoor"));
    }

    void sheetsReachTheQueue() {
        printOnTheQueues();
        const int done = m_cups->completedJobCount();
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
        // The queue writes its file while it prints; it is read once the job is done.
        QTRY_VERIFY2_WITH_TIMEOUT(m_cups->completedJobCount() > done, qPrintable(m_cups->log()), 60000);
        const QString output = m_cups->outputOf("Magazijn");
        QCOMPARE(PdfText::pageSizes(output).size(), 2);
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
        changeSettings(*m_engine, [&](LabelSheetSettings& s) {
            s.lPaddingTop = 10;
            s.sLettertype = "Liberation Sans";
            s.sFontSize = "9";
        });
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

    // A sheet of labels or an envelope on a queue that prints the whole sheet and on one whose printable area lies 18
    // points inside the paper's edges, both offering A4 (their paper) and Letter: each label's first word at the
    // same place, where the format puts it counted from the paper's corner, on A4 as it was drawn, and every word
    // inside its label.
    void sheetPlacedFromThePapersCorner_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("queue");
        for (const char* alignment : {"Links", "Rechts"})
            for (const QString& queue : {kEdgeToEdge, QString("Kantoor")}) {
                for (int start : {1, 5})
                    QTest::addRow("3x8 from %d %s on %s", start, alignment, qPrintable(queue))
                        << kFormat3x8 << start << alignment << queue;
                QTest::addRow("envelope %s on %s", alignment, qPrintable(queue))
                    << kEnvelope << 1 << alignment << queue;
            }
    }
    void sheetPlacedFromThePapersCorner() {
        QFETCH(QString, format);
        QFETCH(int, start);
        QFETCH(QString, alignment);
        QFETCH(QString, queue);
        printOnTheQueues();
        QVERIFY(useSheetOfFittingLabels(alignment, start, format));
        const QString pdf = printSheetOn(queue);
        QVERIFY2(!pdf.isEmpty(), qPrintable(printer().errorDescription() + m_cups->log()));
        QCOMPARE(PdfText::pageSizes(pdf), QList<QSizeF>{QSizeF(595, 842)});
        // cupsd may log the filter's last lines after it counts the job done.
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->scalingOfNewestJob(), QString("Do not scale, center, crop if needed"), 30000);
        const QList<PdfText::Word> words = PdfText::words(pdf);
        double boxRight = 0;
        const QPointF box = wordBoxOffset(&boxRight);
        const LabelSheetFormat f = m_engine->format();
        const int perSheet = int(f.lAantal_Kol * f.lAantal_Rijen);
        const double width = f.dblBreedte * LabelSheetGeometry::TwipsPerCm;
        const double tolerance = 0.2 * kPointsPerMm;
        double largest = 0;
        QPointF firstLabel;
        for (int position = start; position <= perSheet; ++position) {
            const QRectF label = labelOnPage(f, position);
            const QList<PdfText::Word> line = firstLineIn(words, label);
            QVERIFY2(!line.isEmpty(), qPrintable(QString("nothing in label %1").arg(position)));
            QStringList texts;
            for (const PdfText::Word& w : line)
                texts << w.text;
            // "Links" starts at 5 % of the label's width, "Rechts" ends at 95 %: the label's corner in whole twips.
            const QPointF at = LabelSheetGeometry::labelCorner(f, position);
            const double left = qRound(at.x());
            const bool right = alignment == "Rechts";
            const double x = right ? (left + 0.95 * width) * kPointsPerTwip + boxRight
                                   : (left + 0.05 * width) * kPointsPerTwip + box.x();
            const double y =
                (at.y() + f.dblHoogte * LabelSheetGeometry::TwipsPerCm * 10 / 100) * kPointsPerTwip + box.y();
            const double placed = right ? line.last().xMax : line.first().xMin;
            largest = qMax(largest, qMax(qAbs(placed - x), qAbs(line.first().yMin - y)));
            if (position == start)
                firstLabel = QPointF(line.first().xMin, line.first().yMin) - box;
            // A right end within a tenth of a millimetre, as measured with the printer's font.
            QVERIFY2(qAbs(placed - x) < (right ? 0.1 * kPointsPerMm : tolerance) &&
                         qAbs(line.first().yMin - y) < tolerance,
                     qPrintable(QString("label %1: %2 to %3, expected %4 at %5,%6 for \"%7\"")
                                    .arg(position)
                                    .arg(describe(line.first()))
                                    .arg(line.last().xMax)
                                    .arg(right ? "ending" : "starting")
                                    .arg(x)
                                    .arg(y)
                                    .arg(texts.join(' '))));
        }
        qInfo("label %d's first line starts %.2f mm across and %.2f mm down from the paper's corner; the largest "
              "distance of a first word from its place is %.3f mm",
              start, firstLabel.x() / kPointsPerMm, firstLabel.y() / kPointsPerMm, largest / kPointsPerMm);
        // The other queue put it at the same place.
        const QString sheet = QString("%1 %2 %3").arg(format).arg(start).arg(alignment);
        if (m_firstLinePrinted.contains(sheet)) {
            const QPointF other = m_firstLinePrinted.value(sheet);
            QVERIFY2(qAbs(other.x() - firstLabel.x()) < tolerance && qAbs(other.y() - firstLabel.y()) < tolerance,
                     qPrintable(QString("%1,%2 on the other queue").arg(other.x()).arg(other.y())));
        }
        m_firstLinePrinted.insert(sheet, firstLabel);
        // No line starts outside its label or runs into the next, nor into the paper's edge where the printer
        // cannot print.
        const double margin = queue == kEdgeToEdge ? 0 : PrivateCups::MarginPoints;
        const QRectF printable = QRectF(0, 0, 595, 842).adjusted(margin, margin, -margin, -margin);
        for (const PdfText::Word& w : words) {
            QVERIFY2(printable.contains(QRectF(w.xMin, w.yMin, w.xMax - w.xMin, w.yMax - w.yMin)),
                     qPrintable(describe(w) + " lies where the printer cannot print"));
            bool inside = false;
            for (int position = 1; position <= perSheet && !inside; ++position) {
                const QRectF label = labelOnPage(f, position);
                inside = w.xMin >= label.left() && w.xMax <= label.right() && w.yMin >= label.top() &&
                         w.yMin < label.bottom();
            }
            QVERIFY2(inside, qPrintable(describe(w) + " lies outside every label"));
        }
    }

    // Long lines (an organisation's name, a long street) break inside their label on paper as in the preview, in
    // small and large letters: every word printed lies in its label between 5 % and 95 % of its width and above its
    // bottom, and each label's text covers the same place in the preview as on the paper.
    void longLinesBreakInsideTheirLabel_data() {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("alignment");
        QTest::newRow("8 pt, Links") << "8"
                                     << "Links";
        QTest::newRow("12 pt, Rechts") << "12"
                                       << "Rechts";
    }
    void longLinesBreakInsideTheirLabel() {
        QFETCH(QString, points);
        QFETCH(QString, alignment);
        printOnTheQueues();
        QVERIFY(DutchAddresses::add(m_fixture->db(), 24, "Kerstkaart"));
        QVERIFY(m_fixture->useFormat(*m_engine, kFormat3x8));
        changeSettings(*m_engine, [&](LabelSheetSettings& s) {
            s.lPaddingTop = 10;
            s.sLettertype = "Liberation Sans";
            s.sFontSize = points;
            s.sUitlijning = alignment;
        });
        const QString pdf = printSheetOn("Kantoor");
        QVERIFY2(!pdf.isEmpty(), qPrintable(printer().errorDescription() + m_cups->log()));
        const LabelSheetFormat f = m_engine->format();
        const double width = f.dblBreedte * LabelSheetGeometry::TwipsPerCm * kPointsPerTwip;
        const double slack = 0.1 * kPointsPerMm;
        const QList<PdfText::Word> words = PdfText::words(pdf);
        for (const PdfText::Word& w : words) {
            int position = 0;
            for (int k = 1; k <= 24 && !position; ++k)
                if (labelOnPage(f, k).contains(QPointF(w.xMin + slack, w.yMin)))
                    position = k;
            QVERIFY2(position, qPrintable(describe(w) + " starts in no label"));
            const QRectF label = labelOnPage(f, position);
            QVERIFY2(w.xMin > label.left() + 0.05 * width - slack && w.xMax < label.left() + 0.95 * width + slack &&
                         w.yMax < label.bottom(),
                     qPrintable(QString("%1 leaves label %2").arg(describe(w)).arg(position)));
        }
        // The long names broke: more lines than the layout has.
        QVERIFY(words.size() > 24 * 5);

        m_engine->PrintPreview();
        const QImage preview = m_engine->preview();
        const QString name = QString("labelsheet_long_lines_%1pt").arg(points);
        QVERIFY(preview.save(screenshotPath(name + "_preview.png")));
        const double twipsPerPixel = twipsPerPixelX();
        const QString paperPicture = screenshotPath(name + "_paper.png");
        QVERIFY(PdfText::renderPage(pdf, 1, paperPicture, qRound(1440 / twipsPerPixel)));
        const QImage paper(paperPicture);
        for (int position = 1; position <= 24; ++position) {
            const PixelRect frame = LabelSheetGeometry::previewFrame(f, position, twipsPerPixel, twipsPerPixelY());
            const QRect inside = QRect(frame.left, frame.top, frame.width(), frame.height()).adjusted(3, 3, -3, -3);
            const QRect shown = inkWithin(preview, inside);
            const QRect inked = inkWithin(paper, inside);
            QVERIFY2(!shown.isNull() && qAbs(shown.left() - inked.left()) <= 2 &&
                         qAbs(shown.right() - inked.right()) <= 2 && qAbs(shown.top() - inked.top()) <= 2 &&
                         qAbs(shown.bottom() - inked.bottom()) <= 2,
                     qPrintable(QString("label %1: preview %2,%3 to %4,%5, paper %6,%7 to %8,%9")
                                    .arg(position)
                                    .arg(shown.left())
                                    .arg(shown.top())
                                    .arg(shown.right())
                                    .arg(shown.bottom())
                                    .arg(inked.left())
                                    .arg(inked.top())
                                    .arg(inked.right())
                                    .arg(inked.bottom())));
        }
    }

    // With no printer installed the print says so in the program's language.
    void noPrinterIsSaidInDutch() {
        printOnTheQueues();
        QVERIFY(DutchAddresses::add(m_fixture->db(), 3, "Kerstkaart"));
        PrivateCups none(QStringList{});
        QVERIFY2(none.isReady(), qPrintable(none.problem()));
        PrinterCatalog::reset();
        m_engine->PrintPreview();
        m_engine->SetPrinter(QString());
        QVERIFY(!m_engine->DrukPaginaAf(1));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, kFailure + "Er is geen printer geïnstalleerd.");
        PrinterCatalog::reset();
    }

    // The preview of sheet 1 and the paper the queue prints put each label's first line at the same place in its
    // frame; both pictures are kept.
    void previewAndPaperAgree_data() {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("alignment");
        QTest::newRow("whole sheet, Links") << kEdgeToEdge << "Links";
        QTest::newRow("18 points in, Rechts") << "Kantoor"
                                              << "Rechts";
    }
    void previewAndPaperAgree() {
        QFETCH(QString, queue);
        QFETCH(QString, alignment);
        printOnTheQueues();
        QVERIFY(useSheetOfFittingLabels(alignment, 1));
        const QString pdf = printSheetOn(queue);
        QVERIFY2(!pdf.isEmpty(), qPrintable(printer().errorDescription() + m_cups->log()));
        m_engine->PrintPreview();
        const QImage preview = m_engine->preview();
        const QString name = QString("labelsheet_%1_%2").arg(queue, alignment).toLower();
        QVERIFY(preview.save(screenshotPath(name + "_preview.png")));
        // The paper at the preview's resolution.
        const double twipsPerPixel = twipsPerPixelX();
        const QString paperPicture = screenshotPath(name + "_paper.png");
        QVERIFY(PdfText::renderPage(pdf, 1, paperPicture, qRound(1440 / twipsPerPixel)));
        const QImage paper(paperPicture);
        QVERIFY(!paper.isNull());
        const LabelSheetFormat f = m_engine->format();
        for (int position = 1; position <= 24; ++position) {
            const PixelRect frame = LabelSheetGeometry::previewFrame(f, position, twipsPerPixel, twipsPerPixelY());
            const QRect onScreen(frame.left, frame.top, frame.width(), frame.height());
            const QRectF onPaper = labelOnPage(f, position);
            const double pixelsPerPoint = 20 / twipsPerPixel;
            const QRect printed(qRound(onPaper.left() * pixelsPerPoint), qRound(onPaper.top() * pixelsPerPoint),
                                qRound(onPaper.width() * pixelsPerPoint), qRound(onPaper.height() * pixelsPerPoint));
            const QRect shown = firstLineInk(preview, onScreen);
            const QRect inked = firstLineInk(paper, printed);
            const int side = alignment == "Rechts" ? 1 : 0;
            const auto edge = [side](const QRect& r) { return side ? r.right() : r.left(); };
            QVERIFY2(!shown.isNull() && !inked.isNull() && qAbs(shown.top() - inked.top()) <= 2 &&
                         qAbs(edge(shown) - edge(inked)) <= 2,
                     qPrintable(QString("label %1: preview %2,%3-%4, paper %5,%6-%7")
                                    .arg(position)
                                    .arg(shown.top())
                                    .arg(shown.left())
                                    .arg(shown.right())
                                    .arg(inked.top())
                                    .arg(inked.left())
                                    .arg(inked.right())));
        }
    }
};

QUORVEL_TEST_MAIN(TestLabelPrinters)
#include "tst_labelprinters.moc"
