#pragma once

#include "core/AddressStore.h"

#include <QDate>
#include <QString>
#include <optional>

class RecordSet;

// The birthday of an address or a contact person, as both cards keep it: a yearly action of the birth date, found
// again through the identifier kept in the row's GeboortedatumEntryID, and its calendar appointment. The row and its
// action are stored together: the action is written, or removed with a cleared date, in the row's own write
// transaction, and mirrored in the calendar once that is committed.
namespace BirthdayStep {
// A row's birthday as the write stores it: the address its action belongs to, the row's name, its birth date
// (invalid for none) and the identifier of its action as stored (empty for none).
struct Birthday {
    AddressKey address;
    QString name;
    QDate day;
    QString link;
};
// The birthday of a row as the record set holds it, of that address.
Birthday of(const RecordSet& row, AddressKey address);
// The same of a row about to be written.
Birthday of(const StoredRecord& row, AddressKey address);
// The birth date a column holds; invalid for none.
QDate dayOf(const Variant& value);

// Inside the row's write transaction: writes the yearly action of the birth date under the address with the
// description "<name> jarig.", or removes the action when the date was cleared. The identifier the row keeps from
// now on (empty for none); nullopt with the reason.
std::optional<QString> write(const Birthday& birthday, QString* error);
// Sets that identifier on the row, Null for none. False when the row refuses it.
bool link(RecordSet& row, const QString& entryId);
bool link(StoredRecord& row, const QString& entryId);
// The birthday of a stored row as a save found it, before it writes the row: what the appointment was written with
// the last time. None for no row.
std::optional<Birthday> stored(const RecordSet* row);
// After the row's write is committed, while the calendar is mirrored and the row has a birth date: makes or changes
// the appointment (`before`: the row's birthday before the save, when known), and when the calendar gives it another
// identifier, the action and the row take it together. True when there was nothing to do or all went; false with the
// reason in error.
bool mirror(RecordSet* row, AddressKey address, const std::optional<Birthday>& before, QString* error);
// Before the row is deleted, while the calendar is mirrored: removes the appointment of the birth date as stored (the
// typed one when none is stored), searched from the day before to the day after, when the typed text is a date or the
// date was cleared.
void removeAppointment(RecordSet* row, const QString& typedDate);
// Before the row is written back: the same for a birth date that was cleared. A changed date needs no removal: the
// mirror after the write changes the appointment in place, keeping what the calendar added to it.
void removeClearedAppointment(RecordSet* row, const QString& typedDate);
// Tells why a step failed: the not-found message when the address is gone meanwhile, else the standard error box of
// that window and procedure.
void showFailure(const QString& error, const QString& source, const QString& procedure);
} // namespace BirthdayStep
