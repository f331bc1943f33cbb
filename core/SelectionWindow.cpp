/*
 * Reaches the selection form by its name and looks it up again on every call. The readers return
 * an empty query or 0 when the form or its pager is missing.
 */
#include "core/SelectionWindow.h"

#include "core/ByName.h"
#include "core/Forms.h"

#include <QWidget>

namespace SelectionWindow {

QWidget* loaded() {
    return Forms::find(QStringLiteral("frmSelectie"));
}

QString resultQuery() {
    QWidget* window = loaded();
    return window ? ByName::get(window, "sSQL_RESULT").toString() : QString();
}

int resultCount() {
    QWidget* window = loaded();
    QObject* grid = window ? ByName::child(window, QStringLiteral("ZirbFlexPager1")) : nullptr;
    return grid ? ByName::get(grid, "RecordCount").toInt() : 0;
}

void showAgain() {
    if (QWidget* window = loaded())
        window->setVisible(true);
}

} // namespace SelectionWindow
