#include "mainwindow/AddressCardOpener.h"

#include "controls/ZirbFlexPager.h"
#include "core/ByName.h"
#include "core/Forms.h"
#include "core/SqlHelpers.h"
#include "core/WindowHelpers.h"
#include "mainwindow/ListSupport.h"
#include "mainwindow/mdiMain.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/FlexGrid.h"

#include <QCoreApplication>

namespace {
const QString kCard = QStringLiteral("frmAdres");
} // namespace

AddressCardOpener::AddressCardOpener(mdiMain* main) : QObject(main), m(main) {}

QWidget* AddressCardOpener::shownCard() {
    if (!FormLoaded(kCard)) {
        QWidget* card = Forms::load(kCard);
        if (!card)
            return nullptr;
        Forms::show(card, Forms::Modality::Modeless, m);
    }
    return Forms::find(kCard);
}

void AddressCardOpener::loadAddress(QWidget* card, qint64 key) {
    ByName::set(card, "ID", QVariant(key));
    ByName::call(card, "LoadAdres");
}

void AddressCardOpener::startNewRecord(QWidget* card) {
    ByName::call(ByName::get(card, "oNav").value<QObject*>(), "cmdNew_Click");
}

void AddressCardOpener::openOrNew() {
    m->lRow = NzNum(Variant(m->AdresZirbFlexPager->RecordIndex), Variant(0)).toDouble();
    const std::optional<qint64> key = ListSupport::wholeKey(ListSupport::currentKey(m->AdresZirbFlexPager));
    if (m->lRow <= 0 || !key) {
        newAddress();
        return;
    }
    QWidget* card = shownCard();
    if (!card)
        return;
    loadAddress(card, *key);
    // The list keeps the keyboard; the card follows the list.
    FlexGrid* grid = m->AdresZirbFlexPager->g_MSHFlexGrid;
    if (!grid->isHidden()) {
        m->activateWindow();
        grid->setFocus();
    }
}

void AddressCardOpener::newAddress() {
    QWidget* card = shownCard();
    if (!card)
        return;
    loadAddress(card, 0);
    startNewRecord(card);
}

void AddressCardOpener::cmdOpenActie_Click() {
    const std::optional<qint64> key = ListSupport::wholeKey(ListSupport::currentKey(m->AdresZirbFlexPager));
    if (!key)
        return;
    QWidget* card = shownCard();
    if (!card)
        return;
    loadAddress(card, *key);
    card->activateWindow();
    card->setFocus();
}

void AddressCardOpener::cmdNew_Click() {
    QWidget* card = shownCard();
    if (!card)
        return;
    loadAddress(card, 0);
    startNewRecord(card);
    QCoreApplication::processEvents();
    card->activateWindow();
    if (QWidget* input = findControl(card, QStringLiteral("TextInput"), 1))
        input->setFocus();
    m->m_NewRecord = true;
}

void AddressCardOpener::cmdPrintLabel_Click() {
    cmdOpenActie_Click();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Only a loaded card shows an address to print.
    if (QWidget* card = Forms::find(kCard))
        ByName::call(card, "cmdPrintLabel_Click");
}
