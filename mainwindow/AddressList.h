#pragma once

#include "platform/vb/Variant.h"

#include <QList>
#include <QObject>
#include <QString>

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

    // Rebuilds the list query from this workstation's layout, its mark column and the filter rules, and loads it.
    void LoadGridResult();
    // The query of the last reload and the values bound to its "?"; the spreadsheet export takes both.
    QString sGridSQL() const { return m_sGridSQL; }
    QList<Variant> gridValues() const { return m_gridValues; }

    void AdresZirbFlexPager_DataLoaded();
    void AdresZirbFlexPager_DblClick();
    void AdresZirbFlexPager_RowColChange();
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
    // A key typed on the list, into the search box as the key event it was: never through a key string, so that
    // "+", "%", "(", ")" and "{" arrive as themselves.
    void typeIntoSearchBox(int keyAscii);

    mdiMain* m;
    QString m_sGridSQL;
    QList<Variant> m_gridValues;
};
