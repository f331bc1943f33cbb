#include "platform/print/DymoLabelWriter.h"
#include "platform/print/support/PdfText.h"
#include "platform/print/support/PrivateCups.h"
#include "platform/ui/DialogSeam.h"
#include "shared/Screenshots.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {
const QStringList kLabels = {
    QStringLiteral("Bakkerij Van der Meulen B.V.\r\nDe heer J. de Vries\r\nDorpsstraat 12\r\n3941 JK  Doorn"),
    QStringLiteral("Mevrouw A. Jansen-Bos\r\nKerkplein 1\r\n52062  Aachen\r\nDuitsland"),
};

// The words of the label's lines, in the order of the lines.
QStringList wordsOf(const QString& label) {
    return label.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}
} // namespace

class TestDymoLabelWriter : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;

    // A queue on the driver's PPD of that model; the empty model gives the test's A4 printer.
    PrivateCups::Queue queue(const QString& name, const QString& model) {
        QString problem;
        const QByteArray ppd = model.isEmpty() ? QByteArray() : PrivateCups::dymoPpd(model, problem);
        if (!problem.isEmpty())
            QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
        return {name, ppd};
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
    // would receive.
    void labelsReachTheQueueOnTheirLabel() {
        PrivateCups cups({queue("Kantoor", ""), queue("Etiketten", "lw450")});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        const QPageLayout page = DymoLabelWriter::labelPage("Etiketten");
        QCOMPARE(page.pageSize().key(), QString("w79h252"));
        QCOMPARE(page.pageSize().name(), QString("30252 Address"));
        const QMarginsF margins = page.margins(QPageLayout::Point);
        // The driver's printable area in hundredths of a point.
        QCOMPARE(QList<int>({qRound(margins.left() * 100), qRound(margins.top() * 100), qRound(margins.right() * 100),
                             qRound(margins.bottom() * 100)}),
                 QList<int>({432, 1656, 288, 432}));
        QCOMPARE(DymoLabelWriter::labelPage("Kantoor").pageSize().key(), QString("A4"));

        std::unique_ptr<LabelWriter> writer = DymoLabelWriter::create();
        QVERIFY(writer);
        for (const QString& label : kLabels)
            writer->AddAddress(label);
        DialogSeam::scriptPrint({true, QString(), 0, 0, 0, 1, false, QString()});
        writer->ShowPrintDlg(nullptr, true);
        QCOMPARE(DialogSeam::printRequests().size(), 1);
        QCOMPARE(DialogSeam::printRequests().first().printerName, QString("Etiketten"));
        const QString output = cups.outputOf("Etiketten");
        QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo(output).size() > 0, qPrintable(cups.log()), 60000);
        QCOMPARE(cups.jobCount(), 1);
    }

    void cancelledDialogPrintsNothing() {
        PrivateCups cups({queue("Etiketten", "lw450")});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        std::unique_ptr<LabelWriter> writer = DymoLabelWriter::create();
        QVERIFY(writer);
        writer->AddAddress(kLabels.first());
        DialogSeam::scriptPrint({false, QString(), 0, 0, 0, 1, false, QString()});
        writer->ShowPrintDlg(nullptr, true);
        QCOMPARE(cups.jobCount(), 0);
    }

    // The labels as the queue receives them, printed to a file: a page of the label's size each, the lines along
    // the long edge in their order, all inside the label's printable area.
    void labelPagesHoldTheLinesInsideThePrintableArea() {
        PrivateCups cups({queue("Etiketten", "lw450")});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        std::unique_ptr<LabelWriter> writer = DymoLabelWriter::create();
        QVERIFY(writer);
        for (const QString& label : kLabels)
            writer->AddAddress(label);
        const QString pdf = m_tmp.filePath("labels.pdf");
        DialogSeam::scriptPrint({true, QString(), 0, 0, 0, 1, false, pdf});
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

QTEST_MAIN(TestDymoLabelWriter)
#include "tst_dymolabelwriter.moc"
