#pragma once

#include "platform/vb/Variant.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class FlexGrid;
class ZirbFlexPager;
class mdiMain;

// The address list of the main window: its one reload LoadGridResult, the handlers of the grid's events and the
// buttons that act on the list itself. The card, the detail panel, the filter rules and the marks have classes of
// their own, which the handlers call.
class AddressList : public QObject {
    Q_OBJECT
public:
    explicit AddressList(mdiMain* main);

    // Rebuilds the list query from this workstation's layout, its mark column and the filter rules, and loads it,
    // standing on the card's address (else the list's current one) where it still lists it; or on its first row.
    void LoadGridResult();
    void LoadGridResultFromTop();
    // The query of the last reload and the values bound to its "?"; the spreadsheet export takes both.
    QString sGridSQL() const { return m_sGridSQL; }
    QList<Variant> gridValues() const { return m_gridValues; }

    void AdresZirbFlexPager_DataLoaded();
    void AdresZirbFlexPager_DblClick();
    void AdresZirbFlexPager_RowColChange();
    // The list's column moved by code, its row as it stands: on a mark or selection column the row's key is taken
    // (lRow), and the search follows the column: its caption and field, and the search box or, on a mark or
    // selection column, the check box. The card and the panel stay as they are.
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

private:
    ZirbFlexPager* pager() const;
    FlexGrid* grid() const;
    // Builds the query and loads it; false when there is no connection to load it from.
    bool reload();
    // Reads the page again after a command of the list's (a delete, a mark): no move of the user's, so the card
    // stays where it is; the panel shows the row the list stands on then.
    void reloadPage();
    // A key typed on the list, into the search box as the key event it was: never through a key string, so that
    // "+", "%", "(", ")" and "{" arrive as themselves.
    void typeIntoSearchBox(int keyAscii);
    // Reads the list again and stands on the address of that key (none: the first row), as below.
    void reloadStandingOn(const QString& key);
    // After a reload: the card's address where the list still holds it (else the list's current one) stays the
    // list's current address, and the card keeps what was typed on it. Where the list no longer holds it, the card
    // follows the list as after a move, unless that would drop what the user typed on it.
    void standOnKeptAddress(const QString& key);
    // The deletion's question: the button's text, with the name and place of the address under it. None when the
    // address is gone (the user has been told).
    std::optional<QString> deleteQuestion(qint64 key);

    mdiMain* m;
    QString m_sGridSQL;
    QList<Variant> m_gridValues;
    // True while LoadGridResult reads the list again: the rows it passes are no moves of the user's.
    bool m_reloading = false;
};
