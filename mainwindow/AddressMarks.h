#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/CoreOutcome.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#endif

class AddressList;
class AddressStore;
class AsideWork;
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
    ~AddressMarks() override;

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
    // A change of every address's mark, which on a book of a million addresses takes seconds.
    struct Change {
        QString procedure;
        std::function<CoreOutcome<>(AddressStore&)> run;
    };
    // Makes the change on a worker, with a connection of its own, while the window answers; the list is read again
    // once it is made. A change asked for meanwhile follows it, so that the changes are made in the order asked.
    void changeAside(Change change);
    void startNextChange();

    QWidget* m_window;
    AddressList& m_list;
    QList<Change> m_changes;
    std::unique_ptr<AsideWork> m_changing;
    bool m_deleteAfterChanges = false;
    QMenu* mnuSelectie;
    QAction* mnuSelectieVerwijderen = nullptr;
    QAction* mnuVeldindeling = nullptr;
};
