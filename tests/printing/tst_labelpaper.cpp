#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "framework/Forms.h"
#include "platform/print/PrintDevice.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/support/PdfText.h"
#include "platform/print/support/PrivateCups.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "printing/frmPrintEtiket.h"
#include "printing/support/DutchAddresses.h"
#include "printing/support/LabelSheetFixture.h"
#include "printing/support/LabelWindowFixture.h"
#include "records/support/BoxAnswer.h"
#include "shared/BoxRoads.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include <QPointer>
#include <QTest>
#endif

namespace {
// 20,27 x 28,41 cm: on A4, not on Letter; its text within 6,35 mm of the paper's edges.
const QString kA4Sheet = QStringLiteral("Adresetiket A4 3x8 (63,5 x 33,9 mm)");
// To the paper's edges: its first column's text starts 3,5 mm from the paper's left edge.
const QString kEdgeSheet = QStringLiteral("Adresetiket A4 3x8 (70 x 37 mm)");
const QString kEnvelopeDL = QStringLiteral("Envelop DL (220 x 110 mm)");
const QString kNotTaken = QStringLiteral("hij neemt geen afdrukopdrachten aan (in het afdruksysteem staat hij op "
                                         "weigeren).");

bool sameSize(const QSizeF& a, const QSizeF& b) {
    return qAbs(a.width() - b.width()) < 1 && qAbs(a.height() - b.height()) < 1;
}
} // namespace

using CardParts::part;

// The label window prints a sheet of labels or an envelope on the paper it is made on, asked of printers set up as
// an office's are, whatever paper they hold, through the printing system's usual filters; a printer that has no
// such paper is refused before anything prints.
class TestLabelPaper : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    std::unique_ptr<PrivateCups> m_cups;
    std::unique_ptr<LabelSheetFixture> m_fixture;
    QPointer<frmPrintEtiket> m_dialog;

    // The label window on three addresses marked "Kerstkaart", with that format and printer chosen as a user does.
    void openOn(const QString& format, const QString& queue) {
        QVERIFY(DutchAddresses::add(m_fixture->db(), 3, "Kerstkaart"));
        PrinterCatalog::reset();
        m_dialog = qobject_cast<frmPrintEtiket*>(Forms::load("frmPrintEtiket"));
        QVERIFY(m_dialog);
        m_dialog->show();
        m_dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog));
        QVERIFY(typeChoice(part<ZirbDrop>(m_dialog, "cmbEtiketformaat"), format));
        QCOMPARE(part<ZirbDrop>(m_dialog, "cmbEtiketformaat")->text(), format);
        QVERIFY(typeChoice(part<ZirbDrop>(m_dialog, "cmbBron"), "Kerstkaart"));
        QVERIFY(typeChoice(part<ZirbDrop>(m_dialog, "cmbPrinters"), queue));
        QCOMPARE(part<ZirbDrop>(m_dialog, "cmbPrinters")->text(), queue);
    }

