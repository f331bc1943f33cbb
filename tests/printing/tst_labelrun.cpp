// Label runs of the print window on a printing system of the test's own, as the user prints: the printer chosen,
// the start position, the sheets, and what each queue received.
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "framework/Forms.h"
#include "framework/WindowHandovers.h"
#include "platform/db/Connection.h"
#include "platform/print/PrintDevice.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/TwipsScale.h"
#include "platform/print/support/PdfText.h"
#include "platform/print/support/PrivateCups.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "printing/LabelLines.h"
#include "printing/LabelSheetEngine.h"
#include "printing/ZirbPrintPreview.h"
#include "printing/frmPrintEtiket.h"
#include "printing/support/DutchAddresses.h"
#include "printing/support/LabelSheetFixture.h"
#include "printing/support/LabelWindowFixture.h"
#include "shared/BoxRoads.h"
#include "shared/CardParts.h"
#include "shared/ListTexts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#endif

namespace {
constexpr int kRunFirstKey = 100000001;
const QString kRunStartRule =
    QStringLiteral("Het etiketnummer om op te beginnen moet een geheel getal van 1 tot en met 24 "
                   "zijn: zoveel etiketten heeft een vel van dit formaat.");
// A company name that takes six lines of a 3 x 8 label at 12 points, and one that fits it at no size.
const QString kSixLineName =
    QStringLiteral("Coöperatieve Vereniging tot Behoud van het Agrarisch Natuurlandschap en de "
                   "Cultuurhistorie van de Noordelijke Friese Wouden en Omstreken U.A.");
const QString kNameOfNoSize = QStringList(6, kSixLineName).join(QLatin1Char(' '));

// The word that the label of that address (from 1) prints and no other label: its street.
QString streetMarker(int n) {
    return QStringLiteral("K%1").arg(n, 4, 10, QLatin1Char('0'));
}

// The selection window with its result: the addresses this workstation marked, as its grid counted them.
class RunSelection : public QWidget, public SelectionResultWindow {
public:
    explicit RunSelection(int count) : m_count(count) {}
    BoundQuery resultQuery() const override {
        return {QStringLiteral("SELECT tblAdres.AdresID FROM tblAdres WHERE tblAdres.Markering_PC1='X' ORDER BY "
                               "tblAdres.AdresID"),
                {}};
    }
    int resultCount() const override { return m_count; }

private:
    int m_count;
};

// The rows a drop-down list offers.
QStringList droppedRows(ZirbDrop* drop) {
    QStringList rows;
    const FlexGrid* list = drop->MSHFlexGrid1();
    for (int row = 0; row < list->rows(); ++row)
        if (!list->textMatrix(row, 0).isEmpty())
            rows << list->textMatrix(row, 0);
    return rows;
}

int wordCount(const QList<PdfText::Word>& words, const QString& text) {
    return int(std::count_if(words.cbegin(), words.cend(), [&text](const PdfText::Word& w) { return w.text == text; }));
}
} // namespace

