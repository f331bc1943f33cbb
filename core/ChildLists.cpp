/*
 * Pairs each store's list query with the column that keys its rows, so that a window's grid pager
 * gets both from one call while the statements stay in the stores.
 */
#include "core/ChildLists.h"

#include "core/ActionStore.h"
#include "core/ContactLogStore.h"
#include "core/PersonStore.h"

GridQuery ChildLists::actionsOf(AddressKey address) {
    return {ActionStore::listOfAddress(address), ActionStore::listKeyColumn()};
}

GridQuery ChildLists::contactLogOf(AddressKey address) {
    return {ContactLogStore::listOfAddress(address), ContactLogStore::listKeyColumn()};
}

GridQuery ChildLists::personsOf(AddressKey address) {
    return {PersonStore::listOfAddress(address), PersonStore::listKeyColumn()};
}

GridQuery ChildLists::dueActions(const QDateTime& moment) {
    return {ActionStore::dueList(moment), ActionStore::listKeyColumn()};
}

// Both the yearly list and the other actions use actionListKeyColumn, not the listKeyColumn of the
// address and due lists.
GridQuery ChildLists::actionList(bool yearly, const QDate& day) {
    return {ActionStore::actionList(yearly, day), ActionStore::actionListKeyColumn()};
}
