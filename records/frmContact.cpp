/*
 * Builds the card for one contact-log entry of an address and drives it through its navigator's
 * events. The constructor lays out the date input and the required description memo, then connects
 * the navigator's load, before-save, saved and deleted signals. showRow binds the card to the
 * entry's query, keyed on ContactID, and bindNewRow uses an empty key for a new entry. Before each
 * save the address number goes into AdresID of the saving row; after a save or a delete the card
 * unloads itself.
 */
#include "records/frmContact.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/ContactLogStore.h"
#include "framework/WindowControls.h"
#include "framework/WindowNames.h"
#include "framework/clsNavigation.h"
#include "platform/db/AdoError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Clock.h"
#include "records/CardControls.h"
#include "records/RecordRows.h"
#include "records/StoredNames.h"
#include "records/frmAdres.h"

#include <QPlainTextEdit>

namespace {
const QString kFrmContactSource = WindowName::frmContact;
constexpr int kContactCardButtonTop = 3600;
} // namespace

frmContact::frmContact(QWidget* parent) : ChildCard(AddressCardWindow::RowList::ContactLog, parent) {
    setObjectName(kFrmContactSource);
    buildControls();
    // Runs after buildControls, so Datum and Contact exist before the form's load; the navigator's
    // signals are connected only after both.
    Form_Load();
    connect(nav(), &clsNavigation::RecordsLoaded, this, &frmContact::oNav_RecordsLoaded);
    connect(nav(), &clsNavigation::VoorOpslaanRecord, this, &frmContact::oNav_VoorOpslaanRecord);
    connect(nav(), &clsNavigation::RecordOpgeslagen, this, &frmContact::oNav_RecordOpgeslagen);
    connect(nav(), &clsNavigation::RecordVerwijderd, this, &frmContact::oNav_RecordVerwijderd);
}

frmContact::~frmContact() = default;

void frmContact::buildControls() {
    setWindowTitle(QStringLiteral("Contact"));
    setFixedDesignSize(6780, 4290);

    // Each rectangle below is given in twips and turned into pixels before it is used.
    placeLabel(QStringLiteral("lblDatum"), QStringLiteral("Datum"), twipsRectToPixels(240, 270, 1560, 255), this);
    Datum = CardControls::input(this, "Datum", QStringLiteral("|Datum|"), twipsRectToPixels(1920, 240, 1500, 300));
    Datum->setMask(ZirbControls::zmDateMask);
    useFocusColours(Datum);

    placeLabel(QStringLiteral("lblContact"), QStringLiteral("Omschrijving contact"),
               twipsRectToPixels(240, 690, 3000, 255), this);
    Contact = CardControls::memo(this, "Contact", QStringLiteral("|Contact|*Verplicht*"),
                                 twipsRectToPixels(240, 960, 6300, 2460));
    useFocusColours(Contact);

    placeEditButtons(kContactCardButtonTop, QStringLiteral("Contact"));
}

void frmContact::showRow(ContactLogKey key) {
    bind(ContactLogStore::cardQuery(key), QStringLiteral("ContactID"));
}

void frmContact::oNav_RecordsLoaded() {
    // Only a new entry whose date is still empty gets today's date, as two-digit day, two-digit
    // month and four-digit year joined by dashes; a stored entry or a date already filled is left
    // as loaded.
    if (!nav()->isNewRecord() || !Datum->text().isEmpty())
        return;
    Datum->setText(Clock::today().toString(QStringLiteral("dd-MM-yyyy")));
    // With the date filled, the user starts on the description.
    Contact->setFocus();
}

void frmContact::oNav_VoorOpslaanRecord() {
    // The entry belongs to the address it was opened for.
    if (StoredRecord* row = nav()->savingRow(); row && !row->set(QStringLiteral("AdresID"), Variant(adresID().value)))
        ShowErrorBox(AdoError::kProviderFailed, QStringLiteral("AdresID cannot hold the address number"),
                     kFrmContactSource, QStringLiteral("oNav_VoorOpslaanRecord"));
}

void frmContact::oNav_RecordOpgeslagen() {
    // A saved entry needs no open card, so the card closes at once.
    unloadSelf();
}

void frmContact::oNav_RecordVerwijderd() {
    nav()->closeWindowOnSave();
    unloadSelf();
}

QStringList frmContact::deletedNames() const {
    // Two lines name the deleted entry: one from its date, one from its description.
    return {StoredNames::line(nav(), {QStringLiteral("Datum")}), StoredNames::line(nav(), {QStringLiteral("Contact")})};
}

#include "moc_frmContact.cpp"
