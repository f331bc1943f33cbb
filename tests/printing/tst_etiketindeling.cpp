/*
 * Qt tests for the label layout window frmEtiketindeling. Each slot gets a fresh
 * LabelWindowFixture from init and may write a layout text into the tblSystem row 'Etiketindeling'
 * before opening the form. It then drives the available list, the layout list and the buttons with
 * real mouse and key events. Finally it checks the lists, the sample text, the stored value,
 * recorded message boxes and whether the main window is enabled. A stored layout is each item in
 * brackets, followed by a comma.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "framework/Forms.h"
#include "framework/KeyPreview.h"
#include "mainwindow/mdiMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OleDragListBox.h"
#include "platform/ui/SortedListBox.h"
#include "printing/LabelLayout.h"
#include "printing/frmEtiketindeling.h"
#include "printing/support/LabelWindowFixture.h"
#include "records/support/BoxAnswer.h"
#include "shared/CardParts.h"
#include "shared/ListTexts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"
#include "shared/UserLogIn.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#endif

namespace {
// The layout list expected when nothing is stored. "{Return}" and "{spatie}" are pseudo fields,
// which the sample renders as a line break and a space.
const QStringList kDefaultItems = {"Adresnaam", "{Return}", "Contactpersoon", "{Return}", "Postadres", "{Return}",
                                   "Postcode",  "{spatie}", "{spatie}",       "Plaats",   "{Return}",  "Land"};
// kDefaultItems rendered: each {Return} gives "\n" and each {spatie} gives " ", so Postcode, two
// spaces and Plaats give "Postcode  Plaats".
const QString kDefaultSample = QStringLiteral("Adresnaam\nContactpersoon\nPostadres\nPostcode  Plaats\nLand");
// The columns of the template's tblAdres that the default layout leaves, in the list's order.
const QStringList kOtherColumns = {"Aanhef",
                                   "Achternaam",
                                   "Afleveradres",
                                   "Afleverland",
                                   "Afleverplaats",
                                   "Afleverpostcode",
                                   "Bedrijf",
                                   "Bezoekadres",
                                   "Bezoekland",
                                   "BezoekPlaats",
                                   "BezoekPostcode",
                                   "DatumWijziging",
                                   "Email",
                                   "Factuuradres",
                                   "Factuurland",
                                   "Factuurplaats",
                                   "Factuurpostcode",
                                   "Fax",
                                   "Geboortedatum",
                                   "GeboortedatumEntryID",
                                   "Geslacht",
                                   "GSM",
                                   "InternNummer",
                                   "Invoerdatum",
                                   "Memo",
                                   "PersoonID",
                                   "Status",
                                   "Tav",
                                   "Telefoon1",
                                   "Telefoon2",
                                   "Titel",
                                   "Tussenvoegsel",
                                   "Voorletters",
                                   "Voornaam",
                                   "Webadres"};

// Makes the first exact, case-sensitive match current. On a miss the check fails with the sought
// text as its message and returns from this helper only.
void select(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->setCurrentItem(found.first());
}

// Finds the item the same way as select, then clicks the centre of its rectangle in the viewport.
void doubleClick(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    const QPoint at = list->visualItemRect(found.first()).center();
    // A user's double click: the first click, then the second that makes it a double one.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The pointer over the item's middle, where the drag steps look for it.
QPoint pointAt(QListWidget* list, int row) {
    // visualItemRect is in viewport coordinates, so the point is mapped to global before the real
    // cursor is moved there. The viewport-local point is returned for the QTest calls.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QCursor::setPos(list->viewport()->mapToGlobal(at));
    return at;
}

// Drags the item with the mouse and lets go over the item `to` (which may be the drop place the drag adds at the
// end), the keys held as it is let go.
void drag(OleDragListBox* list, int from, int to, Qt::KeyboardModifiers keys) {
    QWidget* area = list->viewport();
    const QPoint start = pointAt(list, from);
    QTest::mousePress(area, Qt::LeftButton, {}, start);
    // Moves startDragDistance() + 2 pixels straight down, just past the threshold, so the list
    // starts a drag. With a distance of 10, the move is 12 pixels. A shorter move would make the
    // isDragging check fail.
    const QPoint away = start + QPoint(0, QApplication::startDragDistance() + 2);
    QCursor::setPos(area->mapToGlobal(away));
    QTest::mouseMove(area, away);
    QVERIFY(list->isDragging());
    const QPoint target = pointAt(list, to);
    QTest::mouseMove(area, target);
    // The modifiers are given only on release, so the keys held at the drop decide the outcome.
    // Control makes the drop a copy, as dragReordersAndCtrlCopies expects.
    QTest::mouseRelease(area, Qt::LeftButton, keys, target);
    QVERIFY(!list->isDragging());
}
} // namespace

using CardParts::part;

// Every slot runs between init and cleanup, so each test starts from a new fixture and its own
// database state.
class TestEtiketindeling : public QObject {
    Q_OBJECT

    std::unique_ptr<LabelWindowFixture> m_fixture;
    // A QPointer goes null once the form is deleted, which lets QTRY_VERIFY(!m_form) wait for the
    // window to close.
    QPointer<frmEtiketindeling> m_form;

    // lijst1 holds the columns still free plus the two pseudo fields. lijst2 holds the layout in
    // print order.
    SortedListBox* availableList() const { return part<SortedListBox>(m_form, "lijst1"); }
    OleDragListBox* layoutList() const { return part<OleDragListBox>(m_form, "lijst2"); }
    ZirbButton* button(const char* name) const { return part<ZirbButton>(m_form, name); }

    // Clears the message boxes recorded while loading. Tests that must see load-time boxes call
    // Forms::load themselves instead.
    frmEtiketindeling* open() {
        m_form = qobject_cast<frmEtiketindeling*>(m_fixture->open("frmEtiketindeling"));
        m_fixture->takeBoxes();
        return m_form;
    }
    void storeLayout(const Variant& text) {
        // The text goes in as a bound parameter into the existing row. A null Variant from
        // storedLayout means nothing is stored.
        QVERIFY(m_fixture->db().execute("UPDATE tblSystem SET Waarde=? WHERE Item='Etiketindeling'", {text}));
    }
    Variant storedLayout() { return m_fixture->stored("SELECT Waarde FROM tblSystem WHERE Item='Etiketindeling'"); }
    QString sample() const { return part<QPlainTextEdit>(m_form, "txtIndeling")->toPlainText(); }

private slots:
    void init() { m_fixture = std::make_unique<LabelWindowFixture>(); }
    void cleanup() {
        m_fixture.reset();
        // Forms closed with deleteLater are only destroyed when DeferredDelete events are sent, so
        // they are flushed before the next test builds its fixture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void emptyLayoutShowsTheDefault() {
        QVERIFY(storedLayout().isNull());
        // The extra Markering_PC1 column must not appear among the available columns: the
        // available list is expected to hold just the pseudo fields and kOtherColumns.
        QVERIFY(m_fixture->db().execute("ALTER TABLE tblAdres ADD Markering_PC1 nvarchar(5) NULL"));
        QVERIFY(open());
        // While the window is open the main window is disabled, and the form is a top-level window
        // registered with KeyPreview.
        QVERIFY(!m_fixture->main()->isEnabled());
        QVERIFY(m_form->parentWidget() == nullptr);
        QCOMPARE(itemTexts(layoutList()), kDefaultItems);
        QCOMPARE(layoutList()->currentRow(), 0);
        QCOMPARE(sample(), kDefaultSample);
        QCOMPARE(itemTexts(availableList()), QStringList({"{Return}", "{spatie}"}) + kOtherColumns);
        QCOMPARE(availableList()->currentRow(), 0);
        QVERIFY(KeyPreview::instance().formOfWindow(m_form));
        QVERIFY(saveScreenshot(m_form, "frmEtiketindeling.png"));
    }

    void leadingLineBreakIsNotInTheSample() {
        storeLayout(Variant("[{Return}],[Adresnaam],[{Return}],[{spatie}],[Plaats],"));
        QVERIFY(open());
        QCOMPARE(itemTexts(layoutList()), QStringList({"{Return}", "Adresnaam", "{Return}", "{spatie}", "Plaats"}));
        // A leading {Return} yields no empty first line. The items give "Adresnaam", "\n", " ",
        // "Plaats", which is "Adresnaam\n Plaats".
        QCOMPARE(sample(), QString("Adresnaam\n Plaats"));
    }

    // Enter and Space add a line break and a space wherever the focus is, and do nothing else there.
    void enterAndSpaceAddPseudoFields() {
        QVERIFY(open());
        button("cmdSave")->setFocus();
        // Enter on the focused Save button only appends a {Return}: the form stays open and
        // storedLayout stays null.
        QTest::keyClick(button("cmdSave"), Qt::Key_Return);
        QVERIFY(m_form);
        button("cmdClear")->setFocus();
        QTest::keyClick(button("cmdClear"), Qt::Key_Space);
        QVERIFY(m_form);
        QCOMPARE(itemTexts(layoutList()), kDefaultItems + QStringList({"{Return}", "{spatie}"}));
        QCOMPARE(sample(), kDefaultSample + "\n ");
        QVERIFY(storedLayout().isNull());
        availableList()->setFocus();
        // Escape closes the window without saving and enables the main window again.
        QTest::keyClick(availableList(), Qt::Key_Escape);
        QTRY_VERIFY(!m_form);
        QVERIFY(m_fixture->main()->isEnabled());
    }

    void pseudoFieldsStayAvailable() {
        QVERIFY(open());
        doubleClick(availableList(), "{spatie}");
        doubleClick(availableList(), "{spatie}");
        QCOMPARE(itemTexts(layoutList()), kDefaultItems + QStringList({"{spatie}", "{spatie}"}));
        // Adding a pseudo field never takes it out of the available list, so it can be added twice
        // in a row.
        QCOMPARE(itemTexts(availableList()).mid(0, 2), QStringList({"{Return}", "{spatie}"}));
        // A pseudo field taken out again leaves nothing selected.
        layoutList()->setCurrentRow(12);
        // Row 12 is the first added {spatie}; deleting it leaves 13 rows.
        click(button("cmdDel"));
        QCOMPARE(layoutList()->count(), 13);
        QCOMPARE(layoutList()->currentRow(), -1);
    }

    void columnMovedThereAndBackReturnsToItsPlace() {
        QVERIFY(open());
        const QStringList available = itemTexts(availableList());
        select(availableList(), "Email");
        click(button("cmdAdd"));
        QCOMPARE(itemTexts(layoutList()).last(), QString("Email"));
        QVERIFY(!itemTexts(availableList()).contains("Email"));
        // Email leaves the available list and the entry before it in sorted order, DatumWijziging,
        // becomes current.
        QCOMPARE(availableList()->currentItem()->text(), QString("DatumWijziging"));
        // No {Return} precedes Email, so it joins the last line: "...Land" followed by "Email".
        QCOMPARE(sample(), kDefaultSample + "Email");
        doubleClick(layoutList(), "Email");
        QCOMPARE(itemTexts(availableList()), available);
        QCOMPARE(itemTexts(layoutList()), kDefaultItems);
        // Email was row 12; double-clicking it returns it to its sorted place and leaves row 11,
        // Land, current.
        QCOMPARE(layoutList()->currentRow(), 11);
        QCOMPARE(sample(), kDefaultSample);
    }

    void addAllRemoveAllAndMovesAtBothEnds() {
        QVERIFY(open());
        click(button("cmdAddAll"));
        QCOMPARE(itemTexts(layoutList()), kDefaultItems + kOtherColumns);
        QCOMPARE(itemTexts(availableList()), QStringList({"{Return}", "{spatie}"}));
        // Add-all appends every real column in list order and leaves only the pseudo fields, with
        // nothing selected.
        QCOMPARE(availableList()->currentRow(), -1);

        const QStringList all = itemTexts(layoutList());
        layoutList()->setCurrentRow(0);
        // Up on the first row and Down on the last row change neither the items nor the selection.
        click(button("Up"));
        QCOMPARE(itemTexts(layoutList()), all);
        QCOMPARE(layoutList()->currentRow(), 0);
        layoutList()->setCurrentRow(all.size() - 1);
        click(button("Down"));
        QCOMPARE(itemTexts(layoutList()), all);
        QCOMPARE(layoutList()->currentRow(), all.size() - 1);
        click(button("Up"));
        QCOMPARE(layoutList()->currentRow(), all.size() - 2);
        QCOMPARE(itemTexts(layoutList()).mid(all.size() - 2), QStringList({"Webadres", "Voornaam"}));
        layoutList()->setCurrentRow(-1);
        // With no row selected, the first Down only selects row 0. The second Down swaps rows 0
        // and 1, giving {Return}, Adresnaam.
        click(button("Down"));
        QCOMPARE(layoutList()->currentRow(), 0);
        click(button("Down"));
        QCOMPARE(itemTexts(layoutList()).mid(0, 2), QStringList({"{Return}", "Adresnaam"}));
        QCOMPARE(layoutList()->currentRow(), 1);
        // The leading {Return} is dropped from the sample, so Adresnaam runs straight into
        // Contactpersoon.
        QVERIFY(sample().startsWith("AdresnaamContactpersoon\nPostadres"));

        click(button("cmdClear"));
        QCOMPARE(itemTexts(layoutList()), QStringList());
        QCOMPARE(sample(), QString());
        // Clear returns every column to the available list, after the two pseudo fields and sorted
        // without regard to case.
        QStringList columns =
            kOtherColumns + QStringList({"Adresnaam", "Contactpersoon", "Land", "Plaats", "Postadres", "Postcode"});
        std::sort(columns.begin(), columns.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(itemTexts(availableList()), QStringList({"{Return}", "{spatie}"}) + columns);
        // Up, Down and Delete on an empty layout list leave it empty.
        click(button("Up"));
        click(button("Down"));
        click(button("cmdDel"));
        QCOMPARE(layoutList()->count(), 0);
    }

    void dragReordersAndCtrlCopies() {
        storeLayout(Variant("[Adresnaam],[{Return}],[Postcode],[{spatie}],[Plaats],"));
        QVERIFY(open());
        // With five items, row 5 is the drop place after the last one. Adresnaam therefore moves
        // to the end and stays current at row 4.
        drag(layoutList(), 0, 5, Qt::NoModifier);
        QCOMPARE(itemTexts(layoutList()), QStringList({"{Return}", "Postcode", "{spatie}", "Plaats", "Adresnaam"}));
        QCOMPARE(layoutList()->currentRow(), 4);
        QCOMPARE(sample(), QString("Postcode PlaatsAdresnaam"));
        // Ctrl-dragging Postcode from row 1 onto row 0 inserts a copy at the top, leaving the
        // original where it was.
        drag(layoutList(), 1, 0, Qt::ControlModifier);
        QCOMPARE(itemTexts(layoutList()),
                 QStringList({"Postcode", "{Return}", "Postcode", "{spatie}", "Plaats", "Adresnaam"}));
        QCOMPARE(sample(), QString("Postcode\nPostcode PlaatsAdresnaam"));
        // Updates must be enabled again once the drops are done.
        QVERIFY(m_form->updatesEnabled());
    }

    void operationsGiveTheStoredTextByteForByte() {
        QVERIFY(open());
        click(button("cmdClear"));
        for (const char* column : {"Adresnaam", "Postadres", "Postcode", "Plaats"}) {
            select(availableList(), column);
            click(button("cmdAdd"));
            // With the available list focused, Enter adds a {Return}. The loop builds A, R, Pa, R,
            // Pc, R, Pl, R, and Space then appends {spatie} as row 8.
            QTest::keyClick(availableList(), Qt::Key_Return);
        }
        QTest::keyClick(layoutList(), Qt::Key_Space);
        layoutList()->setCurrentRow(5);
        // Deleting row 5, the {Return} after Postcode, leaves Postcode directly before Plaats. Two
        // Ups then move {spatie} from row 7 to row 5.
        click(button("cmdDel"));
        layoutList()->setCurrentRow(7);
        click(button("Up"));
        click(button("Up"));
        QCOMPARE(layoutList()->currentRow(), 5);
        QCOMPARE(sample(), QString("Adresnaam\nPostadres\nPostcode Plaats\n"));
        click(button("cmdSave"));
        QTRY_VERIFY(!m_form);
        // Every item, pseudo fields included, is written in brackets and closed by a comma, in
        // list order.
        QCOMPARE(storedLayout().toString(), QString("[Adresnaam],[{Return}],[Postadres],[{Return}],[Postcode],"
                                                    "[{spatie}],[Plaats],[{Return}],"));
        QVERIFY(m_fixture->main()->isEnabled());
    }

    void markColumnIsDroppedByTheNextSave() {
        QVERIFY(m_fixture->db().execute("ALTER TABLE tblAdres ADD Markering_PC1 nvarchar(5) NULL"));
        storeLayout(Variant("[Adresnaam],[Markering_PC1],[{Return}],[Plaats],"));
        QVERIFY(open());
        // A stored Markering_PC1 item is left out at load and is not offered. The next save writes
        // the layout without it.
        QCOMPARE(itemTexts(layoutList()), QStringList({"Adresnaam", "{Return}", "Plaats"}));
        QVERIFY(!itemTexts(availableList()).contains("Markering_PC1"));
        click(button("cmdSave"));
        QTRY_VERIFY(!m_form);
        QCOMPARE(storedLayout().toString(), QString("[Adresnaam],[{Return}],[Plaats],"));
    }

    // A layout the editor cannot list: the available columns, an empty layout list, no sample, no framework.
    void loadCheckStopsOnLayoutsItCannotList_data() {
        // For each layout, "boxes" lists the message boxes expected while loading. An empty layout
        // item and a layout of only pseudo fields raise none.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("an empty item") << "[Adresnaam],[],[Plaats]," << QStringList();
        QTest::newRow("only pseudo fields") << "[{Return}],[{spatie}],[{Return}]," << QStringList();
        QTest::newRow("a column tblAdres lacks")
            << "[Adresnaam],[{Return}],[Faxnummer],"
            << QStringList{qAppName() + "|Error -2147217904 (no such column: Faxnummer) in "
                                        "frmEtiketindeling -> Form_Load|0"};
        QTest::newRow("a name that would break SQL")
            << "[Adresnaam],[x] from tblGebruiker; --],"
            << QStringList{qAppName() + "|Error -2147217904 (no such column: x] from tblGebruiker; "
                                        "--) in frmEtiketindeling -> Form_Load|0"};
    }
    void loadCheckStopsOnLayoutsItCannotList() {
        QFETCH(QString, layout);
        QFETCH(QStringList, boxes);
        storeLayout(Variant(layout));
        // Forms::load is called directly instead of open so the boxes raised during loading can
        // still be taken and compared.
        m_form = qobject_cast<frmEtiketindeling*>(Forms::load("frmEtiketindeling"));
        QVERIFY(m_form);
        QCOMPARE(m_fixture->takeBoxes(), boxes);
        QCOMPARE(layoutList()->count(), 0);
        QCOMPARE(sample(), QString());
        QCOMPARE(itemTexts(availableList()).mid(0, 3), QStringList({"{Return}", "{spatie}", "Aanhef"}));
        QVERIFY(itemTexts(availableList()).contains("Postcode"));
        // A layout that cannot be listed leaves the form unregistered with KeyPreview. The main
        // window still stays disabled until the form is unloaded.
        QVERIFY(!KeyPreview::instance().formOfWindow(m_form));
        QVERIFY(!m_fixture->main()->isEnabled());
        Forms::unload(m_form);
        QVERIFY(m_fixture->main()->isEnabled());
    }

    // Names compare as the database compares them: another letter case is the same column.
    void layoutInAnotherCaseLoads() {
        storeLayout(Variant("[adresnaam],[{Return}],[PLAATS],"));
        QVERIFY(open());
        QCOMPARE(m_fixture->takeBoxes(), QStringList());
        // Items keep the letter case they were stored with rather than taking the column's own
        // case.
        QCOMPARE(itemTexts(layoutList()), QStringList({"adresnaam", "{Return}", "PLAATS"}));
        QVERIFY(KeyPreview::instance().formOfWindow(m_form));
    }

    void columnNamedWithAQuoteIsSavedAndReadBack() {
        QVERIFY(m_fixture->db().execute("ALTER TABLE tblAdres ADD [Naam 't Huis] nvarchar(50) NULL"));
        QVERIFY(open());
        select(availableList(), "Naam 't Huis");
        click(button("cmdAdd"));
        click(button("cmdSave"));
        QTRY_VERIFY(!m_form);
        QCOMPARE(m_fixture->takeBoxes(), QStringList());
        // The saved text is LabelLayout::defaultText() followed by the new item, so a quote inside
        // a bracketed name is written unchanged and read back.
        QCOMPARE(storedLayout().toString(), LabelLayout::defaultText() + "[Naam 't Huis],");
        QVERIFY(open());
        QCOMPARE(itemTexts(layoutList()), kDefaultItems + QStringList("Naam 't Huis"));
        QVERIFY(!itemTexts(availableList()).contains("Naam 't Huis"));
    }

    void failedSaveKeepsTheWindowAndTheStoredText() {
        storeLayout(Variant("[Adresnaam],[{Return}],[Plaats],"));
        QVERIFY(open());
        // The trigger is created after the form has loaded, so only cmdSave's UPDATE is aborted.
        // The error box is raised from cmdSave_Click.
        QVERIFY(m_fixture->db().execute("CREATE TRIGGER tblSystemVast BEFORE UPDATE ON tblSystem BEGIN "
                                        "SELECT RAISE(ABORT, 'tblSystem is alleen-lezen'); END"));
        click(button("cmdClear"));
        select(availableList(), "Postcode");
        click(button("cmdAdd"));
        click(button("cmdSave"));
        const QStringList boxes = m_fixture->takeBoxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(qAppName() + "|Error -2147467259 (") &&
                     boxes.first().contains("tblSystem is alleen-lezen") &&
                     boxes.first().endsWith(") in frmEtiketindeling -> cmdSave_Click|0"),
                 qPrintable(boxes.first()));
        // After the failed save, the window, its edited list and the stored text all stay as they
        // were, and the main window stays disabled.
        QVERIFY(m_form && m_form->isVisible());
        QCOMPARE(itemTexts(layoutList()), QStringList("Postcode"));
        QCOMPARE(storedLayout().toString(), QString("[Adresnaam],[{Return}],[Plaats],"));
        QVERIFY(!m_fixture->main()->isEnabled());
    }

    // Every workstation prints with the one layout: a user who may not edit keeps what he put together in the window,
    // is told which right is missing, and the stored layout stays.
    void aUserWithoutTheRightToEditKeepsTheStoredLayout() {
        storeLayout(Variant("[Adresnaam],[{Return}],[Plaats],"));
        QVERIFY(logInWithRights(m_fixture->db(), "Piet", false, false, true));
        QVERIFY(open());
        click(button("cmdClear"));
        select(availableList(), "Postcode");
        click(button("cmdAdd"));
        // Pressing Save shows a box that is answered with OK; the call's result, compared here, is
        // the box's message text.
        QCOMPARE(answerShownBox("OK", "frmEtiketindeling_geen_recht.png", [&] { click(button("cmdSave")); }),
                 QString("De etiketindeling is niet opgeslagen.\r\nU heeft niet het recht om gegevens te wijzigen "
                         "(recht \"Bewerken\").\r\nEen beheerder van het adresboek kan u rechten geven onder "
                         "Instellingen, op de pagina Gebruikers."));
        QVERIFY(m_form && m_form->isVisible());
        QCOMPARE(itemTexts(layoutList()), QStringList("Postcode"));
        QCOMPARE(storedLayout().toString(), QString("[Adresnaam],[{Return}],[Plaats],"));
    }

    void emptyListIsStoredAndReadAsTheDefault() {
        storeLayout(Variant("[Plaats],"));
        QVERIFY(open());
        click(button("cmdClear"));
        click(button("cmdSave"));
        QTRY_VERIFY(!m_form);
        // An empty layout list is saved as an empty string, not as null.
        QCOMPARE(storedLayout(), Variant(QString()));
        // An empty stored string is read as the same tokens as null, so reopening the window shows
        // the default layout.
        QCOMPARE(LabelLayout::readTokens(), LabelLayout::tokens(Variant::null()));
        QVERIFY(open());
        QCOMPARE(itemTexts(layoutList()), kDefaultItems);
    }
};

// The test class and its Q_OBJECT live in this .cpp, so the moc output for it is included right
// after the test main.
QUORVEL_TEST_MAIN(TestEtiketindeling)
#include "tst_etiketindeling.moc"
