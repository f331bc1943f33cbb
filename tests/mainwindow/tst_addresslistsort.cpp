#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/MessageBox.h"
#include "shared/ColumnDrag.h"
#include "shared/LoadedList.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>
#endif

// The main window's list of 200,000 addresses sorted by a click on a column header, and back to its own order by a
// right click on the header or by "Geen sortering": the window's timers run while the list sorts, "Laden..." stands
// over the page it had, and then the list stands in its new order on the address it stood on. The other roads that
// read the list again leave the window answering as well.
class TestAddressListSort : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    mdiMain* m_main = nullptr;
    qint64 m_firstByItsOwnOrder = 0;
    // Looked at while it sorts: found once, not through the lookups that wait for the list.
    ZirbFlexPager* m_pager = nullptr;

    ZirbFlexPager* pager() const { return m_pager; }
    int placeColumn() const {
        for (int c = 0; c < pager()->grid()->cols(); ++c)
            if (pager()->grid()->textMatrix(0, c) == "Plaats")
                return c;
        return -1;
    }
    // The place of the address the list's key set holds first.
    QString firstPlace() const {
        return g_clsConnection->Connection()
            ->scalar("SELECT Plaats FROM tblAdres WHERE AdresID = ?", {pager()->keySet()->valueAt(1, 0)})
            .toString();
    }

private slots:
    void initTestCase() {
        m_fixture = std::make_unique<MainWindowFixture>();
        addDutchAddresses(m_fixture->db(), 200000);
        m_main = m_fixture->openLaidOut();
        m_pager = MainControls::AdresZirbFlexPager(m_main);
        QVERIFY(placeColumn() > 0);
        m_firstByItsOwnOrder = pager()->keySet()->valueAt(1, 0).toLong();
    }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { MessageBoxSeam::clear(); }

    // Each road that reads the list again returns before the keys are in; the window's timers run meanwhile, with
    // "Laden..." over the page it had, and then the list shows what the road asked for. In this order: the search
    // leaves the rule that "Wissen" takes away.
    void everyReloadLeavesTheWindowAnswering_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("counted");
        QTest::newRow("Data verversen") << "refresh"
                                        << "SELECT count(*) FROM tblAdres";
        QTest::newRow("a search") << "search"
                                  << "SELECT count(*) FROM tblAdres WHERE Plaats LIKE '%dam%'";
        QTest::newRow("Wissen of the search's rule") << "Wissen"
                                                     << "SELECT count(*) FROM tblAdres";
        QTest::newRow("Alle selecteren") << "select all"
                                         << "SELECT count(*) FROM tblAdres";
    }
    void everyReloadLeavesTheWindowAnswering() {
        QFETCH(QString, road);
        QFETCH(QString, counted);
        // Found before the command: the lookups wait for the list.
        ZirbButton* refresh = MainControls::cmdRefresh(m_main);
        ZirbText* search = MainControls::txtFilter(m_main);
        QTreeWidget* rules = MainControls::lvFilter(m_main);
        ZirbButton* wissen = MainControls::cmdDel_Filterregel(m_main);
        QAction* selectAll = MainControls::mnuSelectieSelectAll(m_main);
        FlexGrid* grid = pager()->grid();
        if (road == "search") {
            const QModelIndex place = grid->gridModel()->index(3 - grid->fixedRows(), placeColumn());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(place).center());
            QTest::keyClicks(search->txtInput(), "dam");
        }
        int ticks = 0;
        bool loadingShown = false;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            ++ticks;
            loadingShown =
                loadingShown || (pager()->infoBox()->isVisible() && pager()->infoBox()->text() == "Laden...");
        });
        tick.start(5);
        if (road == "refresh") {
            QTest::mouseClick(refresh, Qt::LeftButton);
        } else if (road == "search") {
            QTest::keyClick(search->txtInput(), Qt::Key_Return);
        } else if (road == "Wissen") {
            QCOMPARE(rules->topLevelItemCount(), 1);
            rules->setCurrentItem(rules->topLevelItem(0));
            QTest::mouseClick(wissen, Qt::LeftButton);
        } else {
            selectAll->trigger();
        }
        QVERIFY2(pager()->loading(), "the road did not return before the list's keys were in");
        QVERIFY(listsLoaded());
        tick.stop();
        QVERIFY2(ticks > 0, "the window's timers did not run while the list was read");
        QVERIFY(loadingShown);
        QCOMPARE(qint64(pager()->recordCount()), g_clsConnection->Connection()->scalar(counted).toLong());
        if (road == "select all")
            QCOMPARE(g_clsConnection->Connection()
                         ->scalar("SELECT count(*) FROM tblAdres WHERE Markering_" + g_sComputerNaam + " = 'X'")
                         .toLong(),
                     200000);
        QVERIFY(pager()->infoBox()->isHidden());
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void sortingLeavesTheWindowAnswering_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("sorted");
        QTest::newRow("a click on Plaats") << "click"
                                           << "Plaats ASC";
        QTest::newRow("a second click") << "click"
                                        << "Plaats DESC";
        QTest::newRow("a right click") << "right click"
                                       << "";
        QTest::newRow("Geen sortering") << "Geen sortering"
                                        << "";
    }
    void sortingLeavesTheWindowAnswering() {
        QFETCH(QString, way);
        QFETCH(QString, sorted);
        if (way == "Geen sortering") {
            pager()->sortBy({"Plaats", true});
            QVERIFY(listLoaded(pager()));
        }
        const QString key = QString::number(150000 + 100000000);
        QVERIFY(pager()->FindRecord(key));
        FlexGrid* grid = pager()->grid();
        int ticks = 0;
        bool loadingShown = false;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            ++ticks;
            if (loadingShown || !pager()->infoBox()->isVisible() || pager()->infoBox()->text() != "Laden...")
                return;
            loadingShown = true;
            if (way == "click" && sorted.endsWith("ASC"))
                saveScreenshot(m_main, "mdiMain_sorteert.png");
        });
        tick.start(5);
        if (way == "Geen sortering")
            QTest::mouseClick(MainControls::cmdDelSort(m_main), Qt::LeftButton);
        else
            clickColumnHeader(grid, placeColumn(), way == "click" ? Qt::LeftButton : Qt::RightButton);
        QVERIFY2(pager()->loading(), "the sort did not return before its keys were in");
        QVERIFY(listLoaded(pager()));
        tick.stop();
        QVERIFY2(ticks > 0, "the window's timers did not run while the list sorted");
        QVERIFY(loadingShown);
        QCOMPARE(pager()->sortByClick().text(), sorted);
        QCOMPARE(pager()->recordCount(), 200000);
        if (sorted.isEmpty())
            QCOMPARE(pager()->keySet()->valueAt(1, 0).toLong(), m_firstByItsOwnOrder);
        else
            QCOMPARE(firstPlace(), g_clsConnection->Connection()
                                       ->scalar(sorted.endsWith("ASC") ? "SELECT Min(Plaats) FROM tblAdres"
                                                                       : "SELECT Max(Plaats) FROM tblAdres")
                                       .toString());
        QCOMPARE(pager()->recordIndex(), key);
        QCOMPARE(grid->textMatrix(grid->row(), 0).trimmed(), key);
        QVERIFY(pager()->infoBox()->isHidden());
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }
};

QUORVEL_TEST_MAIN(TestAddressListSort)
#include "tst_addresslistsort.moc"
