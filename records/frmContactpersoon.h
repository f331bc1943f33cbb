#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/PersonStore.h"
#include "records/BirthdayStep.h"
#include "records/ChildCard.h"

#include <QHash>
#include <optional>
#endif

class LeavingWatches;
class ZirbButton;
class ZirbDrop;
class ZirbText;

// The card of one contact person of an address (tblPersoon): name, salutation, birth date, own postal data, phones,
// department, function, e-mail and web address. Besides editing it makes the person the address's main contact,
// mails the person, and keeps the person's birthday as a yearly action of the address.
class frmContactpersoon : public ChildCard, public clsNavigation::BelongingRows {
    Q_OBJECT

public:
    using Key = PersonKey;

    explicit frmContactpersoon(QWidget* parent = nullptr);
    ~frmContactpersoon() override;

    // Binds the card to the person of that key.
    void showRow(PersonKey key);

private:
    void bindNewRow() override { showRow(PersonKey{}); }
    QStringList deletedNames() const override;
    // Makes the person the main contact of the address on the address card: its contact and salutation, written
    // into the address row at once.
    void cmdHoofdContactpersoon_Click();
    void cmdMail_Click();

    // The name rules, as leaving each input runs them.
    void Voornaam_Validate();
    void Voornaam_LostFocus();
    void Voorletters_LostFocus();
    void Achternaam_Validate();
    void TextInput_LostFocus(int Index);

    void buildControls();
    ZirbText* input(const char* name, const QString& field, const QRect& place, const QString& markers = QString());
    void oNav_RecordsLoaded();
    void oNav_VoorUpdateForm();
    void oNav_VoorOpslaanRecord();
    void oNav_RecordOpgeslagen();
    void oNav_VoorRecordVerwijderd();
    void oNav_RecordVerwijderd();
    // The person's birthday action, written and deleted in the person's own transaction.
    bool writeBelonging(StoredRecord& row, QString& error) override;
    bool deleteBelonging(const RecordSet& row, QString& error) override;
    // The address card's list of actions read again, after the person's birthday changed with the person.
    void reloadActions();
    // The address the person's row belongs to, as the row holds it.
    static AddressKey addressOf(const RecordSet& row);

    // The name rules' leaving of their inputs; ended with the card.
    std::unique_ptr<LeavingWatches> m_leaving;
    // The person's birthday as stored when the save under way began, for its appointment.
    std::optional<BirthdayStep::Birthday> m_birthdayStored;

    ZirbText* Adresnaam = nullptr;
    ZirbText* Voornaam = nullptr;
    ZirbText* Voorletters = nullptr;
    ZirbText* Tussenvoegsel = nullptr;
    ZirbText* Achternaam = nullptr;
    ZirbText* Titel = nullptr;
    ZirbText* Geboortedatum = nullptr;
    ZirbDrop* ZirbDrop1 = nullptr; // ZirbDrop(1): the salutation code (Geslacht)
    // The control array TextInput by index: 6 to 9 the postal address, 18 Afdeling, 19 Functie, 21 to 24 the
    // phones and fax, 25 Email, 26 Webadres.
    QHash<int, ZirbText*> TextInput;
    ZirbButton* cmdMail = nullptr;
    ZirbButton* cmdHoofdContactpersoon = nullptr;
};
