#include "records/frmAdres.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/mdlMeldingen.h"
#include "framework/MainListWindow.h"
#include "framework/clsNavigation.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"

#include <QPointer>

const clsNavigation* frmAdres::navigator() const {
    return oNav.get();
}

AddressKey frmAdres::currentKey() const {
    return AddressKey{qint64(ID)};
}

void frmAdres::showAddress(AddressKey key) {
    // The stored address the card shows already stays as it is, with what the user typed on it: a list read again
    // or sorted, or another road to the same address, is no move to another one.
    const double shown = double(key.value);
    if (key.isValid() && ID == shown && oNav && !oNav->bNewRecord && oNav->g_dCurrentIndex == shown)
        return;
    ID = shown;
    LoadAdres();
}

void frmAdres::startNewAddress() {
    if (oNav)
        oNav->cmdNew_Click();
}

bool frmAdres::holdsTyping() const {
    return oNav && oNav->holdsUserChanges();
}

bool frmAdres::mayLeaveTyping() {
    if (!holdsTyping())
        return true;
    const QPointer<frmAdres> self(this);
    const int answer = MsgBox(g_sMsgWijzigingenOpslaan, Vb::YesNoCancel | Vb::Question, g_sMelding);
    if (answer == Vb::No)
        return true;
    if (answer != Vb::Yes || !self || !cmdSave->readEnabled())
        return false;
    // As the user's click on Opslaan: the card's own handler, then the navigator's save with its checks.
    emit cmdSave->Click();
    if (!self)
        return false;
    // A new address saved moves the list to it, and the list's follow would load it over what the command shows.
    if (MainListWindow* main = MainListWindow::loaded())
        main->stopRowFollower();
    return !holdsTyping();
}

void frmAdres::focusFirstName() {
    TextInput.at(1)->setFocus();
}

void frmAdres::selectTab(const QString& key) {
    tabAdres->selectKey(key);
}

QTreeWidget* frmAdres::documentFolders() {
    return lvDocMap;
}

void frmAdres::reloadDocumentFolders() {
    LoadDocMap();
}

void frmAdres::listDocuments(DocumentFolderKey folder) {
    LoadDocumenten(double(folder.value));
}
