#include "mainwindow/AddressCardOpener.h"

#include "framework/DymoLabelJob.h"
#include "framework/Forms.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "mainwindow/AddressList.h"
#include "mainwindow/ListSupport.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace {
const QString kCard = WindowName::frmAdres;
} // namespace

AddressCardOpener::AddressCardOpener(QWidget* window, AddressList& list)
    : QObject(window), m_window(window), m_list(list) {}

QWidget* AddressCardOpener::shownCard() {
    if (!FormLoaded(kCard)) {
        QWidget* card = Forms::load(kCard);
        if (!card)
            return nullptr;
        Forms::show(card, Forms::Modality::Modeless, m_window);
    }
    return dynamic_cast<QWidget*>(Forms::loadedAs<AddressCardWindow>());
}

QWidget* AddressCardOpener::openAddress(qint64 key) {
    QWidget* card = shownCard();
    if (auto* address = Forms::handover<AddressCardWindow>(card))
        address->showAddress(AddressKey{key});
    return card;
}

void AddressCardOpener::startNewRecord(QWidget* card) {
    if (auto* address = Forms::handover<AddressCardWindow>(card))
        address->startNewAddress();
}

bool AddressCardOpener::cardMayLeave(const std::optional<qint64>& next) {
    auto* card = Forms::loadedAs<AddressCardWindow>();
    if (!card || (next && ListSupport::cardAddress() == next))
        return true;
    return card->mayLeaveTyping();
}

void AddressCardOpener::openOrNew() {
    const AddressKey row = m_list.takeCurrentRow();
    const std::optional<qint64> key = m_list.currentAddress();
    if (!row.isValid() || !key) {
        newAddress();
        return;
    }
    if (!openAddress(*key))
        return;
    // The list keeps the keyboard; the card follows the list.
    m_list.focus();
}

void AddressCardOpener::newAddress() {
    if (!ListSupport::mayAddAddress())
        return;
    if (QWidget* card = openAddress(0))
        startNewRecord(card);
}

void AddressCardOpener::cmdOpenActie_Click() {
    const std::optional<qint64> key = m_list.currentAddress();
    if (!key || !cardMayLeave(key))
        return;
    if (QWidget* card = openAddress(*key)) {
        card->activateWindow();
        card->setFocus();
    }
}

void AddressCardOpener::cmdNew_Click() {
    // A follow of the list still pending would load the row over the new address once events run below, and
    // what the user then types would change that address.
    m_list.stopFollowingRow();
    if (!ListSupport::mayAddAddress() || !cardMayLeave(std::nullopt))
        return;
    QWidget* card = openAddress(0);
    if (!card)
        return;
    startNewRecord(card);
    QCoreApplication::processEvents();
    card->activateWindow();
    if (auto* address = Forms::handover<AddressCardWindow>(card))
        address->focusFirstName();
    m_list.setNewRecord(true);
}

void AddressCardOpener::cmdPrintLabel_Click() {
    const std::optional<qint64> listed = m_list.currentAddress();
    // The label is the highlighted address as stored: it needs only the key. The card comes to that address, and the
    // label writer's dialog shows over it as over the card's own button, unless the card holds typing: that stays,
    // and no question holds up the label. On a row without a key the card's own address is printed, and nothing
    // without a card.
    const auto* shown = Forms::loadedAs<AddressCardWindow>();
    if (!shown || !shown->holdsTyping())
        cmdOpenActie_Click();
    auto* card = Forms::loadedAs<AddressCardWindow>();
    if (!card)
        return;
    const qint64 key = listed ? *listed : card->currentKey().value;
    auto* owner = dynamic_cast<QWidget*>(card);
    // The card may go while the label writer's dialog is up.
    const QPointer<QWidget> shownCard(owner);
    DymoLabelJob::printOne(
        key, [&](DymoLabelJob& job) { return job.print(AddressKey{key}, owner); },
        [&](bool printing) {
            if (shownCard)
                card->setLabelPrinting(printing);
        },
        WindowName::frmAdres, QStringLiteral("cmdPrintLabel_Click"));
}

#include "moc_AddressCardOpener.cpp"
