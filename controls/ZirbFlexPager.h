#pragma once

#include "controls/GridSort.h"
#include "controls/ZirbControl.h"
#include "core/GridQuery.h"
#include "platform/db/Connection.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Variant.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class FlexGrid;
class QLineEdit;
class QScrollBar;
class QTimer;
class RecordSet;

// The paged data grid. LoadData opens a key set that holds only the key column of the host's query, in the
// host's order; each page then fetches the full rows of just its keys ("... WHERE key IN(?,?,...)", the keys bound) and
// shows them on the inner grid between two blank spacer rows. Moving onto a spacer row, or moving the page scroll bar,
// turns the page. A click on a column header sorts by that column (a user sort, kept until a right click on the
// header clears it, or the host does).
//
// The host's query (a GridQuery) may hold values as "?" placeholders, given beside it in the order they stand in the
// text: the key set and every page bind those that their statements keep, in that order, also after a sort or a
// reload.
//
// A load reads its key set on a worker, through a connection of its own, and returns at once: on a large table that
// takes seconds, in which the window paints, runs its timers and takes the user's input, the page it had in view under
// "Laden...". The new list comes in from the event loop (DataLoaded). A load asked for while another reads replaces
// it: the earlier one never comes in. What a command does with the list it loaded it does once the list is in
// (loadThen).
class ZirbFlexPager : public ZirbControl {
    Q_OBJECT
    Q_PROPERTY(Connection* CNN READ cnn WRITE setCnn)
    Q_PROPERTY(QObject* RS READ keySetObject)
    Q_PROPERTY(QObject* InfoBox READ infoBoxObject)
    Q_PROPERTY(QObject* InfoBoxRecordCount READ infoBoxRecordCountObject)
    Q_PROPERTY(int RecordCount MEMBER m_recordCount)
    Q_PROPERTY(QString m_SQL READ statement)
    Q_PROPERTY(QString m_OrderBy READ orderBy)
    Q_PROPERTY(QString m_OrderByClick READ orderByClickText WRITE setOrderByClickText)
    Q_PROPERTY(QString m_sZoekveld MEMBER m_sZoekveld)
    Q_PROPERTY(QString m_sVScroll MEMBER m_sVScroll)
    Q_PROPERTY(QString RecordIndex MEMBER m_recordIndex)
    Q_PROPERTY(qint32 hwnd READ hwndValue)
    Q_PROPERTY(QObject* g_MSHFlexGrid READ gridObject)
    Q_PROPERTY(QObject* VScroll1 READ scrollObject)
    Q_PROPERTY(QObject* m_Form MEMBER m_Form)
    Q_PROPERTY(OleColor StripeColor READ stripeColor WRITE setStripeColor)
    Q_PROPERTY(bool FirstColumnIndex READ firstColumnIndex WRITE setFirstColumnIndex)
    Q_PROPERTY(bool AllowColumnSort READ allowColumnSort WRITE setAllowColumnSort)
    Q_PROPERTY(QString ConnectionString READ connectionString WRITE setConnectionString)

public:
    explicit ZirbFlexPager(QWidget* parent = nullptr);
    ~ZirbFlexPager() override;

