#include "records/frmAdres.h"

#include "controls/ZirbText.h"
#include "platform/ui/TabStrip.h"

const clsNavigation* frmAdres::navigator() const {
    return oNav.get();
}

double frmAdres::currentKey() const {
    return ID;
}

void frmAdres::showAddress(double key) {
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
