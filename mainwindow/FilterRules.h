#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/AddressListQuery.h"

#include <QObject>
#endif

class AddressList;
class QCheckBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class ZirbButton;
class ZirbText;

// The filter rules above the address list. A rule tests the list's current column: a text it contains, or an empty
// value, or for a mark or selection column whether it is set. Each rule is an item of lvFilter with its readable text
// shown and the rule as its Tag; the list's reload asks for the rules. The rules live only in the window.
//
// The search follows the list's current column: its caption and field, and the search box or, on a mark or selection
// column, the check box chkSelectie in its place.
class FilterRules : public QObject {
    Q_OBJECT
public:
    // Builds the search and the rules into the pane at their design places.
    FilterRules(QObject* owner, QWidget* pane, AddressList& list);

    // The rules in list order.
    QList<AddressListQuery::FilterRule> rules() const;
    // A rule at the end of the list: its shown text and the rule.
    static QTreeWidgetItem* addRule(QTreeWidget* list, const QString& text, const AddressListQuery::FilterRule& rule);
    // Every rule removed; the list is not read again here.
    void clear();
    // As the program starts: no rule, an empty search, the check boxes as designed. The list is not read again here.
    void startAfresh();

    // The column the search takes: its caption (empty while no column has one, which makes no rule) and field.
    void showColumn(const QString& caption, const QString& field);
    // The check box in the search box's place on a mark or selection column.
    void showSearchFor(bool markColumn);
    bool searchBoxShown() const;
    void focusSearchBox();
    // A key typed on the list, into the search box as the key event it was (never through a key string, so that
    // "+", "%", "(", ")" and "{" arrive as themselves), when the box is shown: KeyAscii is 0 then.
    void takeTypedKey(int& KeyAscii);
    // The search's and the rules' captions bold or plain.
    void setCaptionsBold(bool bold);

    // The narrowest the rules get: their list, and their label's text beside the Wissen button, in twips.
    int narrowest() const;
    // The search that many twips left of its design place, the rules at that left edge and width, in twips.
    void place(int shift, int rulesLeft, int rulesWidth);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Enter in the search box makes a rule, when the current column has a caption.
    void txtFilter_KeyPress(int& KeyAscii);
    void cmdAddFilterRegel_Click();
    void cmdDel_Filterregel_Click();
    void txtFilter_Validate(bool& Cancel);
    QTreeWidgetItem* addRule(const QString& text, const AddressListQuery::FilterRule& rule);

    AddressList& m_list;
    QLabel* lblZoekenWat = nullptr;
    QLabel* lblZoek = nullptr;
    QLabel* lblZoekenNaar = nullptr;
    ZirbText* txtFilter = nullptr;
    QCheckBox* chkSelectie = nullptr;
    ZirbButton* cmdAddFilterRegel = nullptr;
    QCheckBox* chkMultiFilter = nullptr;
    QLabel* lblMeedereFilterRegels = nullptr;
    QLabel* lblFilterregels = nullptr;
    ZirbButton* cmdDel_Filterregel = nullptr;
    QTreeWidget* lvFilter = nullptr;
};