class TestLabelRun : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateCups> m_cups;
    std::unique_ptr<LabelSheetFixture> m_fixture;
    QPointer<frmPrintEtiket> m_dialog;
    QTemporaryDir m_tmp;

    Connection& db() { return m_fixture->db(); }
    template <class T = QWidget> T* control(const char* name) const { return CardParts::part<T>(m_dialog, name); }
    LabelSheetEngine& engine() const { return control<ZirbPrintPreview>("ZirbPrintPreview")->engine(); }
    QStringList pages() { return itemTexts(control<QListWidget>("list_Pagina")); }
    frmPrintEtiket* open() {
        m_dialog = qobject_cast<frmPrintEtiket*>(Forms::load("frmPrintEtiket"));
        if (!m_dialog)
            return nullptr;
        m_dialog->show();
        m_dialog->activateWindow();
        return QTest::qWaitForWindowActive(m_dialog) ? m_dialog.data() : nullptr;
    }
    // That many addresses marked by this workstation, the street of each its marker.
    bool addMarked(int count) {
        if (!DutchAddresses::add(db(), count, "Markering_PC1"))
            return false;
        for (int n = 1; n <= count; ++n)
            if (!db().execute("UPDATE tblAdres SET Postadres=? WHERE AdresID=?",
                              {streetMarker(n), kRunFirstKey + n - 1}))
                return false;
        return true;
    }
    // The window on the 3 x 8 sheet with this workstation's marks.
    bool openOnTheMarks() {
        if (!open())
            return false;
        if (!typeChoice(control<ZirbDrop>("cmbEtiketformaat"), kFormat3x8))
            return false;
        m_dialog->chooseSource("Markering");
        return true;
    }
    // Prints what the window shows and waits until the queue has printed it: the words it printed.
    QList<PdfText::Word> printedOn(PrivateCups& cups, const QString& queue) {
        const int done = cups.completedJobCount();
        click(control<ZirbButton>("cmdAfdrukken"));
        if (!QTest::qWaitFor([&] { return cups.completedJobCount() > done; }, 60000)) {
            qWarning().noquote() << "the queue printed nothing:" << cups.log();
            return {};
        }
        return PdfText::words(cups.outputOf(queue));
    }

