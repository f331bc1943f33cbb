#pragma once

#include "core/AddressListQuery.h"

#include <QObject>

class FlexGrid;
class QTreeWidget;
class QTreeWidgetItem;
class mdiMain;
struct MainWindowParts;

// The filter rules above the address list. A rule tests the grid's current column: a text it contains, or an empty
// value, or for a mark or selection column whether it is set. Each rule is an item of lvFilter with its readable text
// shown, its SQL condition as the item's Tag and the typed value beside it, bound to the condition's "?"; the list's
// reload joins the conditions. The rules live only in the window.
class FilterRules : public QObject {
    Q_OBJECT
public:
    FilterRules(mdiMain* main, MainWindowParts* ui);

    // The conditions of the rules with their values, in list order.
    QList<FilterCondition> conditions() const;
    // A rule at the end of the list: its shown text and its condition.
    static QTreeWidgetItem* addRule(QTreeWidget* list, const QString& text, const FilterCondition& condition);

    // Enter in the search box makes a rule, when the current column has a caption.
    void txtFilter_KeyPress(int& KeyAscii);
    void cmdAddFilterRegel_Click();
    void cmdDel_Filterregel_Click();
    void txtFilter_Validate(bool& Cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* addRule(const QString& text, const FilterCondition& condition);
    static void showFromTheLeft(FlexGrid& grid, int col);

    // The window, and the controls and list state it shares with its parts.
    mdiMain* m;
    MainWindowParts* ui;
};
