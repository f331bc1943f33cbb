/*
 * Runs the owned dialog's lifetime: the main window is disabled in the constructor and enabled
 * again on an accepted close, and the typing question runs through the parts a subclass names.
 */
#include "framework/OwnedDialog.h"

#include "core/Globals.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/UnsavedTyping.h"
#include "framework/WindowHelpers.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <algorithm>

OwnedDialog::OwnedDialog(QWidget* parent) : QDialog(parent) {
    // Deleted once it closes, so a closed window is not shown again.
    setAttribute(Qt::WA_DeleteOnClose);
    SetMainWindowEnabled(false);
}

void OwnedDialog::setFixedDesignSize(int widthTwips, int heightTwips) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips));
}

void OwnedDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred only at the first showing; hiding and showing again keeps it where the user moved
    // it.
    if (m_bCentred)
        return;
    m_bCentred = true;
    CentreOnOwner(this, m_bCentreOnScreen ? nullptr : MainListWindow::loadedWindow());
}

void OwnedDialog::closeEvent(QCloseEvent* event) {
    // The busy refusal comes before the typing question, so nothing is asked while a job runs;
    // during the program's quit (g_bAfsluiten) the question is skipped here.
    if (m_bKeepOpenWhileBusy && g_bBezig) {
        event->ignore();
        activateWindow();
        return;
    }
    if (!g_bAfsluiten && !mayLeaveTyping()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
    // A base handler that rejects the close leaves the main window disabled and Form_Unload not
    // run.
    if (!event->isAccepted())
        return;
    Form_Unload();
    if (m_bEnableMainOnUnload)
        SetMainWindowEnabled(true);
}

bool OwnedDialog::holdsAnyTyping() {
    const QList<UnsavedTyping*> parts = typingParts();
    // Null parts count as holding nothing.
    return std::any_of(parts.cbegin(), parts.cend(),
                       [](const UnsavedTyping* part) { return part && part->holdsTyping(); });
}

bool OwnedDialog::mayLeaveTyping() {
    return ::mayLeaveTyping(this, typingParts(), [this](UnsavedTyping& part) { showTypingPart(part); });
}

QStringList OwnedDialog::typedInWindow() {
    QStringList lines;
    // Lines come in typingParts order; parts with nothing typed add none.
    for (const UnsavedTyping* part : typingParts())
        if (part && part->holdsTyping())
            lines << part->typedLines();
    return lines;
}

#include "moc_OwnedDialog.cpp"
