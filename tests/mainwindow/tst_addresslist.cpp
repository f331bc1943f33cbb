/*
 * Drives the real main window's address list against a real database and checks what the user sees
 * and what the database holds afterwards. The address card, the label print job and the mail
 * window are replaced by doubles. Each slot gets a fresh MainWindowFixture from init, with the
 * card double installed and the clock fixed at kNow, and cleanup destroys the fixture, so no state
 * carries from one slot to the next. Most slots fill the book with openWithPages and then act
 * through the ListDriver helpers (clickCell, doubleClickCell, grid, columnOf, rowOf). Results are
 * read back from the grid's text matrix, the card double's call log, the message-box seam and the
 * stored settings.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/QueryRows.h"
#include "core/SettingKeys.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "core/mdlSettings.h"
#include "framework/DymoLabelJob.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowHandovers.h"
#include "mainwindow/AddressDetails.h"
#include "mainwindow/FilterRules.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/AddressCardDouble.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/support/SpreadsheetHandler.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/CloseReason.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "records/support/BoxAnswer.h"
#include "shared/ColumnDrag.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#endif

using namespace ListDriver;

namespace {
// Stands in for the label printing's DYMO job: notes the keys it was handed and the window it was given.
class DymoJobDouble : public DymoLabelJob {
public:
    // Holds the keys of the last list print or single-key print. The overload that takes a
    // DymoAddress leaves this list as it was.
    QList<AddressKey> keys;
    // The window handed to the last print of any overload. It stays null until a print runs;
    // cardButtons compares it with the card form.
    QWidget* owner = nullptr;

    // Replaces the recorded keys with the given list and ignores the country-line choice. Every
    // overload returns the same Printed outcome, with 0 and an empty string as its other fields,
    // so the caller always sees a print that succeeded.
    Outcome print(const QList<AddressKey>& given, DymoCountryLine, QWidget* window) override {
        keys = given;
        owner = window;
        return {Outcome::Kind::Printed, 0, QString()};
    }
    // Wraps the one key in a list, so a check on keys reads the same whether one key or a list was
    // printed.
    Outcome print(AddressKey given, QWidget* window) override {
        keys = {given};
        owner = window;
        return {Outcome::Kind::Printed, 0, QString()};
    }
    // Records only the window. The keys keep whatever an earlier print stored.
    Outcome print(const DymoAddress&, QWidget* window) override {
        owner = window;
        return {Outcome::Kind::Printed, 0, QString()};
    }
};

// The fixed moment that init passes to Clock::set. It makes the subject line that emailDoubleClick
// expects come out the same on every run.
const QDateTime kNow(QDate(2027, 1, 5), QTime(9, 5, 12));

// Stands in for the mail window: its boxes, as callers fill them.
class MailWindowDouble : public QWidget, public MailComposerWindow {
public:
    // Creates the four line edits under the object names that address fills and text reads. They
    // are children of the window, so Qt deletes them with it.
    MailWindowDouble() {
        for (const char* name : {"txtSubject", "txtTo", "txtToName", "txtBcc"})
            (new QLineEdit(this))->setObjectName(name);
    }
    // Looks a box up by its object name. Only the four names made in the constructor are found.
    QString text(const char* name) const { return findChild<QLineEdit*>(name)->text(); }
    // Writes each argument into its box, so emailDoubleClick can read back exactly which values
    // the main window passed to the mail window.
    void address(const QString& subject, const QString& to, const QString& toName, const QString& bcc) override {
        for (const auto& [name, value] : {std::pair{"txtSubject", subject}, std::pair{"txtTo", to},
                                          std::pair{"txtToName", toName}, std::pair{"txtBcc", bcc}})
            findChild<QLineEdit*>(name)->setText(value);
    }
};

// Reads the address key from column 0 of a grid row. A row with blank text there gives 0, because
// that is what toLongLong returns on empty text.
qint64 keyAt(mdiMain* main, int row) {
    return grid(main)->textMatrix(row, 0).toLongLong();
}
} // namespace

// The address list of the real main window on a real address book: opening the current row in the address card,
// the detail panel, the keys, the buttons and the e-mail double-click.
class TestAddressList : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;

    // 300 addresses: more than one page, so that the page has spacer rows.
    mdiMain* openWithPages() {
        // The rows and the column layout must be in the database before openLaidOut, so that its
        // first load reads both. The layout fixes which columns the list shows and in what order.
        addDutchAddresses(m_fixture->db(), 300);
        storeLayout(m_fixture->db(), "[Adresnaam],[Postadres],[Plaats]");
        return m_fixture->openLaidOut();
    }

private slots:
    // Runs before every slot: a new fixture, the card double installed again and the clock set to
    // kNow. Each slot therefore works against its own database and a fixed time.
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        AddressCardDouble::install();
        Clock::set(kNow);
    }
    // Resetting the pointer destroys the fixture before the next init builds another one.
    void cleanup() { m_fixture.reset(); }

    void doubleClickOnARowOpensItsAddressAndTheListKeepsTheKeyboard() {
        mdiMain* main = openWithPages();
        const int col = columnOf(main, "Adresnaam");
        // Adresnaam is a data column. A double-click there opens the card, while on column 2 a
        // double-click toggles a mark instead (see columnWidthsHoldThroughReloads).
        doubleClickCell(main, 5, col);
        // Exactly one LoadAdres carrying row 5's key means the card was loaded once, and for the
        // clicked row.
        QCOMPARE(AddressCardDouble::calls(), QStringList{QString("LoadAdres %1").arg(keyAt(main, 5))});
        // The card is shown modeless with the main window as its owner. That is why the grid can
        // take the keyboard back while the card stays open.
        QCOMPARE(MainWindowFixture::shownWindows(), QStringList{"frmAdres modeless owner 'mdiMain'"});
        QCOMPARE(main->currentRowKey(), AddressKey{keyAt(main, 5)});
        // QTRY_COMPARE keeps polling, because focus returns to the grid through the event loop
        // after the card is shown.
        QTRY_COMPARE(QApplication::focusWidget(), grid(main));
        // The open card follows: no second window.
        doubleClickCell(main, 6, col);
        // The second double-click reloads the same card with row 6's key, so the shown-window list
        // still has one entry.
        QCOMPARE(AddressCardDouble::calls().last(), QString("LoadAdres %1").arg(keyAt(main, 6)));
        QCOMPARE(MainWindowFixture::shownWindows().size(), 1);
    }

    void aRowWithoutAnAddressStartsANewOne_data() {
        QTest::addColumn<QString>("how");
        // Three ways of reaching a row with no key: a spacer row on a full page, Enter on an empty
        // list, and a click on the mark column of an empty list.
        QTest::newRow("spacer row") << "spacer";
        QTest::newRow("empty list, Enter") << "empty";
        QTest::newRow("empty list, onto the mark column") << "mark column";
    }
    void aRowWithoutAnAddressStartsANewOne() {
        QFETCH(QString, how);
        // Only the spacer case needs the 300 addresses. The other two cases open the window on an
        // empty book.
        mdiMain* main = how == "spacer" ? openWithPages() : m_fixture->openLaidOut();
        // An empty list opens in new-record mode; a list with addresses does not.
        QCOMPARE(main->newRecord(), how != "spacer");
        if (how == "spacer") {
            grid(main)->setRow(2);
            // Confirms that row 2 of the paged list has no key in column 0 before the handler
            // runs.
            QCOMPARE(grid(main)->textMatrix(2, 0).trimmed(), QString());
            // The handler is called directly because setRow moves the current row without any
            // mouse event.
            main->AdresZirbFlexPager_DblClick();
        } else if (how == "empty") {
            grid(main)->setFocus();
            QTest::keyClick(grid(main), Qt::Key_Return);
        } else {
            // Row 3, column 2 of an empty list: a click there still starts a new address, because
            // the row has no key.
            clickCell(main, 3, 2);
        }
        // A click raises the grid's row change twice; each time the card starts the same new address.
        QStringList calls = AddressCardDouble::calls();
        // removeDuplicates keeps the first copy of each entry, so the compared order is LoadAdres
        // 0 followed by cmdNew_Click.
        calls.removeDuplicates();
        QCOMPARE(calls, (QStringList{"LoadAdres 0", "cmdNew_Click"}));
        QCOMPARE(MainWindowFixture::shownWindows(), QStringList{"frmAdres modeless owner 'mdiMain'"});
    }

    void rowFollowerStartsOnlyWhileTheCardIsLoaded() {
        mdiMain* main = openWithPages();
        const int col = columnOf(main, "Plaats");
        // With no card open, a click on a data column does not start the row-follow timer.
        clickCell(main, 4, col);
        QVERIFY(!MainControls::TimerRowChange(main)->isActive());
        // The action button loads row 4's key into the card at once, without going through the
        // timer.
        QTest::mouseClick(MainControls::cmdOpenActie(main), Qt::LeftButton);
        QCOMPARE(AddressCardDouble::calls(), QStringList{QString("LoadAdres %1").arg(keyAt(main, 4))});
        // Onto a mark column the card does not follow.
        clickCell(main, 6, 2);
        QVERIFY(!MainControls::TimerRowChange(main)->isActive());
        clickCell(main, 5, col);
        // Once the card is loaded, a click on a data column starts the timer. QTRY_VERIFY waits
        // for it to fire and stop, after which the card has loaded row 5.
        QVERIFY(MainControls::TimerRowChange(main)->isActive());
        QTRY_VERIFY(!MainControls::TimerRowChange(main)->isActive());
        QCOMPARE(AddressCardDouble::calls().last(), QString("LoadAdres %1").arg(keyAt(main, 5)));
    }

    void detailPanel_data() {
        QTest::addColumn<QStringList>("values"); // Postadres, Postcode, Plaats, Telefoon1, Telefoon2, GSM, Email
        QTest::addColumn<QStringList>("shown");  // txtNaam, txtAdres, txtPostcodePlaats, txtContact, txtEmail
        // Worked example from the first row: Postcode and Plaats are joined with two spaces, and
        // the three numbers become T1:, T2: and M: labels separated by single spaces. When a
        // number is empty its label stays bare, as the second row shows.
        QTest::newRow("every field") << QStringList{"Keizersgracht 415", "1016 EK",     "Amsterdam",     "020-6241111",
                                                    "020-6242222",       "06-12345678", "info@bakker.nl"}
                                     << QStringList{"Notariskantoor Bakker", "Keizersgracht 415", "1016 EK  Amsterdam",
                                                    "T1:020-6241111 T2:020-6242222 M:06-12345678", "info@bakker.nl"};
        QTest::newRow("no phone numbers")
            << QStringList{"Lindelaan 27", "5611 AB", "Eindhoven", "", "", "", ""}
            << QStringList{"Notariskantoor Bakker", "Lindelaan 27", "5611 AB  Eindhoven", "T1: T2: M:", ""};
        // Blanks around a value are trimmed in the panel. With no postcode, the place stands alone
        // without the two-space gap.
        QTest::newRow("blanks around, no postcode")
            << QStringList{"  Dorpsstraat 12 ", "", "Doorn", "", "", "06-98765432", " p.jansen@ziggo.nl "}
            << QStringList{"Notariskantoor Bakker", "Dorpsstraat 12", "Doorn", "T1: T2: M:06-98765432",
                           "p.jansen@ziggo.nl"};
    }
    void detailPanel() {
        QFETCH(QStringList, values);
        QFETCH(QStringList, shown);
        // Key and name come first, then the seven values in the INSERT's column order. Empty
        // strings become NULL, so the panel is tested on missing fields rather than on empty text.
        QList<Variant> params{100000001, "Notariskantoor Bakker"};
        for (const QString& value : values)
            params << (value.isEmpty() ? Variant::null() : Variant(value));
        QVERIFY(m_fixture->db().execute("INSERT INTO tblAdres(AdresID,Adresnaam,Postadres,Postcode,Plaats,Telefoon1,"
                                        "Telefoon2,GSM,Email)VALUES(?,?,?,?,?,?,?,?,?)",
                                        params));
        // A second address gives a row to click first, so the panel is filled after moving to the
        // first address from another row.
        addAddress(m_fixture->db(), 100000002, "Smit, Johan", "Arnhem");
        mdiMain* main = m_fixture->openLaidOut();
        clickCell(main, rowOf(main, 100000002), 3);
        clickCell(main, rowOf(main, 100000001), 3);
        const QList<QLineEdit*> boxes{MainControls::txtNaam(main), MainControls::txtAdres(main),
                                      MainControls::txtPostcodePlaats(main), MainControls::txtContact(main),
                                      MainControls::txtEmail(main)};
        // Every box must show its text read-only on the same background: the colour g_lBackColor2
        // gives after conversion from its OLE value.
        for (int i = 0; i < boxes.size(); ++i) {
            QCOMPARE(boxes[i]->text(), shown[i]);
            QVERIFY(boxes[i]->isReadOnly());
            QCOMPARE(boxes[i]->palette().color(QPalette::Base), vbColorToQColor(OleColor(g_lBackColor2)));
        }
    }

    void detailPanelOfARowWithoutAnAddress() {
        mdiMain* main = openWithPages();
        // A click on a real row fills the panel first. The later checks therefore prove the boxes
        // were cleared, not that they were never filled.
        clickCell(main, 4, 3);
        QVERIFY(!MainControls::txtNaam(main)->text().isEmpty());
        grid(main)->setRow(2);
        // setRow raises none of the grid's events, so VulAdresgegevens is called directly to
        // refill the panel from the keyless row.
        main->VulAdresgegevens();
        QCOMPARE(MainControls::txtNaam(main)->text(), QString());
        QCOMPARE(MainControls::txtAdres(main)->text(), QString());
        QCOMPARE(MainControls::txtPostcodePlaats(main)->text(), QString());
        // The contact box keeps its three bare labels even when there is no address, as in the
        // empty-phone rows of detailPanel.
        QCOMPARE(MainControls::txtContact(main)->text(), QString("T1: T2: M:"));
        QCOMPARE(MainControls::txtEmail(main)->text(), QString());
    }

    // The load's fitting stores nothing; the widths shown before a load are stored and come back after it.
    void columnWidthsHoldThroughReloads() {
        mdiMain* main = openWithPages();
        const int col = columnOf(main, "Postadres");
        // The width after the load has fitted the columns, in the grid's own units.
        const int fitted = grid(main)->colWidth(col);
        const QString key = "MSHFlexGridZirbFlexPager_AdresZirbFlexPager/Col_Postadres=";
        // Fitting alone must not write this width to the settings.
        QVERIFY(!m_fixture->storedSettings().contains(key + QString::number(fitted)));
        grid(main)->setColWidth(col, fitted + 1500); // the user drags the column wider
        doubleClickCell(main, 4, 2);                 // a mark toggled reloads the page
        QCOMPARE(grid(main)->colWidth(col), fitted + 1500);
        QTest::mouseClick(MainControls::cmdRefresh(main), Qt::LeftButton);
        QCOMPARE(grid(main)->colWidth(col), fitted + 1500);
        // After the refresh, the widened width is stored under the grid's section and column key.
        // So the width on screen before a reload is what gets saved.
        QVERIFY(m_fixture->storedSettings().contains(key + QString::number(fitted + 1500)));
    }

    // The key under its alias ID is never a column the user sees.
    void theKeyColumnStaysHidden() {
        mdiMain* main = openWithPages();
        FlexGrid* g = grid(main);
        // Row 1, column 1 holds the header text ID, which identifies column 1 as the key column
        // under its alias.
        QCOMPARE(g->textMatrix(1, 1), QString("ID"));
        QCOMPARE(g->colWidth(1), 0); // at start, after the layout that follows the showing
        const int width = MainControls::AdresZirbFlexPager(main)->width();
        // Growing the window widens the pager. The slot waits for the pager to widen and for
        // tTimerMouse to stop before reading the key column's width again.
        main->resize(main->width() + 240, main->height() + 120);
        QTRY_VERIFY(MainControls::AdresZirbFlexPager(main)->width() > width);
        QTRY_VERIFY(!MainControls::tTimerMouse(main)->isActive());
        QCOMPARE(g->colWidth(1), 0); // after the grid was resized and its columns fitted again
        QTest::mouseClick(MainControls::cmdRefresh(main), Qt::LeftButton);
        QCOMPARE(g->colWidth(1), 0); // after a reload
        // A data column with a nonzero width shows that the zero width is kept for the key column
        // alone, not for every column.
        QVERIFY(g->colWidth(columnOf(main, "Adresnaam")) > 0);
    }

    // The user drags a column's edge: no sort, and the width holds through resizes and page turns until the next
    // load; closing the window stores it under the grid's section.
    void aDraggedWidthHolds() {
        mdiMain* main = openWithPages();
        FlexGrid* g = grid(main);
        const int col = columnOf(main, "Postadres");
        const int fitted = g->colWidth(col);
        const qint64 first = keyAt(main, 3);
        // Moves the column's right edge 80 pixels, as a user's drag would.
        dragColumnEdge(g, col, 80);
        const int dragged = g->colWidth(col);
        // Widths are kept in the grid's units, so the expected value converts the fitted width to
        // pixels, adds 80 and converts back. Going through the same round trip matches any
        // rounding the grid does.
        QCOMPARE(dragged, g->twipsFromPixels(g->pixelsFromTwips(fitted) + 80));
        // The drag ends on the header, which also takes sort clicks. An empty click sort and an
        // unchanged key on row 3 show that no sort happened.
        QVERIFY(MainControls::AdresZirbFlexPager(main)->sortByClick().isEmpty());
        QCOMPARE(keyAt(main, 3), first);

        main->resize(main->width() + 240, main->height());
        QTRY_VERIFY(!MainControls::tTimerMouse(main)->isActive());
        QCOMPARE(g->colWidth(col), dragged);
        clickCell(main, 3, col);
        // Two PageDowns from row 3 carry the current row past the first page, as the absolutePage
        // check confirms.
        QTest::keyClick(g, Qt::Key_PageDown);
        QTest::keyClick(g, Qt::Key_PageDown);
        QVERIFY(MainControls::AdresZirbFlexPager(main)->keySet()->absolutePage() > 1);
        QCOMPARE(g->colWidth(col), dragged);

        // Closing with AppWindows writes the dragged width under the grid's section key.
        closeWindow(main, UnloadMode::AppWindows);
        QVERIFY(m_fixture->storedSettings().contains(
            QString("MSHFlexGridZirbFlexPager_AdresZirbFlexPager/Col_Postadres=%1").arg(dragged)));
    }

    // PageDown and the mouse wheel move the current row, across page turns too, and it stays highlighted.
    void theCurrentRowStaysHighlighted_data() {
        QTest::addColumn<bool>("wheel");
        QTest::newRow("PageDown") << false;
        QTest::newRow("mouse wheel") << true;
    }
    void theCurrentRowStaysHighlighted() {
        QFETCH(bool, wheel);
        mdiMain* main = openWithPages();
        FlexGrid* g = grid(main);
        clickCell(main, 3, columnOf(main, "Plaats"));
        // The grid's row number counts its fixed rows and the model index does not, so fixedRows
        // is subtracted. The lambda then asks whether that cell is in the selection.
        const auto highlighted = [g] {
            return g->selectionModel()->isSelected(g->gridModel()->index(g->row() - g->fixedRows(), g->col()));
        };
        QVERIFY(highlighted());
        const QPoint at = g->viewport()->rect().center();
        // pageSize plus 5 steps guarantees at least one page turn with either input.
        for (int step = 1; step <= MainControls::AdresZirbFlexPager(main)->pageSize() + 5; ++step) {
            if (wheel) {
                // One notch of the wheel downwards: a vertical angle delta of -120.
                QWheelEvent turn(at, g->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                                 Qt::NoModifier, Qt::NoScrollPhase, false);
                turn.setTimestamp(ulong(step)); // each turn a new one
                QApplication::sendEvent(g->viewport(), &turn);
                QCoreApplication::processEvents(); // the arrow key the turn posted
            } else {
                QTest::keyClick(g, Qt::Key_PageDown);
            }
            QVERIFY2(highlighted(), qPrintable(QString("step %1, row %2").arg(step).arg(g->row())));
            // After every step, recordIndex must name the key of the highlighted row, so the pager
            // and the grid agree across page turns.
            QCOMPARE(MainControls::AdresZirbFlexPager(main)->recordIndex(), QString::number(keyAt(main, g->row())));
        }
        QVERIFY(MainControls::AdresZirbFlexPager(main)->keySet()->absolutePage() > 1);
    }

    void keysOnAMarkCellToggle_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void keysOnAMarkCellToggle() {
        QFETCH(int, key);
        mdiMain* main = openWithPages();
        // Marks are kept per computer, in a column whose name ends with g_sComputerNaam.
        const QString mark = "Markering_" + g_sComputerNaam;
        clickCell(main, 5, 2);
        const qint64 address = keyAt(main, 5);
        QTest::keyClick(grid(main), Qt::Key(key));
        // marked lists the keys whose mark column is set. One key means the key press marked only
        // the current row.
        QCOMPARE(marked(m_fixture->db(), mark), QList<qint64>{address});
        QVERIFY(!grid(main)->textMatrix(5, 2).isEmpty());
        // A second press toggles the mark off. The column goes back to NULL, not to an empty
        // value.
        QTest::keyClick(grid(main), Qt::Key(key));
        QCOMPARE(marked(m_fixture->db(), mark), QList<qint64>());
        QVERIFY(field(m_fixture->db(), mark, address).isNull());
        // Neither key opens the card while the current cell is a mark cell.
        QCOMPARE(AddressCardDouble::calls(), QStringList());
    }

    void keysOnTheListStartTheSearchText_data() {
        QTest::addColumn<QString>("typed");
        for (const char* typed : {"a", "+", "%", "(", ")", "{", "~", "^", "é"})
            QTest::newRow(typed) << QString::fromUtf8(typed);
    }
    void keysOnTheListStartTheSearchText() {
        QFETCH(QString, typed);
        mdiMain* main = openWithPages();
        clickCell(main, 4, columnOf(main, "Plaats"));
        const qint64 current = keyAt(main, grid(main)->row());
        // The key code is the uppercase character's code point, with the typed character as the
        // event text. The list passes that character on into the search box.
        QTest::sendKeyEvent(QTest::Click, grid(main), Qt::Key(typed.at(0).toUpper().unicode()), typed, Qt::NoModifier);
        QCOMPARE(MainControls::txtFilter(main)->text(), typed);
        // Focus moves to the search box's inner input, so the following keystrokes land there.
        QCOMPARE(QApplication::focusWidget(), MainControls::txtFilter(main)->txtInput());
        QTest::keyClicks(QApplication::focusWidget(), "ut");
        // mid(1) skips the first character and checks that the rest were typed in order after it.
        QCOMPARE(MainControls::txtFilter(main)->text().mid(1), QString("ut"));
        // Typing into the search box alone does not move the current row.
        QCOMPARE(keyAt(main, grid(main)->row()), current);
    }

    void keysOnAMarkColumnStayWithTheList() {
        mdiMain* main = openWithPages();
        clickCell(main, 4, 2);
        // On a mark column a letter neither starts the search nor marks the row. The search box
        // stays hidden and focus stays on the list.
        QTest::keyClick(grid(main), 'a');
        QCOMPARE(MainControls::txtFilter(main)->text(), QString());
        QVERIFY(MainControls::txtFilter(main)->isHidden());
        QCOMPARE(QApplication::focusWidget(), grid(main));
        QCOMPARE(marked(m_fixture->db(), "Markering_" + g_sComputerNaam), QList<qint64>());
    }

    void insertAndDeleteFollowTheRights_data() {
        QTest::addColumn<bool>("mayAdd");
        QTest::addColumn<bool>("mayDelete");
        QTest::newRow("add and delete") << true << true;
        QTest::newRow("add only") << true << false;
        QTest::newRow("delete only") << false << true;
        QTest::newRow("neither") << false << false;
    }
    void insertAndDeleteFollowTheRights() {
        QFETCH(bool, mayAdd);
        QFETCH(bool, mayDelete);
        // The rights are set on the global user before the window opens, so the buttons are
        // enabled or greyed from them at load.
        g_clsUser->bNew = mayAdd;
        g_clsUser->bDelete = mayDelete;
        mdiMain* main = openWithPages();
        QCOMPARE(MainControls::cmdNew(main)->readEnabled(), mayAdd);
        QCOMPARE(MainControls::cmdDelete(main)->readEnabled(), mayDelete);
        clickCell(main, 4, 3);
        // The prompt expected for row 4's address, taken before any key is pressed.
        const QString question = deleteQuestion(m_fixture->db(), keyAt(main, 4));
        // Insert starts a new address through the card only when adding is allowed.
        QTest::keyClick(grid(main), Qt::Key_Insert);
        QCOMPARE(AddressCardDouble::calls().contains("cmdNew_Click"), mayAdd);
        QCOMPARE(main->newRecord(), mayAdd);
        grid(main)->setFocus();
        QTest::keyClick(grid(main), Qt::Key_Delete); // the question's default answer is No
        // A key whose button is grey says which right is missing.
        QStringList told;
        // Without the add right, Insert shows a notice built from g_sMsgRechtToevoegen and
        // g_sMsgRechtGeven, joined by CRLF.
        if (!mayAdd)
            told << "Melding|Er is geen adres toegevoegd.\r\n" + g_sMsgRechtToevoegen + "\r\n" + g_sMsgRechtGeven;
        // With the delete right, Delete asks the delete question instead of showing the notice.
        told << "Melding|" + (mayDelete ? question
                                        : "Het adres is niet verwijderd.\r\n" + g_sMsgRechtVerwijderen + "\r\n" +
                                              g_sMsgRechtGeven);
        QCOMPARE(boxes(), told);
        if (!mayDelete) {
            // The refusal box is shown for real once more, answered OK and captured in a
            // screenshot. Its text must match the recorded one.
            const QString shown = answerShownBox("OK", "mdiMain_verwijderen_geen_recht.png",
                                                 [&] { QTest::keyClick(grid(main), Qt::Key_Delete); });
            QCOMPARE("Melding|" + shown, told.last());
        }
        // No combination of rights deletes a row: all 300 addresses remain.
        QCOMPARE(readRows(&m_fixture->db(), "SELECT AdresID FROM tblAdres").rows.size(), 300);
    }

    void deleteAsksAndDeletesTheCurrentAddress() {
        g_clsUser->bDelete = true;
        mdiMain* main = openWithPages();
        clickCell(main, 4, 3);
        const qint64 key = keyAt(main, 4);
        const QString question = deleteQuestion(m_fixture->db(), key);
        // The seam answers Yes without showing a box.
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        QTest::mouseClick(MainControls::cmdDelete(main), Qt::LeftButton);
        const QList<MessageBoxSeam::Shown> asked = MessageBoxSeam::shown();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].prompt, question);
        // Yes/No buttons with a question icon and No as the default button. The delete runs only
        // after a Yes.
        QCOMPARE(asked[0].buttons, Vb::YesNo | Vb::Question | Vb::DefaultButton2);
        QCOMPARE(asked[0].title, QString("Melding"));
        // An empty field means the row is no longer in tblAdres.
        QVERIFY(field(m_fixture->db(), "AdresID", key).isEmpty());
        QCOMPARE(rowOf(main, key), -1); // the page was read again
    }

    // A deleted address leaves the list and its count at once, by the Delete key and by Verwijderen, the box really
    // shown and answered, on a page past the first: the address after it becomes the current one, where it stood.
    void aDeleteLeavesTheListAndItsCount_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Delete key") << true;
        QTest::newRow("Verwijderen") << false;
    }
    void aDeleteLeavesTheListAndItsCount() {
        QFETCH(bool, byKey);
        g_clsUser->bDelete = true;
        mdiMain* main = openWithPages();
        FlexGrid* g = grid(main);
        clickCell(main, 3, columnOf(main, "Plaats"));
        // One PageDown and three Downs put the current row a few rows into a page past the first.
        QTest::keyClick(g, Qt::Key_PageDown);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(g, Qt::Key_Down);
        const int page = MainControls::AdresZirbFlexPager(main)->keySet()->absolutePage();
        QVERIFY(page > 1);
        const int row = g->row();
        const qint64 key = keyAt(main, row);
        // The key of the row below is read now, because after the reload it moves up into the
        // deleted row's place.
        const qint64 next = keyAt(main, row + 1);
        const QString question = deleteQuestion(m_fixture->db(), key);
        // BoxAnswer answers the box that is really shown with Ja and records its prompts.
        BoxAnswer answer({"Ja"});
        if (byKey)
            QTest::keyClick(g, Qt::Key_Delete);
        else
            QTest::mouseClick(MainControls::cmdDelete(main), Qt::LeftButton);
        QCOMPARE(answer.answered(), QStringList{question});
        QVERIFY(field(m_fixture->db(), "AdresID", key).isEmpty());
        // All three places that show the count must drop from 300 to 299.
        QCOMPARE(MainControls::AdresZirbFlexPager(main)->recordCount(), 299);
        QCOMPARE(MainControls::lblAantalRegels(main)->text(), QString("299"));
        QCOMPARE(MainControls::AdresZirbFlexPager(main)->infoBoxRecordCount()->text(), QString("299"));
        QCOMPARE(rowOf(main, key), -1);
        // The page and the grid row stay where they were. The row now holds the next key, and the
        // panel shows that address's name.
        QCOMPARE(MainControls::AdresZirbFlexPager(main)->keySet()->absolutePage(), page);
        QCOMPARE(g->row(), row);
        QCOMPARE(MainControls::AdresZirbFlexPager(main)->recordIndex(), QString::number(next));
        QCOMPARE(MainControls::txtNaam(main)->text(), field(m_fixture->db(), "Adresnaam", next).toString());
    }

    void cardButtons() {
        mdiMain* main = openWithPages();
        clickCell(main, 4, 3);
        const QString load = QString("LoadAdres %1").arg(keyAt(main, 4));
        QTest::mouseClick(MainControls::cmdOpenActie(main), Qt::LeftButton);
        QCOMPARE(AddressCardDouble::calls(), QStringList{load});
        // The log is cleared so that the next compare sees only the New button's calls.
        AddressCardDouble::calls().clear();
        QTest::mouseClick(MainControls::cmdNew(main), Qt::LeftButton);
        QCOMPARE(AddressCardDouble::calls(), (QStringList{"LoadAdres 0", "cmdNew_Click"}));
        QVERIFY(main->newRecord());
        // After New, focus lands on the card's second line edit. QTRY_COMPARE waits for it.
        QTRY_COMPARE(QApplication::focusWidget(), Forms::find("frmAdres")->findChildren<QLineEdit*>().at(1));
        AddressCardDouble::calls().clear();
        DymoJobDouble job;
        // The job installed before is saved here and put back after the click, so the double does
        // not outlive this slot.
        DymoLabelJob* installed = DymoLabelJob::installed();
        DymoLabelJob::install(&job);
        QTest::mouseClick(MainControls::cmdPrintLabel(main), Qt::LeftButton);
        DymoLabelJob::install(installed);
        // The card shows the row's address; the label job is handed the row's key, and the card as its window.
        QCOMPARE(AddressCardDouble::calls(), QStringList{load});
        QCOMPARE(job.keys, QList<AddressKey>{AddressKey{keyAt(main, 4)}});
        QCOMPARE(job.owner, Forms::find("frmAdres"));
        QCOMPARE(MainWindowFixture::shownWindows(), QStringList{"frmAdres modeless owner 'mdiMain'"});
    }

    void excelExportsTheListFromItsFourthColumn() {
        addAddress(m_fixture->db(), 100000001, "Hoveniersbedrijf 't Groene Hart", "Leimuiden");
        // An apostrophe in one name and double quotes in the other exercise the CSV quoting.
        addAddress(m_fixture->db(), 100000002, "Bakkerij \"De Korenschoof\"", "Sneek");
        storeLayout(m_fixture->db(), "[Adresnaam],[Plaats]");
        mdiMain* main = m_fixture->openLaidOut();
        SpreadsheetHandler spreadsheetProgram;
        QTest::mouseClick(MainControls::cmdExcel(main), Qt::LeftButton);
        const QString path = g_sTempPad + "Export.1.csv";
        // The export is handed to the desktop opener as a path under g_sTempPad. No file is opened
        // directly from the test.
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList{path});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Fields are separated by semicolons and lines end in CRLF. Every field is quoted, an
        // inner double quote is doubled, and an apostrophe is kept as it is.
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QString("Adresnaam;Plaats\r\n\"Hoveniersbedrijf 't Groene Hart\";\"Leimuiden\"\r\n"
                         "\"Bakkerij \"\"De Korenschoof\"\"\";\"Sneek\"\r\n"));
        file.close();

        // Under a rule typed with a quote, the rows the list finds.
        clickCell(main, 3, columnOf(main, "Adresnaam"));
        // A rule typed with an apostrophe must match as text: one row is found, and the second
        // export holds only that row.
        QTest::keyClicks(MainControls::txtFilter(main)->txtInput(), "'t G");
        QTest::keyClick(MainControls::txtFilter(main)->txtInput(), Qt::Key_Return);
        QCOMPARE(MainControls::AdresZirbFlexPager(main)->recordCount(), 1);
        // Removing the file first shows that the second click writes it again under the same name.
        QFile::remove(path);
        QTest::mouseClick(MainControls::cmdExcel(main), Qt::LeftButton);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QString("Adresnaam;Plaats\r\n\"Hoveniersbedrijf 't Groene Hart\";\"Leimuiden\"\r\n"));
        file.close();

        // A rule that matches no address leaves the list empty. The export then shows an
        // information box and writes no file.
        MainControls::lvFilter(main)->clear();
        FilterRules::addRule(MainControls::lvFilter(main), "Plaats bevat: Zwolle",
                             {AddressListQuery::FilterRule::Test::Contains, "Plaats", AdoType::VarWChar, "Zwolle"});
        main->LoadGridResult();
        QFile::remove(path);
        QTest::mouseClick(MainControls::cmdExcel(main), Qt::LeftButton);
        QCOMPARE(boxes(), QStringList{"Melding|Er is geen item geselecteerd."});
        QCOMPARE(MessageBoxSeam::shown().at(0).buttons, int(Vb::Information));
        QVERIFY(!QFile::exists(path));
    }

    void withoutSortTheListFollowsItsQuery() {
        mdiMain* main = openWithPages();
        // Walks the pager's key set from first to last, so the whole list is compared, not only
        // the visible page.
        const auto order = [main] {
            QList<qint64> keys;
            RecordSet* keySet = MainControls::AdresZirbFlexPager(main)->keySet();
            for (keySet->moveFirst(); !keySet->eof(); keySet->moveNext())
                keys << keySet->value(0).toLong();
            return keys;
        };
        const QList<qint64> queryOrder = order();
        // A descending sort on Adresnaam must change the order. The check depends on the generated
        // addresses not already being in that order.
        MainControls::AdresZirbFlexPager(main)->setSortByClick({"Adresnaam", false});
        main->LoadGridResult();
        QVERIFY(order() != queryOrder);
        // The sort-delete button clears the click sort and reloads the list in the query's own
        // order.
        QTest::mouseClick(MainControls::cmdDelSort(main), Qt::LeftButton);
        QVERIFY(MainControls::AdresZirbFlexPager(main)->sortByClick().isEmpty());
        QCOMPARE(order(), queryOrder);
    }

    // The sort order the settings keep sorts the list by a column it shows; a text that names none is ignored, and
    // the list shows its own order, as without one.
    void theStoredSortOrder_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sorted"); // empty: the list's own order
        QTest::newRow("a column of the list") << "Plaats DESC"
                                              << "Plaats DESC";
        QTest::newRow("as an older version stored it") << "plaats"
                                                       << "Plaats ASC";
        QTest::newRow("a column the list does not show") << "Telefoon1 ASC"
                                                         << "";
        QTest::newRow("no column") << "Wachtwoord ASC"
                                   << "";
        QTest::newRow("a statement") << "Plaats; DROP TABLE tblPersoon"
                                     << "";
        QTest::newRow("a second key") << "Plaats DESC, (SELECT Wachtwoord FROM tblGebruiker)"
                                      << "";
    }
    void theStoredSortOrder() {
        QFETCH(QString, stored);
        QFETCH(QString, sorted);
        // The stored text is written before the window opens, so the first load reads it.
        ShowOutcome(WriteSetting(SettingKeys::MainOrderBy(), stored));
        mdiMain* main = openWithPages();
        QCOMPARE(MainControls::AdresZirbFlexPager(main)->sortByClick().text(), sorted);
        // Every key of the list, page after page, in the list's order.
        QList<qint64> listed;
        RecordSet* keySet = MainControls::AdresZirbFlexPager(main)->keySet();
        for (keySet->moveFirst(); !keySet->eof(); keySet->moveNext())
            listed << keySet->value(0).toLong();
        QCOMPARE(listed.size(), 300);
        QList<qint64> expected;
        // The expected keys are read in Plaats DESC order whenever any sort applies. For Plaats
        // ASC they are then reversed, which also reverses ties; that is why places, not keys, are
        // compared.
        const QString order = sorted.isEmpty() ? QString() : " ORDER BY Plaats DESC";
        for (const QList<Variant>& row :
             readRows(&m_fixture->db(), "SELECT AdresID, Plaats FROM tblAdres" + order).rows)
            expected << row[0].toLong();
        if (sorted == "Plaats ASC")
            std::reverse(expected.begin(), expected.end());
        // Addresses in one place may come in any order: the places must follow each other as expected.
        const auto places = [&](const QList<qint64>& keys) {
            QStringList texts;
            for (qint64 key : keys)
                texts << field(m_fixture->db(), "Plaats", key).toString();
            return texts;
        };
        QCOMPARE(places(listed), places(expected));
        // Without a sort, both sides follow the table's own order, so the keys must match one for
        // one.
        if (sorted.isEmpty())
            QCOMPARE(listed, expected);
        // A rejected stored text is dropped silently: no box is shown.
        QCOMPARE(boxes(), QStringList());
        // The table named in the stored text can still be read.
        QVERIFY(readRows(&m_fixture->db(), "SELECT * FROM tblPersoon").ok);
    }

    // Mail always goes through the program's own mail window, whatever the configuration says of a mail program.
    void emailDoubleClick_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("mailProgram");
        QTest::addColumn<QStringList>("shown"); // windows shown
        QTest::newRow("no address") << "" << false << QStringList();
        QTest::newRow("mail window") << "petra@jansen.nl" << false << QStringList{"frmMail modal owner 'mdiMain'"};
        QTest::newRow("mail program configured")
            << "petra@jansen.nl;kees@jansen.nl" << true << QStringList{"frmMail modal owner 'mdiMain'"};
    }
    void emailDoubleClick() {
        QFETCH(QString, email);
        QFETCH(bool, mailProgram);
        QFETCH(QStringList, shown);
        // frmMail is registered to build the double, so the main window's mail form is the double.
        Forms::registerForm("frmMail", [] { return new MailWindowDouble; });
        addAddress(m_fixture->db(), 100000001, "Jansen, Petra", "Utrecht");
        if (!email.isEmpty())
            m_fixture->db().execute("UPDATE tblAdres SET Email=?", {email});
        // The configured mail-program flag must not change which window is shown.
        g_clsConfig->g_bOutlookInstalled = mailProgram;
        mdiMain* main = m_fixture->openLaidOut();
        clickCell(main, 3, 3);
        doubleClick(MainControls::txtEmail(main));
        QCOMPARE(MainWindowFixture::shownWindows(), shown);
        if (!shown.isEmpty()) {
            const auto* mail = static_cast<MailWindowDouble*>(Forms::find("frmMail"));
            // The subject is Email followed by the fixed clock, formatted day-month-year and
            // hour:minute. An address list separated by semicolons goes unchanged into both To and
            // ToName.
            QCOMPARE(mail->text("txtSubject"), QString("Email 05-01-2027 09:05"));
            QCOMPARE(mail->text("txtTo"), email);
            QCOMPARE(mail->text("txtToName"), email);
            QCOMPARE(mail->text("txtBcc"), QString());
        }
        // No contact row is written and no message box appears.
        QCOMPARE(m_fixture->db().scalar("SELECT COUNT(*) FROM tblContact").toLong(), 0);
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
    }

    void refusedCommandsShowTheDatabasesMessage_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("delete") << "BEFORE DELETE ON tblAdres"
                                << "cmdDelete_Click";
        QTest::newRow("mark") << "BEFORE UPDATE ON tblAdres"
                              << "AdresZirbFlexPager_DblClick";
    }
    void refusedCommandsShowTheDatabasesMessage() {
        QFETCH(QString, trigger);
        QFETCH(QString, procedure);
        g_clsUser->bDelete = true;
        addAddress(m_fixture->db(), 100000001, "Jansen, Petra", "Utrecht");
        m_fixture->db().execute("UPDATE tblAdres SET Email='petra@jansen.nl'");
        // A trigger that aborts with a fixed message makes the database refuse the delete, or the
        // update behind a mark.
        QVERIFY(m_fixture->db().executeNative("CREATE TRIGGER weigeren " + trigger +
                                              " BEGIN SELECT RAISE(ABORT, 'geweigerd door de beheerder'); END"));
        mdiMain* main = m_fixture->openLaidOut();
        if (procedure == "cmdDelete_Click") {
            clickCell(main, 3, 3);
            MessageBoxSeam::scriptAnswer(Vb::Yes);
            QTest::mouseClick(MainControls::cmdDelete(main), Qt::LeftButton);
        } else {
            // A double-click on column 2 toggles the mark, which is an UPDATE the trigger refuses.
            doubleClickCell(main, 3, 2);
        }
        // The box prompt carries the error number, the database's message, and the module and
        // procedure names. Only its start and end are checked.
        const QString error = MessageBoxSeam::shown().last().prompt;
        QVERIFY2(error.startsWith("Error -2147467259 (geweigerd door de beheerder"), qPrintable(error));
        QVERIFY2(error.endsWith(") in mdiMain -> " + procedure), qPrintable(error));
        // Nothing changed, and the list was read again all the same.
        QCOMPARE(field(m_fixture->db(), "Adresnaam", 100000001).toString(), QString("Jansen, Petra"));
        QVERIFY(field(m_fixture->db(), "Markering_" + g_sComputerNaam, 100000001).isNull());
        // The single address is still on row 2 and still counted once after the list is read
        // again.
        QCOMPARE(rowOf(main, 100000001), 2);
        QCOMPARE(MainControls::AdresZirbFlexPager(main)->recordCount(), 1);
    }

    void aToggleOnARowWithoutAKeyRunsNoCommand() {
        mdiMain* main = openWithPages();
        clickCell(main, 4, 2);
        // Row 2 with an emptied record index leaves the handler no key to work on.
        grid(main)->setRow(2);
        MainControls::AdresZirbFlexPager(main)->setRecordIndex(QString());
        // Logging is turned on just before the handler, so only its own statements are checked for
        // an UPDATE.
        m_fixture->db().setStatementLogging(true);
        main->AdresZirbFlexPager_DblClick();
        for (const QString& statement : m_fixture->db().statementLog())
            QVERIFY2(!statement.startsWith("UPDATE"), qPrintable(statement));
        QCOMPARE(boxes(), QStringList());
    }

    void firstActivationFocusesTheSearchBox_data() {
        QTest::addColumn<bool>("fontBold");
        QTest::newRow("regular font") << false;
        QTest::newRow("bold font") << true;
    }
    void firstActivationFocusesTheSearchBox() {
        QFETCH(bool, fontBold);
        g_clsConfig->bFontBold = fontBold;
        addAddress(m_fixture->db(), 100000001, "Jansen, Petra", "Utrecht");
        // The flag marks the first activation. The handler clears it, and QTRY_VERIFY waits for
        // that.
        g_bFirstActivate = true;
        mdiMain* main = m_fixture->openLaidOut();
        main->activateWindow();
        QTRY_VERIFY(!g_bFirstActivate);
        // The first activation loads the only address into the card.
        QCOMPARE(AddressCardDouble::calls(), QStringList{"LoadAdres 100000001"});
        main->activateWindow();
        // A second activation puts focus on the search input.
        QTRY_COMPARE(QApplication::focusWidget(), MainControls::txtFilter(main)->txtInput());
        // The labels of the search area stand out against a regular font.
        for (QLabel* label : {MainControls::lblZoekenWat(main), MainControls::lblZoekenNaar(main),
                              MainControls::lblMeedereFilterRegels(main), MainControls::lblFilterregels(main)})
            QCOMPARE(label->font().bold(), !fontBold);
    }

    void screenshotWith300AddressesOneRuleAndMarks() {
        Connection& db = m_fixture->db();
        addDutchAddresses(db, 300);
        // Every address whose AdresID leaves 1 when divided by 4 gets a mark.
        db.execute("UPDATE tblAdres SET Markering_" + g_sComputerNaam + "='X' WHERE AdresID % 4 = 1");
        storeLayout(db, "[Adresnaam],[Postadres],[Postcode],[Plaats],[Telefoon1],[Email]");
        g_bFirstActivate = true;
        mdiMain* main = m_fixture->openLaidOut();
        main->activateWindow();
        QTRY_VERIFY(Forms::find("frmToolbar")->isEnabled()); // the first activation enables the menu
        // A fixed window size keeps the screenshot comparable between runs. The wait for
        // tTimerMouse lets the columns refit before the clicks.
        main->resize(1366, 768);
        QTRY_VERIFY(!MainControls::tTimerMouse(main)->isActive());
        clickCell(main, 3, columnOf(main, "Plaats"));
        // Typing e and Return adds the one filter rule the screenshot shows.
        QTest::keyClicks(MainControls::txtFilter(main)->txtInput(), "e");
        QTest::keyClick(MainControls::txtFilter(main)->txtInput(), Qt::Key_Return);
        clickCell(main, 5, columnOf(main, "Adresnaam"));
        QVERIFY(saveScreenshot(main, "mdiMain_adreslijst.png"));
    }
};

QUORVEL_TEST_MAIN(TestAddressList)
#include "tst_addresslist.moc"
