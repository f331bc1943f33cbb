/*
 * Builds the card for one contact person of an address and keeps the person's fields, its address
 * link and its birthday in step. The constructor connects the navigator's events, hands the card
 * to the navigator for belonging rows, and ties each input's leaving to a name rule. Before a save
 * the stored birthday is remembered and the address number is written into Nummer. After the save
 * BirthdayStep mirrors the birthday, the address's action list is reloaded and the card unloads.
 * The main-contact button writes only the address row, through the address card.
 */
#include "records/frmContactpersoon.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/PersonStore.h"
#include "core/clsUser.h"
#include "core/mdlBijzondereDag.h"
#include "core/mdlMeldingen.h"
#include "framework/FieldRules.h"
#include "framework/FormTranslation.h"
#include "framework/RightRefusal.h"
#include "framework/RightsWatch.h"
#include "framework/UserSession.h"
#include "framework/WindowNames.h"
#include "framework/clsNavigation.h"
#include "platform/db/AdoError.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/VbText.h"
#include "records/BirthdayStep.h"
#include "records/LeavingWatches.h"
#include "records/RecordRows.h"
#include "records/SendCardMail.h"
#include "records/StoredNames.h"
#include "records/frmAdres.h"

#include <utility>

namespace {
const QString kFrmContactpersoonSource = WindowName::frmContactpersoon;
// The inputs that get a capital first letter when they lose the focus: Adres, Plaats, Land, Functie.
constexpr int kContactpersoonCapitalised[] = {6, 8, 9, 19};
// Index of the postcode in TextInput; that input is upper-cased whole instead of getting a capital
// first letter.
constexpr int kPostcode = 7;
// The address the person belongs to.
const QString kAddressField = QStringLiteral("Nummer");
} // namespace

frmContactpersoon::frmContactpersoon(QWidget* parent)
    : ChildCard(AddressCardWindow::RowList::Persons, parent), m_leaving(std::make_unique<LeavingWatches>(this)) {
    setObjectName(kFrmContactpersoonSource);
    buildControls();
    Form_Load();
    connect(nav(), &clsNavigation::RecordsLoaded, this, &frmContactpersoon::oNav_RecordsLoaded);
    connect(nav(), &clsNavigation::VoorUpdateForm, this, &frmContactpersoon::oNav_VoorUpdateForm);
    connect(nav(), &clsNavigation::VoorOpslaanRecord, this, &frmContactpersoon::oNav_VoorOpslaanRecord);
    connect(nav(), &clsNavigation::RecordOpgeslagen, this, &frmContactpersoon::oNav_RecordOpgeslagen);
    connect(nav(), &clsNavigation::VoorRecordVerwijderd, this, &frmContactpersoon::oNav_VoorRecordVerwijderd);
    connect(nav(), &clsNavigation::RecordVerwijderd, this, &frmContactpersoon::oNav_RecordVerwijderd);
    // writeBelonging and deleteBelonging below take care of the birthday entry that belongs to a
    // person's row.
    nav()->setBelongingRows(this);

    // Leaving the first name fills empty initials from it first, and only then capitalises it.
    m_leaving->watch(Voornaam, [this] {
        Voornaam_Validate();
        Voornaam_LostFocus();
    });
    m_leaving->watch(Voorletters, [this] { Voorletters_LostFocus(); });
    m_leaving->watch(Achternaam, [this] { Achternaam_Validate(); });
    // Each numbered input passes its own index, so TextInput_LostFocus can choose the rule for
    // that index.
    for (auto it = TextInput.cbegin(); it != TextInput.cend(); ++it) {
        const int index = it.key();
        m_leaving->watch(it.value(), [this, index] { TextInput_LostFocus(index); });
    }
    connect(cmdMail, &ZirbButton::Click, this, &frmContactpersoon::cmdMail_Click);
    connect(cmdHoofdContactpersoon, &ZirbButton::Click, this, &frmContactpersoon::cmdHoofdContactpersoon_Click);
    // The address row is changed only by a user who may edit, as the right stands now.
    cmdHoofdContactpersoon->writeEnabled(userMay(&clsUser::bEdit));
    // The button follows later changes of the user's rights without the card being reopened.
    connect(&RightsWatch::instance(), &RightsWatch::changed, this,
            [this] { cmdHoofdContactpersoon->writeEnabled(userMay(&clsUser::bEdit)); });
}

