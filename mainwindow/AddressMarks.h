#pragma once

#include <QObject>

class mdiMain;
struct MainWindowParts;

// The marks of the address list: each workstation marks addresses in a column of its own ("Markering_" and its
// computer name), so that workstations sharing one address book never touch each other's marks; the selection
// columns are shared. Also the list's popup menu mnuSelectie and its five items.
class AddressMarks : public QObject {
    Q_OBJECT
public:
    AddressMarks(mdiMain* main, MainWindowParts* ui);

    // Sets or clears the current row's mark in the current mark or selection column. A row without a key runs no
    // command. The caller reloads the page.
    void toggle();
    // Opens mnuSelectie at the mouse pointer.
    void popup();
    // The delete item needs the delete right.
    void applyRights();

    void mnuSelectieSelectAll_Click();
    void mnuSelectieDeselect_Click();
    void mnuSelectieVerwijderen_Click();
    void mnuCopySelectie_Click();
    void mnuVeldindeling_Click();

private:
    // The window, and the controls and list state it shares with its parts.
    mdiMain* m;
    MainWindowParts* ui;
};
