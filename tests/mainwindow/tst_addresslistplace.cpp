#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/QueryRows.h"
#include "core/clsConfig.h"
#include "core/mdlSettings.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "mainwindow/frmSitemap.h"
#include "mainwindow/frmToolbar.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/CloseReason.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbTimer.h"
#include "records/frmAdres.h"
#include "shared/ColumnDrag.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#endif

using CardParts::part;

using namespace ListDriver;

namespace {
constexpr int kAddresses = 1200;

qint64 rowKey(mdiMain* main, int row) {
    return grid(main)->textMatrix(row, 0).trimmed().toLongLong();
}

void waitForLayout(mdiMain* main) {
    QTRY_VERIFY(!MainControls::tTimerMouse(main)->isActive());
    QTRY_VERIFY(!MainControls::TimerRowChange(main)->isActive());
}
} // namespace

// The address list keeps the user's place on a book of 1,200 addresses, the current row on its third page: the
// current address through every relayout, the search on the column the user stands on after a sort or a reload,
// the column widths the user set, the marks in view at start, and the keyboard in the search box when the program
// map hands it there.
class TestAddressListPlace : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    mdiMain* m_main = nullptr;

    ZirbFlexPager* pager() const { return MainControls::AdresZirbFlexPager(m_main); }
    frmAdres* card() const { return qobject_cast<frmAdres*>(Forms::find("frmAdres")); }

    // The keys move the current row onto the third page, a few rows down it.
    qint64 toThirdPage(const QString& field) {
        m_main->activateWindow();
        clickCell(m_main, 3, columnOf(m_main, field));
        FlexGrid* g = grid(m_main);
        for (int i = 0; i < 20 && pager()->keySet()->absolutePage() < 3; ++i)
            QTest::keyClick(g, Qt::Key_PageDown);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(g, Qt::Key_Down);
        const qint64 key = rowKey(m_main, g->row());
        if (pager()->keySet()->absolutePage() != 3 || key == 0)
            QTest::qFail("the keys did not reach the third page", __FILE__, __LINE__);
        return key;
    }

    // The program ends and starts again, on the same settings and address book: the main window closes as at the
    // end (saving what it keeps), without the shut-down of the shared objects that the next start here still needs.
    void restart() {
        g_bAfsluiten = true;
        closeWindow(m_main, UnloadMode::AppWindows);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_bAfsluiten = false;
        QVERIFY(!Forms::find("mdiMain"));
        openMain();
    }

    void openMain() {
        m_main = m_fixture->openLaidOut();
        m_main->resize(1100, 720);
        waitForLayout(m_main);
    }

