#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/AddressStore.h"
#include "core/GridQuery.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#endif

class FilterRules;
class FlexGrid;
class QLabel;
class QWidget;
class VbTimer;
class ZirbButton;
class ZirbFlexPager;

// The address list of the main window: the grid AdresZirbFlexPager with its count, the buttons under the filter
// rules, its one reload LoadGridResult, the handlers of the grid's events and where the list stands. The detail
// panel, the card opener and the marks act on what it reports (its signals); the filter rules give it the rules it
// loads with.
//
// Where the list stands has one owner, this list: the key of its current row as last taken, the address the card
// keeps over a reload, the address it was last asked to select, whether the card is making a new address, and the
// follow of the current row by the open card (TimerRowChange).
class AddressList : public QObject {
    Q_OBJECT
public:
    // Builds the grid into the pane; the buttons come later (addButtons), in their place after the controls above.
    AddressList(QObject* owner, QWidget* pane);
    // The list's buttons and count, below and beside the grid.
    void addButtons();
    // The rules the list loads with, the search that follows its current column and takes the keys typed on it.
    void filterBy(FilterRules& rules);

    // Rebuilds the list query from this workstation's layout, its mark column and the filter rules, and loads it,
    // standing on the card's address (else the list's current one) where it still lists it; or on its first row. The
    // keys are read on a worker: the list comes in from the event loop, and the page it had answers meanwhile. Each
    // of the reloads below continues so once its list is in; a reload asked for meanwhile replaces it.
    void LoadGridResult();
    void LoadGridResultFromTop();
    // Reads the list again while the card keeps the address of that key (invalid for none), as after a refused save:
    // the list stands on it where it holds it, and the address stays the list's current address until the user moves
    // the list. The follow of the list's row that the reload started is stopped.
    void reloadKeeping(AddressKey key);
    // Reads the whole list again and moves to the address of that key, noted as the address last asked for.
    void selectKey(AddressKey key);
    // Reads the list again with the filtered column current and in view, as after a new rule.
    void reloadOnColumn(int col);
    // Reads the page again where it stands (ReloadPage), as the grid's own move does.
    void readPageAgain();
    // Runs `then` once no reload of the list is under way (at once when none is): a command that acts on the list acts
    // on the list the user asked for last.
    void whenLoaded(std::function<void()> then);
    // A command changes what the list lists and reads it again when done: meanwhile "Laden..." stands over the list,
    // and what waits for the list (whenLoaded) waits for that reload.
    void expectReload();
    // The list's query as the last reload loaded it; the spreadsheet export and the marks read its rows.
    const GridQuery& listQuery() const { return m_query; }
    int listedCount() const;
    // Moves the list to the address of that key; false where it does not hold it, the list then where it stood.
    bool findAddress(AddressKey key);

    // The key of the list's current row as last taken (on a move to a mark column, a follow of the row, an open): the
    // current row's key then, invalid after a reload.
    AddressKey currentRowKey() const { return m_currentRow; }
    // Takes the key of the current row as the list's current row key, and returns it.
    AddressKey takeCurrentRow();
    // The address of the current row: the key in column 0 when it reads as a number; none on a spacer row or an
    // empty list.
    std::optional<qint64> rowAddress() const;
    // The address the list's buttons act on: the one the card keeps, while the list stands where the card kept it,
    // else the address of the list's current row. None on a row without one.
    std::optional<qint64> currentAddress();
    // Has the panel show that address (currentAddressShown).
    void showCurrentAddress();
    // The address last asked for (selectKey), as after the card created it.
    AddressKey selectedKey() const { return m_selected; }
    // Whether the address card is making a new address (m_NewRecord): set by an empty list and the Nieuw button,
    // cleared by the card after its save.
    bool newRecord() const { return m_newRecord; }
    void setNewRecord(bool on) { m_newRecord = on; }
    // The subject of the list: "Adressen" or a selection's.
    const QString& subject() const { return m_subject; }
    void setSubject(const QString& subject) { m_subject = subject; }

    // The grid's current column and the kind of a column's values (its ADO type).
    int currentColumn() const;
    int fieldType(int col) const;
    // The mark or selection cell the list stands on: its address, its column as stored and whether it is set. None
    // on a row without a key.
    struct MarkCell {
        AddressKey address;
        QString column;
        bool ticked = false;
    };
    std::optional<MarkCell> currentMarkCell() const;

    // The double-click on the list: a mark toggled on a mark or selection column, else the row asked for on the card.
    void AdresZirbFlexPager_DblClick();
    // The follow of the current row by the open card: started by a move of the user's, run once after the move.
    void TimerRowChange_Timer();
    bool followingRow() const;
    void stopFollowingRow();
    // The list's current row, by its key text (RecordIndex).
    QString rowIndex() const;
    // The keyboard back to the list, in its window activated, when the grid shows.
    void focus();