frmContactpersoon::~frmContactpersoon() = default;

void frmContactpersoon::showRow(PersonKey key) {
    bind(PersonStore::cardQuery(key), QStringLiteral("PersoonID"));
}

// ---- Name rules ----

void frmContactpersoon::Voornaam_Validate() {
    const QString first = Voornaam->text();
    // Initials are filled only while empty and a first name is there: a first name "jan" gives
    // "J.".
    if (Voorletters->text().isEmpty() && !first.isEmpty())
        FillIn(Voorletters, first.left(1).toUpper() + QLatin1Char('.'));
}

void frmContactpersoon::Voornaam_LostFocus() {
    FirstCapital(Voornaam);
}

void frmContactpersoon::Voorletters_LostFocus() {
    FirstCapital(Voorletters);
}

void frmContactpersoon::Achternaam_Validate() {
    FirstCapital(Achternaam);
    // Composed only into an empty name: a name the user typed, even blanks, is kept.
    if (!Adresnaam->text().isEmpty())
        return;
    // With initials " J. ", infix "Van" and surname "Dam" this gives "J. van Dam"; without an
    // infix "J. Dam"; with no initials the leading blank is trimmed away, leaving "Dam".
    QString name = Vb::Trim(Voorletters->text()) + QLatin1Char(' ');
    if (!Tussenvoegsel->text().isEmpty())
        name += Tussenvoegsel->text().toLower() + QLatin1Char(' ');
    FillIn(Adresnaam, Vb::Trim(name + Achternaam->text()));
}

void frmContactpersoon::TextInput_LostFocus(int Index) {
    ZirbText* box = TextInput.value(Index);
    // An index with no input behind it is ignored.
    if (!box)
        return;
    // "1234 ab" becomes "1234 AB"; the listed indexes get a capital first letter, and every other
    // input is left as typed.
    if (Index == kPostcode)
        box->setText(box->text().toUpper());
    else if (std::find(std::begin(kContactpersoonCapitalised), std::end(kContactpersoonCapitalised), Index) !=
             std::end(kContactpersoonCapitalised))
        FirstCapital(box);
}

// ---- Buttons ----

void frmContactpersoon::cmdHoofdContactpersoon_Click() {
    // Stops when the user lacks the edit right; the given text is what mayOrSay tells the user
    // then.
    if (!RightRefusal::mayOrSay({&clsUser::bEdit},
                                TranslateWord(QStringLiteral("De hoofdcontactpersoon is niet gewijzigd."))))
        return;
    frmAdres* card = addressCard();
    // Nothing is written without an address card, its navigator and a valid address number.
    if (!card || !card->navigator() || !adresID().isValid())
        return;
    // Only the address row is written, not through the card's save: that would reload the card, and a reload of
    // the card closes this one while its button is still being handled.
    switch (card->writeMainContact(adresID(), Adresnaam->text(), ZirbDrop1->text(), ZirbDrop1->recordIndex())) {
    case AddressCardWindow::Written::Yes:
        // On success the message shown is the button's tag text.
        MsgBox(cmdHoofdContactpersoon->tag(), Vb::Information, g_sMelding);
        break;
    case AddressCardWindow::Written::NotShown:
        MsgBox(g_sMsgActieMislukt, Vb::Exclamation, g_sMelding);
        break;
    // A failed write adds no message here.
    case AddressCardWindow::Written::Failed:
        break;
    }
}

void frmContactpersoon::cmdMail_Click() {
    SendCardMail(TextInput.value(25)->text(), TextInput.value(25)->text());
}

// ---- The navigator's events ----

void frmContactpersoon::oNav_RecordsLoaded() {
    // A new person starts with the focus on the initials.
    if (nav()->isNewRecord())
        Voorletters->setFocus();
}

