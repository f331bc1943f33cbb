// The birthday of the address: its yearly action written after every save, which changes its calendar appointment
// in place, and that appointment removed before the address is deleted.
#include "controls/ZirbText.h"
#include "framework/clsNavigation.h"
#include "records/BirthdayStep.h"
#include "records/frmAdres.h"

bool frmAdres::SaveBirthday() {
    QString error;
    if (BirthdayStep::save(oNav ? oNav->records() : nullptr, QString::number(shownAddress().value), Adresnaam->text(),
                           Geboortedatum->text(), &error))
        return true;
    BirthdayStep::showFailure(error, objectName(), QStringLiteral("oNav_RecordOpgeslagen"));
    return false;
}

void frmAdres::RemoveBirthdayAppointment() {
    BirthdayStep::removeAppointment(oNav ? oNav->records() : nullptr, Geboortedatum->text());
}
