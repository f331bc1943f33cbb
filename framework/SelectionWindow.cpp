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

void showAgain() {
    if (QWidget* window = loaded())
        window->setVisible(true);
}

} // namespace SelectionWindow
