#pragma once

#include "core/ActionStore.h"

#include <QString>
#include <functional>
#include <optional>

class ZirbFlexPager;

// Opening an action from the windows that list actions of every address: the main list moves to the action's
// address, the address card shows that address on its tab of actions, and the action card opens on the action
// with the main window as owner.
namespace ActionOpener {
// The key in column 0 of the list's current row, when it is a number.
std::optional<qint64> currentKey(const ZirbFlexPager* list);

// Opens the action of that key (of that row). Nothing opens when the row holds no action (no key), there is no such
// action, it belongs to no address,
// its address was deleted or is not in the main list (a search or filter hides it), or a card of a row of an address
// is open (it comes to the front); the user is then told why, and the result is false. A failing read throws a
// VbError. beforeShow runs after the action card was bound and just before it shows.
bool open(ActionKey key, const std::function<void()>& beforeShow = {});
bool open(ActionRowKey row, const std::function<void()>& beforeShow = {});
} // namespace ActionOpener
