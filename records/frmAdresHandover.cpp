#include "records/frmAdres.h"

#include "controls/ZirbText.h"
#include "framework/clsNavigation.h"
#include "platform/ui/TabStrip.h"

const clsNavigation* frmAdres::navigator() const {
    return oNav.get();
}

double frmAdres::currentKey() const {
    return ID;
}

void frmAdres::showAddress(double key) {
    // The stored address the card shows already stays as it is, with what the user typed on it: a list read again
    // or sorted, or another road to the same address, is no move to another one.
    if (key > 0 && ID == key && oNav && !oNav->bNewRecord && oNav->g_dCurrentIndex == key)
        return;
    ID = key;
    LoadAdres();
}

void frmAdres::startNewAddress() {
    if (oNav)
        oNav->cmdNew_Click();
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

void frmAdres::listDocuments(double folderId) {
    LoadDocumenten(folderId);
}
