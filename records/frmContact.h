#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/ContactLogStore.h"
#include "records/ChildCard.h"
#endif

class QPlainTextEdit;
class ZirbText;

// The card of one entry of an address's contact log (tblContact): the date of the contact and what happened.
// Opened from the contact-log list of the address card, for an entry of its address or a new one.
class frmContact : public ChildCard {
    Q_OBJECT

public:
    using Key = ContactLogKey;

    explicit frmContact(QWidget* parent = nullptr);
    ~frmContact() override;

    // Binds the card to the entry of that key.
    void showRow(ContactLogKey key);

private:
    void bindNewRow() override { showRow(ContactLogKey{}); }
    QStringList deletedNames() const override;
    void buildControls();
    void oNav_RecordsLoaded();
    void oNav_VoorOpslaanRecord();
    void oNav_RecordOpgeslagen();
    void oNav_RecordVerwijderd();

    ZirbText* Datum = nullptr;
    QPlainTextEdit* Contact = nullptr;
};
