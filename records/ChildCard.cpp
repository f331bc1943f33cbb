/*
 * A dialog of one row under an address, shared by the child cards: the constructor watches the
 * application's focus for the focus colours, Form_Load makes the form object and the navigator,
 * and only after it can bind or startNewRow do anything. bind records the shown address as the
 * row's parent and binds the navigator with the buttons placeEditButtons or useEditButtons set.
 * Form_Unload enables the address card again when no other child card is open and reloads its list
 * at this row's key before releasing the navigator.
 */
#include "records/ChildCard.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "core/AddressStore.h"
#include "framework/Forms.h"
#include "framework/clsForm.h"
#include "framework/clsNavigation.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/Twips.h"
#include "records/CardControls.h"
#include "records/frmAdres.h"

#include <QApplication>

namespace {
constexpr OleColor kFocusYellow = 13893373; // RGB 253, 254, 211

bool within(const QWidget* control, const QWidget* widget) {
    // The focus counts as within an input when it is on the input or inside it, so an input made
    // of inner widgets counts as one; a null on either side is outside.
    return control && widget && (control == widget || control->isAncestorOf(widget));
}
} // namespace

ChildCard::ChildCard(AddressCardWindow::RowList list, QWidget* parent) : OwnedDialog(parent), m_list(list) {
    // Focus changes are reported only by the application, so the card listens there for its whole
    // life; the connection is kept for the destructor to end.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &ChildCard::focusMoved);
}

ChildCard::~ChildCard() {
    // The card's buttons and inputs give up the focus as they are destroyed after this: the application's report
    // of it must not reach a card that is half gone.
    disconnect(m_focusWatch);
}

frmAdres* ChildCard::addressCard() {
    return Forms::loadedAs<frmAdres>();
}

AddressKey ChildCard::addressKey() {
    const frmAdres* card = addressCard();
    const clsNavigation* nav = card ? card->navigator() : nullptr;
    const AddressKey shown = nav ? nav->currentKey<AddressKey>() : AddressKey{};
    // Without a card, a navigator or a valid key the default key comes back, so callers need only
    // test isValid.
    return shown.isValid() ? shown : AddressKey{};
}

void ChildCard::Form_Load() {
    m_form = std::make_unique<clsForm>();
    m_nav = std::make_unique<clsNavigation>();
    m_form->SetForm(this, false, false, true, false);
}

ChildCard* ChildCard::openCard(const ChildCard* besides) {
    for (QWidget* window : Forms::loaded())
        if (auto* card = qobject_cast<ChildCard*>(window); card && card != besides)
            return card;
    return nullptr;
}

void ChildCard::startNewRow() {
    // The subclass drops its stored row before New runs; before Form_Load there is no navigator
    // and only that happens.
    bindNewRow();
    if (m_nav)
        m_nav->cmdNew_Click();
}

bool ChildCard::bind(const BoundQuery& query, const QString& keyField, bool needsAddress) {
    // Before Form_Load nothing binds; with needsAddress false a card binds without a stored
    // address shown and its row then gets no parent row.
    if (!m_nav || (needsAddress && !addressKey().isValid()))
        return false;
    // Read once here and kept, so that the save stores the row under this address whatever the
    // address card shows later.
    m_adresID = addressKey();
    // A row is stored only while its address is: the navigator reads it in the write's own transaction.
    if (m_adresID.isValid())
        m_nav->setParentRow(
            clsNavigation::ParentRow{AddressStore::tableName(), AddressStore::keyColumn(), m_adresID.value});
    else
        m_nav->setParentRow(std::nullopt);
    m_nav->SetNavigation(this, m_buttons, query, keyField, false, true, false);
    return true;
}

void ChildCard::placeEditButtons(int top, const QString& item) {
    using CardControls::button;
    // Lefts in twips: 240, 1500, 2760, 4140 with widths 1200, 1200, 1320, 420 leave 60 between
    // buttons; Sluiten at 5340 ends at 6540, a 240 margin like the left one in a 6780-wide card.
    m_buttons.cmdSave = button(this, "cmdSave", QStringLiteral("Opslaan"), twipsRectToPixels(240, top, 1200, 360));
    m_buttons.cmdEdit = button(this, "cmdEdit", QStringLiteral("Annuleren"), twipsRectToPixels(1500, top, 1200, 360));
    m_buttons.cmdDelete = button(this, "cmdDelete", QStringLiteral("Verwijderen"),
                                 twipsRectToPixels(2760, top, 1320, 360), item + QStringLiteral(" verwijderen"));
    // The tag holds the question the delete asks; the tip above only names the action.
    m_buttons.cmdDelete->setTag(item + QStringLiteral(" verwijderen?"));
    m_buttons.cmdUndo = CardControls::imageButton(this, "cmdUndo", CardIcons::Picture::Undo,
                                                  twipsRectToPixels(4140, top, 420, 360), QStringLiteral("Undo"));
    m_buttons.cmdClose = button(this, "cmdClose", QStringLiteral("Sluiten"), twipsRectToPixels(5340, top, 1200, 360));
}

void ChildCard::unloadSelf() {
    Forms::unload(this);
}

void ChildCard::useFocusColours(QWidget* input, OleColor leaving) {
    m_coloured.append({input, leaving});
}

void ChildCard::focusMoved(QWidget* old, QWidget* now) {
    for (const Coloured& coloured : std::as_const(m_coloured)) {
        QWidget* input = coloured.input;
        // A locked input keeps its colour, and an unknown lock state counts as unlocked; inputs
        // destroyed meanwhile are null through the QPointer and skipped.
        if (!input || ControlProperty::locked(input).value_or(false))
            continue;
        const bool leaving = within(input, old) && !within(input, now);
        // A move between two inner widgets of one input is neither, so the colour stays.
        const bool coming = within(input, now) && !within(input, old);
        if (coming)
            ControlProperty::setBackColor(input, kFocusYellow);
        else if (leaving)
            ControlProperty::setBackColor(input, coloured.leaving);
    }
}

void ChildCard::Form_Unload() {
    // Read before the navigator is released below, so the list can select this row; 0 without a
    // navigator.
    const qint64 key = m_nav ? m_nav->currentKey<qint64>() : 0;
    if (frmAdres* card = addressCard()) {
        // While another child card is open, the address card stays disabled.
        card->setEnabled(!openCard(this));
        card->reloadRowList(m_list, key);
    }
    // Released after the list reload has used the key; navigator() gives null from here on.
    m_nav.reset();
    m_form.reset();
}

#include "moc_ChildCard.cpp"
