#pragma once

#include <QString>

class RecordSet;

// The birthday of an address or a contact person, as both cards keep it: a yearly action of the birth date, found
// again through the identifier kept in the row's GeboortedatumEntryID, and its calendar appointment.
namespace BirthdayStep {
// After a save, when the typed text is a date: writes the action under the address key with the description
// "<name> jarig." and stores the identifier it got in the row, which is written again. True when there was
// nothing to write or all was written; false with the reason in error.
bool save(RecordSet* row, const QString& adresKey, const QString& name, const QString& typedDate, QString* error);
// Before the row is deleted, while the calendar is mirrored and the typed text is a date: removes the appointment
// of the birth date as stored (the typed one when none is stored), searched from the day before to the day after.
// A save needs no removal: save() changes the appointment in place.
void removeAppointment(RecordSet* row, const QString& typedDate);
// Tells why save failed: the not-found message when the address is gone meanwhile, else the standard error box of
// that window and procedure.
void showFailure(const QString& error, const QString& source, const QString& procedure);
} // namespace BirthdayStep
