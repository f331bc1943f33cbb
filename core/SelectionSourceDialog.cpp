/*
 * Binds a dialog to the loaded selection window: takeSelection hides the given source controls and
 * keeps that window's result query.
 */
#include "core/SelectionSourceDialog.h"

#include "core/SelectionWindow.h"

#include <QCloseEvent>

SelectionSourceDialog::SelectionSourceDialog(QWidget* parent) : QDialog(parent) {}

bool SelectionSourceDialog::takeSelection(std::initializer_list<QWidget*> sourceChoice) {
    if (!SelectionWindow::loaded())
        return false;
    for (QWidget* control : sourceChoice)
        control->hide();
    m_resultQuery = SelectionWindow::resultQuery();
    return true;
}

void SelectionSourceDialog::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // Reshows the selection window only when the close stands; an ignored close leaves it as it
    // is.
    if (event->isAccepted())
        SelectionWindow::showAgain();
}
