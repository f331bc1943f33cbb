#pragma once

#include "core/AddressStore.h"
#include "core/GridQuery.h"

#include <QDate>
#include <QDateTime>

// The lists of actions, contact-log entries and contact persons as their windows' grids page them: each store's list
// with the column that keys its rows.
class ChildLists {
public:
    // The address card's lists of the address's actions, contact-log entries and contact persons.
    static GridQuery actionsOf(AddressKey address);
    static GridQuery contactLogOf(AddressKey address);
    static GridQuery personsOf(AddressKey address);
    // The reminder window's list of what is due at the moment.
    static GridQuery dueActions(const QDateTime& moment);
    // The action list: every yearly event, or every other action (of that day only when a day is given).
    static GridQuery actionList(bool yearly, const QDate& day = QDate());
};