private slots:
    void initTestCase() {
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        m_cups = std::make_unique<PrivateCups>(QStringList{"Kantoor", "Etiketten"});
        QVERIFY2(m_cups->isReady(), qPrintable(m_cups->problem()));
    }
    void cleanupTestCase() { m_cups.reset(); }
    void init() {
        m_fixture = std::make_unique<LabelSheetFixture>();
        QVERIFY(m_fixture->program().open());
        // Every document to the printing system.
        PrintDevice::setJobMaker({});
        DialogSeam::setAutomatic(true);
        DialogSeam::clear();
        MessageBoxSeam::clear();
    }
    void cleanup() {
        if (m_dialog)
            Forms::unload(m_dialog);
        if (QWidget* selection = Forms::find("frmSelectie"))
            Forms::unload(selection);
        m_fixture.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The printer chosen in the window leaves the printing system before "Afdrukken" (unplugged, removed by an
    // administrator): the labels of every source go to no printer, the window says what happened in a box that
    // really shows, and offers the printers there are; chosen again, they print on the printer chosen.
    void queueRemovedBetweenChoosingAndPrinting_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("answer");
        QTest::newRow("the card's address, Return") << "Huidig adres"
                                                    << "Return";
        QTest::newRow("the marks, Esc") << "Markering"
                                        << "Esc";
        QTest::newRow("the selection's result, OK") << "selectie"
                                                    << "OK";
    }
    void queueRemovedBetweenChoosingAndPrinting() {
        QFETCH(QString, source);
        QFETCH(QString, answer);
        // A printing system of the row's own, whose queue goes.
        PrivateCups cups(QStringList{"Kantoor", "Etiketten"});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        PrinterCatalog::reset();
        QVERIFY(addMarked(3));
        if (source == "selectie") {
            Forms::registerForm("frmSelectie", [] { return new RunSelection(3); });
            QVERIFY(Forms::load("frmSelectie"));
        }
        QVERIFY(open());
        QVERIFY(typeChoice(control<ZirbDrop>("cmbEtiketformaat"), kFormat3x8));
        if (source == "Huidig adres")
            m_dialog->chooseCurrentAddress(kRunFirstKey);
        else if (source == "Markering")
            m_dialog->chooseSource(source);
        QCOMPARE(pages(), QStringList{"1"});
        auto* printers = control<ZirbDrop>("cmbPrinters");
        QVERIFY(typeChoice(printers, "Etik"));
        QCOMPARE(printers->text(), QString("Etiketten"));

        QVERIFY2(cups.removeQueue("Etiketten"), qPrintable(cups.problem()));
        const int jobs = cups.jobCount();
        {
            const BoxRoads user({answer}, source == "Markering" ? "printetiket_printer_verwijderd.png" : QString());
            click(control<ZirbButton>("cmdAfdrukken"));
            QCOMPARE(user.answered(), QStringList{"De printer \"Etiketten\" is niet (meer) beschikbaar: hij is uit het "
                                                  "afdruksysteem verwijderd.\r\nKies een printer uit de lijst."});
        }
        QCOMPARE(cups.jobCount(), jobs);
        QCOMPARE(droppedRows(printers), QStringList{"Kantoor"});
        QCOMPARE(printers->text(), QString());
        QCOMPARE(PrinterCatalog::printer().deviceName(), QString("Kantoor"));

        QVERIFY(typeChoice(printers, "Kant"));
        const QList<PdfText::Word> words = printedOn(cups, "Kantoor");
        QCOMPARE(wordCount(words, streetMarker(1)), 1);
        QCOMPARE(wordCount(words, streetMarker(3)), source == "Huidig adres" ? 0 : 1);
    }

    // A printer's name typed in full is the printer the labels go to, also where another printer's name holds it
    // and comes first in the list, whether the box is left by Tab or commits by Enter.
    void typedPrinterIsThePrinterUsed_data() {
        QTest::addColumn<QStringList>("queues");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("road");
        for (const char* road : {"Tab", "Return"}) {
            QTest::addRow("RefA4 beside ARefA4, %s", road) << QStringList{"ARefA4", "RefA4"} << "RefA4" << road;
            QTest::addRow("Laser beside ColorLaser, %s", road) << QStringList{"ColorLaser", "Laser"} << "Laser" << road;
        }
    }
    void typedPrinterIsThePrinterUsed() {
        QFETCH(QStringList, queues);
        QFETCH(QString, typed);
        QFETCH(QString, road);
        PrivateCups cups(queues);
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        PrinterCatalog::reset();
        QVERIFY(addMarked(2));
        QVERIFY(openOnTheMarks());
        auto* printers = control<ZirbDrop>("cmbPrinters");
        QVERIFY(typeInto(printers->txtInput(), typed));
        if (road == "Tab" && typed == "RefA4") {
            QTRY_VERIFY(!printers->TimerChange()->isActive());
            QVERIFY(saveScreenshot(m_dialog, "printetiket_printer_volledige_naam.png"));
        }
        QTest::keyClick(printers->txtInput(), road == "Tab" ? Qt::Key_Tab : Qt::Key_Return);
        QCOMPARE(printers->text(), typed);
        const QList<PdfText::Word> words = printedOn(cups, typed);
        QCOMPARE(wordCount(words, streetMarker(1)), 1);
        QCOMPARE(wordCount(words, streetMarker(2)), 1);
        QCOMPARE(cups.jobCount(), 1);
        QCOMPARE(QFileInfo(cups.outputOf(queues.first())).size(), 0);
    }

    // The printer the labels went to last leaves the printing system before the window opens: the window names it,
    // and the printer it shows instead, in a box that really shows over it; the labels go to the printer shown.
    void printerUsedLastGoneBeforeTheWindowOpens_data() { addOkRoads(); }
    void printerUsedLastGoneBeforeTheWindowOpens() {
        QFETCH(QString, answer);
        PrivateCups cups(QStringList{"Kantoor", "Etiketten"});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        PrinterCatalog::reset();
        QVERIFY(addMarked(2));
        // As a run on it leaves it.
        QVERIFY(PrinterCatalog::select("Etiketten"));
        QVERIFY2(cups.removeQueue("Etiketten"), qPrintable(cups.problem()));
        m_dialog = qobject_cast<frmPrintEtiket*>(Forms::load("frmPrintEtiket"));
        QVERIFY(m_dialog);
        QStringList told;
        {
            const BoxRoads user({answer}, answer == "OK" ? "printetiket_printer_niet_meer_beschikbaar.png" : QString(),
                                m_dialog);
            m_dialog->show();
            m_dialog->activateWindow();
            QTRY_VERIFY(user.done());
            told = user.answered();
        }
        QCOMPARE(told, QStringList{"De printer \"Etiketten\" is niet meer beschikbaar: hij is uit het afdruksysteem "
                                   "verwijderd; gekozen is de printer \"Kantoor\"."});
        auto* printers = control<ZirbDrop>("cmbPrinters");
        QCOMPARE(printers->text(), QString("Kantoor"));
        QCOMPARE(droppedRows(printers), QStringList{"Kantoor"});
        // Told once: the next window opens on it without a word.
        QCOMPARE(PrinterCatalog::printer().deviceName(), QString("Kantoor"));
        QVERIFY(QTest::qWaitForWindowActive(m_dialog));
        QVERIFY(typeChoice(control<ZirbDrop>("cmbEtiketformaat"), kFormat3x8));
        m_dialog->chooseSource("Markering");
        const QList<PdfText::Word> words = printedOn(cups, "Kantoor");
        QCOMPARE(wordCount(words, streetMarker(1)), 1);
        QCOMPARE(cups.jobCount(), 1);
    }

    // A start position outside the sheet, "0" included, and a text that is no whole number ("1e1" is none) are
    // refused with the rule in a box that really shows, and nothing reaches a queue; the page list still covers
    // every address.
    void startOutsideTheSheetIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::newRow("0, Return") << "0"
                                   << "Return";
        QTest::newRow("1e1, Esc") << "1e1"
                                  << "Esc";
        QTest::newRow("25, OK") << "25"
                                << "OK";
    }
    void startOutsideTheSheetIsRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QVERIFY(addMarked(25));
        QVERIFY(openOnTheMarks());
        auto* start = control<ZirbDrop>("cmbStart");
        QVERIFY(typeInto(start->txtInput(), typed));
        const int jobs = m_cups->jobCount();
        {
            const BoxRoads user({answer}, typed == "0" ? "printetiket_start_0.png" : QString());
            click(control<ZirbButton>("cmdAfdrukken"));
            QCOMPARE(user.answered(), QStringList{kRunStartRule});
        }
        QCOMPARE(m_cups->jobCount(), jobs);
        QCOMPARE(start->text(), typed);
        QCOMPARE(pages(), QStringList({"1", "2"}));
    }

    // 25 addresses from every start position of a sheet of 24: every address on paper, once, on two sheets.
    void everyAddressOnPaperFromEveryStart_data() {
        QTest::addColumn<int>("start");
        for (int start = 1; start <= 24; ++start)
            QTest::addRow("from %d", start) << start;
    }
    void everyAddressOnPaperFromEveryStart() {
        QFETCH(int, start);
        QVERIFY(addMarked(25));
        QVERIFY(openOnTheMarks());
        QVERIFY(typeChoice(control<ZirbDrop>("cmbStart"), QString::number(start)));
        QCOMPARE(pages(), QStringList({"1", "2"}));
        const QList<PdfText::Word> words = printedOn(*m_cups, "Kantoor");
        QCOMPARE(PdfText::pageSizes(m_cups->outputOf("Kantoor")).size(), 2);
        QStringList missing;
        for (int n = 1; n <= 25; ++n)
            if (wordCount(words, streetMarker(n)) != 1)
                missing << QString("%1 %2 times").arg(streetMarker(n)).arg(wordCount(words, streetMarker(n)));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // A company whose name takes six lines of a 3 x 8 label at 12 points: every line of its label on paper, in the
    // largest size at which they all fit, none below the label. A name that fits at no size is named before anything
    // prints, in a question that really shows, Nee its default: Nee prints nothing, Ja the labels as they fit.
    void everyLineOnPaperOrTheQuestion_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("answer"); // empty: no question
        QTest::newRow("six lines at 12 points") << kSixLineName << "";
        QTest::newRow("at no size, Return") << kNameOfNoSize << "Return";
        QTest::newRow("at no size, Ja") << kNameOfNoSize << "Ja";
    }
    void everyLineOnPaperOrTheQuestion() {
        QFETCH(QString, name);
        QFETCH(QString, answer);
        for (int n = 1; n <= 3; ++n)
            QVERIFY(db().execute("INSERT INTO tblAdres(AdresID,Adresnaam,Contactpersoon,Geslacht,Bedrijf,Postadres,"
                                 "Postcode,Plaats,Land,Markering_PC1)VALUES(?,?,'Jan de Vries','M','X',?,'8601 CD',"
                                 "'SNEEK','Nederland','X')",
                                 {kRunFirstKey + n - 1, name, streetMarker(n)}));
        QVERIFY(openOnTheMarks());
        QFont font("Liberation Sans");
        font.setPointSizeF(12);
        DialogSeam::scriptFont({true, font});
        click(control<ZirbButton>("cmdFont"));
        // The lines fit only smaller than chosen.
        const LabelLines::Label laidOut =
            LabelLines::layOut(engine().printText(), engine().format(), 1, 10, "Links", font);
        QVERIFY2(laidOut.points < 12, qPrintable(QString::number(laidOut.points)));
        QCOMPARE(laidOut.whole, answer.isEmpty());
        QVERIFY(saveScreenshot(m_dialog,
                               answer.isEmpty() ? "printetiket_12pt_verkleind.png" : "printetiket_12pt_past_niet.png"));

        const int jobs = m_cups->jobCount();
        const int done = m_cups->completedJobCount();
        QStringList asked;
        {
            const BoxRoads user(answer.isEmpty() ? QStringList() : QStringList{answer},
                                answer == "Return" ? "printetiket_regels_passen_niet.png" : QString());
            click(control<ZirbButton>("cmdAfdrukken"));
            asked = user.answered();
        }
        if (answer.isEmpty()) {
            QCOMPARE(asked, QStringList());
        } else {
            QCOMPARE(asked.size(), 1);
            QVERIFY2(asked.first().startsWith("Op 3 etiketten passen niet alle regels van het adres, ook niet in de "
                                              "kleinste letter (6 punten); de regels die niet passen, worden niet "
                                              "afgedrukt. Het gaat om:\r\n" +
                                              kSixLineName.left(40)),
                     qPrintable(asked.first()));
            QVERIFY2(asked.first().endsWith("\r\nToch afdrukken?"), qPrintable(asked.first()));
        }
        if (answer == "Return") {
            QCOMPARE(m_cups->jobCount(), jobs);
            return;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(m_cups->completedJobCount() > done, qPrintable(m_cups->log()), 60000);
        const QString pdf = m_cups->outputOf("Kantoor");
        const QList<PdfText::Word> words = PdfText::words(pdf);
        const LabelSheetFormat f = engine().format();
        const double labelHeight = f.dblHoogte * LabelSheetGeometry::TwipsPerCm / 20;
        for (int n = 1; n <= 3; ++n) {
            const QRectF label(LabelSheetGeometry::labelCorner(f, n) / 20,
                               QSizeF(f.dblBreedte * LabelSheetGeometry::TwipsPerCm / 20, labelHeight));
            QStringList printed;
            for (const PdfText::Word& w : words)
                if (label.contains(QPointF(w.xMin + 0.5, w.yMin)))
                    printed << w.text;
            for (const PdfText::Word& w : words)
                if (label.contains(QPointF(w.xMin + 0.5, w.yMin)))
                    QVERIFY2(w.yMax <= label.bottom(), qPrintable(w.text + " ends below its label"));
            const QString text = printed.join(' ');
            // Every line of the label, its town too; a name that fits at no size keeps its first lines.
            for (const QString& line :
                 {kSixLineName.left(40), QString("Jan de Vries"), streetMarker(n), QString("8601 CD SNEEK")}) {
                const bool expected = answer.isEmpty() || line == kSixLineName.left(40);
                QVERIFY2(text.simplified().contains(line.simplified()) == expected,
                         qPrintable(QString("%1 in label %2: %3").arg(line).arg(n).arg(text)));
            }
        }
        if (answer.isEmpty())
            QVERIFY(PdfText::renderPage(pdf, 1, screenshotPath("labelsheet_12pt_six_lines_paper.png")));
    }
};

QUORVEL_TEST_MAIN(TestLabelRun)
#include "tst_labelrun.moc"
