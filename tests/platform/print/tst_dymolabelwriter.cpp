#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/print/DymoLabelWriter.h"
#include "platform/print/support/LabelWriterStream.h"
#include "platform/print/support/PdfText.h"
#include "platform/print/support/PrivateCups.h"
#include "platform/ui/DialogSeam.h"
#include "platform/vb/VbError.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cups/cups.h>
#endif

namespace {
const QString kAddressLabel = QStringLiteral("w79h252"); // the 30252 Address labels
const QStringList kLabels = {
    QStringLiteral("Bakkerij Van der Meulen B.V.\r\nDe heer J. de Vries\r\nDorpsstraat 12\r\n3941 JK  Doorn"),
    QStringLiteral("Mevrouw A. Jansen-Bos\r\nKerkplein 1\r\n52062  Aachen\r\nDuitsland"),
};

// The words of the label's lines, in the order of the lines.
QStringList wordsOf(const QString& label) {
    return label.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The driver's printable area of the 30252 label, points from the page's top left corner. The driver's raster
// covers the label from that corner, 300 dots to the inch.
const QRectF kPrintable(4.32, 252 - 235.44, 76.08 - 4.32, 235.44 - 4.32);
constexpr double kDotsPerPoint = 300.0 / 72;

// The box of each line of the label on its page of the document, in dots: the union of the boxes of the line's
// words.
QList<QRectF> lineBoxes(const QList<PdfText::Word>& words, int page, const QString& label) {
    QList<PdfText::Word> onPage;
    for (const PdfText::Word& w : words)
        if (w.page == page)
            onPage << w;
    QList<QRectF> boxes;
    qsizetype next = 0;
    for (const QString& line : label.split(QStringLiteral("\r\n"))) {
        QRectF box;
        for (qsizetype n = 0; n < wordsOf(line).size() && next < onPage.size(); ++n, ++next) {
            const PdfText::Word& w = onPage[next];
            box |= QRectF(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax));
        }
        boxes << QRectF(box.topLeft() * kDotsPerPoint, box.bottomRight() * kDotsPerPoint);
    }
    return boxes;
}

// The runs of columns of a label's picture that hold ink, from right to left: one run a printed line.
QList<QRect> inkBands(const QImage& label) {
    QList<QRect> bands;
    int end = -1;
    for (int x = label.width() - 1; x >= -1; --x) {
        const bool ink = x >= 0 && !LabelWriterStream::inkOf(label.copy(x, 0, 1, label.height())).isNull();
        if (ink && end < 0)
            end = x;
        if (!ink && end >= 0) {
            bands << LabelWriterStream::inkOf(label.copy(x + 1, 0, end - x, label.height())).translated(x + 1, 0);
            end = -1;
        }
    }
    return bands;
}

// The runs of lines of a label's picture that hold ink, from top to bottom: one run a printed line of a label whose
// lines stand upright.
QList<QRect> inkRows(const QImage& label) {
    QList<QRect> rows;
    int start = -1;
    for (int y = 0; y <= label.height(); ++y) {
        const bool ink = y < label.height() && !LabelWriterStream::inkOf(label.copy(0, y, label.width(), 1)).isNull();
        if (ink && start < 0)
            start = y;
        if (!ink && start >= 0) {
            rows << LabelWriterStream::inkOf(label.copy(0, start, label.width(), y - start)).translated(0, start);
            start = -1;
        }
    }
    return rows;
}
} // namespace

