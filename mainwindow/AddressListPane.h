#pragma once

class mdiMain;

// The controls of the address-list pane above and beside the grid: the detail panel, the filter rules, the list's
// buttons and its popup menu. Placed in twips from the pane's top left corner; the grid starts below them.
namespace AddressListPane {
constexpr int GridLeft = 60;
constexpr int GridTop = 2130;

// Builds them into the main window's list pane and fills the window's members that name them.
void build(mdiMain* main);
// Places them for a pane of that width in twips, the splitter at its right edge included: at their design places
// where the pane holds them, else the detail panel narrower first, then the filter rules, then the search box, each
// down to what still shows its texts whole.
void layOut(mdiMain* main, int paneWidth);
// The narrowest pane, in twips, in which they all show whole.
int narrowestPane(const mdiMain* main);
} // namespace AddressListPane