private slots:
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        addDutchAddresses(m_fixture->db(), kAddresses);
        storeLayout(m_fixture->db(), "[Adresnaam],[Postadres],[Postcode],[Plaats]");
        openMain();
    }
    void cleanup() { m_fixture.reset(); }

    // The page is laid out anew for the new height, and the address the user stood on stays the current one: the
    // card that shows it keeps what was typed on it.
    void aRelayoutKeepsTheCurrentAddress_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("window lower") << "resize";
        QTest::newRow("Beeld, Werkbalk off") << "TOOLBAR";
        QTest::newRow("Beeld, Statusbar off") << "STATUSBAR";
    }
    void aRelayoutKeepsTheCurrentAddress() {
        QFETCH(QString, how);
        const qint64 key = toThirdPage("Adresnaam");
        QTest::mouseClick(MainControls::cmdOpenActie(m_main), Qt::LeftButton);
        QVERIFY(card());
        QTRY_VERIFY(card()->navigator()->recordsLoaded());
        QCOMPARE(card()->currentKey().value, qint64(key));
        QTest::keyClicks(part<ZirbText>(card(), "Titel")->txtInput(), "Dr.");
        const int pageSize = pager()->pageSize();

        if (how == "resize")
            m_main->resize(m_main->width(), m_main->height() - 150);
        else
            qobject_cast<frmToolbar*>(Forms::find("frmToolbar"))->button(how)->trigger();
        waitForLayout(m_main);

        QVERIFY(pager()->pageSize() != pageSize);
        FlexGrid* g = grid(m_main);
        QCOMPARE(rowKey(m_main, g->row()), key);
        QCOMPARE(pager()->recordIndex(), QString::number(key));
        QVERIFY(g->rowIsVisible(g->row()));
        QCOMPARE(card()->currentKey().value, qint64(key));
        QCOMPARE(part<ZirbText>(card(), "Titel")->text(), QString("Dr."));
        QCOMPARE(boxes(), QStringList());
    }

    // A sort by a header click leaves the clicked column current, and the search follows it: a text box on a text
    // column, the check box on the marks.
    void theSearchFollowsTheClickedHeader_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed"); // empty: the check box
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("value"); // bound to the condition's "?"; null: none
        QTest::newRow("Plaats") << "Plaats"
                                << "dam"
                                << "Plaats bevat: dam"
                                << "[Plaats] LIKE ?"
                                << "%dam%";
        QTest::newRow("Markering") << "Markering"
                                   << ""
                                   << "Markering geselecteerd."
                                   << "[%MARK%] = 'X'" << QString();
    }
    void theSearchFollowsTheClickedHeader() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, rule);
        QFETCH(QString, condition);
        QFETCH(QString, value);
        const QString mark = "Markering_" + g_sComputerNaam;
        condition.replace("%MARK%", mark);
        m_fixture->db().execute("UPDATE tblAdres SET " + mark + "='X' WHERE AdresID % 7 = 3");
        toThirdPage("Adresnaam");
        const int col = field == "Markering" ? 2 : columnOf(m_main, field);
        clickColumnHeader(grid(m_main), col);
        QCOMPARE(pager()->sortByClick(), (GridSort{grid(m_main)->textMatrix(0, col), true}));
        QCOMPARE(grid(m_main)->col(), col);
        QCOMPARE(MainControls::lblZoek(m_main)->text(), field);
        QCOMPARE(MainControls::txtFilter(m_main)->isHidden(), typed.isEmpty());
        QCOMPARE(MainControls::chkSelectie(m_main)->isHidden(), !typed.isEmpty());

        if (typed.isEmpty()) {
            QTest::mouseClick(MainControls::cmdAddFilterRegel(m_main), Qt::LeftButton);
        } else {
            QTest::keyClick(grid(m_main), typed.at(0).toLatin1()); // into the search box
            QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(MainControls::lvFilter(m_main)->topLevelItemCount(), 1);
        QCOMPARE(MainControls::lvFilter(m_main)->topLevelItem(0)->text(0), rule);
        const QList<Variant> values = value.isNull() ? QList<Variant>() : QList<Variant>{value};
        QCOMPARE(listCondition(m_main), condition);
        QCOMPARE(listValues(m_main), values);
        const qint64 expected =
            m_fixture->db().scalar("SELECT count(*) FROM tblAdres WHERE " + condition, values).toLong();
        QVERIFY(expected > 0);
        QCOMPARE(pager()->recordCount(), expected);
        QCOMPARE(MainControls::lblZoek(m_main)->text(), field);
    }

    // After a search the list shows its columns from the left edge, the marks among them, with the searched column
    // in view; a column too far right for both is shown whole with the least scroll. Every text column of the
    // address table is listed, as a book made from the template lists them: wider than the window.
    void afterASearchTheListShowsFromTheLeft_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("marksInView");
        QTest::newRow("Achternaam") << "Achternaam" << true;
        QTest::newRow("Email, far right") << "Email" << false;
    }
    void afterASearchTheListShowsFromTheLeft() {
        QFETCH(QString, field);
        QFETCH(bool, marksInView);
        m_fixture->db().execute("DELETE FROM tblVeldindeling");
        QTest::mouseClick(MainControls::cmdRefresh(m_main), Qt::LeftButton);
        FlexGrid* g = grid(m_main);
        const int col = columnOf(m_main, field);
        const auto wholeInView = [g](int c) {
            const QRect cell = g->visualRect(g->gridModel()->index(1, c));
            return cell.left() >= 0 && cell.right() < g->viewport()->width();
        };
        QVERIFY(!wholeInView(g->cols() - 1)); // the columns are wider than the list
        g->setLeftCol(col);                   // the user scrolls to the column
        QVERIFY(wholeInView(col) && !wholeInView(2));
        int row = 3;
        while (g->textMatrix(row, col).isEmpty())
            ++row;
        clickCell(m_main, row, col);
        const QString typed = g->textMatrix(row, col).left(3);
        QTest::keyClicks(g, typed); // into the search box
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(MainControls::lvFilter(m_main)->topLevelItemCount(), 1);
        QCOMPARE(g->col(), col);
        QVERIFY(wholeInView(col));
        QCOMPARE(wholeInView(2), marksInView);
        QCOMPARE(g->leftCol() <= 2, marksInView);
    }

    // A width the user drags holds through reloads, sorts and resizes, and at the next start.
    void aDraggedWidthHoldsAcrossReloadsAndStarts() {
        toThirdPage("Plaats");
        const int col = columnOf(m_main, "Postadres");
        dragColumnEdge(grid(m_main), col, 90);
        const int dragged = grid(m_main)->colWidth(col);
        QTest::mouseClick(MainControls::cmdRefresh(m_main), Qt::LeftButton);
        QCOMPARE(grid(m_main)->colWidth(col), dragged);
        clickColumnHeader(grid(m_main), columnOf(m_main, "Plaats"));
        QCOMPARE(grid(m_main)->colWidth(col), dragged);
        m_main->resize(m_main->width() + 120, m_main->height());
        waitForLayout(m_main);
        QCOMPARE(grid(m_main)->colWidth(col), dragged);

        restart();
        QVERIFY(m_fixture->storedSettings().contains(
            QString("MSHFlexGridZirbFlexPager_AdresZirbFlexPager/Col_Postadres=%1").arg(dragged)));
        QCOMPARE(grid(m_main)->colWidth(col), dragged);
        QCOMPARE(grid(m_main)->colWidth(1), 0); // the key under its alias ID stays hidden
        QTest::mouseClick(MainControls::cmdRefresh(m_main), Qt::LeftButton);
        QCOMPARE(grid(m_main)->colWidth(col), dragged);

        // Another layout, as the settings dialog writes it: the dragged width stays with its column wherever the
        // layout puts it, and the column that now stands where it stood keeps its own.
        const int plaats = grid(m_main)->colWidth(columnOf(m_main, "Plaats"));
        storeLayout(m_fixture->db(), "[Postcode],[Plaats],[Postadres]");
        QTest::mouseClick(MainControls::cmdRefresh(m_main), Qt::LeftButton);
        QCOMPARE(columnOf(m_main, "Plaats"), col);
        QCOMPARE(grid(m_main)->colWidth(col), plaats);
        QCOMPARE(grid(m_main)->colWidth(columnOf(m_main, "Postadres")), dragged);

        // Another book whose list starts with another column: each width lands on its own column.
        storeLayout(m_fixture->db(), "[Plaats],[Postadres],[Adresnaam]");
        restart();
        QCOMPARE(grid(m_main)->colWidth(columnOf(m_main, "Postadres")), dragged);
        QCOMPARE(grid(m_main)->colWidth(columnOf(m_main, "Plaats")), plaats);
        QCOMPARE(grid(m_main)->colWidth(1), 0);
    }

    // Widths stored by column number, as earlier versions kept them, are read once onto the columns as they stand
    // and kept by name from then on: a later layout does not put them on other columns.
    void widthsStoredByNumberAreTakenOverOnce() {
        toThirdPage("Plaats");
        const int col = columnOf(m_main, "Postadres");
        const int wide = grid(m_main)->colWidth(col) + 1500;
        g_bAfsluiten = true;
        closeWindow(m_main, UnloadMode::AppWindows);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_bAfsluiten = false;
        Connection store;
        QVERIFY(store.open(g_sSettingsDB));
        QVERIFY(
            store.execute("DELETE FROM IniSettings WHERE SectionName='MSHFlexGridZirbFlexPager_AdresZirbFlexPager'"));
        QVERIFY(store.execute(
            "INSERT INTO "
            "IniSettings(SectionName,KeyValue,[Values])VALUES('MSHFlexGridZirbFlexPager_AdresZirbFlexPager',?,?)",
            {QString("Col_%1").arg(col), QString::number(wide)}));
        store.close();
        openMain();
        QCOMPARE(grid(m_main)->colWidth(col), wide);
        QStringList section = m_fixture->storedSettings().filter("MSHFlexGridZirbFlexPager_AdresZirbFlexPager/");
        QVERIFY2(section.contains(QString("MSHFlexGridZirbFlexPager_AdresZirbFlexPager/Col_Postadres=%1").arg(wide)),
                 qPrintable(section.join('\n')));
        QVERIFY2(section.filter(QRegularExpression("/Col_\\d+=")).isEmpty(), qPrintable(section.join('\n')));

        storeLayout(m_fixture->db(), "[Plaats],[Adresnaam],[Postadres]");
        QTest::mouseClick(MainControls::cmdRefresh(m_main), Qt::LeftButton);
        QCOMPARE(grid(m_main)->colWidth(columnOf(m_main, "Postadres")), wide);
        QVERIFY(grid(m_main)->colWidth(col) != wide);
    }

    // At start the list shows its first columns, the marks among them, also when its columns are wider than the
    // window: every text column of the address table, as a book made from the template lists them.
    void theMarksAreInViewAtStart() {
        m_fixture->db().execute("UPDATE tblAdres SET Markering_" + g_sComputerNaam + "='X' WHERE AdresID % 4 = 1");
        m_fixture->db().execute("DELETE FROM tblVeldindeling");
        toThirdPage("Plaats");
        g_bFirstActivate = true;
        restart();
        m_main->activateWindow();
        QTRY_VERIFY(!g_bFirstActivate);
        waitForLayout(m_main);
        FlexGrid* g = grid(m_main);
        const QRect marks = g->visualRect(g->gridModel()->index(1, 2));
        QVERIFY(g->viewport()->rect().contains(marks));
        QVERIFY(saveScreenshot(m_main, "mdiMain_adreslijst_start.png"));
    }

    // Ctrl+End goes to the last address of the whole list, in the last column, on a whole page that ends with it
    // (the key set's last page may hold that address alone, at the top of an empty grid) and with the columns before
    // the last in view; Ctrl+Home to the first address, in the first column: the marks. The detail panel shows the
    // address the list stands on.
    void ctrlEndAndCtrlHomeGoToTheEndsOfTheList() {
        toThirdPage("Plaats");
        FlexGrid* g = grid(m_main);
        const QueryRows keys = readRows(&m_fixture->db(), "SELECT min(AdresID), max(AdresID) FROM tblAdres");
        const qint64 first = keys.rows.at(0).at(0).toLong();
        const qint64 last = keys.rows.at(0).at(1).toLong();

        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(pager()->recordIndex(), QString::number(last));
        QCOMPARE(rowKey(m_main, g->row()), last);
        QVERIFY(g->rowIsVisible(g->row()));
        QCOMPARE(pager()->scrollBar()->value(), pager()->keySet()->pageCount());
        int listed = 0;
        for (int r = g->fixedRows(); r < g->rows(); ++r)
            listed += rowKey(m_main, r) > 0 ? 1 : 0;
        QCOMPARE(listed, pager()->pageSize());
        QCOMPARE(rowKey(m_main, g->row() + 1), 0); // the spacer after the last address
        QCOMPARE(g->col(), g->cols() - 1);
        QVERIFY(g->columnViewportPosition(g->col()) > 0);
        QCOMPARE(MainControls::txtNaam(m_main)->text(), field(m_fixture->db(), "Adresnaam", last).toString());
        QTest::keyClick(g, Qt::Key_Up); // the list goes on from there
        QCOMPARE(MainControls::txtNaam(m_main)->text(),
                 field(m_fixture->db(), "Adresnaam", rowKey(m_main, g->row())).toString());

        QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(pager()->recordIndex(), QString::number(first));
        QCOMPARE(rowKey(m_main, g->row()), first);
        QVERIFY(g->rowIsVisible(g->row()));
        QCOMPARE(pager()->keySet()->absolutePage(), 1);
        QCOMPARE(g->col(), 2); // the marks
        QCOMPARE(MainControls::txtNaam(m_main)->text(), field(m_fixture->db(), "Adresnaam", first).toString());
        QCOMPARE(boxes(), QStringList());
    }

    // "Zoeken..." in the program map hands the keyboard to the search box: what the user types next lands there.
    void theMapsSearchTakesTheKeyboard() {
        toThirdPage("Plaats");
        m_main->ShowSiteMap();
        auto* map = qobject_cast<frmSitemap*>(Forms::find("frmSitemap"));
        map->activateWindow();
        QTRY_VERIFY(map->isActiveWindow());
        QTreeWidget* tree = part<QTreeWidget>(map, "SitemapTreeView");
        QTreeWidgetItem* search = nullptr;
        for (QTreeWidgetItem* item : tree->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
            if (item->data(0, frmSitemap::TagRole).toString() == "Adres_Zoeken")
                search = item;
        QVERIFY(search);
        tree->scrollToItem(search);
        const QPoint at = tree->visualItemRect(search).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        doubleClick(tree->viewport(), at);

        QTRY_VERIFY(m_main->isActiveWindow());
        QTest::keyClicks(QApplication::focusWidget(), "dam");
        QCOMPARE(MainControls::txtFilter(m_main)->text(), QString("dam"));
        QCOMPARE(tree->currentItem(), search);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(MainControls::lvFilter(m_main)->topLevelItem(0)->text(0), QString("Plaats bevat: dam"));
    }
};

QUORVEL_TEST_MAIN(TestAddressListPlace)
#include "tst_addresslistplace.moc"
