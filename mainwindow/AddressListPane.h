#pragma once

class mdiMain;

// The controls of the address-list pane above and beside the grid: the detail panel, the filter rules, the list's
// buttons and its popup menu. Placed in twips from the pane's top left corner; the grid starts below them.
namespace AddressListPane {
constexpr int GridLeft = 60;
constexpr int GridTop = 2130;

// Builds them into the main window's list pane and fills the window's members that name them.
void build(mdiMain* main);
} // namespace AddressListPane
