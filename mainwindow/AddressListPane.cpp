/*
 * Shares out how much a pane is narrower than the design width (RulesLeft + RulesWidth + Margin +
 * splitter = 12000 twips): the detail panel gives up room first, down to DetailNarrowest, then the
 * rules, down to rulesNarrowest.
 */
#include "mainwindow/AddressListPane.h"

#include <QtGlobal>

namespace {
constexpr int kPaneSplitter = 60;
constexpr int kDesignWidth =
    AddressListPane::RulesLeft + AddressListPane::RulesWidth + AddressListPane::Margin + kPaneSplitter;
} // namespace

namespace AddressListPane {

int narrowestPane(int rulesNarrowest) {
    return kDesignWidth - (DetailWidth - DetailNarrowest) - qMax(0, RulesWidth - rulesNarrowest);
}

Places forWidth(int paneWidth, int rulesNarrowest) {
    int shortBy = qMax(0, kDesignWidth - paneWidth);
    const auto give = [&shortBy](int most) {
        const int given = qMin(shortBy, most);
        shortBy -= given;
        return given;
    };
    // E.g. a 10000-twip pane with rulesNarrowest 2100: shortBy 2000, detail 2200, rules stay 3300,
    // shift 2000, rulesLeft 6580.
    const int detail = DetailWidth - give(DetailWidth - DetailNarrowest);
    const int rules = RulesWidth - give(qMax(0, RulesWidth - rulesNarrowest));
    const int shift = DetailWidth - detail;
    return {detail, shift, RulesLeft - shift, rules};
}

} // namespace AddressListPane