class TestDymoLabelWriter : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;

    // A queue on the driver's PPD of that model, holding the labels of that key (the driver's default where none is
    // given); the empty model gives the test's A4 printer.
    PrivateCups::Queue queue(const QString& name, const QString& model, const QString& loaded = QString()) {
        QString problem;
        const QByteArray ppd = model.isEmpty() ? QByteArray() : PrivateCups::dymoPpd(model, problem, loaded);
        if (!problem.isEmpty())
            QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
        return {name, ppd};
    }
    // Prints the labels on the queue through its print dialog, answered with OK (choosing the label of that key
    // where one is given): the labels as the printer receives them, one picture a label, or the error thrown.
    QList<QImage> printThroughTheDialog(PrivateCups& cups, const QString& chosenLabel, QString& error,
                                        const QStringList& labels = kLabels) {
        std::unique_ptr<LabelWriter> writer = DymoLabelWriter::create();
        if (!writer) {
            error = "no label writer";
            return {};
        }
        for (const QString& label : labels)
            writer->AddAddress(label);
        DialogSeam::PrintAnswer ok{true, QString(), 0, 0, 0, 1, false, QString(), QString()};
        ok.pageSize = chosenLabel;
        DialogSeam::scriptPrint(ok);
        const int done = cups.completedJobCount();
        try {
            writer->ShowPrintDlg(nullptr, true);
        } catch (const VbError& e) {
            error = e.description();
            return {};
        }
        if (!QTest::qWaitFor([&] { return cups.completedJobCount() > done; }, 60000)) {
            error = "the job was not done: " + cups.log();
            return {};
        }
        QFile job(cups.outputOf(DymoLabelWriter::labelWriterQueue()));
        if (!job.open(QIODevice::ReadOnly)) {
            error = "no job file";
            return {};
        }
        const QList<QImage> printed = LabelWriterStream::decode(job.readAll(), error);
        return printed;
    }

