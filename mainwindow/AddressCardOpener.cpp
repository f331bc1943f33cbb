#include "mainwindow/AddressCardOpener.h"

#include "controls/ZirbFlexPager.h"
#include "core/SqlHelpers.h"
#include "framework/DymoLabelJob.h"
#include "framework/Forms.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "framework/clsNavigation.h"
#include "mainwindow/AddressDetails.h"
#include "mainwindow/ListSupport.h"
#include "mainwindow/MainWindowParts.h"
#include "mainwindow/mdiMain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/VbTimer.h"

#include <QCoreApplication>

namespace {
const QString kCard = WindowName::frmAdres;
} // namespace

AddressCardOpener::AddressCardOpener(mdiMain* main, MainWindowParts* ui) : QObject(main), m(main), ui(ui) {}

QWidget* AddressCardOpener::shownCard() {
    if (!FormLoaded(kCard)) {
        QWidget* card = Forms::load(kCard);
        if (!card)
            return nullptr;
        Forms::show(card, Forms::Modality::Modeless, m);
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

void AddressCardOpener::keepAddress(qint64 key) {
    m_kept.reset();
    if (key <= 0)
        return;
    ZirbFlexPager* list = ui->AdresZirbFlexPager;
    list->FindRecord(QString::number(key));
    m_kept = Kept{key, list->recordIndex()};
    m->details()->VulAdresgegevens();
}

std::optional<qint64> AddressCardOpener::cardAddress() const {
    const auto* card = Forms::loadedAs<AddressCardWindow>();
    const clsNavigation* navigator = card ? card->navigator() : nullptr;
    if (!navigator || navigator->isNewRecord() || !card->currentKey().isValid())
        return std::nullopt;
    return card->currentKey().value;
}

bool AddressCardOpener::cardMayLeave(const std::optional<qint64>& next) {
    auto* card = Forms::loadedAs<AddressCardWindow>();
    if (!card || (next && cardAddress() == next))
        return true;
    return card->mayLeaveTyping();
}

std::optional<qint64> AddressCardOpener::currentAddress() {
    // Kept until the user moves the list to another row, or the card shows another address.
    const auto* card = Forms::loadedAs<AddressCardWindow>();
    if (m_kept && (m_kept->row != ui->AdresZirbFlexPager->recordIndex() || !card ||
                   card->currentKey() != AddressKey{m_kept->address}))
        m_kept.reset();
    if (m_kept)
        return m_kept->address;
    return ListSupport::wholeKey(ListSupport::currentKey(ui->AdresZirbFlexPager));
}

void AddressCardOpener::openOrNew() {
    ui->lRow = NzNum(Variant(ui->AdresZirbFlexPager->recordIndex()), Variant(0)).toDouble();
    const std::optional<qint64> key = currentAddress();
    if (ui->lRow <= 0 || !key) {
        newAddress();
        return;
    }
    if (!openAddress(*key))
        return;
    // The list keeps the keyboard; the card follows the list.
    FlexGrid* grid = ui->AdresZirbFlexPager->grid();
    if (!grid->isHidden()) {
        m->activateWindow();
        grid->setFocus();
    }
}

void AddressCardOpener::newAddress() {
    if (QWidget* card = openAddress(0))
        startNewRecord(card);
}

void AddressCardOpener::cmdOpenActie_Click() {
    const std::optional<qint64> key = currentAddress();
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
    ui->TimerRowChange->stop();
    if (!cardMayLeave(std::nullopt))
        return;
    QWidget* card = openAddress(0);
    if (!card)
        return;
    startNewRecord(card);
    QCoreApplication::processEvents();
    card->activateWindow();
    if (auto* address = Forms::handover<AddressCardWindow>(card))
        address->focusFirstName();
    ui->m_NewRecord = true;
}

void AddressCardOpener::cmdPrintLabel_Click() {
    const std::optional<qint64> listed = currentAddress();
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
    DymoLabelJob::printOne(
        key, [&](DymoLabelJob& job) { return job.print(AddressKey{key}, owner); }, card->labelButton(),
        WindowName::frmAdres, QStringLiteral("cmdPrintLabel_Click"));
}

#include "moc_AddressCardOpener.cpp"
