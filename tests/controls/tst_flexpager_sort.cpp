#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbFlexPager.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/MessageBox.h"
#include "shared/ColumnDrag.h"
#include "shared/GridQueryForTests.h"
#include "shared/LoadedList.h"
#include "shared/TestMain.h"
#include "support/PagerFixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#endif

// Sorting by a click on a column header.
class TestFlexPagerSort : public QObject {
    Q_OBJECT

    static void clickHeader(ZirbFlexPager* pager, int col, Qt::MouseButton button = Qt::LeftButton, int y = 4) {
        clickColumnHeader(pager->grid(), col, button, y);
    }
    // A click that sorts, and the list in its new order.
    static void sortByHeader(ZirbFlexPager* pager, int col, Qt::MouseButton button = Qt::LeftButton) {
        clickHeader(pager, col, button);
        QVERIFY(listLoaded(pager));
    }

    static QString firstKey(ZirbFlexPager* pager) {
        FlexGrid* g = pager->grid();
        return g->textMatrix(g->rows() > 12 ? 3 : 2, 0);
    }

private slots:
    void init() { MessageBoxSeam::clear(); }

    void clicksCycleTheOrderAndRightClickResets() {
        PagerFixture f(10);
        f.makeNumbered(30);
        loadList(f.pager, gridQuery("SELECT ID, Naam, Plaats FROM t ORDER BY ID DESC", "ID"));
        QSignalSpy ups(f.pager, &ZirbFlexPager::MouseUp);
        QCOMPARE(firstKey(f.pager), QString("30"));

        sortByHeader(f.pager, 1);
        QCOMPARE(f.pager->sortByClick().text(), QString("Naam ASC"));
        QVERIFY(f.cnn.statementLog().contains("SELECT ID FROM t ORDER BY [Naam] ASC"));
        sortByHeader(f.pager, 1);
        QCOMPARE(f.pager->sortByClick().text(), QString("Naam DESC"));
        QVERIFY(f.cnn.statementLog().last().endsWith(" ORDER BY [Naam] DESC"));
        sortByHeader(f.pager, 1);
        QCOMPARE(f.pager->sortByClick().text(), QString("Naam ASC"));
        sortByHeader(f.pager, 2);
        QCOMPARE(f.pager->sortByClick().text(), QString("Plaats ASC"));
        QCOMPARE(f.pager->grid()->col(), 2);

        // Right click: the caller's order again, whatever sorting allows.
        f.pager->setAllowColumnSort(false);
        sortByHeader(f.pager, 1, Qt::RightButton);
        QVERIFY(f.pager->sortByClick().isEmpty());
        QVERIFY(f.cnn.statementLog().contains("SELECT ID FROM t  ORDER BY ID DESC"));
        QCOMPARE(f.pager->orderBy(), QString(" ORDER BY ID DESC"));
        clickHeader(f.pager, 1); // sorting is off
        QVERIFY(f.pager->sortByClick().isEmpty());
        QCOMPARE(ups.count(), 6); // every button raised MouseUp
    }

