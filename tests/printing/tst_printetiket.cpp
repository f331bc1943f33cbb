/*
 * Drives the label print dialog frmPrintEtiket through its controls and checks what it does with
 * addresses that DutchAddresses::add puts in tblAdres. The checks cover the page list, the
 * settings its preview engine receives, the jobs a recording printer receives, the message boxes
 * it shows and the "Etiket/" settings it stores. A private CUPS with the printers "Kantoor" and
 * "Etiketten" serves the whole test case, while init builds and opens a fresh LabelSheetFixture
 * for each test and cleanup unloads the dialog and drops the fixture. Tests fill tables, call
 * open(), and choose format, source and start through the helpers before checking. Message boxes,
 * dialogs and desktop openings go through seams whose records the tests read and clear.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "core/mdlText.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/SelectionBook.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/print/PrintDevice.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/support/PrivateCups.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SortedListBox.h"
#include "platform/ui/VbColor.h"
#include "printing/LabelSheetEngine.h"
#include "printing/ZirbPrintPreview.h"
#include "printing/frmEtiketFormaat.h"
#include "printing/frmEtiketindeling.h"
#include "printing/frmPrintEtiket.h"
#include "printing/support/DutchAddresses.h"
#include "printing/support/LabelSheetFixture.h"
#include "printing/support/LabelWindowFixture.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "shared/BoxRoads.h"
#include "shared/CardParts.h"
#include "shared/DialogRoads.h"
#include "shared/DropListShown.h"
#include "shared/ListTexts.h"
#include "shared/LoadedList.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <cups/cups.h>
#endif

using CardParts::part;

namespace {
// The key of the first address DutchAddresses::add inserts. The tests take address n, counted from
// 0, to have the key kFirstKey + n, as the card keys and the deletions below use it.
constexpr int kFirstKey = 100000001;

// Item texts in the order the list hands them over. selectedItems does not follow the list's own
// order, which is why selectedPages sorts them.
QStringList texts(const QList<QListWidgetItem*>& items) {
    QStringList t;
    for (const QListWidgetItem* item : items)
        t << item->text();
    return t;
}
} // namespace

using CardParts::part;

class TestPrintEtiket : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateCups> m_cups;
    // A new fixture per test, built in init and reset in cleanup, so no test sees another's
    // addresses, formats, settings or print recording.
    std::unique_ptr<LabelSheetFixture> m_fixture;
    // A QPointer becomes null once the dialog is deleted. closing and longRunShowsProgressAndStops
    // wait for that, and cleanup unloads only a dialog still alive.
    QPointer<frmPrintEtiket> m_dialog;
    // Lives for the whole test case. printerSettings writes its script into a folder here.
    QTemporaryDir m_tmp;

    Connection& db() { return m_fixture->db(); }
    // Loaded by name, shown and active, as its openers show it.
    frmPrintEtiket* open() {
        // Loads by form name. A form of any other class gives null through qobject_cast, and then
        // open() returns null.
        m_dialog = qobject_cast<frmPrintEtiket*>(Forms::load("frmPrintEtiket"));
        if (!m_dialog)
            return nullptr;
        m_dialog->show();
        m_dialog->activateWindow();
        // Null when the window does not become active in time, so QVERIFY(open()) fails the test
        // before any control is used.
        return QTest::qWaitForWindowActive(m_dialog) ? m_dialog.data() : nullptr;
    }
    // Finds a child of the dialog by object name and class, so it needs open() to have run first.
    template <class T = QWidget> T* control(const char* name) const { return part<T>(m_dialog, name); }
    // The engine behind the preview. Its settings show what the dialog handed on at the last
    // redraw.
    LabelSheetEngine& engine() const { return control<ZirbPrintPreview>("ZirbPrintPreview")->engine(); }
    // The sample label's text colour, &H00BBGGRR.
    qint32 sampleColour() const {
        // QColor(255, 0, 0) puts red in the low byte and gives 255, the value
        // settingsAreStoredByAPrintRunOnly expects.
        return qint32(qColorToVbColor(control<QLabel>("lblVoorbeeld")->palette().color(QPalette::WindowText)));
    }
    // A failed QVERIFY in a helper returns from the helper only. The test goes on, already marked
    // failed.
    void chooseFormat(const QString& name) { QVERIFY(typeChoice(control<ZirbDrop>("cmbEtiketformaat"), name)); }
    // As the windows that open the dialog choose its source.
    void chooseSource(const QString& shown) { m_dialog->chooseSource(shown); }
    void chooseStart(const QString& start) { QVERIFY(typeChoice(control<ZirbDrop>("cmbStart"), start)); }
    QStringList pages() { return itemTexts(control<QListWidget>("list_Pagina")); }
    // Sorted as text. That keeps page order for the one-digit pages these tests select.
    QStringList selectedPages() {
        QStringList selected = texts(control<QListWidget>("list_Pagina")->selectedItems());
        selected.sort();
        return selected;
    }
    // Each entry is "key=value", in the order the settings store holds them.
    // settingsAreStoredByAPrintRunOnly compares that order.
    QStringList etiketSettings() {
        return m_fixture->program().storedSettings().filter(QRegularExpression("^Etiket/"));
    }
    // The fixed Id allows one added format per test, and each test calls this at most once. Values
    // are bound to the placeholders, so a name with a quote needs no escaping. Every added format
    // has the margins 1 and 1 and the spaces 0.5 and 0.2.
    void addFormat(const QString& name, int columns, int rows, double height = 4, double width = 6) {
        QVERIFY(db().execute(
            "INSERT INTO tblEtiketFormaat(Id,Naam,Doorlopend,Topmarge,Linkermarge,HorizontaleRuimte,"
            "VerticaleRuimte,Hoogte,Breedte,Aantal_Kolommen,Aantal_Rijen)"
            "VALUES(100000099,?,0,1,1,0.5,0.2,?,?,?,?)",
            {Variant(name), Variant(height), Variant(width), Variant(qint64(columns)), Variant(qint64(rows))}));
    }
    // The Kerstkaart addresses on a sheet of two labels: as many sheets as half the addresses.
    frmPrintEtiket* openOnSheetsOfTwo(int addresses) {
        // One column of two rows gives two labels a sheet, so from label 1, 8 addresses fill 4
        // pages and 4000 fill 2000. A failed step gives null for the caller's QVERIFY.
        if (!DutchAddresses::add(db(), addresses, "Kerstkaart"))
            return nullptr;
        addFormat("Twee per vel", 1, 2);
        if (!open())
            return nullptr;
        chooseFormat("Twee per vel");
        chooseSource("Kerstkaart");
        return m_dialog;
    }
    // The prompts of the message boxes since the last call.
    QStringList takePrompts() {
        // Clearing after reading means each call returns only the prompts since the previous one.
        // Tests call it once to throw away the prompts of their setup.
        QStringList prompts;
        for (const MessageBoxSeam::Shown& box : MessageBoxSeam::shown())
            prompts << box.prompt;
        MessageBoxSeam::clear();
        return prompts;
    }

private slots:
    void initTestCase() {
        // One private CUPS serves every test. QVERIFY2 reports why it could not start.
        m_cups = std::make_unique<PrivateCups>(QStringList{"Kantoor", "Etiketten"});
        QVERIFY2(m_cups->isReady(), qPrintable(m_cups->problem()));
    }
    void cleanupTestCase() { m_cups.reset(); }
    void init() {
        m_fixture = std::make_unique<LabelSheetFixture>();
        // The program is opened before the seams are cleared, so whatever it shows while opening
        // is dropped too.
        QVERIFY(m_fixture->program().open());
        // Put back every time because fontAndColourDialogsCancelled turns it off for a while.
        DialogSeam::setAutomatic(true);
        DialogSeam::clear();
        MessageBoxSeam::clear();
        DesktopOpenerSeam::clear();
    }
    void cleanup() {
        // The busy and translate flags are globals that closing and translatedChoicesMapBack set.
        // They are cleared before the unload below because closing shows that a set busy flag
        // keeps the dialog from unloading.
        g_bBezig = false;
        g_bVertalen = false;
        ClearVertaling();
        // Only a dialog still alive is unloaded, and before the fixture it belongs to goes.
        if (m_dialog)
            Forms::unload(m_dialog);
        m_fixture.reset();
        // Deletes the widgets that deleteLater scheduled, so none of them lives on into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Worked numbers for a sheet of 24. From label 1, 25 addresses fill 24 labels and put one on
    // page 2. From label 5, 24 addresses fill labels 5 to 24 with 20 and put 4 on page 2. From
    // label 1, 24 addresses fit one page.
    void pageList_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("markColumn");
        QTest::addColumn<int>("addresses");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("format");
        QTest::addColumn<qint64>("card");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("25 from 1 on 24") << "Kerstkaart"
                                         << "Kerstkaart" << 25 << "1" << kFormat3x8 << 0LL << QStringList{"1", "2"};
        QTest::newRow("24 from 5 on 24") << "Kerstkaart"
                                         << "Kerstkaart" << 24 << "5" << kFormat3x8 << 0LL << QStringList{"1", "2"};
        QTest::newRow("24 from 1 on 24") << "Kerstkaart"
                                         << "Kerstkaart" << 24 << "1" << kFormat3x8 << 0LL << QStringList{"1"};
        // The source "Markering" is filled through the column Markering_PC1, which the row's name
        // calls this workstation's marks. 30 marked addresses take 2 pages.
        QTest::newRow("this workstation's marks")
            << "Markering"
            << "Markering_PC1" << 30 << "1" << kFormat3x8 << 0LL << QStringList{"1", "2"};
        // "Huidig adres" prints only the card given to chooseCurrentAddress. A card of 0 means no
        // card and lists no page.
        QTest::newRow("the card's address")
            << "Huidig adres"
            << "" << 3 << "1" << kFormat3x8 << qint64(kFirstKey + 1) << QStringList{"1"};
        QTest::newRow("no card") << "Huidig adres"
                                 << "" << 3 << "1" << kFormat3x8 << 0LL << QStringList{};
    }
    void pageList() {
        QFETCH(QString, source);
        QFETCH(QString, markColumn);
        QFETCH(int, addresses);
        QFETCH(QString, start);
        QFETCH(QString, format);
        QFETCH(qint64, card);
        QFETCH(QStringList, expected);
        QVERIFY(DutchAddresses::add(db(), addresses, markColumn));
        QVERIFY(open());
        // The card is given before the source is chosen, so the current-address source finds it.
        m_dialog->chooseCurrentAddress(card);
        chooseFormat(format);
        chooseSource(source);
        chooseStart(start);
        QCOMPARE(pages(), expected);
        // A redraw selects every page it lists, so the selected pages equal the listed ones.
        QCOMPARE(selectedPages(), expected);
        // The box for filling the page shows only for the current-address source.
        QCOMPARE(control<QCheckBox>("chkVulpagina")->isVisible(), source == "Huidig adres");
        QVERIFY(takePrompts().isEmpty());
    }

    // The main window's button "Etiketten afdrukken" opens the card on the list's row and the dialog on its address.
    void openedByTheMainWindowOnTheListsAddress() {
        QVERIFY(DutchAddresses::add(db(), 3, QString()));
        // A stored format, so the dialog opens on the 3x8 sheet.
        ShowOutcome(WriteSetting(SettingKeys::EtiketFormaat(QString()), kFormat3x8));
        auto* main = qobject_cast<mdiMain*>(Forms::find("mdiMain"));
        main->LoadGridResult();
        QVERIFY(listsLoaded());
        // Cleared so that shownWindows lists only what the toolbar button opens.
        ShowSeam::clear();
        main->cmdToolbar_Click(2);
        // The card opens modeless and then the dialog opens modal, both owned by the main window.
        QCOMPARE(MainWindowFixture::shownWindows(),
                 QStringList({"frmAdres modeless owner 'mdiMain'", "frmPrintEtiket modal owner 'mdiMain'"}));
        m_dialog = qobject_cast<frmPrintEtiket*>(Forms::find("frmPrintEtiket"));
        QVERIFY(m_dialog);
        // The key of the address the card shows. The engine must have received it as lAdresID.
        const qint64 card = qobject_cast<frmAdres*>(Forms::find("frmAdres"))->currentKey().value;
        QVERIFY(card >= kFirstKey);
        QCOMPARE(engine().settings().lAdresID, card);
        QCOMPARE(control<ZirbDrop>("cmbBron")->text(), QString("Huidig adres"));
        QCOMPARE(pages(), QStringList{"1"});
        QCOMPARE(engine().settings().sSelectie, QString("Huidig adres"));
    }

    // Before any print run stored a format, the format box opens on the first format of its list, and the printer
    // box on the program's current printer: neither box opens empty where there is a choice.
    void boxesOpenOnAChoice() {
        QVERIFY(DutchAddresses::add(db(), 3, QString()));
        QVERIFY(open());
        // The first name in Naam order, which the format box is expected to show.
        const QString first = db().scalar("select Naam from tblEtiketFormaat order by Naam").toString();
        QVERIFY(!first.isEmpty());
        QCOMPARE(control<ZirbDrop>("cmbEtiketformaat")->text(), first);
        // The printer box is expected to show the program's current printer, and that name must
        // not be empty.
        QCOMPARE(control<ZirbDrop>("cmbPrinters")->text(), PrinterCatalog::printer().deviceName());
        QVERIFY(!control<ZirbDrop>("cmbPrinters")->text().isEmpty());
        QVERIFY(saveScreenshot(m_dialog, "frmPrintEtiket_eerste_keer.png"));
    }

    // The selection window's result is the source: its own count, no source choice and no filling of a page.
    void builderResultCountsItsRows() {
        // 24 addresses, of which the criterion below keeps 3, as the pager's count shows.
        QVERIFY(DutchAddresses::add(db(), 24, QString()));
        auto* builder = qobject_cast<frmSelectie*>(Forms::load("frmSelectie"));
        QVERIFY(builder);
        addCriterion(builder, "tblAdres.Plaats", "Doorn");
        QCOMPARE(part<ZirbFlexPager>(builder, "ZirbFlexPager1")->recordCount(), 3);
        QVERIFY(open());
        // With a builder result as the source, the source box and its label are hidden.
        QVERIFY(control<ZirbDrop>("cmbBron")->isHidden());
        QVERIFY(control<QLabel>("lblAdrukkenWat")->isHidden());
        // Checked before the first redraw, to show that the redraw unchecks and hides it.
        control<QCheckBox>("chkVulpagina")->setChecked(true);
        chooseFormat(kFormat3x8);
        // From label 23 of 24, labels 23 and 24 take two addresses and the third goes on page 2.
        chooseStart("23");
        QCOMPARE(pages(), QStringList({"1", "2"}));
        QVERIFY(control<QCheckBox>("chkVulpagina")->isHidden());
        QVERIFY(!control<QCheckBox>("chkVulpagina")->isChecked());
        // The engine receives no source name: the builder's result is the source.
        QCOMPARE(engine().settings().sSelectie, QString());
    }

    // The labels of a selection are those of the result its window shows and counted: the preview takes the keys
    // its grid holds and shows the first sheet at once, without reading a large result again; an address added
    // elsewhere since the count (and sorted first) does not move the sheet's labels.
    void aLargeSelectionShowsTheFirstSheetOfItsResult() {
        addDutchAddresses(db(), 300000);
        auto* builder = qobject_cast<frmSelectie*>(Forms::load("frmSelectie"));
        QVERIFY(builder);
        addCriterion(builder, "tblAdres.Adresnaam", "zzzz", false);
        ZirbFlexPager* result = part<ZirbFlexPager>(builder, "ZirbFlexPager1");
        QVERIFY(listLoaded(result));
        QCOMPARE(result->recordCount(), 300000);
        // The sheet's last label, the grid's 24th address: the label text is drawn last.
        const QString street = db().scalar("SELECT Postadres || ' ' || Postcode FROM tblAdres WHERE AdresID = ?",
                                           {result->keySet()->valueAt(24, 0)})
                                   .toString();
        // A second connection adds an address whose name sorts first after the count, as another
        // workstation could.
        Connection elsewhere;
        QVERIFY(elsewhere.open(db().path()));
        QVERIFY(elsewhere.execute("INSERT INTO tblAdres(AdresID, Adresnaam, Postadres, Postcode, Plaats) "
                                  "VALUES(900000001, 'AAA Eerste', 'Laan 1', '1234 AB', 'Epe')"));
        QVERIFY(open());
        chooseFormat(kFormat3x8);
        // 300000 / 24 = 12500 pages. With the added address counted it would take 12501, so the
        // count is the grid's.
        QCOMPARE(pages().size(), 12500);
        QVERIFY(control<ZirbPrintPreview>("ZirbPrintPreview")->isVisible());
        QCOMPARE(part<ZirbText>(control<ZirbPrintPreview>("ZirbPrintPreview"), "CurrentPage")->text(), QString("1"));
        // simplified() turns the label's line breaks into single blanks, so the street and the
        // postcode, each on its own line, match the joined text.
        QVERIFY2(engine().printText().simplified().contains(street), qPrintable(engine().printText()));
        // No message box comes up during the large load.
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QVERIFY(saveScreenshot(m_dialog, "frmPrintEtiket_grote_selectie.png"));
    }

    void sourceWithoutAddressesKeepsThePreview() {
        QVERIFY(DutchAddresses::add(db(), 3, QString()));
        QVERIFY(open());
        m_dialog->chooseCurrentAddress(kFirstKey);
        chooseFormat(kFormat3x8);
        QVERIFY(control<ZirbPrintPreview>("ZirbPrintPreview")->isVisible());
        // The preview drawn for a card. Clearing the card and choosing its source again must list
        // no page and leave this image as it was.
        const QImage drawn = engine().preview();
        m_dialog->chooseCurrentAddress(0);
        chooseSource("Huidig adres");
        QVERIFY(pages().isEmpty());
        QCOMPARE(engine().preview(), drawn);
    }

    // What the redraw makes of the texts typed in the boxes, and what the engine receives. A text that is no whole
    // number in the box's range is refused with the program's message and stays in the box to be corrected; the
    // engine keeps what it had, nothing rounded.
    void inputsAtTheRedraw_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<long>("engineValue");
        QTest::addColumn<QString>(
            "refusal"); // what is wrong, before the rule; for the start, the message; empty: taken
        const QString startRule = "Het etiketnummer om op te beginnen moet een geheel getal van 1 tot en met 24 zijn: "
                                  "zoveel etiketten heeft een vel van dit formaat.";
        QTest::newRow("distance not a number") << "txtTopmarge"
                                               << "x"
                                               << "x" << 10L << QString("Dit is geen getal.");
        QTest::newRow("distance") << "txtTopmarge"
                                  << "25"
                                  << "25" << 25L << QString();
        QTest::newRow("distance with a fraction") << "txtTopmarge"
                                                  << "2,5"
                                                  << "2,5" << 10L << QString("Dit vak neemt geen decimalen.");
        QTest::newRow("start 0") << "cmbStart"
                                 << "0"
                                 << "0" << 1L << startRule;
        QTest::newRow("start 1e1") << "cmbStart"
                                   << "1e1"
                                   << "1e1" << 1L << startRule;
        QTest::newRow("start empty") << "cmbStart"
                                     << ""
                                     << "1" << 1L << QString();
        QTest::newRow("start with a fraction") << "cmbStart"
                                               << "2,5"
                                               << "2,5" << 1L << startRule;
        QTest::newRow("start past the sheet") << "cmbStart"
                                              << "25"
                                              << "25" << 1L << startRule;
        QTest::newRow("start at the sheet's last label") << "cmbStart"
                                                         << "24"
                                                         << "24" << 24L << QString();
        QTest::newRow("copies 0") << "txtAantal"
                                  << "0"
                                  << "0" << 1L << QString("Dit vak neemt ten minste 1.");
        QTest::newRow("copies empty") << "txtAantal"
                                      << ""
                                      << "" << 1L << QString("Dit vak is leeg.");
        QTest::newRow("copies") << "txtAantal"
                                << "12"
                                << "12" << 12L << QString();
        QTest::newRow("copies with a fraction") << "txtAantal"
                                                << "2,5"
                                                << "2,5" << 1L << QString("Dit vak neemt geen decimalen.");
        QTest::newRow("copies 1e1") << "txtAantal"
                                    << "1e1"
                                    << "1e1" << 1L << QString("Dit is geen getal.");
        QTest::newRow("copies below one") << "txtAantal"
                                          << "-1"
                                          << "-1" << 1L << QString("Dit vak neemt ten minste 1.");
    }
    void inputsAtTheRedraw() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(long, engineValue);
        QFETCH(QString, refusal);
        QVERIFY(DutchAddresses::add(db(), 3, "Kerstkaart"));
        QVERIFY(open());
        chooseFormat(kFormat3x8);
        chooseSource("Kerstkaart");
        takePrompts();
        auto* typedBox = m_dialog->findChild<QWidget*>(box);
        // setProperty returns true only for a declared property, so this fails if the box has no
        // Text property.
        QVERIFY(typedBox->setProperty("Text", typed));
        // cmdPrint redraws, and the typed text is judged at that redraw.
        click(control<ZirbButton>("cmdPrint"));
        QCOMPARE(typedBox->property("Text").toString(), shown);
        const QString range = box == "txtTopmarge" ? "0 tot 99" : "1 tot 999";
        // The start box's refusal is the whole message, while the other boxes add the range.
        // Copies "0" gives "Dit vak neemt ten minste 1. Typ een heel getal van 1 tot 999."
        const QString message = box == "cmbStart" ? refusal : refusal + " Typ een heel getal van " + range + ".";
        QCOMPARE(takePrompts(), refusal.isEmpty() ? QStringList() : QStringList{message});
        const LabelSheetSettings& e = engine().settings();
        // Picks the engine field that belongs to the box typed into.
        const long received = box == "txtTopmarge" ? e.lPaddingTop : box == "cmbStart" ? e.lStart : e.lAantal_afdrukken;
        QCOMPARE(received, engineValue);
    }

    void emptiedDistanceBecomesZero() {
        QVERIFY(DutchAddresses::add(db(), 3, "Kerstkaart"));
        QVERIFY(open());
        chooseFormat(kFormat3x8);
        chooseSource("Kerstkaart");
        control<ZirbText>("txtTopmarge")->setFocus();
        // The focus lands on a child of the box, its input, so the check goes by ancestry and is
        // retried until the focus arrives.
        QTRY_VERIFY(control<ZirbText>("txtTopmarge")->isAncestorOf(QApplication::focusWidget()));
        QSignalSpy draws(&engine(), &LabelSheetEngine::cleared);
        // Backspaces typed into the focused input. The test expects the emptied distance to read
        // "0", to reach the engine as 0 and to redraw at least once.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(control<ZirbText>("txtTopmarge")->text(), QString("0"));
        QCOMPARE(engine().settings().lPaddingTop, 0L);
        QVERIFY(draws.count() >= 1);
    }

    // Ctrl+A alone redraws, and a redraw selects every page again; a format change starts at the first label.
    void redrawsSelectEveryPage() {
        // Eight addresses on sheets of two give pages 1 to 4.
        QVERIFY(openOnSheetsOfTwo(8));
        QSignalSpy draws(&engine(), &LabelSheetEngine::cleared);
        control<QListWidget>("list_Pagina")->item(1)->setSelected(false);
        control<ZirbButton>("cmdClose")->setFocus();
        // Ctrl+Shift+A is not taken as the redraw key: there is no redraw, and page 2 stays
        // unselected.
        QTest::keyClick(m_dialog, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(draws.count(), 0);
        QCOMPARE(selectedPages(), QStringList({"1", "3", "4"}));
        QTest::keyClick(m_dialog, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(draws.count(), 1);
        QCOMPARE(selectedPages(), QStringList({"1", "2", "3", "4"}));

        control<QListWidget>("list_Pagina")->item(0)->setSelected(false);
        // A user's click redraws and selects every page again. Setting the box by code, two lines
        // on, does not redraw.
        QTest::mouseClick(control<QCheckBox>("chkNederland"), Qt::LeftButton);
        QVERIFY(engine().settings().bNLD);
        QCOMPARE(selectedPages(), QStringList({"1", "2", "3", "4"}));
        control<QCheckBox>("chkNederland")->setChecked(false); // by code: no redraw
        // The Ctrl+A redraw and the click's redraw.
        QCOMPARE(draws.count(), 2);

        // From label 2 the first sheet takes one address and the other seven need four sheets: 5
        // pages.
        chooseStart("2");
        QCOMPARE(pages(), QStringList({"1", "2", "3", "4", "5"}));
        // A format change puts the start back to 1, so 8 addresses fit on one sheet of 24.
        chooseFormat(kFormat3x8);
        QCOMPARE(control<ZirbDrop>("cmbStart")->text(), QString("1"));
        QCOMPARE(pages(), QStringList({"1"}));
    }

    void formatNameWithAQuoteLoads() {
        QVERIFY(DutchAddresses::add(db(), 3, "Kerstkaart"));
        addFormat("Kees' etiket", 2, 4);
        QVERIFY(open());
        chooseFormat("Kees' etiket");
        QCOMPARE(engine().settings().lAantal_Kol, 2L);
        QCOMPARE(engine().settings().lAantal_Rijen, 4L);
        // 0.5 is the horizontal space addFormat stores, read back through the name with the quote.
        QCOMPARE(engine().settings().dblHor_Ruimte, 0.5);
        QVERIFY(takePrompts().isEmpty());
    }

    // Nothing of the section before a print run; after one the table's keys in its order, which the next opening
    // reads back, all but the start position.
    void settingsAreStoredByAPrintRunOnly() {
        QVERIFY(openOnSheetsOfTwo(4));
        control<ZirbText>("txtTopmarge")->setText("20");
        QTest::mouseClick(control<QCheckBox>("chkNederland"), Qt::LeftButton);
        chooseStart("2");
        QFont font("DejaVu Serif");
        font.setPointSizeF(11.5);
        font.setBold(true);
        // The font dialog is scripted to be accepted with this font when the button opens it.
        DialogSeam::scriptFont({true, font});
        click(control<ZirbButton>("cmdFont"));
        // The sample shows the family and the size, with a decimal comma.
        QCOMPARE(control<QLabel>("lblVoorbeeld")->text(), QString("DejaVu Serif (11,5)"));
        // The colour dialog is scripted to be accepted with pure red.
        DialogSeam::scriptColor({true, QColor(255, 0, 0), {}});
        click(control<ZirbButton>("cmdColor"));
        QVERIFY(typeChoice(control<ZirbDrop>("cmbUitlijnen"), "Rechts"));
        QCOMPARE(engine().settings().sUitlijning, QString("Rechts"));
        // Nothing of the section is stored before a print run, whatever was changed.
        QVERIFY(etiketSettings().isEmpty());

        // The run stores the section. ForeColor=255 is the scripted red in &H00BBGGRR form.
        click(control<ZirbButton>("cmdAfdrukken"));
        // The font size in the computer's notation, as the settings of other programs on it.
        QCOMPARE(etiketSettings(),
                 QStringList({"Etiket/PaddingTop=20", "Etiket/chkNederland=1", "Etiket/cmbStart=2",
                              "Etiket/cmbEtiketformaat=Twee per vel", "Etiket/Font=DejaVu Serif",
                              "Etiket/FontSize=" + QLocale().toString(11.5), "Etiket/FontBold=True",
                              "Etiket/FontItalic=False", "Etiket/FontStrikethru=False", "Etiket/FontUnderline=False",
                              "Etiket/cmbUitlijnen=Rechts", "Etiket/cmbBron=Kerstkaart", "Etiket/ForeColor=255"}));
        QVERIFY(Forms::unload(m_dialog));
        // Reopened, the dialog reads the section back.
        QVERIFY(open());
        QCOMPARE(control<ZirbText>("txtTopmarge")->text(), QString("20"));
        QVERIFY(control<QCheckBox>("chkNederland")->isChecked());
        // The start opens on 1 although 2 was stored.
        QCOMPARE(control<ZirbDrop>("cmbStart")->text(), QString("1"));
        QCOMPARE(control<ZirbDrop>("cmbEtiketformaat")->text(), QString("Twee per vel"));
        QCOMPARE(control<ZirbDrop>("cmbBron")->text(), QString("Kerstkaart"));
        QCOMPARE(control<ZirbDrop>("cmbUitlijnen")->text(), QString("Rechts"));
        QCOMPARE(control<QLabel>("lblVoorbeeld")->font().family(), QString("DejaVu Serif"));
        QCOMPARE(control<QLabel>("lblVoorbeeld")->font().pointSizeF(), 11.5);
        QVERIFY(control<QLabel>("lblVoorbeeld")->font().bold());
        QCOMPARE(sampleColour(), 255);
        QCOMPARE(engine().settings().lColor, 255L);
        // From label 1, 4 addresses fill two sheets of two, which confirms the start of 1.
        QCOMPARE(pages(), QStringList({"1", "2"}));
    }

    // Under another language the lists show translations; the engine still receives the Dutch texts, also of a text
    // the language has no translation for.
    void translatedChoicesMapBack() {
        // Four texts. The last has no DLD or ENG value, so it has nothing to show in English.
        QVERIFY(db().execute("INSERT INTO tblTekst(ID_Taal,Standaard,NL,DLD,ENG) VALUES"
                             "(9001,'Huidig adres','Huidig adres','Aktuelle Adresse','Current address'),"
                             "(9002,'Rechts','Rechts','Rechts','Right'),(9003,'Links','Links','Links','Left'),"
                             "(9004,'Gecentreerd','Gecentreerd',NULL,NULL)"));
        // English is chosen and its table loaded. g_bVertalen turns translation on, and cleanup
        // turns it off again.
        g_clsConfig->sLanguage = "ENG";
        QVERIFY(ShowOutcome(LoadVertalingTable(db(), "ENG")));
        g_bVertalen = true;
        QVERIFY(DutchAddresses::add(db(), 3, QString()));
        QVERIFY(open());
        m_dialog->chooseCurrentAddress(kFirstKey);
        chooseFormat(kFormat3x8);
        QCOMPARE(control<ZirbDrop>("cmbBron")->text(), QString("Current address"));
        // Typed in English; the engine receives "Rechts".
        QVERIFY(typeChoice(control<ZirbDrop>("cmbUitlijnen"), "Right"));
        QCOMPARE(engine().settings().sSelectie, QString("Huidig adres"));
        QCOMPARE(engine().settings().sUitlijning, QString("Rechts"));
        QCOMPARE(pages(), QStringList({"1"}));
        // Without a translation the Dutch text is shown, and taken as it stands.
        QVERIFY(typeChoice(control<ZirbDrop>("cmbUitlijnen"), "Gecentreerd"));
        QCOMPARE(engine().settings().sUitlijning, QString("Gecentreerd"));
    }

    // A stored source that is not offered any more (a column removed since, any other text) never reaches a query.
    void storedSourceNoLongerOfferedOpensOnTheCard() {
        // The stored source is a text with brackets and a quote that names no offered source. The
        // test expects the box to open on "Huidig adres" with no message.
        ShowOutcome(WriteSetting(SettingKeys::EtiketBron(QString()), "Oudejaarskaart] = 'X' OR [AdresID"));
        QVERIFY(DutchAddresses::add(db(), 3, "Kerstkaart"));
        ShowOutcome(WriteSetting(SettingKeys::EtiketFormaat(QString()), kFormat3x8));
        QVERIFY(open());
        QCOMPARE(control<ZirbDrop>("cmbBron")->text(), QString("Huidig adres"));
        QVERIFY(takePrompts().isEmpty());
        // Nor a text set in the box that is not one of its sources.
        chooseSource("Bedrijf");
        QCOMPARE(control<ZirbDrop>("cmbBron")->text(), QString("Huidig adres"));
        QVERIFY(takePrompts().isEmpty());
    }

    void runs_data() {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("refuse");
        QTest::addColumn<QStringList>("printed"); // each page's first address, by its number from 0
        QTest::addColumn<int>("finished");
        QTest::addColumn<int>("cancelled");
        QTest::addColumn<QString>("message");
        // Pages 2 and 4 of sheets of two hold addresses 2–3 and 6–7, so their first addresses are
        // 2 and 6.
        QTest::newRow("2 and 4 of four") << QStringList{"2", "4"} << "" << QStringList{"2", "6"} << 1 << 0 << "";
        QTest::newRow("none selected") << QStringList{} << "" << QStringList{} << 0 << 0
                                       << "Er is niets af te drukken: kies in de lijst \"Af te drukken pagina's\" de "
                                          "pagina's die u wilt afdrukken.";
        // The recording printer refuses with this reason. The message is kFailure followed by it.
        QTest::newRow("the printer fails the test line")
            << QStringList{"1"} << "Geen papier" << QStringList{} << 0 << 0 << kFailure + "Geen papier";
    }
    void runs() {
        QFETCH(QStringList, selected);
        QFETCH(QString, refuse);
        QFETCH(QStringList, printed);
        QFETCH(int, finished);
        QFETCH(int, cancelled);
        QFETCH(QString, message);
        QVERIFY(openOnSheetsOfTwo(8));
        control<ZirbText>("txtAantal")->setText("3");
        // The typed copies reach the engine at this redraw. The pages are selected after it,
        // because a redraw selects every page.
        click(control<ZirbButton>("cmdPrint"));
        QListWidget* list = control<QListWidget>("list_Pagina");
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(selected.contains(list->item(i)->text()));
        // The run goes to "Etiketten", while the program's printer before the run is "Kantoor".
        control<ZirbDrop>("cmbPrinters")->setText("Etiketten");
        // An empty reason lets the recording print.
        m_fixture->recording.refuseWith = refuse;
        QSignalSpy draws(&engine(), &LabelSheetEngine::cleared);
        click(control<ZirbButton>("cmdAfdrukken"));

        QCOMPARE(draws.count(), 0); // the preview on screen is printed as it stands
        const PrintRecording& r = m_fixture->recording;
        QCOMPARE(r.finished, finished);
        QCOMPARE(r.cancelled, cancelled);
        // Each page by the first address whose street it shows.
        QStringList firstAddresses;
        // For each recorded page, finds the first of the eight addresses whose street appears
        // among that page's lines. When nothing finished, no page is looked at.
        for (int page = 0; finished && page < r.pages; ++page) {
            QStringList lines;
            for (const PrintRecording::Line& line : r.lines)
                if (line.page == page)
                    lines << line.text;
            for (int n = 0; n < 8; ++n)
                if (lines.contains(DutchAddresses::make(n).postadres)) {
                    firstAddresses << QString::number(n);
                    break;
                }
        }
        QCOMPARE(firstAddresses, printed);
        // A finished run prints exactly the selected pages.
        if (finished)
            QCOMPARE(r.pages, printed.size());
        QCOMPARE(takePrompts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Settings are stored only by a run that finished.
        QCOMPARE(etiketSettings().isEmpty(), finished == 0);
        // Copies are the job's; the printer of a run that printed stays the current one, a run that printed
        // nothing leaves the earlier one.
        if (r.begun)
            QCOMPARE(r.copies, 3);
        // "Kantoor" stays current when nothing printed; a printed run makes "Etiketten" current.
        QCOMPARE(PrinterCatalog::printer().deviceName(), QString(finished ? "Etiketten" : "Kantoor"));
    }

    // A start position typed past the sheet's last label is refused with the rule, in a box that really shows and is
    // answered by a key, and prints nothing; the box keeps it with the focus. The sheet's last label is taken, and
    // the sheets follow from the position typed.
    void typedStartPastTheSheet_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("taken");
        QTest::newRow("30 on a sheet of 24, Return") << "30" << int(Qt::Key_Return) << false;
        QTest::newRow("25 on a sheet of 24, Esc") << "25" << int(Qt::Key_Escape) << false;
        QTest::newRow("24 on a sheet of 24") << "24" << 0 << true;
    }
    void typedStartPastTheSheet() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(bool, taken);
        QVERIFY(DutchAddresses::add(db(), 3, "Kerstkaart"));
        QVERIFY(open());
        chooseFormat(kFormat3x8);
        chooseSource("Kerstkaart");
        takePrompts();
        auto* start = control<ZirbDrop>("cmbStart");
        QVERIFY(typeInto(start->txtInput(), typed));
        // Return or Esc answers the box. Only the Return row saves a picture of it.
        const BoxRoads user({key == Qt::Key_Return ? "Return" : "Esc"},
                            key == Qt::Key_Return ? "etiketnummer_buiten_vel.png" : QString());
        click(control<ZirbButton>("cmdAfdrukken"));
        const QStringList boxes = user.answered();
        // The box keeps the typed text either way.
        QCOMPARE(start->text(), typed);
        if (!taken) {
            QCOMPARE(boxes, QStringList{"Het etiketnummer om op te beginnen moet een geheel getal van 1 tot en met 24 "
                                        "zijn: zoveel etiketten heeft een vel van dit formaat."});
            // A refused start begins no job, and the focus goes back to the start input, retried
            // until it arrives.
            QCOMPARE(m_fixture->recording.begun, 0);
            QTRY_VERIFY(start->txtInput()->hasFocus());
            return;
        }
        QCOMPARE(boxes, QStringList());
        QCOMPARE(m_fixture->recording.finished, 1);
        // Label 24 first, then the next sheet from its first label.
        const LabelSheetFormat f = engine().format();
        // The label's size, converted from centimetres to twips, the unit of the recorded
        // positions.
        const QSizeF label = QSizeF(f.dblBreedte, f.dblHoogte) * LabelSheetGeometry::TwipsPerCm;
        // Three addresses from label 24: one on sheet 1, then two on sheet 2 at labels 1 and 2.
        QCOMPARE(m_fixture->recording.pages, 2);
        // Every line with text must lie inside its label's rectangle: label 24 on page 0, and
        // label 1 or 2 on page 1.
        for (const PrintRecording::Line& line : m_fixture->recording.lines)
            if (!line.text.trimmed().isEmpty())
                QVERIFY2(QRectF(LabelSheetGeometry::labelCorner(f, line.page == 0 ? 24 : 1), label).contains(line.at) ||
                             (line.page == 1 && QRectF(LabelSheetGeometry::labelCorner(f, 2), label).contains(line.at)),
                         qPrintable(line.text));
    }

    // The copies typed go with the run that follows, without a preview in between, run after run.
    void typedCopiesReachThePrinter() {
        QVERIFY(openOnSheetsOfTwo(4));
        int runs = 0;
        for (const QString& copies : {"4", "2"}) {
            // Typed into the input as a user would, not set by code.
            QVERIFY(typeInto(control<ZirbText>("txtAantal")->txtInput(), copies));
            QSignalSpy draws(&engine(), &LabelSheetEngine::cleared);
            click(control<ZirbButton>("cmdAfdrukken"));
            // No redraw between typing and printing, yet the job carries the typed copies.
            QCOMPARE(draws.count(), 0);
            // Each run finishes one more job.
            QCOMPARE(m_fixture->recording.finished, ++runs);
            QCOMPARE(m_fixture->recording.copies, copies.toInt());
        }
        QVERIFY(takePrompts().isEmpty());
    }

    // Copies that are no whole number from 1 print nothing: the run stops at the refusal, the box keeps them.
    void refusedCopiesPrintNothing() {
        QVERIFY(openOnSheetsOfTwo(4));
        QVERIFY(typeInto(control<ZirbText>("txtAantal")->txtInput(), "2,5"));
        // Drops earlier prompts, so the comparison below sees only the refusal.
        takePrompts();
        click(control<ZirbButton>("cmdAfdrukken"));
        QCOMPARE(takePrompts(), QStringList{"Dit vak neemt geen decimalen. Typ een heel getal van 1 tot 999."});
        QCOMPARE(m_fixture->recording.finished, 0);
        // The refused text stays in the box to be corrected.
        QCOMPARE(control<ZirbText>("txtAantal")->text(), QString("2,5"));
        // Once corrected, the same button prints with 2 copies.
        QVERIFY(typeInto(control<ZirbText>("txtAantal")->txtInput(), "2"));
        click(control<ZirbButton>("cmdAfdrukken"));
        QCOMPARE(m_fixture->recording.finished, 1);
        QCOMPARE(m_fixture->recording.copies, 2);
    }

    // An emptied copies box is refused like any other number it cannot take: the box, answered in its own loop,
    // says that it is empty and the rule, and nothing reaches the printer.
    void emptiedCopiesPrintNothing() {
        QVERIFY(openOnSheetsOfTwo(4));
        QVERIFY(typeInto(control<ZirbText>("txtAantal")->txtInput(), QString()));
        // A backspace on the emptied input, so the box's text is "".
        QTest::keyClick(control<ZirbText>("txtAantal")->txtInput(), Qt::Key_Backspace);
        QCOMPARE(control<ZirbText>("txtAantal")->text(), QString());
        bool pictured = false;
        // Answers the box with OK. On its first call the callback saves one picture of the box,
        // and it returns true every time.
        BoxAnswer answer({"OK"}, [&] {
            if (!pictured)
                pictured = saveScreenshot(QApplication::activeModalWidget(), "printetiket_geen_aantal.png");
            return true;
        });
        click(control<ZirbButton>("cmdAfdrukken"));
        // Retried, because the box is answered in its own loop.
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.answered(), QStringList{"Dit vak is leeg. Typ een heel getal van 1 tot 999."});
        QVERIFY(pictured);
        QCOMPARE(m_fixture->recording.begun, 0);
        QCOMPARE(m_fixture->recording.finished, 0);
        QCOMPARE(control<ZirbText>("txtAantal")->text(), QString());
        // A refused run stores no settings.
        QVERIFY(etiketSettings().isEmpty());
    }

    // The window opens on the printer that printed the last labels; a run that a printer refuses (the box answered
    // in its own loop, as in use) changes nothing of that.
    void opensOnThePrinterLastUsed() {
        QVERIFY(openOnSheetsOfTwo(4));
        // Before any run the box shows the program's current printer.
        QCOMPARE(control<ZirbDrop>("cmbPrinters")->text(), QString("Kantoor"));
        // A few letters choose the printer whose name holds them.
        QVERIFY(typeChoice(control<ZirbDrop>("cmbPrinters"), "Etik"));
        QCOMPARE(control<ZirbDrop>("cmbPrinters")->text(), QString("Etiketten"));
        click(control<ZirbButton>("cmdAfdrukken"));
        QCOMPARE(m_fixture->recording.finished, 1);
        QVERIFY(Forms::unload(m_dialog));
        QVERIFY(open());
        // Reopened, the box shows the printer of the last run.
        QCOMPARE(control<ZirbDrop>("cmbPrinters")->text(), QString("Etiketten"));

        QVERIFY(typeChoice(control<ZirbDrop>("cmbPrinters"), "Kant"));
        QCOMPARE(control<ZirbDrop>("cmbPrinters")->text(), QString("Kantoor"));
        // From here the recording refuses any job with this reason.
        m_fixture->recording.refuseWith = "Geen papier";
        bool pictured = false;
        BoxAnswer answer({"OK"}, [&] {
            if (!pictured)
                pictured = saveScreenshot(QApplication::activeModalWidget(), "printetiket_geweigerd.png");
            return true;
        });
        click(control<ZirbButton>("cmdAfdrukken"));
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.answered(), QStringList{kFailure + "Geen papier"});
        // Still the one job of the earlier run.
        QCOMPARE(m_fixture->recording.finished, 1);
        // The refused run leaves the printer of the last printed run as the current one.
        QCOMPARE(PrinterCatalog::printer().deviceName(), QString("Etiketten"));
        QVERIFY(Forms::unload(m_dialog));
        // Cleared before reopening, so the recording no longer refuses.
        m_fixture->recording.refuseWith.clear();
        QVERIFY(open());
        QCOMPARE(control<ZirbDrop>("cmbPrinters")->text(), QString("Etiketten"));
        QVERIFY(saveScreenshot(m_dialog, "printetiket_laatste_printer.png"));
    }

    // The format list offers every format, whichever one is chosen; a few letters typed choose the first format that
    // holds them.
    void formatListOffersEveryFormat() {
        QVERIFY(DutchAddresses::add(db(), 3, "Kerstkaart"));
        // A stored format, so the box opens on the 3x8 sheet.
        ShowOutcome(WriteSetting(SettingKeys::EtiketFormaat(QString()), kFormat3x8));
        QVERIFY(open());
        QCOMPARE(control<ZirbDrop>("cmbEtiketformaat")->text(), kFormat3x8);
        // openDropList returns a description of what went wrong, empty on success.
        const QString problem = openDropList(control<ZirbDrop>("cmbEtiketformaat"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const FlexGrid* list = control<ZirbDrop>("cmbEtiketformaat")->MSHFlexGrid1();
        QStringList listed;
        // Rows of the list's grid with text in column 0; blank rows are skipped.
        for (int row = 0; row < list->rows(); ++row)
            if (!list->textMatrix(row, 0).isEmpty())
                listed << list->textMatrix(row, 0);
        // The names in the same order as formatNames, and one per row of the table.
        QCOMPARE(listed, frmPrintEtiket::formatNames());
        QCOMPARE(listed.size(), int(db().scalar("select count(*) from tblEtiketFormaat").toLong()));
        // Six formats stand in the fixture's table.
        QCOMPARE(listed.size(), 6);
        QVERIFY(saveScreenshot(m_dialog, "frmPrintEtiket_formaten_open.png"));
        // Escape closes the list without choosing.
        QTest::keyClick(control<ZirbDrop>("cmbEtiketformaat")->txtInput(), Qt::Key_Escape);
        QVERIFY(!control<ZirbDrop>("cmbEtiketformaat")->isListOpen());

        // "C5" chooses the envelope format: one label a sheet, 9.5 wide.
        QVERIFY(typeChoice(control<ZirbDrop>("cmbEtiketformaat"), "C5"));
        QCOMPARE(control<ZirbDrop>("cmbEtiketformaat")->text(), QString("Envelop C5 (229 x 162 mm)"));
        QCOMPARE(engine().settings().lAantal_Kol * engine().settings().lAantal_Rijen, 1L);
        QCOMPARE(engine().settings().dblBreedte, 9.5);
    }

    // The font and colour dialogs, cancelled by any road, leave the window open with its sample as it was, and the
    // window works on.
    void fontAndColourDialogsCancelled_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("road");
        // One row for each button and each road in kCancelRoads.
        for (const char* button : {"cmdFont", "cmdColor"})
            for (const QString& road : kCancelRoads)
                QTest::addRow("%s, %s", button, qPrintable(road)) << button << road;
    }
    void fontAndColourDialogsCancelled() {
        QFETCH(QString, button);
        QFETCH(QString, road);
        QVERIFY(openOnSheetsOfTwo(4));
        const QString sample = control<QLabel>("lblVoorbeeld")->text();
        const qint32 colour = sampleColour();
        // Off, so a real dialog shows and the road can cancel it. Automatic is back on before the
        // canceller's scope ends.
        DialogSeam::setAutomatic(false);
        {
            DialogCanceller user(m_dialog, road);
            click(m_dialog->findChild<ZirbButton*>(button));
            DialogSeam::setAutomatic(true);
            // The canceller saw a dialog, so the road really cancelled one.
            QVERIFY2(!user.shown().isEmpty(), "no dialog showed");
        }
        QVERIFY(m_dialog && m_dialog->isVisible());
        QCOMPARE(control<QLabel>("lblVoorbeeld")->text(), sample);
        QCOMPARE(sampleColour(), colour);
        // After the cancel, cmdPrint still redraws once, so the window works on.
        QSignalSpy draws(&engine(), &LabelSheetEngine::cleared);
        click(control<ZirbButton>("cmdPrint"));
        QCOMPARE(draws.count(), 1);
    }

    // Closing empties the temporary folder and gives the main window back; a running job keeps the window open.
    void closing() {
        QVERIFY(open());
        // The main window is disabled while the dialog is open.
        QVERIFY(!Forms::find("mdiMain")->isEnabled());
        // A file in the temporary folder, which closing the dialog should remove.
        const QString leftOver = g_clsConfig->TempPad + "Export.csv";
        QFile file(leftOver);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // While busy the unload is refused: one Yes/No question with the second button as default,
        // and the file stays.
        g_bBezig = true;
        QVERIFY(!Forms::unload(m_dialog));
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, QString("Actie geannuleerd."));
        QCOMPARE(MessageBoxSeam::shown().first().buttons, Vb::YesNo | Vb::Question | Vb::DefaultButton2);
        QVERIFY(QFile::exists(leftOver));
        // With the busy flag cleared, the close button closes.
        g_bBezig = false;
        QTest::mouseClick(control<ZirbButton>("cmdClose"), Qt::LeftButton);
        // Retried until the dialog is deleted and the QPointer turns null.
        QTRY_VERIFY(!m_dialog);
        QVERIFY(!QFile::exists(leftOver));
        QVERIFY(Forms::find("mdiMain")->isEnabled());
    }

    // The system's printer settings: its printer tool when one is installed, else the printing system's pages.
    void printerSettings_data() {
        QTest::addColumn<bool>("tool");
        QTest::addColumn<bool>("printingSystem");
        QTest::newRow("printer tool") << true << true;
        QTest::newRow("no printer tool") << false << true;
        QTest::newRow("no printing system") << true << false;
    }
    void printerSettings() {
        QFETCH(bool, tool);
        QFETCH(bool, printingSystem);
        // PATH is saved here and put back right after the click.
        const QByteArray path = qgetenv("PATH");
        const QString bin = m_tmp.filePath("bin");
        QDir().mkpath(bin);
        // An empty executable shell script. Its path is what the tool row expects to be opened.
        const QString program = bin + "/system-config-printer";
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The script's folder comes first only in the tool row. Otherwise only /usr/bin and /bin
        // are searched.
        qputenv("PATH", (tool ? bin.toUtf8() + ":" : QByteArray()) + "/usr/bin:/bin");
        QVERIFY(open());
        // A server that does not answer: a port nothing listens on.
        const QByteArray server = qgetenv("CUPS_SERVER");
        int port = 0;
        if (!printingSystem) {
            // A port just taken and freed, so nothing listens on it.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
            probe.close();
            qputenv("CUPS_SERVER", QString("127.0.0.1:%1").arg(port).toUtf8());
            // cupsSetServer(nullptr) makes CUPS take its server from the environment again, here
            // the new CUPS_SERVER.
            cupsSetServer(nullptr);
        }
        click(control<ZirbButton>("cmdPrinter"));
        qputenv("PATH", path);
        qputenv("CUPS_SERVER", server);
        // The same call after the saved CUPS_SERVER is put back returns CUPS to the private
        // server.
        cupsSetServer(nullptr);
        if (printingSystem) {
            // The pages of the printing system the program prints to, the test's own.
            QCOMPARE(DesktopOpenerSeam::opened(),
                     QStringList{tool ? program : QString("http://%1/printers/").arg(QString::fromUtf8(server))});
            QVERIFY(takePrompts().isEmpty());
        } else {
            // In the row without a printing system the tool is present, yet nothing is opened: the
            // message names the port that did not answer.
            QCOMPARE(DesktopOpenerSeam::opened(), QStringList());
            QCOMPARE(takePrompts(), QStringList{QString("Er is geen afdruksysteem om printers in te stellen: CUPS "
                                                        "antwoordt niet op 127.0.0.1:%1.")
                                                    .arg(port)});
        }
    }

    // The first showing and a return from another of the program's windows redraw; a return from another program
    // does not (it would select every page again).
    void activation() {
        QVERIFY(openOnSheetsOfTwo(4));
        QSignalSpy draws(&engine(), &LabelSheetEngine::cleared);
        // Page 1 is deselected, to see whether the return redraws and selects it again.
        control<QListWidget>("list_Pagina")->item(0)->setSelected(false);
        // A plain widget registered as a form, so Forms can load it as another of the program's
        // windows.
        Forms::registerForm("frmAnder", [] { return new QWidget; });
        QWidget* other = Forms::load("frmAnder");
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other));
        m_dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog));
        // The return from the program's own window redraws once and selects every page.
        QCOMPARE(draws.count(), 1);
        QCOMPARE(selectedPages(), QStringList({"1", "2"}));

        // Another program takes the activation and gives it back, as the desktop reports it to the program.
        control<QListWidget>("list_Pagina")->item(0)->setSelected(false);
        // The active window goes to none and back, as when another program had it: no redraw, and
        // page 1 stays unselected.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(m_dialog);
        QVERIFY(m_dialog->isActiveWindow());
        QCOMPARE(draws.count(), 1);
        QCOMPARE(selectedPages(), QStringList({"2"}));
    }

    // Formats stored elsewhere that no sheet holds: the dialog says once which and why, lays nothing out and offers
    // no page; a format a sheet holds opens as usual.
    void storedFormatNoSheetHoldsOffersNoPage_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        // Zero or negative columns, rows, height or width, and the very large grids, are expected
        // to give no page. 1x1 gives one page per address, and 3x8 one page for three addresses.
        QTest::newRow("no columns") << 0 << 8 << 3.39 << 6.35 << none;
        QTest::newRow("rows below 0") << 3 << -8 << 3.39 << 6.35 << none;
        QTest::newRow("no height") << 3 << 8 << 0.0 << 6.35 << none;
        QTest::newRow("width below 0") << 3 << 8 << 3.39 << -6.35 << none;
        QTest::newRow("100 x 100") << 100 << 100 << 3.39 << 6.35 << none;
        QTest::newRow("1000 x 1000") << 1000 << 1000 << 3.39 << 6.35 << none;
        QTest::newRow("1 x 1") << 1 << 1 << 3.39 << 6.35 << QStringList{"1", "2", "3"};
        QTest::newRow("3 x 8") << 3 << 8 << 3.39 << 6.35 << QStringList{"1"};
    }
    void storedFormatNoSheetHoldsOffersNoPage() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(double, height);
        QFETCH(double, width);
        QFETCH(QStringList, expected);
        QVERIFY(DutchAddresses::add(db(), 3, "Kerstkaart"));
        addFormat("Proefvel", columns, rows, height, width);
        // A stored format and source, as another workstation could have left them. chooseFormat
        // then picks the format.
        ShowOutcome(WriteSetting(SettingKeys::EtiketFormaat(QString()), "Proefvel"));
        ShowOutcome(WriteSetting(SettingKeys::EtiketBron(QString()), "Kerstkaart"));
        QVERIFY(open());
        chooseFormat("Proefvel");
        // The prompts of opening and choosing together, so "once" covers both.
        const QStringList prompts = takePrompts();
        QCOMPARE(pages(), expected);
        QCOMPARE(control<ZirbPrintPreview>("ZirbPrintPreview")->isVisible(), !expected.isEmpty());
        if (expected.isEmpty()) {
            QCOMPARE(prompts.size(), 1);
            // The message starts with the format's name on a line of its own.
            QVERIFY2(prompts.first().startsWith("Proefvel\r\n"), qPrintable(prompts.first()));
            // The engine lays out no label.
            QCOMPARE(engine().settings().lAantal_Kol * engine().settings().lAantal_Rijen, 0L);
        } else {
            QCOMPARE(prompts, QStringList());
            QCOMPARE(engine().settings().lAantal_Kol, long(columns));
        }
    }

    // Saving in the layout editor or the format editor opened from the dialog shows in the preview on the return,
    // without the preview button: the new line, the sheet of the changed format.
    void returnFromAnEditorRedrawsThePreview_data() {
        QTest::addColumn<QString>("editor");
        QTest::newRow("layout") << "frmEtiketindeling";
        QTest::newRow("format") << "frmEtiketFormaat";
    }
    void returnFromAnEditorRedrawsThePreview() {
        QFETCH(QString, editor);
        // The name of the 3x7 sheet, chosen below.
        const QString k3x7 = "Adresetiket A4 3x7 (63,5 x 38,1 mm)"; // the format editor opens on it
        QVERIFY(DutchAddresses::add(db(), 3, "Kerstkaart"));
        // A phone number on every address. The layout does not print it until the editor adds it.
        QVERIFY(db().execute("UPDATE tblAdres SET Telefoon1='0343-412345'"));
        QVERIFY(open());
        chooseFormat(k3x7);
        chooseSource("Kerstkaart");
        const QSize sheet = engine().preview().size();
        QVERIFY(!engine().printText().contains("0343-412345"));
        QSignalSpy draws(&engine(), &LabelSheetEngine::cleared);
        bool edited = false;
        // The click returns only after the editor has closed, as QVERIFY(edited) right after it
        // shows, so the edits run from this timer inside that wait. Each branch waits for its
        // window, then edits and saves.
        QTimer::singleShot(0, m_dialog, [&] {
            QWidget* window = Forms::find(editor);
            if (!window || !QTest::qWaitForWindowActive(window))
                return;
            if (auto* layout = qobject_cast<frmEtiketindeling*>(window)) {
                for (const char* item : {"{Return}", "Telefoon1"}) {
                    auto* available = part<SortedListBox>(layout, "lijst1");
                    // Makes the item current in the list of available items and adds it: first a
                    // {Return}, then Telefoon1.
                    available->setCurrentItem(
                        available->findItems(QLatin1String(item), Qt::MatchExactly | Qt::MatchCaseSensitive).value(0));
                    click(part<ZirbButton>(layout, "cmdAdd"));
                }
                click(part<ZirbButton>(layout, "cmdSave"));
            } else if (auto* formats = qobject_cast<frmEtiketFormaat*>(window)) {
                if (!QTest::qWaitFor([formats] { return formats->navigator()->recordsLoaded(); }))
                    return;
                // The eighth TextInput of the format editor. The test expects 6 rows after saving
                // it.
                ZirbText* rowsBox = part<ZirbText>(formats, "TextInput", 7);
                rowsBox->txtInput()->setFocus();
                rowsBox->selectWholeText();
                QTest::keyClicks(rowsBox->txtInput(), "6");
                click(part<ZirbButton>(formats, "cmdSave"));
                click(part<ZirbButton>(formats, "cmdClose"));
            }
            edited = true;
        });
        // Recording off around the click, and on again after it.
        ShowSeam::setRecording(false);
        click(m_dialog->findChild<ZirbButton*>(editor == "frmEtiketindeling" ? "cmdEtiket" : "cmdEtiketformaat"));
        ShowSeam::setRecording(true);
        QVERIFY(edited);
        QTRY_VERIFY(!Forms::find(editor));
        // The desktop gives the activation back to the dialog.
        m_dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog));
        // The return from the editor redraws exactly once.
        QCOMPARE(draws.count(), 1);
        if (editor == "frmEtiketindeling") {
            QVERIFY2(engine().printText().contains("0343-412345"), qPrintable(engine().printText()));
        } else {
            QCOMPARE(engine().settings().lAantal_Rijen, 6L);
            // With 6 rows the sheet's preview image is lower than before.
            QVERIFY(engine().preview().height() < sheet.height());
        }
    }

    // A run that would print nothing says why, and opens no document.
    void runThatPrintsNothingSaysWhy_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<qint64>("card");
        QTest::addColumn<QString>("told");
        QTest::newRow("no card open") << "Huidig adres" << 0LL
                                      << "Er is niets af te drukken: er is geen opgeslagen adres geopend.";
        QTest::newRow("nothing marked") << "Markering" << 0LL
                                        << "Er is niets af te drukken: bij \"Markering\" is geen adres aangevinkt.";
    }
    void runThatPrintsNothingSaysWhy() {
        QFETCH(QString, source);
        QFETCH(qint64, card);
        QFETCH(QString, told);
        QVERIFY(DutchAddresses::add(db(), 3, "Kerstkaart"));
        QVERIFY(open());
        m_dialog->chooseCurrentAddress(card);
        chooseFormat(kFormat3x8);
        chooseSource(source);
        // The source lists no page before the run.
        QVERIFY(pages().isEmpty());
        // Drops the prompts of the setup.
        takePrompts();
        {
            const BoxRoads user({"Return"});
            click(control<ZirbButton>("cmdAfdrukken"));
            QCOMPARE(user.answered(), QStringList{told});
        }
        // No job is begun and nothing is stored.
        QCOMPARE(m_fixture->recording.begun, 0);
        QVERIFY(etiketSettings().isEmpty());
    }

    // Addresses deleted on another workstation after the pages were counted: a run that finds none of them prints
    // nothing and says so; one that finds them gone from a page on prints the pages before it and says so.
    void addressesDeletedElsewhereBeforeTheRun_data() {
        QTest::addColumn<QList<int>>("deleted"); // by number from 0
        QTest::addColumn<int>("finished");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("told");
        // With every address gone, nothing prints.
        QTest::newRow("all of them")
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << 0 << 0
            << "Er is niets af te drukken: de adressen van de gekozen pagina's zijn er niet meer.";
        // Page 3 holds addresses 4 and 5. Pages 1 and 2 print, and the run stops at page 3.
        QTest::newRow("those of page 3")
            << QList<int>{4, 5} << 1 << 2
            << "Er zijn 2 pagina's afgedrukt. De adressen van pagina 3 zijn er niet meer; de "
               "pagina's vanaf daar zijn niet afgedrukt.";
        // Page 2 keeps address 3, so all 4 pages print and there is no message.
        QTest::newRow("one of page 2") << QList<int>{2} << 1 << 4 << "";
    }
    void addressesDeletedElsewhereBeforeTheRun() {
        QFETCH(QList<int>, deleted);
        QFETCH(int, finished);
        QFETCH(int, pages);
        QFETCH(QString, told);
        QVERIFY(openOnSheetsOfTwo(8));
        Connection other;
        QVERIFY(other.open(db().path()));
        for (const int n : deleted)
            QVERIFY(other.execute("DELETE FROM tblAdres WHERE AdresID=?", {kFirstKey + n}));
        // Closed before the run, so the deletions are in place when it reads.
        other.close();
        {
            const BoxRoads user({"Return"});
            click(control<ZirbButton>("cmdAfdrukken"));
            QCOMPARE(user.answered(), told.isEmpty() ? QStringList() : QStringList{told});
        }
        QCOMPARE(m_fixture->recording.finished, finished);
        if (finished)
            QCOMPARE(m_fixture->recording.pages, pages);
    }

    // A long run shows its progress in a window of its own while the windows paint, and stops by "Stoppen", by Esc,
    // and by closing the print window (which closes after it): nothing reaches the printer, and the user is told.
    void longRunShowsProgressAndStops_data() {
        QTest::addColumn<QString>("stop");
        QTest::newRow("Stoppen") << "Stoppen";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("the print window closed") << "sluiten";
    }
    void longRunShowsProgressAndStops() {
        QFETCH(QString, stop);
        // 4000 addresses on sheets of two give 2000 pages.
        QVERIFY(openOnSheetsOfTwo(4000));
        QCOMPARE(pages().size(), 2000);
        int shownAt = 0;
        // Polls every 20 ms while the run processes events. Once the progress window is the active
        // modal one, it notes the pages recorded so far and stops the run by the row's road.
        QTimer look;
        look.setInterval(20);
        connect(&look, &QTimer::timeout, this, [&] {
            QWidget* progress = QApplication::activeModalWidget();
            if (!progress || progress->objectName() != "StoppableProgress" || !progress->isVisible())
                return;
            look.stop();
            shownAt = m_fixture->recording.pages;
            if (stop == "Stoppen")
                QVERIFY(saveScreenshot(progress, "etiketten_voortgang.png"));
            if (stop == "Stoppen")
                QTest::mouseClick(progress->findChild<QPushButton*>("cmdStop"), Qt::LeftButton);
            else if (stop == "Esc")
                QTest::keyClick(progress, Qt::Key_Escape);
            else
                m_dialog->close();
        });
        look.start();
        const BoxRoads user({"Return"});
        click(control<ZirbButton>("cmdAfdrukken"));
        // The progress showed after at least one page had been recorded.
        QVERIFY2(shownAt > 0, "no progress showed");
        QCOMPARE(user.answered(), QStringList{"Het afdrukken is gestopt: er is niets afgedrukt."});
        QCOMPARE(m_fixture->recording.finished, 0);
        QCOMPARE(m_fixture->recording.cancelled, 1);
        // The run stopped before all 2000 pages.
        QVERIFY(m_fixture->recording.pages < 2000);
        QVERIFY(etiketSettings().isEmpty());
        // The stopped run leaves the earlier printer current.
        QCOMPARE(PrinterCatalog::printer().deviceName(), QString("Kantoor"));
        // Closing the print window deletes the dialog after the run stops; the other roads leave
        // it open.
        if (stop == "sluiten")
            QTRY_VERIFY(!m_dialog);
        else
            QVERIFY(m_dialog->isVisible());
    }

    // After a run the preview shows the sheet it showed before, with its frames, and its page box stays.
    void previewKeepsItsSheetAfterARun() {
        QVERIFY(openOnSheetsOfTwo(8));
        // The preview moves to sheet 2 before the run.
        click(part<ZirbButton>(control<ZirbPrintPreview>("ZirbPrintPreview"), "cmdNext"));
        QCOMPARE(engine().currentSheet(), 2L);
        const QImage shown = engine().preview();
        click(control<ZirbButton>("cmdAfdrukken"));
        QCOMPARE(m_fixture->recording.finished, 1);
        // All four pages print, whichever sheet the preview shows.
        QCOMPARE(m_fixture->recording.pages, 4);
        QCOMPARE(engine().currentSheet(), 2L);
        QCOMPARE(engine().preview(), shown);
        // The page box still shows sheet 2.
        QCOMPARE(part<ZirbText>(control<ZirbPrintPreview>("ZirbPrintPreview"), "CurrentPage")->text(), QString("2"));
    }

    void screenshot() {
        // 30 addresses marked in Markering_PC1 take 2 pages of 24.
        QVERIFY(DutchAddresses::add(db(), 30, "Markering_PC1"));
        QVERIFY(open());
        chooseFormat(kFormat3x8);
        chooseSource("Markering");
        QCOMPARE(pages(), QStringList({"1", "2"}));
        QVERIFY(control<ZirbPrintPreview>("ZirbPrintPreview")->isVisible());
        QVERIFY(saveScreenshot(m_dialog, "frmPrintEtiket.png"));
        // Opens the source list for the second picture; the returned text is empty on success.
        const QString shown = openDropList(control<ZirbDrop>("cmbBron"));
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QVERIFY(saveScreenshot(m_dialog, "frmPrintEtiket_bron_open.png"));
    }
};

// The moc include that follows is needed because TestPrintEtiket, a Q_OBJECT class, is declared in
// this .cpp file.
QUORVEL_TEST_MAIN(TestPrintEtiket)
#include "tst_printetiket.moc"