    static const DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }
    void initProperties() override;
    void readProperties(const PropertyBag& bag) override;
    void writeProperties(PropertyBag& bag) const override;

    // The connection the grid reads from. Without one it opens its ConnectionString.
    Connection* cnn() const { return m_cnn; }
    // Another connection stops a load under way on the one before; what waited for it is dropped.
    void setCnn(Connection* connection);
    // The records of the last load.
    int recordCount() const { return m_recordCount; }
    // The key of the current record, as the host last set it or the grid last moved onto it.
    const QString& recordIndex() const { return m_recordIndex; }
    void setRecordIndex(const QString& key) { m_recordIndex = key; }
    // The window handle, made when it is first asked for: a native window made at once would make the windows
    // around the grid native too.
    qint32 hwndValue() const { return windowHandle32(); }

    // The constituent controls.
    FlexGrid* grid() const { return m_grid; }
    QScrollBar* scrollBar() const { return m_scrollBar; }
    QLineEdit* infoBox() const { return m_infoBox; }
    QLineEdit* infoBoxRecordCount() const { return m_infoBoxRecordCount; }
    RecordSet* keySet() const { return m_keySet.get(); }

    OleColor stripeColor() const { return m_stripeColor; }
    void setStripeColor(OleColor color);
    bool firstColumnIndex() const { return m_firstColumnIndex; }
    void setFirstColumnIndex(bool on);
    bool allowColumnSort() const { return m_allowColumnSort; }
    void setAllowColumnSort(bool on);
    QString connectionString();
    void setConnectionString(const QString& value);

    Q_INVOKABLE int GetFieldType(double dCol);
    Q_INVOKABLE int GetFieldSize(double dCol);
    Q_INVOKABLE void StripeGrid(bool bRedraw = true);
    // Reads the list again with what the last load was given (the load under way, when one is), and stands on the
    // record it stands on when the keys are in, in the column it stands in.
    Q_INVOKABLE void ReloadData();
    Q_INVOKABLE void ReloadPage();
    Q_INVOKABLE void AddItem(const QString& r_sItem);
    // Loads the list: its statement, the values of its "?" and the column that keys its rows.
    Q_INVOKABLE void LoadData(const GridQuery& query, double TopRecords = -1, bool r_bIndexString = false,
                              const QString& r_sZoekveld = QString());

    // What a command does once the list it loaded is in: told whether the list loaded (false: it could not be read,
    // and the grid stands empty; the error box has shown) and the key of the record the list stood on as its keys
    // came in, moves of the user's while they were read included.
    using AfterLoad = std::function<void(bool loaded, const QString& stoodOn)>;
    // LoadData, then `then` once the list is in: never when a later load replaced this one first, or the grid let go
    // of its connection meanwhile.
    void loadThen(const GridQuery& query, AfterLoad then);
    // ReloadData, then `then` once the list is in and stands on its record.
    void reloadDataThen(std::function<void()> then);
    // A load is under way: its keys are being read, the list it replaces still in view; or one is expected.
    bool loading() const { return m_pending != nullptr || m_expecting; }
    // A command that changes what the list shows has begun, and loads the list when it is done: until that load is
    // in, "Laden..." stands over the list and whenLoaded waits. A load that ends, or dropExpectedLoad, ends the wait.
    void expectLoad();
    void dropExpectedLoad();
    // Runs `then` once no load is under way, at once when none is: a command that acts on the whole list acts on
    // the list the user asked for last, not on the one it replaces.
    void whenLoaded(std::function<void()> then);
    // While a load's list comes in, from the moment its keys are in until DataLoaded has been raised, and while a
    // reload the grid makes of itself (ReloadPage on a page that lost records) stands on its record: the rows the list
    // passes on its way are no moves of the user's.
    bool settlingLoad() const { return m_settling; }
    Q_INVOKABLE void ResizeScroll();
    Q_INVOKABLE void ShowInfoBox();
    Q_INVOKABLE bool FindRecord(const QString& r_ID);
    Q_INVOKABLE void ResizeColumns();

    // The user sort, empty for the host's own order. A load, and a reload, keep it only while the grid's query has a
    // field of its column, as the header row names the fields: any other name is dropped unused, never written into
    // a statement.
    const GridSort& sortByClick() const { return m_sortByClick; }
    void setSortByClick(const GridSort& sort) { m_sortByClick = sort; }
    // Sorts the list by the user sort given (empty: the host's own order), as a click on a column header does, and
    // stands on the record it stands on when the keys in their new order are in.
    void sortBy(const GridSort& sort);

    // The last load's statement without its ORDER BY clause, and that clause: only a load sets them, as it is asked
    // for (the list in view may still be the one before).
    const QString& statement() const { return m_asked.sql; }
    const QString& orderBy() const { return m_asked.orderBy; }
    // The values of the query's placeholders, as the last load was given them.
    const QList<Variant>& values() const { return m_asked.values; }
    // The records per page, as sized from the grid's height.
    int pageSize() const { return m_lPageSize; }
    // A second key for a query whose rows share the record key, such as an address with each of its contact
    // persons: the key set then holds both keys, and a page reads exactly its own rows. Its value is unique where it
    // is not Null, and Null only on the one row of a record. Empty (the default): the record key is unique.
    void setRowKey(const QString& column) { m_sRowKey = column; }
    // A list of rows, whose columns the user does not work in one by one: Home and End go to its first and last
    // record, as in a list, where a grid of cells takes them to its first and last column (the address list, whose
    // column the search follows), and a letter typed moves it to the record that starts with it.
    void setListOfRows(bool on) { m_listOfRows = on; }

