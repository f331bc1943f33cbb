// The birthday of the address: its yearly action is written with the address (frmAdresSave.cpp); here its calendar
// appointment, changed in place once the row is stored, and removed before the address is deleted or written with its
// birth date cleared.
#include "controls/ZirbText.h"
#include "framework/clsNavigation.h"
#include "records/BirthdayStep.h"
#include "records/frmAdres.h"

#include <utility>

bool frmAdres::SaveBirthday() {
    QString error;
    if (BirthdayStep::mirror(oNav ? oNav->records() : nullptr, shownAddress(),
                             std::exchange(m_birthdayStored, std::nullopt), &error))
        return true;
    BirthdayStep::showFailure(error, objectName(), QStringLiteral("oNav_RecordOpgeslagen"));
    return false;
}

// The appointment removed is the one of the address the card saves: a card emptied for a new address still stands on
// the row it showed before, whose appointment is not this save's.
void frmAdres::RemoveClearedBirthdayAppointment() {
    BirthdayStep::removeClearedAppointment(oNav && !oNav->isNewRecord() ? oNav->records() : nullptr,
                                           Geboortedatum->text());
}

void frmAdres::RemoveBirthdayAppointment() {
    BirthdayStep::removeAppointment(oNav && !oNav->isNewRecord() ? oNav->records() : nullptr, Geboortedatum->text());
}
