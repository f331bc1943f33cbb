#include "records/frmAdres.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "framework/ListHelpers.h"
#include "framework/MainListWindow.h"
#include "framework/UnsavedTyping.h"
#include "framework/clsNavigation.h"
#include "platform/ui/TabStrip.h"

#include <QPointer>
#include <QTreeWidget>

const clsNavigation* frmAdres::navigator() const {
    return oNav.get();
}

AddressKey frmAdres::currentKey() const {
    return ID;
}

AddressKey frmAdres::shownAddress() const {
    return oNav ? oNav->currentKey<AddressKey>() : AddressKey{};
}

void frmAdres::showAddress(AddressKey key) {
    // The stored address the card shows already stays as it is, with what the user typed on it: a list read again
    // or sorted, or another road to the same address, is no move to another one.
    if (key.isValid() && ID == key && oNav && !oNav->isNewRecord() && shownAddress() == key)
        return;
    ID = key;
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
    return ::mayLeaveTyping(this, {static_cast<UnsavedTyping*>(this)});
}

bool frmAdres::saveTyping() {
    const QPointer<frmAdres> self(this);
    // As the user's click on Opslaan: the card's own handler, then the navigator's save with its checks.
    emit cmdSave->Click();
    if (!self)
        return false;
    // A new address saved moves the list to it, and the list's follow would load it over what the command shows.
    if (MainListWindow* main = MainListWindow::loaded())
        main->stopRowFollower();
    return !holdsTyping();
}

QStringList frmAdres::typedInWindow() {
    return oNav && holdsTyping() ? oNav->typedLines() : QStringList();
}

void frmAdres::focusFirstName() {
    TextInput[AddressInput::Voornaam]->setFocus();
}

void frmAdres::selectTab(const QString& key) {
    tabAdres->selectKey(key);
}

void frmAdres::reloadDocumentFolders() {
    LoadDocMap();
}

bool frmAdres::showDocumentFolder(const QString& name) {
    LoadDocMap();
    for (int i = 0; i < lvDocMap->topLevelItemCount(); ++i) {
        QTreeWidgetItem* folder = lvDocMap->topLevelItem(i);
        if (folder->text(0) != name)
            continue;
        lvDocMap->setCurrentItem(folder);
        LoadDocumenten(DocumentFolderKey{qint64(folder->data(0, ListItemTagRole).toDouble())});
        return true;
    }
    return false;
}

void frmAdres::listDocuments(DocumentFolderKey folder) {
    LoadDocumenten(folder);
}

void frmAdres::setLabelPrinting(bool printing) {
    cmdPrintLabel->writeEnabled(!printing);
}

void frmAdres::reloadRowList(RowList list, qint64 key) {
    reloadSubList(rowList(list), key);
}

AddressCardWindow::Written frmAdres::writeMainContact(AddressKey address, const QString& name,
                                                      const QString& salutation, const QVariant& salutationKey) {
    // The card's inputs are the address's only while it shows that stored address.
    if (!oNav || oNav->isNewRecord() || !address.isValid() || shownAddress() != address)
        return Written::NotShown;
    TextInput[AddressInput::Contactpersoon]->setText(name);
    Geslacht->setText(salutation);
    Geslacht->setRecordIndex(salutationKey);
    return oNav->WriteCurrent() ? Written::Yes : Written::Failed;
}
