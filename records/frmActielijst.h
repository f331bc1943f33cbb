#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/StoredRecord.h"
#include "framework/OwnedDialog.h"

#include <QList>
#include <memory>
#endif

class QCalendarWidget;
class QPlainTextEdit;
class QRadioButton;
class ZirbButton;
class ZirbFlexPager;
class clsForm;
class clsNavigation;

// The list of actions across all addresses: the one-off actions that start on the day picked in the month
// calendar, or every yearly action, birthdays among them. The current row's description shows beside the
// calendar; a row opens in the action card on its own address, and the list exports to a spreadsheet file. The
// list is not reloaded after an action was changed: it shows the new state at the next pick or switch.
class frmActielijst : public OwnedDialog {
    Q_OBJECT

public:
    explicit frmActielijst(QWidget* parent = nullptr);
    ~frmActielijst() override;

    // The query last given to the grid.
    const BoundQuery& listQuery() const { return m_query; }

protected:
    void Form_Unload() override;

private:
    void buildControls();
    void cmdOpenActie_Click();
    void cmdExcel_Click();
    void optYearly_Click(int Index);
    void LoadList();
    void ActieZirbFlexPager_RowColChange();
    void MonthView_SelChange();
    void restoreWidths();

    std::unique_ptr<clsForm> oForm;
    std::unique_ptr<clsNavigation> oNav;

    QCalendarWidget* MonthView = nullptr;
    QPlainTextEdit* Omschrijving = nullptr;
    // optYearly(0): one-off actions of the picked day; optYearly(1): all yearly actions.
    QList<QRadioButton*> optYearly;
    ZirbFlexPager* ActieZirbFlexPager = nullptr;
    ZirbButton* cmdOpenActie = nullptr;
    ZirbButton* cmdExcel = nullptr;
    ZirbButton* cmdClose = nullptr;
    int m_lRow = -1;
    BoundQuery m_query;
};
