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
// shown and the rule as its Tag; the list's reload hands the rules to its query. The rules live only in the window.
class FilterRules : public QObject {
    Q_OBJECT
public:
    FilterRules(mdiMain* main, MainWindowParts* ui);

    // The rules in list order.
    QList<AddressListQuery::FilterRule> rules() const;
    // A rule at the end of the list: its shown text and the rule.
    static QTreeWidgetItem* addRule(QTreeWidget* list, const QString& text, const AddressListQuery::FilterRule& rule);

    // Enter in the search box makes a rule, when the current column has a caption.
    void txtFilter_KeyPress(int& KeyAscii);
    void cmdAddFilterRegel_Click();
    void cmdDel_Filterregel_Click();
    void txtFilter_Validate(bool& Cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* addRule(const QString& text, const AddressListQuery::FilterRule& rule);
    static void showFromTheLeft(FlexGrid& grid, int col);

    // The window, and the controls and list state it shares with its parts.
    mdiMain* m;
    MainWindowParts* ui;
};