void frmContactpersoon::oNav_VoorUpdateForm() {
    // Only the stored row of the person the card saves has an appointment to remove.
    BirthdayStep::removeClearedAppointment(nav()->isNewRecord() ? nullptr : nav()->records(), Geboortedatum->text());
}

void frmContactpersoon::oNav_VoorRecordVerwijderd() {
    // Runs before the delete, while the person's stored row can still be read for its birthday.
    BirthdayStep::removeAppointment(nav()->records(), Geboortedatum->text());
}

void frmContactpersoon::oNav_VoorOpslaanRecord() {
    // Keeps the birthday as stored before this save, none for a new person, so that the saved
    // handler can compare it with the saved one.
    m_birthdayStored = BirthdayStep::stored(nav()->isNewRecord() ? nullptr : nav()->records());
    // The person belongs to the address it was opened for.
    if (StoredRecord* row = nav()->savingRow(); row && !row->set(kAddressField, Variant(adresID().value)))
        ShowErrorBox(AdoError::kProviderFailed, kAddressField + QStringLiteral(" cannot hold the address number"),
                     kFrmContactpersoonSource, QStringLiteral("oNav_VoorOpslaanRecord"));
}

AddressKey frmContactpersoon::addressOf(const RecordSet& row) {
    // The Nummer column of the person's row holds the number of the address the person belongs to.
    return AddressKey{row.value(kAddressField).toLong()};
}

bool frmContactpersoon::writeBelonging(StoredRecord& row, QString& error) {
    // The birthday entry is written first; its identifier is then stored in the row, and false
    // comes back with error set when either step fails.
    const AddressKey address{row.value(kAddressField).toLong()};
    const std::optional<QString> entryId = BirthdayStep::write(BirthdayStep::of(row, address), &error);
    if (!entryId)
        return false;
    if (BirthdayStep::link(row, *entryId))
        return true;
    error = QStringLiteral("GeboortedatumEntryID cannot hold the birthday's identifier");
    return false;
}

bool frmContactpersoon::deleteBelonging(const RecordSet& row, QString& error) {
    // Removes the special-day entry that the row's birthday link points to.
    return RemoveBijzondereDag(BirthdayStep::of(row, addressOf(row)).link, &error);
}

void frmContactpersoon::oNav_RecordOpgeslagen() {
    RecordSet* row = nav()->records();
    QString error;
    // std::exchange hands over the remembered birthday and clears it, so a later save that skips
    // the before-save step cannot reuse it.
    if (!BirthdayStep::mirror(row, addressOf(*row), std::exchange(m_birthdayStored, std::nullopt), &error))
        BirthdayStep::showFailure(error, kFrmContactpersoonSource, QStringLiteral("oNav_RecordOpgeslagen"));
    reloadActions();
    unloadSelf();
}

void frmContactpersoon::reloadActions() {
    // The person's birthday is one of the address's actions: their list shows it as stored now.
    if (frmAdres* card = addressCard())
        card->reloadRowList(AddressCardWindow::RowList::Actions, 0);
}

void frmContactpersoon::oNav_RecordVerwijderd() {
    nav()->closeWindowOnSave();
    reloadActions();
    unloadSelf();
}

QStringList frmContactpersoon::deletedNames() const {
    // A person stored without "Contactpersoon (Etiket)" is named by the name's parts, else by the e-mail address.
    for (const QList<StoredNames::Field>& fields :
         {QList<StoredNames::Field>{QStringLiteral("Adresnaam")},
          QList<StoredNames::Field>{QStringLiteral("Titel"), QStringLiteral("Voornaam"),
                                    QStringLiteral("Tussenvoegsel"), QStringLiteral("Achternaam")},
          QList<StoredNames::Field>{QStringLiteral("Voorletters"), QStringLiteral("Email")}})
        if (const QString named = StoredNames::line(nav(), fields); !named.isEmpty())
            return {named};
    return {};
}

#include "moc_frmContactpersoon.cpp"
