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
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include <QPointer>
#include <QTest>

namespace {
const QString kA4Sheet = QStringLiteral("Adresetiket A4 3x8 (70 x 37 mm)"); // 21 x 29,65 cm: on A4, not on Letter
const QString kEnvelopeDL = QStringLiteral("Envelop DL (220 x 110 mm)");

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

private slots:
    void initTestCase() {
        // The user's folder, where the printing system reads the user's own choices for the queues (once, at its
        // first use), and the temporary folder are the test's own.
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        QVERIFY(PrivateCups::useUserFolder(m_tmp.filePath("home")));
        const int m = PrivateCups::MarginPoints;
        m_cups = std::make_unique<PrivateCups>(
            QList<PrivateCups::Queue>{{"Kantoor", {}, m},
                                      {"Amerika", {}, m, {"A4", "Letter"}, "Letter"},
                                      {"Enveloppen", {}, m, {"A4", "Letter", "EnvDL", "EnvC5"}, "A4"},
                                      {"Klein", {}, m, {"A5"}, "A5"}});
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
        const QSizeF a4(595, 842);
        QTest::newRow("A4 sheet, Letter printer that has A4") << kA4Sheet << "Amerika"
                                                              << "" << a4;
        QTest::newRow("A4 sheet, the user's media=Letter") << kA4Sheet << "Kantoor"
                                                           << "media=Letter" << a4;
        QTest::newRow("A4 sheet, the user's PageSize=Letter") << kA4Sheet << "Kantoor"
                                                              << "PageSize=Letter" << a4;
        QTest::newRow("DL envelope, printer that has DL") << kEnvelopeDL << "Enveloppen"
                                                          << "" << QSizeF(624, 312);
        QTest::newRow("DL envelope, A4 printer") << kEnvelopeDL << "Kantoor"
                                                 << "" << a4;
        QTest::newRow("A4 sheet, A5 printer") << kA4Sheet << "Klein"
                                              << "" << QSizeF();
    }
    void sheetOnItsOwnPaper() {
        QFETCH(QString, format);
        QFETCH(QString, queue);
        QFETCH(QString, userChoice);
        QFETCH(QSizeF, paper);
        QVERIFY(PrivateCups::chooseUserMedia(queue, userChoice.section('=', 1), userChoice.section('=', 0, 0)));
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
        MessageBoxSeam::clear();
        const int jobs = m_cups->jobCount();
        const int done = m_cups->completedJobCount();
        click(part<ZirbButton>(m_dialog, "cmdAfdrukken"));

        if (paper.isEmpty()) {
            QCOMPARE(shownPrompts(), QStringList{kFailure + "Het vel van 21 x 29,7 cm past op geen papier van de "
                                                            "printer \"Klein\"."});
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
};

QUORVEL_TEST_MAIN(TestLabelPaper)
#include "tst_labelpaper.moc"
