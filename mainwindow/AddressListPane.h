#pragma once

// The address-list pane's design, in twips from its top left corner: the detail panel, the search and the filter
// rules side by side above the list's buttons, and the grid below them. Each part places its own controls; this is
// how the room of a narrower pane is shared out among them.
namespace AddressListPane {
constexpr int GridLeft = 60;
constexpr int GridTop = 2130;
constexpr int Margin = 60;
constexpr int DetailWidth = 4200;
constexpr int RulesLeft = 8580;
constexpr int RulesWidth = 3300;
// The narrowest the detail panel and the rules get: a name and an address still readable, a rule's text. The
// search keeps its width: its labels need it.
constexpr int DetailNarrowest = 2100;
constexpr int RulesNarrowest = 2100;

// Where the parts go in a pane of some width, the splitter at its right edge included: at their design places where
// the pane holds them, else the detail panel narrower first, then the filter rules, each down to what still shows
// its texts whole.
struct Places {
    int detailWidth;
    // How far the search and the rules move left of their design places: what the detail panel gave up.
    int shift;
    int rulesLeft;
    int rulesWidth;
};
// rulesNarrowest is the narrowest the rules' texts allow, as the rules measure it.
Places forWidth(int paneWidth, int rulesNarrowest);
// The narrowest pane in which every part shows whole.
int narrowestPane(int rulesNarrowest);
} // namespace AddressListPane
