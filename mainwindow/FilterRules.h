#pragma once

#include <QObject>
#include <QStringList>

class FlexGrid;
class QTreeWidgetItem;
class mdiMain;

// The filter rules above the address list. A rule tests the grid's current column: a text it contains, or an empty
// value, or for a mark or selection column whether it is set. Each rule is an item of lvFilter with its readable text
// shown and its SQL condition as the item's Tag; the list's reload joins the conditions. The rules live only in the
// window.
class FilterRules : public QObject {
    Q_OBJECT
public:
    explicit FilterRules(mdiMain* main);

    // The Tags of the rules, in list order.
    QStringList conditions() const;

    // Enter in the search box makes a rule, when the current column has a caption.
    void txtFilter_KeyPress(int& KeyAscii);
    void cmdAddFilterRegel_Click();
    void cmdDel_Filterregel_Click();
    void txtFilter_Validate(bool& Cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* addRule(const QString& text, const QString& condition);
    static void showFromTheLeft(FlexGrid& grid, int col);

    mdiMain* m;
};