    // A sort as the host's settings keep it sorts by a field of the grid, as its header row names the field; any other
    // text is dropped unused: the caller's order, no box, and no statement holds it.
    void aSortOnNoFieldOfTheGridIsDropped_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("kept"); // empty: dropped
        QTest::addColumn<QString>("first");
        QTest::newRow("descending") << "Naam DESC"
                                    << "Naam DESC"
                                    << "30";
        QTest::newRow("another letter case") << "naam desc"
                                             << "Naam DESC"
                                             << "30";
        QTest::newRow("no direction") << "Naam"
                                      << "Naam ASC"
                                      << "1";
        QTest::newRow("a column of the table the grid does not show") << "Soort DESC"
                                                                      << ""
                                                                      << "7";
        QTest::newRow("no column") << "Geen ASC"
                                   << ""
                                   << "7";
        QTest::newRow("a name with its table") << "t.Naam DESC"
                                               << ""
                                               << "7";
        QTest::newRow("in brackets") << "[Naam] DESC"
                                     << ""
                                     << "7";
        QTest::newRow("a second statement") << "Naam; DELETE FROM t"
                                            << ""
                                            << "7";
        QTest::newRow("a second key") << "Naam DESC, (SELECT count(*) FROM t) ASC"
                                      << ""
                                      << "7";
    }
    void aSortOnNoFieldOfTheGridIsDropped() {
        QFETCH(QString, stored);
        QFETCH(QString, kept);
        QFETCH(QString, first);
        PagerFixture f(10);
        f.makeNumbered(30);
        const int mark = f.cnn.statementLog().size();
        f.pager->setSortByClick(GridSort::fromText(stored));
        // The caller's order: the places first ("Plaats 0" for 7, 14, 21, 28), then the key.
        loadList(f.pager, gridQuery("SELECT ID, Naam, Plaats FROM t ORDER BY Plaats, ID", "ID"));
        QCOMPARE(f.pager->sortByClick().text(), kept);
        QCOMPARE(firstKey(f.pager), first);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QCOMPARE(f.cnn.scalar("SELECT count(*) FROM t").toLong(), qint64(30));
        if (kept.isEmpty()) {
            for (const QString& statement : f.loggedSince(mark))
                QVERIFY2(!statement.contains(stored) && !statement.contains("ORDER BY ["), qPrintable(statement));
        }
    }

    void clicksBelowTheHeaderBandDoNotSort() {
        PagerFixture f(10);
        f.makeNumbered(30);
        loadList(f.pager, gridQuery("SELECT ID, Naam FROM t", "ID"));
        FlexGrid* g = f.pager->grid();
        const int mark = f.cnn.statementLog().size();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->gridModel()->index(3, 1)).center());
        QVERIFY(f.pager->sortByClick().isEmpty());
        QCOMPARE(f.cnn.statementLog().size(), mark);
    }

    void sortReturnsToTheRecord() {
        PagerFixture f(10);
        f.makeNumbered(40);
        loadList(f.pager, gridQuery("SELECT ID, Naam FROM t ORDER BY ID", "ID"));
        QVERIFY(f.pager->FindRecord("23"));
        sortByHeader(f.pager, 1);
        sortByHeader(f.pager, 1); // Naam DESC: 23 is on page 2
        QCOMPARE(f.pager->keySet()->absolutePage(), 2);
        QCOMPARE(f.pager->recordIndex(), QString("23"));
        FlexGrid* g = f.pager->grid();
        QCOMPARE(g->textMatrix(g->row(), 0), QString("23"));
    }

    // A sort of a large list reads its keys on a worker: the window's own timers run meanwhile, "Laden..." stands
    // over the page it had and the keys move over that page; then the list is in its new order and stands on the
    // record the user moved to meanwhile. So does a right click back to the host's order.
    void aLargeSortLeavesTheWindowAnswering_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("sorted");
        QTest::addColumn<QString>("first");
        QTest::newRow("by a column") << Qt::LeftButton << "Naam ASC"
                                     << "SELECT ID FROM t ORDER BY Naam LIMIT 1";
        QTest::newRow("the host's order") << Qt::RightButton << ""
                                          << "SELECT 1";
    }
    void aLargeSortLeavesTheWindowAnswering() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, sorted);
        QFETCH(QString, first);
        PagerFixture f(10);
        f.makeNumbered(300000);
        f.pager->setSortByClick({"Plaats", false});
        loadList(f.pager, gridQuery("SELECT ID, Naam, Plaats FROM t ORDER BY ID", "ID"));
        QVERIFY(f.pager->FindRecord("123456"));
        FlexGrid* g = f.pager->grid();
        bool loadingShown = false;
        QString movedTo;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            if (!f.pager->loading() || !movedTo.isEmpty())
                return;
            loadingShown = f.pager->infoBox()->isVisible() && f.pager->infoBox()->text() == "Laden...";
            // The user moves down a row on the page in view while the keys are read.
            QTest::keyClick(g, Qt::Key_Down);
            movedTo = g->textMatrix(g->row(), 0);
        });
        tick.start(5);
        clickHeader(f.pager, 1, button);
        QVERIFY2(f.pager->loading(), "the sort did not return before its keys were in");
        QVERIFY(listLoaded(f.pager));
        tick.stop();
        QVERIFY2(!movedTo.isEmpty(), "the window's timers did not run while the list sorted");
        QVERIFY(loadingShown);
        QVERIFY(movedTo != "123456");
        QCOMPARE(f.pager->sortByClick().text(), sorted);
        QCOMPARE(f.pager->keySet()->valueAt(1, 0).toLong(), f.cnn.scalar(first).toLong());
        QCOMPARE(f.pager->recordIndex(), movedTo);
        QCOMPARE(g->textMatrix(g->row(), 0), movedTo);
        QVERIFY(f.pager->infoBox()->isHidden());
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    // The grid let go of its connection (its window closing), or went itself, while the keys were read: the sort is
    // left undone, with no box and nothing touched.
    void aGridThatGoesWhileItSortsIsLeftAlone_data() {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("its connection let go") << false;
        QTest::newRow("the grid deleted") << true;
    }
    void aGridThatGoesWhileItSortsIsLeftAlone() {
        QFETCH(bool, deleted);
        PagerFixture f(10);
        f.makeNumbered(300000);
        loadList(f.pager, gridQuery("SELECT ID, Naam FROM t ORDER BY ID", "ID"));
        QPointer<ZirbFlexPager> pager = f.pager;
        bool tailed = false;
        pager->sortBy({"Naam", true});
        QVERIFY(pager->loading());
        pager->whenLoaded([&tailed] { tailed = true; });
        if (deleted)
            delete pager;
        else
            pager->setCnn(nullptr);
        // Posted after the grid let go: what the read would have done had come first.
        bool after = false;
        QMetaObject::invokeMethod(
            this, [&after] { after = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(after);
        QCOMPARE(pager.isNull(), deleted);
        QVERIFY(!tailed);
        if (!deleted) {
            QVERIFY(!pager->loading());
            QVERIFY(pager->infoBox()->isHidden());
            QCOMPARE(pager->keySet()->valueAt(1, 0).toLong(), 1);
            QCOMPARE(pager->keySet()->recordCount(), 300000);
        }
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void computedColumnsAreNotSorted() {
        PagerFixture f(10);
        f.makeNumbered(30);
        loadList(f.pager, gridQuery("SELECT ID, Naam, Soort * 2 AS Dubbel FROM t ORDER BY ID DESC", "ID"));
        const int mark = f.cnn.statementLog().size();
        clickHeader(f.pager, 2);
        QVERIFY(f.pager->sortByClick().isEmpty());
        QCOMPARE(f.cnn.statementLog().size(), mark); // no reload
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QCOMPARE(firstKey(f.pager), QString("30"));
    }

    void aSortTheDatabaseRefusesIsDropped() {
        PagerFixture f(10);
        f.makeNumbered(30);
        f.exec("CREATE TABLE s (ID INTEGER PRIMARY KEY, Naam nvarchar(50));"
               "INSERT INTO s VALUES (0, 'Nul'), (1, 'Een')");
        // Both tables have a column Naam: ordering by the bare name is ambiguous.
        loadList(f.pager, gridQuery("SELECT t.ID, t.Naam, s.Naam AS Soortnaam FROM t LEFT JOIN s ON t.Soort = s.ID "
                                    "ORDER BY t.ID DESC",
                                    "t.ID"));
        sortByHeader(f.pager, 2);
        QCOMPARE(MessageBoxSeam::shown().size(), 1); // the failure is shown once
        QVERIFY(f.pager->sortByClick().isEmpty());   // and not kept for the next load or the settings
        QCOMPARE(f.pager->recordCount(), 30);
        QCOMPARE(firstKey(f.pager), QString("30"));
        QVERIFY(f.cnn.statementLog().last().endsWith("  ORDER BY t.ID DESC"));
    }
};

QUORVEL_TEST_MAIN(TestFlexPagerSort)
#include "tst_flexpager_sort.moc"
