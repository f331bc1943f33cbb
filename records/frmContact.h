#pragma once

#include "records/ChildCard.h"

class QLabel;
class QPlainTextEdit;
class ZirbButton;
class ZirbText;

// The card of one entry of an address's contact log (tblContact): the date of the contact and what happened.
// Opened from the contact-log list of the address card, for an entry of its address or a new one.
class frmContact : public ChildCard {
    Q_OBJECT

public:
    explicit frmContact(QWidget* parent = nullptr);
    ~frmContact() override;

    ZirbText* Datum = nullptr;
    QPlainTextEdit* Contact = nullptr;

    // Binds the card to the entry of that key; "0" before a new entry is started through oNav.
    Q_INVOKABLE void LoadContact(const QString& r_sID);
    void loadRow(const QString& key) override { LoadContact(key); }
    QStringList deletedNames() const override;

private:
    void buildControls();
    void oNav_RecordsLoaded();
    void oNav_VoorOpslaanRecord();
    void oNav_RecordOpgeslagen();
    void oNav_RecordVerwijderd();
};