private slots:
    void initTestCase() {
        DialogSeam::setAutomatic(true);
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
    }
    void init() { DialogSeam::clear(); }
    void cleanup() { LabelWriters::unregisterWriter(LabelWriters::Dymo); }

    // Only a LabelWriter's own driver counts: not its tape printers, not the LabelMANAGER family.
    void foundOnALabelWriterQueueOnly_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QString>("found");
        QTest::newRow("an office printer and a LabelMANAGER")
            << QStringList{"Kantoor", "Labelmaker"} << QStringList{"", "lm450"} << "";
        QTest::newRow("behind them a LabelWriter 450")
            << QStringList{"Kantoor", "Labelmaker", "Etiketten"} << QStringList{"", "lm450", "lw450"} << "Etiketten";
        QTest::newRow("a DUO's tape before its labels")
            << QStringList{"DuoTape", "DuoEtiket"} << QStringList{"lw450dt", "lw450dl"} << "DuoEtiket";
    }
    void foundOnALabelWriterQueueOnly() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, models);
        QFETCH(QString, found);
        QList<PrivateCups::Queue> queues;
        for (int i = 0; i < names.size(); ++i)
            queues.append(queue(names[i], models[i]));
        PrivateCups cups(queues);
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        RegisterDymoLabelWriter();
        QCOMPARE(DymoLabelWriter::labelWriterQueue(), found);
        QCOMPARE(LabelWriters::create(LabelWriters::Dymo) != nullptr, !found.isEmpty());
    }

    // The labels go through the driver's own filters to the printer: the job file holds what the LabelWriter
    // would receive, read back dot by dot. Each label's lines lie on its printable area where the document put
    // them, one band of ink a line, the first at the right, in their order: on a desktop with cups-filters and
    // Ghostscript, where the printing system would rasterize a document with Ghostscript, and on one where it
    // would take poppler's rasterizer. The labels reach the driver as its own raster, so neither runs.
    void labelsReachTheQueueOnTheirLabel_data() {
        QTest::addColumn<QStringList>("withoutFilters");
        QTest::newRow("with Ghostscript's rasterizer") << QStringList();
        QTest::newRow("with poppler's rasterizer only") << QStringList{"gstoraster"};
    }
    void labelsReachTheQueueOnTheirLabel() {
        QFETCH(QStringList, withoutFilters);
        for (const char* rasterizer : {"gstoraster", "pdftoraster"})
            QVERIFY2(QFileInfo(QString("/usr/lib/cups/filter/") + rasterizer).isExecutable(),
                     qPrintable(QString("%1 is not installed (scripts/setup installs cups-filters and ghostscript)")
                                    .arg(rasterizer)));
        PrivateCups cups({queue("Kantoor", ""), queue("Etiketten", "lw450", kAddressLabel)}, withoutFilters);
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        QString unread;
        const QPageLayout page = DymoLabelWriter::labelPage("Etiketten", QString(), unread).value();
        QCOMPARE(page.pageSize().key(), QString("w79h252"));
        QCOMPARE(page.pageSize().name(), QString("30252 Address"));
        const QMarginsF margins = page.margins(QPageLayout::Point);
        // The driver's printable area in hundredths of a point.
        QCOMPARE(QList<int>({qRound(margins.left() * 100), qRound(margins.top() * 100), qRound(margins.right() * 100),
                             qRound(margins.bottom() * 100)}),
                 QList<int>({432, 1656, 288, 432}));
        QCOMPARE(DymoLabelWriter::labelPage("Kantoor", QString(), unread).value().pageSize().key(), QString("A4"));

        std::unique_ptr<LabelWriter> writer = DymoLabelWriter::create();
        QVERIFY(writer);
        for (const QString& label : kLabels)
            writer->AddAddress(label);
        DialogSeam::scriptPrint({true, QString(), 0, 0, 0, 1, false, QString(), QString()});
        writer->ShowPrintDlg(nullptr, true);
        QCOMPARE(DialogSeam::printRequests().size(), 1);
        QCOMPARE(DialogSeam::printRequests().first().printerName, QString("Etiketten"));
        QTRY_VERIFY2_WITH_TIMEOUT(cups.completedJobCount() == 1, qPrintable(cups.log()), 60000);
        QCOMPARE(cups.jobCount(), 1);
        // The driver alone: no rasterizer hands it a part of the label.
        QTRY_VERIFY2_WITH_TIMEOUT(cups.chainOfNewestJob().contains("raster2dymolw"), qPrintable(cups.log()), 30000);
        const QStringList chain = cups.chainOfNewestJob();
        qInfo("the labels went through %s", qPrintable(chain.join(", ")));
        QCOMPARE(chain.filter("raster"), QStringList{"raster2dymolw"});

        QFile job(cups.outputOf("Etiketten"));
        QVERIFY(job.open(QIODevice::ReadOnly));
        QString problem;
        const QList<QImage> printed = LabelWriterStream::decode(job.readAll(), problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(printed.size(), kLabels.size());
        QVERIFY(printed.first().save(
            screenshotPath(QString("dymo_label_printed%1.png").arg(withoutFilters.isEmpty() ? "" : "_pdftoraster"))));
        // The document as the queue received it, before the driver's filters.
        const QString sent = m_tmp.filePath("sent.pdf");
        QVERIFY(DymoLabelWriter::writePdf(page, kLabels, sent));
        const QList<PdfText::Word> words = PdfText::words(sent);
        const double slack = kDotsPerPoint; // a point
        for (int label = 0; label < kLabels.size(); ++label) {
            const QRect ink = LabelWriterStream::inkOf(printed[label]);
            const QRectF printable(kPrintable.topLeft() * kDotsPerPoint, kPrintable.size() * kDotsPerPoint);
            QVERIFY2(printable.contains(QRectF(ink)), qPrintable(QString("ink from %1,%2 to %3,%4")
                                                                     .arg(ink.left())
                                                                     .arg(ink.top())
                                                                     .arg(ink.right())
                                                                     .arg(ink.bottom())));
            const QList<QRectF> lines = lineBoxes(words, label, kLabels[label]);
            const QList<QRect> bands = inkBands(printed[label]);
            QCOMPARE(bands.size(), lines.size());
            for (int n = 0; n < lines.size(); ++n) {
                const QString where = QString("label %1 line %2: ink %3,%4 to %5,%6 in %7,%8 to %9,%10")
                                          .arg(label + 1)
                                          .arg(n + 1)
                                          .arg(bands[n].left())
                                          .arg(bands[n].top())
                                          .arg(bands[n].right())
                                          .arg(bands[n].bottom())
                                          .arg(lines[n].left())
                                          .arg(lines[n].top())
                                          .arg(lines[n].right())
                                          .arg(lines[n].bottom());
                QVERIFY2(lines[n].adjusted(-slack, -slack, slack, slack).contains(QRectF(bands[n])), qPrintable(where));
                // From the line's first letter to its last, less the room the letters leave beside them.
                QVERIFY2(bands[n].top() - lines[n].top() < 3 * slack &&
                             lines[n].bottom() - bands[n].bottom() < 3 * slack,
                         qPrintable(where));
            }
        }
    }

    // The labels go on the label the queue holds, or the one chosen in the print dialog's properties, of the labels
    // its driver offers: the printer receives pictures of that label, with the lines along its long edge inside its
    // printable area, one band of ink a line.
    void printedOnTheLabelItHolds_data() {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QRectF>("printable"); // points from the label's top left corner as fed
        QTest::addColumn<bool>("turned");      // the lines run along the feed
        const QRectF address(QPointF(4.32, 252 - 235.44), QPointF(76.08, 252 - 4.32));
        const QRectF multiPurpose(QPointF(2.88, 90 - 85.68), QPointF(159.12, 90 - 4.32));
        QTest::newRow("99010 Standard Address loaded") << "w79h252.2"
                                                       << "" << address << true;
        QTest::newRow("11354 Multi-Purpose loaded") << "w162h90"
                                                    << "" << multiPurpose << false;
        QTest::newRow("11354 chosen in the dialog") << kAddressLabel << "w162h90" << multiPurpose << false;
    }
    void printedOnTheLabelItHolds() {
        QFETCH(QString, loaded);
        QFETCH(QString, chosen);
        QFETCH(QRectF, printable);
        QFETCH(bool, turned);
        PrivateCups cups({queue("Etiketten", "lw450", loaded)});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        QString error;
        const QList<QImage> printed = printThroughTheDialog(cups, chosen, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(printed.size(), kLabels.size());
        QVERIFY(
            printed.last().save(screenshotPath(QString("dymo_label_%1.png").arg(chosen.isEmpty() ? loaded : chosen))));
        const QRectF inside(printable.topLeft() * kDotsPerPoint, printable.size() * kDotsPerPoint);
        for (int label = 0; label < kLabels.size(); ++label) {
            const QImage& picture = printed[label];
            const QRect ink = LabelWriterStream::inkOf(picture);
            QVERIFY2(inside.contains(QRectF(ink)), qPrintable(QString("ink from %1,%2 to %3,%4")
                                                                  .arg(ink.left())
                                                                  .arg(ink.top())
                                                                  .arg(ink.right())
                                                                  .arg(ink.bottom())));
            const int lines = int(kLabels[label].split("\r\n").size());
            QCOMPARE(turned ? inkBands(picture).size() : inkRows(picture).size(), lines);
        }
    }

    // A name longer than the label at the smallest size is broken over two lines inside the printable area, not
    // drawn past the label's edge.
    void longNameBreaksInsideTheLabel() {
        PrivateCups cups({queue("Etiketten", "lw450", kAddressLabel)});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        const QString label = "Vereniging van Eigenaars Appartementencomplex De Zuiderkroon te Rotterdam-Kralingen\r\n"
                              "Mevrouw A. Jansen-Bos\r\nKerkplein 1\r\n3011 AB  Rotterdam";
        QString error;
        const QList<QImage> printed = printThroughTheDialog(cups, QString(), error, {label});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed.first().save(screenshotPath("dymo_label_long_name.png")));
        const QRect ink = LabelWriterStream::inkOf(printed.first());
        const QRectF printable(kPrintable.topLeft() * kDotsPerPoint, kPrintable.size() * kDotsPerPoint);
        QVERIFY2(
            printable.contains(QRectF(ink)),
            qPrintable(
                QString("ink from %1,%2 to %3,%4").arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())));
        QCOMPARE(inkBands(printed.first()).size(), 5);
    }

    // A label the program cannot lay out an address on is refused before anything reaches the queue, by its name.
    void labelThatCannotTakeTheAddressIsRefusedByName_data() {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("two labels side by side")
            << "w167h252"
            << "Op het etiket \"30253 Address (2 up)\" van de printer \"Etiketten\" liggen meer etiketten naast "
               "elkaar; het programma drukt elk adres op een etiket alleen. Kies bij Eigenschappen een ander etiket.";
        QTest::newRow("too small for the address")
            << "w36h136"
            << "Het adres \"Bakkerij Van der Meulen B.V.\" past niet op het etiket \"30346 1/2 in x 1-7/8 in\" van "
               "de printer \"Etiketten\", ook niet in de kleinste letter (6 punten) met lange regels afgebroken. Kies "
               "bij Eigenschappen een groter etiket.";
    }
    void labelThatCannotTakeTheAddressIsRefusedByName() {
        QFETCH(QString, loaded);
        QFETCH(QString, refusal);
        PrivateCups cups({queue("Etiketten", "lw450", loaded)});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        QString error;
        printThroughTheDialog(cups, QString(), error);
        QCOMPARE(error, refusal);
        QCOMPARE(cups.jobCount(), 0);
    }

    // A queue that takes no jobs: the labels are not taken for printed, and the reason is told in words.
    void refusingQueueSaysWhy() {
        PrivateCups::Queue refusing = queue("Etiketten", "lw450", kAddressLabel);
        refusing.accepting = false;
        PrivateCups cups({refusing});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        QString error;
        printThroughTheDialog(cups, QString(), error);
        QCOMPARE(error, QString("De printer \"Etiketten\" heeft de etiketten niet aangenomen: hij neemt geen "
                                "afdrukopdrachten aan (in het afdruksysteem staat hij op weigeren)."));
        QCOMPARE(cups.jobCount(), 0);
    }

    void cancelledDialogPrintsNothing() {
        PrivateCups cups({queue("Etiketten", "lw450", kAddressLabel)});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        std::unique_ptr<LabelWriter> writer = DymoLabelWriter::create();
        QVERIFY(writer);
        writer->AddAddress(kLabels.first());
        DialogSeam::scriptPrint({false, QString(), 0, 0, 0, 1, false, QString(), QString()});
        writer->ShowPrintDlg(nullptr, true);
        QCOMPARE(cups.jobCount(), 0);
    }

    // The print dialog opens on the queue the labels went to last, while the printing system has it; else on the
    // first LabelWriter.
    void dialogOpensOnTheQueueUsedLast() {
        PrivateCups cups({queue("Etiketten", "lw450", kAddressLabel), queue("Verzending", "lw450", kAddressLabel)});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        const auto printOn = [&](const QString& chosen) {
            std::unique_ptr<LabelWriter> writer = DymoLabelWriter::create();
            QVERIFY(writer);
            writer->AddAddress(kLabels.first());
            DialogSeam::scriptPrint({true, chosen, 0, 0, 0, 1, false, QString(), QString()});
            writer->ShowPrintDlg(nullptr, true);
        };
        printOn("Verzending");
        QTRY_VERIFY2_WITH_TIMEOUT(cups.completedJobCount() == 1, qPrintable(cups.log()), 60000);
        QVERIFY(QFileInfo(cups.outputOf("Verzending")).size() > 0);
        printOn(QString());
        QCOMPARE(DialogSeam::printRequests().last().printerName, QString("Verzending"));
        QTRY_VERIFY2_WITH_TIMEOUT(cups.completedJobCount() == 2, qPrintable(cups.log()), 60000);
        QVERIFY2(cups.removeQueue("Verzending"), qPrintable(cups.problem()));
        DialogSeam::scriptPrint({false, QString(), 0, 0, 0, 1, false, QString(), QString()});
        // Gone, it is named beside the one the dialog opens on, once.
        std::unique_ptr<LabelWriter> writer = DymoLabelWriter::create();
        QCOMPARE(writer->PrinterNote(), QString("De printer \"Verzending\" is niet meer beschikbaar: hij is uit het "
                                                "afdruksysteem verwijderd; gekozen is de printer \"Etiketten\"."));
        writer->ShowPrintDlg(nullptr, true);
        QCOMPARE(DialogSeam::printRequests().last().printerName, QString("Etiketten"));
        QCOMPARE(DymoLabelWriter::create()->PrinterNote(), QString());
    }

    // A queue removed from the printing system while its print dialog shows it: the labels go to no printer, and the
    // reason says what happened.
    void queueRemovedWhileTheDialogIsOpen() {
        PrivateCups cups({queue("Kantoor", ""), queue("Etiketten", "lw450", kAddressLabel)});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        std::unique_ptr<LabelWriter> writer = DymoLabelWriter::create();
        QVERIFY(writer);
        writer->AddAddress(kLabels.first());
        bool removed = false;
        QTimer user;
        user.setInterval(50);
        connect(&user, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            user.stop();
            removed = cups.removeQueue("Etiketten");
            dialog->accept();
        });
        user.start();
        DialogSeam::setAutomatic(false);
        QString error;
        try {
            writer->ShowPrintDlg(nullptr, true);
        } catch (const VbError& e) {
            error = e.description();
        }
        DialogSeam::setAutomatic(true);
        QVERIFY2(removed, qPrintable(cups.problem()));
        QCOMPARE(error, QString("De printer \"Etiketten\" is niet (meer) beschikbaar: hij is uit het afdruksysteem "
                                "verwijderd. Kies een andere printer."));
        QCOMPARE(cups.jobCount(), 0);
    }

    // Many labels show their progress while they are sent, the windows painting, and "Stoppen", Esc or the close box
    // stops them:
    // the job is cancelled before the printing system has it whole, so that it never starts printing it, and the
    // queue prints none of them.
    void stoppedWhileSent_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("Stoppen") << "Stoppen";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close box") << "close box";
    }
    void stoppedWhileSent() {
        QFETCH(QString, road);
        PrivateCups cups({queue("Etiketten", "lw450", kAddressLabel)});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        std::unique_ptr<LabelWriter> writer = DymoLabelWriter::create();
        QVERIFY(writer);
        for (int n = 0; n < 5000; ++n)
            writer->AddAddress(kLabels[n % 2]);
        bool stopped = false;
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, this, [&] {
            QWidget* progress = QApplication::activeModalWidget();
            if (!progress || progress->objectName() != "StoppableProgress" || !progress->isVisible())
                return;
            user.stop();
            if (road == "Stoppen") {
                QVERIFY(saveScreenshot(progress, "dymo_voortgang.png"));
                QTest::mouseClick(progress->findChild<QPushButton*>("cmdStop"), Qt::LeftButton);
            } else if (road == "Esc") {
                QTest::keyClick(progress->windowHandle(), Qt::Key_Escape);
            } else {
                QCoreApplication::postEvent(progress->windowHandle(), new QCloseEvent);
            }
            stopped = true;
        });
        user.start();
        DialogSeam::scriptPrint({true, QString(), 0, 0, 0, 1, false, QString(), QString()});
        writer->ShowPrintDlg(nullptr, true);
        QVERIFY(stopped);
        QVERIFY(writer->Stopped());
        QCOMPARE(cups.jobCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(cups.newestJobHistory().state, int(IPP_JSTATE_CANCELED), 30000);
        QVERIFY2(!cups.newestJobHistory().started, qPrintable(cups.log()));
        QCOMPARE(cups.chainOfNewestJob(), QStringList());
        QCOMPARE(QFileInfo(cups.outputOf("Etiketten")).size(), 0);
    }

    // The labels as the queue receives them, printed to a file: a page of the label's size each, the lines along
    // the long edge in their order, all inside the label's printable area.
    void labelPagesHoldTheLinesInsideThePrintableArea() {
        PrivateCups cups({queue("Etiketten", "lw450", kAddressLabel)});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        std::unique_ptr<LabelWriter> writer = DymoLabelWriter::create();
        QVERIFY(writer);
        for (const QString& label : kLabels)
            writer->AddAddress(label);
        const QString pdf = m_tmp.filePath("labels.pdf");
        DialogSeam::scriptPrint({true, QString(), 0, 0, 0, 1, false, pdf, QString()});
        writer->ShowPrintDlg(nullptr, true);

        QCOMPARE(PdfText::pageSizes(pdf), QList<QSizeF>({QSizeF(79, 252), QSizeF(79, 252)}));
        const QList<PdfText::Word> words = PdfText::words(pdf);
        for (int page = 0; page < kLabels.size(); ++page) {
            QStringList read;
            for (const PdfText::Word& w : words) {
                if (w.page != page)
                    continue;
                read << w.text;
                // The driver's printable area of the 30252 label, from the page's top left corner.
                QVERIFY2(w.xMin >= 4.32 && w.xMax <= 76.08 && w.yMin >= 252 - 235.44 && w.yMax <= 252 - 4.32,
                         qPrintable(
                             QString("%1 at %2,%3 %4,%5").arg(w.text).arg(w.xMin).arg(w.yMin).arg(w.xMax).arg(w.yMax)));
            }
            QCOMPARE(read, wordsOf(kLabels[page]));
        }
        QVERIFY(PdfText::renderPage(pdf, 1, screenshotPath("dymo_label.png"), 300));
    }
};

QUORVEL_TEST_MAIN(TestDymoLabelWriter)
#include "tst_dymolabelwriter.moc"
