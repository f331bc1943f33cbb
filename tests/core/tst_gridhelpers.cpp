/*
 * Exercises the grid and list helpers against a small SQLite book and a settings database that
 * initTestCase creates once for the whole run. LoadGrid fills a FlexGrid from a query, with field
 * names and translated captions as two fixed rows. Column widths go to the settings INI and come
 * back on the next fill. Further tests size columns to their text, list text and floating-point
 * fields, reorder a list by the drag functions, and lay a progress bar over a status-bar panel.
 * Message boxes answer themselves and are logged, and the log is cleared before each test.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/clsConnection.h"
#include "core/mdlSettings.h"
#include "core/mdlText.h"
#include "framework/GridHelpers.h"
#include "framework/ListHelpers.h"
#include "framework/ShowOutcome.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "shared/ListTexts.h"
#include "shared/TestMain.h"
#include "support/CoreFolders.h"

#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#endif

class TestGridHelpers : public QObject {
    Q_OBJECT

    CoreFolders m_folders;
    // g_clsConnection points at this member from initTestCase on; cleanupTestCase clears the
    // pointer before the member goes away.
    clsConnection m_connection;

    // Puts the mouse pointer over the middle of item i of the list.
    static void pointAt(QListWidget& list, int i) {
        // ListItemOLEDragOver takes no position, so the tests move the real pointer onto the
        // target row before calling it.
        QCursor::setPos(list.viewport()->mapToGlobal(list.visualItemRect(list.item(i)).center()));
    }

    // A translation table of one text, as if read from the database.
    static void translateAs(const QString& dutch, const QString& translated) {
        // The table replaces any earlier one; callers run ClearVertaling right after loading, so
        // later tests see untranslated captions.
        g_aVertaling = {{dutch, translated}};
        g_bVertalen = true;
    }

private slots:
    void initTestCase() {
        const QString path = m_folders.user + "Adresboek.db3";
        Connection setup;
        QVERIFY(setup.open(path, Connection::OpenMode::CreateIfMissing));
        // Row 1 holds every kind of value the grid formats: a date-time, a date, a true bit stored
        // as -1, a note of two lines joined by CR LF, and the mark "X". Row 2 holds nulls, a false
        // bit, a one-line note and an empty mark.
        QVERIFY(setup.execute(
            "CREATE TABLE tblActie (ActieID INT PRIMARY KEY, Omschrijving nvarchar(50) NULL, Begintijd DATETIME NULL, "
            "Datum DATETIME NULL, Klaar BIT NULL, Notitie NTEXT NULL, Markering_PC1 nvarchar(5) NULL, Bedrag FLOAT "
            "NULL, Aantal INT NULL);"
            "INSERT INTO tblActie VALUES (1, 'Bellen', #2024-03-05 14:30:00#, #2024-03-05#, -1, "
            "'regel een' || char(13) || char(10) || 'regel twee', 'X', 2.5, 3);"
            "INSERT INTO tblActie VALUES (2, 'Schrijven', NULL, NULL, 0, 'kort', '', NULL, NULL);"));
        setup.close();
        // The setup connection is closed first; the program's own connection then opens the same
        // file through its connection string, and ShowOutcome reports any failure.
        m_connection.ConnectionString = ConnectionStringFor(path);
        ShowOutcome(m_connection.cOpen());
        QVERIFY(m_connection.bConnected);
        g_clsConnection = &m_connection;

        Connection settings;
        QVERIFY(settings.open(m_folders.user + "Settings.db3", Connection::OpenMode::CreateIfMissing));
        settings.close();
        // The settings file has to exist before OpenSettingsDB is called, which is why it is
        // created and closed just above.
        QVERIFY(OpenSettingsDB());
        // Error boxes then return at once and are logged in MessageBoxSeam::shown(), so a failing
        // query cannot block the run.
        MessageBoxSeam::setAutomatic(true);
    }

    void cleanupTestCase() { g_clsConnection = nullptr; }

    void init() { MessageBoxSeam::clear(); }

    void loadGridOfAnEmptyQuery() {
        FlexGrid grid;
        LoadGrid(grid, "SELECT ActieID, Omschrijving, Datum FROM tblActie WHERE ActieID = 0");
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        // Even with no rows, the grid keeps its 2 fixed rows plus one empty data row. The fixed
        // key column is hidden at width 0, the name row is hidden at height 0, and the current
        // cell is row 2, col 2.
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.fixedRows(), 2);
        QCOMPARE(grid.fixedCols(), 1);
        QCOMPARE(grid.cols(), 3);
        QCOMPARE(grid.textMatrix(0, 1), QString("Omschrijving"));
        QCOMPARE(grid.textMatrix(2, 1), QString());
        QCOMPARE(grid.colWidth(0), 0);
        QCOMPARE(grid.rowHeight(0), 0);
        QCOMPARE(grid.row(), 2);
        QCOMPARE(grid.col(), 2);
        QVERIFY(grid.redraw());
    }

    void loadGridFillsCellsByTheGridRule() {
        translateAs("Omschrijving", "Description");
        FlexGrid grid;
        LoadGrid(grid, "SELECT tblActie.ActieID, tblActie.Omschrijving AS [tblActie.Omschrijving], Begintijd, Datum, "
                       "Klaar, Notitie, Markering_PC1 FROM tblActie ORDER BY ActieID");
        ClearVertaling();
        // 4 rows: the name row, the caption row, then the two data rows ordered by ActieID.
        QCOMPARE(grid.rows(), 4);
        // Row 0 keeps the alias as written. Row 1 is translated from the part after the table
        // name: "Omschrijving" becomes "Description".
        QCOMPARE(grid.textMatrix(0, 1), QString("tblActie.Omschrijving"));
        QCOMPARE(grid.textMatrix(1, 1), QString("Description"));
        // Worked values for row 1: 14:30:00 shows as "14:30", the date as "05-03-2024", Klaar -1
        // as "X", and the two-line note as its first line plus "...". Row 2's nulls and false bit
        // show as empty text.
        const QStringList first{"1", "Bellen", "14:30", "05-03-2024", "X", "regel een...", "X"};
        const QStringList second{"2", "Schrijven", "", "", "", "kort", ""};
        for (int c = 0; c < first.size(); ++c) {
            QCOMPARE(grid.textMatrix(2, c), first[c]);
            QCOMPARE(grid.textMatrix(3, c), second[c]);
        }
        // The mark keeps its stored "X", drawn bold in the check-mark font.
        const FlexGridModel::CellFormat mark = grid.gridModel()->format(2, 6);
        QCOMPARE(mark.fontName, FlexGridModel::checkMarkFontName());
        QVERIFY(mark.bold);
    }

    void loadGridWithTwoColumnsKeepsACurrentCell() {
        FlexGrid grid;
        LoadGrid(grid, "SELECT ActieID, Omschrijving FROM tblActie");
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        // With only columns 0 and 1, the current column becomes 1, where the empty three-column
        // query put it at 2.
        QCOMPARE(grid.col(), 1);
        QVERIFY(grid.redraw());
    }

    void rejectedQueryShowsTheErrorBox() {
        FlexGrid grid;
        LoadGrid(grid, "SELECT Nergens FROM tblActie");
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        // The logged prompt ends with where the error arose: the module and the function.
        QVERIFY(MessageBoxSeam::shown().first().prompt.endsWith(") in mdlFunctions -> LoadGrid"));
    }

    void layoutSurvivesSaveAndLoad() {
        const QString sql = "SELECT ActieID, Omschrijving, Datum, Klaar FROM tblActie";
        {
            FlexGrid grid;
            grid.setObjectName("grdTekst");
            grid.setProperty("Tag", "frmConfig");
            LoadGrid(grid, sql);
            grid.setColWidth(1, 3000);
            grid.setColWidth(2, 1200);
            // The second fill saves the widths of the first and restores them.
            LoadGrid(grid, sql);
            QCOMPARE(grid.colWidth(1), 3000);
            QCOMPARE(grid.colWidth(2), 1200);
            // The hidden key column keeps width 0 after the restore.
            QCOMPARE(grid.colWidth(0), 0);
            grid.setColWidth(3, 780);
            SaveGridLayout(grid);
        }
        // The section name is the grid's object name, an underscore and its Tag; each width is
        // keyed "Col_" plus the column index.
        QCOMPARE(ShowOutcome(ReadINI(g_sIniFile, "grdTekst_frmConfig", "Col_3", "")), QString("780"));

        FlexGrid again;
        again.setObjectName("grdTekst");
        again.setProperty("Tag", "frmConfig");
        LoadGrid(again, sql);
        QCOMPARE(again.colWidth(1), 3000);
        QCOMPARE(again.colWidth(3), 780);

        // Another tag keeps a layout of its own; a stored width that is no number stops the restore there.
        FlexGrid other;
        other.setObjectName("grdTekst");
        other.setProperty("Tag", "frmAnder");
        LoadGrid(other, sql);
        const int defaultWidth = other.colWidth(1);
        QVERIFY(defaultWidth != 3000);
        ShowOutcome(WriteINI(g_sIniFile, "grdTekst_frmAnder", "Col_1", "1995"));
        ShowOutcome(WriteINI(g_sIniFile, "grdTekst_frmAnder", "Col_2", "breed"));
        ShowOutcome(WriteINI(g_sIniFile, "grdTekst_frmAnder", "Col_3", "900"));
        const int width3 = other.colWidth(3);
        LoadGridLayout(other);
        // Col_1 at 1995 is applied; Col_2 holds "breed", so Col_3's 900 is never reached and
        // column 3 keeps its width.
        QCOMPARE(other.colWidth(1), 1995);
        QCOMPARE(other.colWidth(3), width3);
    }

    void autosizeGivesRoomToData_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("dataWidest");
        QTest::newRow("header widest") << "Een heel lange kop"
                                       << "kort" << false;
        QTest::newRow("data widest") << "Kop"
                                     << "een veel langere tekst" << true;
    }

    void autosizeGivesRoomToData() {
        QFETCH(QString, header);
        QFETCH(QString, data);
        QFETCH(bool, dataWidest);
        QWidget window;
        auto* grid = new FlexGrid(&window);
        grid->setRows(2);
        grid->setCols(1);
        grid->setTextMatrix(0, 0, header);
        grid->setTextMatrix(1, 0, data);
        FG_AutosizeCols(*grid, -1, -1, false);
        const QFontMetricsF metrics(window.font());
        auto twips = [&](const QString& text) { return qRound(metrics.horizontalAdvance(text) * twipsPerPixelX()); };
        // Expected width in twips: the width of "W" plus the header width or, when the data is
        // wider, the data width plus 450.
        const int expected = twips("W") + (dataWidest ? twips(data) + 450 : twips(header));
        QVERIFY(qAbs(grid->colWidth(0) - expected) <= 15); // the grid keeps widths in whole pixels
    }

    void listViewFieldListsTextAndDoubleColumnsOnly() {
        translateAs("Bedrag", "Amount");
        QTreeWidget list;
        list.resize(200, 300);
        // Of tblActie's columns, only Omschrijving (nvarchar 50) and Bedrag (FLOAT) are listed,
        // sorted by caption, so "Amount" comes before "Omschrijving". Each item's tag holds
        // "table.field", a tab and the size; the float shows 8. The list's Tag receives the table
        // name.
        LoadListViewField("SELECT * FROM tblActie", {}, &list);
        ClearVertaling();
        QCOMPARE(list.property("Tag").toString(), QString("tblActie"));
        QCOMPARE(list.headerItem()->text(0), QString("ActieID"));
        QCOMPARE(list.topLevelItemCount(), 2);
        QCOMPARE(list.topLevelItem(0)->text(0), QString("Amount"));
        QCOMPARE(list.topLevelItem(0)->data(0, ListItemTagRole).toString(), QString("tblActie.Bedrag\t8"));
        QCOMPARE(list.topLevelItem(1)->text(0), QString("Omschrijving"));
        QCOMPARE(list.topLevelItem(1)->data(0, ListItemTagRole).toString(), QString("tblActie.Omschrijving\t50"));
        QVERIFY(list.selectedItems().isEmpty());
    }

    void dragReordersAList_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("keyState");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("selected");
        // Worked case: moving "a" from row 0 onto row 2 puts it before "c", giving b, a, c, d with
        // row 1 current. keyState 2 in the last row yields effect 1 instead of 2 and leaves the
        // original "a" in place.
        QTest::newRow("move down before a later item") << 0 << 2 << 0 << QStringList{"b", "a", "c", "d"} << 1;
        QTest::newRow("move to the end") << 1 << 4 << 0 << QStringList{"a", "c", "d", "b"} << 3;
        QTest::newRow("move up") << 3 << 0 << 0 << QStringList{"d", "a", "b", "c"} << 0;
        QTest::newRow("copy with Ctrl") << 0 << 3 << 2 << QStringList{"a", "b", "c", "a", "d"} << 3;
    }

    void dragReordersAList() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, keyState);
        QFETCH(QStringList, after);
        QFETCH(int, selected);
        QWidget window;
        auto* list = new QListWidget(&window);
        list->resize(200, 300);
        list->addItems({"a", "b", "c", "d"});
        // The values i + 10 show that the current row after the drop carries the dragged item's
        // data, not only its text.
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setData(ListItemTagRole, i + 10);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        list->setCurrentRow(from);

        QMimeData data;
        int allowed = 0;
        // While the drag runs, the list has a fifth row; the "move to the end" case drops onto
        // that row 4.
        ListItemOLEStartDrag(list, &data, false, 7807, allowed);
        QCOMPARE(allowed, 3);
        QCOMPARE(list->count(), 5);
        pointAt(*list, to);
        int effect = 3;
        ListItemOLEDragOver(list, &data, effect, keyState, 7807);
        QCOMPARE(effect, keyState == 2 ? 1 : 2);
        ListItemOLEDragDrop(list, &data, keyState);
        ListItemOLECompleteDrag(list);

        QCOMPARE(itemTexts(list), after);
        QCOMPARE(list->currentRow(), selected);
        QCOMPARE(list->item(selected)->data(ListItemTagRole).toInt(), from + 10);
        // ListItemOLECompleteDrag must leave painting enabled on the window again.
        QVERIFY(window.updatesEnabled());
    }

    void dragOverItsOwnPlaceShowsNoMove() {
        QListWidget list;
        list.addItems({"a", "b", "c"});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setCurrentRow(1);
        QMimeData data;
        int allowed = 0;
        ListItemOLEStartDrag(&list, &data, true, 7807, allowed);
        // Row 1 is the dragged item's own place and row 2 is just after it; dropping on either
        // would change nothing, so the effect is 0.
        for (int i : {1, 2}) {
            pointAt(list, i);
            int effect = 3;
            ListItemOLEDragOver(&list, &data, effect, 0, 7807);
            QCOMPARE(effect, 0);
        }
        // Mime data not started by ListItemOLEStartDrag gets effect 0, even over a different row.
        QMimeData foreign;
        pointAt(list, 0);
        int effect = 3;
        ListItemOLEDragOver(&list, &foreign, effect, 0, 7807);
        QCOMPARE(effect, 0);
        ListItemOLECompleteDrag(&list);
        // Completing the drag without a drop leaves the three original rows.
        QCOMPARE(list.count(), 3);
    }

    void progressBarGoesOverThePanel() {
        QStatusBar bar;
        bar.resize(600, 24);
        QList<QLabel*> panels;
        for (const char* text : {"Gebruiker", "Records", "Selectie"}) {
            panels << new QLabel(text);
            bar.addWidget(panels.last(), 1);
        }
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QProgressBar progress;
        // Panel number 2 is the second label, panels[1]; the bar is reparented to the status bar
        // and takes that label's geometry.
        SetProgressBarToStatusBar(&progress, &bar, 2);
        QCOMPARE(progress.parentWidget(), &bar);
        QCOMPARE(progress.geometry(), panels[1]->geometry());
        QVERIFY(progress.isVisible());
    }
};

QUORVEL_TEST_MAIN(TestGridHelpers)
#include "tst_gridhelpers.moc"
