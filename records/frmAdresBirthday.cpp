// The birthday of the address: its yearly action is written with the address (frmAdresSave.cpp); here its calendar
// appointment, removed before the row is written or deleted and made again once the row is stored.
#include "controls/ZirbText.h"
#include "framework/clsNavigation.h"
#include "records/BirthdayStep.h"
#include "records/frmAdres.h"

bool frmAdres::SaveBirthday() {
    QString error;
    if (BirthdayStep::mirror(oNav ? oNav->records() : nullptr, shownAddress(), &error))
        return true;
    BirthdayStep::showFailure(error, objectName(), QStringLiteral("oNav_RecordOpgeslagen"));
    return false;
}

void frmAdres::RemoveBirthdayAppointment() {
    BirthdayStep::removeAppointment(oNav ? oNav->records() : nullptr, Geboortedatum->text());
}