signals:
    void DataLoaded();
    void DblClick();
    void Click();
    void RowColChange();
    void SelChange();
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void GridGotFocus();
    void GridLostFocus();
    void KeyPress(int& KeyAscii);
    void KeyDown(int& KeyCode, int Shift);
    void KeyUp(int& KeyCode, int Shift);
    void ColumnResized();
    void BeforeDataLoading();
    void PageLoaded();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct FieldTypeSize {
        int type = 0;
        int size = 0;
    };

    QObject* keySetObject() const;
    QObject* infoBoxObject() const;
    QObject* infoBoxRecordCountObject() const;
    QObject* gridObject() const;
    QObject* scrollObject() const;

    void CreateControls();
    // What a load reads: the host's query cut at its ORDER BY, what it was given beside it, and the user sort it reads
    // the keys in. The list in view keeps the one it was read with until the next list is in.
    struct Query {
        QString sql;     // the host's statement without its ORDER BY clause
        QString orderBy; // that clause, from the blank before ORDER on; empty when it has none
        QList<Variant> values;
        // How many of the values stand before the query's FROM, before its WHERE, and before its ORDER BY.
        struct ValuesBefore {
            int from = 0;
            int where = 0;
            int orderBy = 0;
        } valuesBefore;
        QString index; // the key column
        double topRecords = -1;
        bool indexString = false;
        GridSort sort;
    };
    // A load whose keys are being read.
    struct PendingLoad {
        Query query;
        // The connection it was started on: a grid that let go of it meanwhile takes nothing of the load.
        Connection* connection = nullptr;
        std::unique_ptr<RecordSet> keySet;
        AfterLoad then;
    };
    // Starts a load of the query; false when it could not start (the error box has shown; `then` has run).
    bool loadData(Query query, const QString& zoekveld, AfterLoad then);
    // The key set of the load under way is in, or could not be read.
    void keysRead(bool read);
    // What a load does once its keys are in: the first page, the count, DataLoaded.
    bool showLoaded(bool read);
    // The load under way, stopped; nothing of it comes in.
    void dropPendingLoad();
    // Ends a load that did not load: the grid without rows or key set; the loads waited for run.
    void loadFailed(const AfterLoad& then);
    // The commands that waited for the loads to end (whenLoaded), once none is under way.
    void runWhenLoaded();
    // The grid without rows or columns, as a load starts it.
    void resetGrid();
    // Reads again what the last load was given.
    void reload(AfterLoad then);
    // Where the placeholders stand in the host's query: which values each statement made from it binds.
    static void placeValues(Query& query);
    QString keyQuery(const Query& query, const QString& zoekveld) const;
    // Drops the user sort when the query has no field of its column; takes the field's own spelling otherwise.
    void keepSortOnAField(Connection& cnn, const QString& sql);
    // " ORDER BY" with the user sort, its column quoted, or the host's own ORDER BY clause.
    static QString orderByClause(const Query& query);
    // The user sort by name, as settings keep it.
    QString orderByClickText() const { return m_sortByClick.text(); }
    void setOrderByClickText(const QString& text) { m_sortByClick = GridSort::fromText(text); }
    static QList<Variant> keyValues(const Query& query);
    // The values a page binds: the caller's that its query keeps, with the page's keys where their condition stands.
    QList<Variant> pageValues(const QList<Variant>& pageKeys) const;
    bool LoadGrid(bool bVisible, bool bRedraw);
    void sizePage();
    // The condition that picks the rows of the current page by their keys, a "?" for each, and the keys it binds in
    // their order; empty when the key set has none.
    QString pageKeyCondition(QList<Variant>& pageKeys);
    QString pageQuery(const QString& keyCondition) const;
    void placePage();
    void fitGridHeight();
    Connection* connection();
    void dropKeySet();

    // Grid handlers.
    void onGotFocus();
    void onClick();
    // In a list of rows a character the host leaves moves the list to the next record whose text in the current
    // column starts with what was typed (typeAhead).
    void onKeyPress(int& keyAscii);
    // Ctrl+Home and Ctrl+End go to the first and the last record of the whole key set, not of the page; in a list
    // of rows Home and End do so too, in the column the user stands in. The host hears of the key first and may take
    // it.
    void onKeyDown(int& keyCode, int shift);
    void onMouseMove(int button, int shift, float x, float y);
    void onMouseUp(int button, int shift, float x, float y);
    void onRowColChange();
    void onScroll();
    struct DataRows {
        int first = 3;
        int last = 3;
    };
    // The grid rows that hold the page's records, the rows after its last record included.
    DataRows dataRows() const;
    // The rows wholly in view under the header.
    int rowsInView() const;
    // The top row nearest the current one at which no spacer row is in view.
    int topWithoutSpacers() const;
    // Scrolls the current row into view when it is a data row, the spacer rows staying out of view.
    void showCurrentRow();
    void onPointerTimer();
    bool inHeaderBand(float xTwips, float yTwips, bool strict) const;

    // Page turning.
    void cmdNext_Click();
    void cmdPrev_Click();
    void VScroll1_Change();
    void VScroll1_Scroll();
    void setScrollValue(int value);
    // The first record of the first page in the first column the user may stand in, or the last record of the
    // last page in the last column shown; with keepColumn in the column the user stands in.
    void moveToEdge(bool last, bool keepColumn = false);
    // Type-ahead over the whole list: the characters typed in a quick run are one text; the search starts on the
    // current record (the one after it for a first character), goes on over the pages after it and comes round.
    void typeAhead(QChar typed);
    // The first data row of the page from that row on (to the page's end) whose text in the column starts with the
    // text; -1 when none.
    int rowStartingWith(const QString& text, int col, int from) const;
    // Reads the key set again and stands on the record of that key, or, when it is no longer listed, on the record
    // now at its position (the one after it, or the last).
    void reloadKeepingPlace(const QString& key, int position);
    bool findLoadedRow(const QString& id, int firstRow, bool& found);

    // Published variables: the host may read and set them by name.
    Connection* m_cnn = nullptr;
    int m_recordCount = 0;
    QString m_sZoekveld;
    QString m_sVScroll;
    QString m_recordIndex;
    QObject* m_Form = nullptr;

    FlexGrid* m_grid = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    QLineEdit* m_infoBox = nullptr;
    QLineEdit* m_infoBoxRecordCount = nullptr;
    QTimer* tMousePointer = nullptr;
    std::unique_ptr<Connection> m_ownConnection;
    std::unique_ptr<RecordSet> m_keySet;
    OleColor m_stripeColor = 0x00FFFFFF;
    bool m_listOfRows = false;
    // What was typed on the list in a quick run, and since when (typeAhead).
    QString m_typedAhead;
    QElapsedTimer m_typedAheadClock;
    bool m_firstColumnIndex = false;
    bool m_allowColumnSort = false;
    QString m_connectionString;

    // The user sort asked for: the next load reads its keys in it.
    GridSort m_sortByClick;
    // The query of the list in view, and the one last asked for (the load under way, when there is one).
    Query m_shown;
    Query m_asked;
    QString m_sRowKey;
    std::unique_ptr<PendingLoad> m_pending;
    QList<std::function<void()>> m_whenLoaded;
    bool m_expecting = false;
    bool m_settling = false;
    int m_lPageSize = 1;
    bool m_bGridSized = false;
    bool m_bCaptionsKept = false;
    QStringList m_aCaptions;
    QVector<FieldTypeSize> m_aFieldInfo;
    QString m_sConnectionInUse;
    bool m_pageFailed = false;
    // The key set's records on the page last filled, and whether the page read fewer rows than that.
    int m_pageRecords = 0;
    bool m_pageShort = false;
};