private slots:
    void initTestCase() {
        // The user's folder, where the printing system reads the user's own choices for the queues (once, at its
        // first use), and the temporary folder are the test's own.
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        QVERIFY(PrivateCups::useUserFolder(m_tmp.filePath("home")));
        const int m = PrivateCups::MarginPoints;
        QString problem;
        // A DYMO LabelWriter with its 99010 Standard Address labels, on the driver's own PPD.
        const QByteArray dymo = PrivateCups::dymoPpd("lw450", problem, "w79h252.2");
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        PrivateCups::Queue refusing{"Geweigerd", {}, m};
        refusing.accepting = false;
        m_cups = std::make_unique<PrivateCups>(
            QList<PrivateCups::Queue>{{"Kantoor", {}, m},
                                      {"Amerika", {}, m, {"A4", "Letter"}, "Letter"},
                                      {"Enveloppen", {}, m, {"A4", "Letter", "EnvDL", "EnvC5"}, "A4"},
                                      {"Klein", {}, m, {"A5"}, "A5"},
                                      {"Etiketten", dymo},
                                      refusing,
                                      {"Ruw", "raw"}});
        QVERIFY2(m_cups->isReady(), qPrintable(m_cups->problem()));
    }
    void cleanupTestCase() { m_cups.reset(); }
    void init() {
        QVERIFY(PrivateCups::chooseUserMedia(QString(), QString()));
        m_fixture = std::make_unique<LabelSheetFixture>();
        QVERIFY(m_fixture->program().open());
        // On the queues, as the program prints.
        PrintDevice::setJobMaker({});
        DialogSeam::setAutomatic(true);
        MessageBoxSeam::clear();
    }
    void cleanup() {
        if (m_dialog)
            Forms::unload(m_dialog);
        m_fixture.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void sheetOnItsOwnPaper_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("userChoice"); // the user's lpoptions for the queue, "option=paper"
        QTest::addColumn<QSizeF>("paper");       // points; empty: refused
        QTest::addColumn<QString>("refusal");    // what the user reads then
        const QSizeF a4(595, 842);
        QTest::newRow("A4 sheet, Letter printer that has A4") << kA4Sheet << "Amerika"
                                                              << "" << a4 << "";
        QTest::newRow("A4 sheet, the user's media=Letter") << kA4Sheet << "Kantoor"
                                                           << "media=Letter" << a4 << "";
        QTest::newRow("A4 sheet, the user's PageSize=Letter") << kA4Sheet << "Kantoor"
                                                              << "PageSize=Letter" << a4 << "";
        QTest::newRow("DL envelope, printer that has DL") << kEnvelopeDL << "Enveloppen"
                                                          << "" << QSizeF(624, 312) << "";
        QTest::newRow("DL envelope, A4 printer") << kEnvelopeDL << "Kantoor"
                                                 << "" << a4 << "";
        QTest::newRow("A4 sheet, A5 printer")
            << kA4Sheet << "Klein"
            << "" << QSizeF() << "Het vel van 20,3 x 28,4 cm past op geen papier van de printer \"Klein\".";
        QTest::newRow("A4 sheet, DYMO holding 99010 Standard Address")
            << kA4Sheet << "Etiketten"
            << "" << QSizeF() << "Het vel van 20,3 x 28,4 cm past op geen papier van de printer \"Etiketten\".";
        QTest::newRow("DL envelope, DYMO holding 99010 Standard Address")
            << kEnvelopeDL << "Etiketten"
            << "" << QSizeF() << "Het vel van 20 x 9,5 cm past op geen papier van de printer \"Etiketten\".";
        QTest::newRow("A4 sheet, a queue that tells nothing of its paper")
            << kA4Sheet << "Ruw"
            << "" << QSizeF()
            << "Van de printer \"Ruw\" is niet te lezen welk papier hij heeft; daarom wordt het vel er niet op "
               "afgedrukt.";
        QTest::newRow("A4 sheet, a printer that takes no jobs")
            << kA4Sheet << "Geweigerd"
            << "" << QSizeF() << "De printer \"Geweigerd\" heeft de afdruk niet aangenomen: " + kNotTaken;
    }
    void sheetOnItsOwnPaper() {
        QFETCH(QString, format);
        QFETCH(QString, queue);
        QFETCH(QString, userChoice);
        QFETCH(QSizeF, paper);
        QFETCH(QString, refusal);
        QVERIFY(PrivateCups::chooseUserMedia(queue, userChoice.section('=', 1), userChoice.section('=', 0, 0)));
        openOn(format, queue);
        MessageBoxSeam::clear();
        const int jobs = m_cups->jobCount();
        const int done = m_cups->completedJobCount();
        click(part<ZirbButton>(m_dialog, "cmdAfdrukken"));

        if (paper.isEmpty()) {
            QCOMPARE(shownPrompts(), QStringList{kFailure + refusal});
            QCOMPARE(m_cups->jobCount(), jobs);
            QVERIFY(m_fixture->program().storedSettings().filter(QRegularExpression("^Etiket/")).isEmpty());
            return;
        }
        QCOMPARE(shownPrompts(), QStringList());
        QTRY_VERIFY2_WITH_TIMEOUT(m_cups->completedJobCount() > done, qPrintable(m_cups->log()), 60000);
        const QString printed = m_cups->outputOf(queue);
        const QList<QSizeF> pages = PdfText::pageSizes(printed);
        // One sheet of labels, or an envelope each.
        QCOMPARE(pages.size(), format == kEnvelopeDL ? 3 : 1);
        // An envelope turned a quarter on its paper may come out either way round.
        for (const QSizeF& page : pages)
            QVERIFY2(sameSize(page, paper) || sameSize(page.transposed(), paper),
                     qPrintable(QString("%1 x %2").arg(page.width()).arg(page.height())));
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->scalingOfNewestJob(), QString("Do not scale, center, crop if needed"), 30000);
        qInfo("the sheet went through %s", qPrintable(m_cups->chainOfNewestJob().join(", ")));
        QVERIFY2(PdfText::pages(printed).value(0).contains(DutchAddresses::make(0).postadres),
                 qPrintable(PdfText::pages(printed).value(0)));
        if (format == kEnvelopeDL && queue == "Enveloppen")
            QVERIFY(PdfText::renderPage(printed, 1, screenshotPath("envelop_dl_paper.png")));
    }

    // Text that would fall where the printer cannot print (a sheet to the paper's edges on a printer that prints 6,35
    // mm inside them) is named before anything reaches the printer: the format, how far and on which sides. The box
    // really shows; only "Ja" prints, Return (its default "Nee") and Esc print nothing.
    void textThePrinterCannotReachIsNamedFirst_data() {
        QTest::addColumn<QString>("answer"); // "Ja" clicked, or the key pressed
        QTest::newRow("Ja") << "Ja";
        QTest::newRow("Return") << "Return";
        QTest::newRow("Esc") << "Esc";
    }
    void textThePrinterCannotReachIsNamedFirst() {
        QFETCH(QString, answer);
        openOn(kEdgeSheet, "Kantoor");
        const int jobs = m_cups->jobCount();
        const int done = m_cups->completedJobCount();
        auto* print = part<ZirbButton>(m_dialog, "cmdAfdrukken");
        QString asked;
        if (answer == "Ja") {
            asked = answerShownBox("Ja", "etiketten_buiten_afdrukgebied.png", [&] { click(print); });
        } else {
            const BoxRoads user({answer});
            click(print);
            asked = user.answered().value(0);
        }
        QCOMPARE(asked, QString("De tekst van \"%1\" valt tot 2,9 mm buiten het deel van het papier waarop de printer "
                                "\"Kantoor\" kan afdrukken (links, boven); daar wordt hij afgesneden.\r\nToch "
                                "afdrukken?")
                            .arg(kEdgeSheet));
        if (answer != "Ja") {
            QCOMPARE(m_cups->jobCount(), jobs);
            QVERIFY(m_fixture->program().storedSettings().filter(QRegularExpression("^Etiket/")).isEmpty());
            return;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(m_cups->completedJobCount() > done, qPrintable(m_cups->log()), 60000);
        // Printed as laid out: the first column's text 3,5 mm from the paper's left edge, where the printer cuts it.
        const PdfText::Word first = PdfText::firstWord(PdfText::words(m_cups->outputOf("Kantoor")),
                                                       DutchAddresses::make(0).postadres.section(' ', 0, 0));
        QVERIFY2(qAbs(first.xMin / (72 / 25.4) - 3.5) < 0.2, qPrintable(QString::number(first.xMin)));
    }
};

QUORVEL_TEST_MAIN(TestLabelPaper)
#include "tst_labelpaper.moc"
