#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QObject>
#endif

class AddressList;
class QAction;
class QMenu;
class QWidget;

// The marks of the address list: each workstation marks addresses in a column of its own ("Markering_" and its
// computer name), so that workstations sharing one address book never touch each other's marks; the selection
// columns are shared. Also the list's popup menu mnuSelectie and its five items.
class AddressMarks : public QObject {
    Q_OBJECT
public:
    // The popup menu belongs to the window, which owns the settings dialog its last item opens.
    AddressMarks(QWidget* window, AddressList& list);

    // Sets or clears the mark of the list's current cell, in its mark or selection column. A row without a key runs no
    // command. The caller reads the page again.
    void toggle();
    // Opens mnuSelectie at the mouse pointer.
    void popup();
    // The delete item needs the delete right; the field layout is offered to administrators only.
    void applyRights();

    void mnuSelectieSelectAll_Click();
    void mnuSelectieDeselect_Click();
    void mnuSelectieVerwijderen_Click();
    void mnuCopySelectie_Click();
    void mnuVeldindeling_Click();

private:
    QWidget* m_window;
    AddressList& m_list;
    QMenu* mnuSelectie;
    QAction* mnuSelectieVerwijderen = nullptr;
    QAction* mnuVeldindeling = nullptr;
};