    // The buttons that need the rights to add and to delete.
    void applyRights();
    // Places the grid below the controls above it, in a pane of that size in twips less the splitter at its right
    // edge, with the count below it; the fixed rows in the list's colour.
    void place(int paneWidth, int paneHeight, int splitterWidth);
    // The sort order set by a header click, kept between runs.
    QString sortOrder() const;
    void setSortOrder(const QString& order);
    // Stores the column widths as the user left them.
    void saveWidths();
    // Lets go of the shared connection, before the shut-down releases it.
    void releaseConnection();

signals:
    // The address the list acts on now (currentAddress), after every move, reload and command, for the panel.
    void currentAddressShown(AddressKey key);
    // The user asks for the current row on the card: a double-click, Enter or Space off a mark column, and the
    // follow of a move.
    void openAsked();
    // A move onto a mark column on a row without an address: the card makes a new one.
    void newAddressAsked();
    // What the list says beside its rows, e.g. that a search leaves out the card's address; empty: nothing.
    void listStatusChanged(const QString& text);
    // The buttons that act through the card: "Open adres", "Nieuw" (also Insert on the list) and the label.
    void openClicked();
    void newClicked();
    void labelClicked();
    // A double-click, Enter or Space on a mark or selection cell; the list reads its page again afterwards.
    void markAsked();
    // The right mouse button on the list.
    void menuAsked();

private:
    ZirbFlexPager* pager() const { return AdresZirbFlexPager; }
    FlexGrid* grid() const;
    bool isMarkColumn(int col) const;

    void AdresZirbFlexPager_DataLoaded();
    void AdresZirbFlexPager_RowColChange();
    // The list's column moved by code, its row as it stands: on a mark or selection column the row's key is taken,
    // and the search follows the column. The card and the panel stay as they are.
    void columnMoved();
    void AdresZirbFlexPager_SelChange();
    void AdresZirbFlexPager_KeyPress(int& KeyAscii);
    void AdresZirbFlexPager_KeyUp(int& KeyCode, int Shift);
    void AdresZirbFlexPager_MouseDown(int Button, int Shift, float X, float Y);
    void AdresZirbFlexPager_BeforeDataLoading();

    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdExcel_Click();
    void cmdDelSort_Click();

    // Builds the query and starts its load; false when there is no connection to load it from, or no list. `then` runs
    // once the list is in and its page read again, told the key of the record the list stood on as its keys came in;
    // never when a later load replaced this one first.
    bool reload(std::function<void(const QString& stoodOn)> then);
    // Reads the page again after a command of the list's (a delete, a mark): no move of the user's, so the card
    // stays where it is; the panel shows the row the list stands on then, and `then` runs, once a reload the page
    // needed (it lost records) is in.
    void reloadPage(std::function<void()> then = {});
    // Reads the list again and, once it is in, stands on the card's address, else on the record it stood on (keepPlace;
    // otherwise on its first row), as below; then runs `then`.
    void reloadThen(bool keepPlace, std::function<void()> then);
    // After a reload: the card's address where the list still holds it (else the list's current one) stays the
    // list's current address, and the card keeps what was typed on it. Where the list no longer holds it, the card
    // follows the list as after a move, unless that would drop what the user typed on it.
    void standOnKeptAddress(const QString& key);
    // The card keeps the address of that key (invalid for none) over the reload just made.
    void keepAddress(AddressKey key);
    // The filtered column in view: from the left edge, where the marks stand, unless it would then lie beyond the
    // right edge: then the least scroll that shows it whole.
    void showFromTheLeft(int col);
    // The deletion's question: the button's text, with the name and place of the address under it. None when the
    // address is gone (the user has been told).
    std::optional<QString> deleteQuestion(qint64 key);

    FilterRules* m_rules = nullptr;
    ZirbFlexPager* AdresZirbFlexPager;
    VbTimer* TimerRowChange;
    ZirbButton* cmdOpenActie = nullptr;
    ZirbButton* cmdNew = nullptr;
    ZirbButton* cmdDelete = nullptr;
    ZirbButton* cmdRefresh = nullptr;
    ZirbButton* cmdExcel = nullptr;
    ZirbButton* cmdDelSort = nullptr;
    ZirbButton* cmdPrintLabel = nullptr;
    QLabel* lblRegels = nullptr;
    QLabel* lblAantalRegels = nullptr;

    GridQuery m_query;
    // True while the list is read again by code (its page, the record it stands on): the rows it passes are no moves
    // of the user's.
    bool m_reloading = false;
    AddressKey m_currentRow;
    AddressKey m_selected;
    bool m_newRecord = false;
    QString m_subject;
    // The address the card keeps, and the list's row (its key text) over which it was kept.
    struct Kept {
        qint64 address = 0;
        QString row;
    };
    std::optional<Kept> m_kept;
};
