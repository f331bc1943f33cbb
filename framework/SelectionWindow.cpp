/*
 * Each function looks up the loaded selection window anew through Forms::loadedAs; while none is
 * loaded the answers are an empty query, 0 rows and no keys, and showAgain does nothing.
 */
#include "framework/SelectionWindow.h"

#include "framework/Forms.h"
#include "framework/WindowHandovers.h"

#include <QWidget>

namespace {
SelectionResultWindow* selection() {
    return Forms::loadedAs<SelectionResultWindow>();
}
} // namespace

namespace SelectionWindow {

QWidget* loaded() {
    // Casts from the window's interface across to its widget; null when nothing is loaded.
    return dynamic_cast<QWidget*>(selection());
}

BoundQuery resultQuery() {
    SelectionResultWindow* window = selection();
    return window ? window->resultQuery() : BoundQuery();
}

int resultCount() {
    SelectionResultWindow* window = selection();
    return window ? window->resultCount() : 0;
}

std::optional<QList<AddressKey>> resultGridKeys() {
    SelectionResultWindow* window = selection();
    return window ? window->resultGridKeys() : std::nullopt;
}

void showAgain() {
    if (QWidget* window = loaded())
        window->setVisible(true);
}

} // namespace SelectionWindow
