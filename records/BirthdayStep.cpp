/*
 * Keeps an address's birthday in step with its calendar action. It reads name, date and link
 * identifier from a RecordSet or StoredRecord, and writes or removes the action through the
 * mdlBijzondereDag calls. While calendar sync is on, it mirrors the birthday and relinks row and
 * action when the calendar item's identifier changes. stored should capture the row before an
 * edit, so that mirror can compare the old and new birthday.
 */
#include "records/BirthdayStep.h"

#include "core/CalendarLink.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlBijzondereDag.h"
#include "core/mdlMeldingen.h"
#include "framework/FieldRules.h"
#include "framework/FormTranslation.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/ProgramText.h"

namespace {
// The column that holds the identifier linking the address row to its birthday action.
const QString kBirthdayEntryIdField = QStringLiteral("GeboortedatumEntryID");
// A birthday is a whole day.
const QString kMidnight = QStringLiteral("00:00");

// The typed date as a day; invalid when the text is no date.
QDate typedDay(const QString& typed) {
    // Text that is no date stops here, before any conversion.
    if (!ProgramText::toDate(typed).isValid())
        return QDate();
    QString text = typed;
    const Variant iso = ConvertDateZirbtext(text);
    // The converted value is read as yyyy-MM-dd. A null result gives an invalid date.
    return iso.isNull() ? QDate() : QDate::fromString(iso.toString(), QStringLiteral("yyyy-MM-dd"));
}

// A null pointer, or a set positioned before the first or after the last record, counts as no row.
bool hasRow(const RecordSet* row) {
    return row && !row->bof() && !row->eof();
}

// For name X the text is "X", a space, the translation of "jarig", and a full stop.
QString description(const QString& name) {
    return name + QLatin1Char(' ') + TranslateWord(QStringLiteral("jarig")) + QLatin1Char('.');
}

// Always returns false, so callers can return it directly after recording the reason.
bool failed(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}
} // namespace

namespace BirthdayStep {

// Null or empty gives an invalid date, which the rest of this file treats as no birthday.
QDate dayOf(const Variant& value) {
    return value.isNull() || value.isEmpty() ? QDate() : value.toDateTime().date();
}

Birthday of(const RecordSet& row, AddressKey address) {
    return {address, NzStr(row.value(QStringLiteral("Adresnaam")), QString()).toString(),
            dayOf(row.value(QStringLiteral("Geboortedatum"))),
            NzStr(row.value(kBirthdayEntryIdField), QString()).toString()};
}

Birthday of(const StoredRecord& row, AddressKey address) {
    return {address, row.text(QStringLiteral("Adresnaam")), dayOf(row.value(QStringLiteral("Geboortedatum"))),
            row.text(kBirthdayEntryIdField)};
}

// Returns nullopt on failure, an empty identifier after a removal, or otherwise whatever
// WriteBijzondereDag returns. The day serves as both start and end, at midnight.
std::optional<QString> write(const Birthday& birthday, QString* error) {
    if (!birthday.day.isValid()) {
        // A cleared date takes its action along.
        if (!RemoveBijzondereDag(birthday.link, error))
            return std::nullopt;
        return QString();
    }
    return WriteBijzondereDag(QString::number(birthday.address.value), birthday.link, description(birthday.name),
                              birthday.day, birthday.day, kMidnight, kMidnight, true, error);
}

bool link(RecordSet& row, const QString& entryId) {
    // An empty identifier is stored as null, and the record is updated at once.
    return row.setValue(kBirthdayEntryIdField, entryId.isEmpty() ? Variant::null() : Variant(entryId)) && row.update();
}

bool link(StoredRecord& row, const QString& entryId) {
    // Unlike the RecordSet overload, this only sets the value and does not update.
    return row.set(kBirthdayEntryIdField, entryId.isEmpty() ? Variant::null() : Variant(entryId));
}

std::optional<Birthday> stored(const RecordSet* row) {
    if (!hasRow(row))
        return std::nullopt;
    // The address is left unset because only the name, day and link matter to mirror's comparison.
    return of(*row, AddressKey{});
}

bool mirror(RecordSet* row, AddressKey address, const std::optional<Birthday>& before, QString* error) {
    // Returns true without doing anything when there is no row or calendar sync is off.
    if (!hasRow(row) || !g_clsConfig || !g_clsConfig->g_bSyncOutlook || !g_clsConfig->g_bOutlookInstalled)
        return true;
    const Birthday birthday = of(*row, address);
    if (!birthday.day.isValid() || birthday.link.isEmpty())
        return true;
    // Written before under the same identifier: what it was written with then.
    std::optional<CalendarLink::Values> written;
    // Only a previous birthday under the same link is passed on, so a changed link is mirrored
    // without old values.
    if (before && before->day.isValid() && before->link == birthday.link)
        written =
            BijzondereDagAppointment(description(before->name), before->day, before->day, kMidnight, kMidnight, true);
    const QString itemId = MirrorBijzondereDag(birthday.link, description(birthday.name), birthday.day, birthday.day,
                                               kMidnight, kMidnight, true, written);
    if (itemId == birthday.link)
        return true;
    // The action and the row it belongs to take the calendar item's identifier together.
    Connection* db = ProgramConnection();
    // The relink of the action and the row's new identifier share one transaction.
    if (!db || !db->beginTransaction())
        return failed(error, db ? db->lastError() : QStringLiteral("Geen verbinding met de database"));
    bool relinked = RelinkBijzondereDag(birthday.link, itemId, error);
    // The order is: relink the action, write the row, then commit. Any failure rolls back all of
    // it.
    if (relinked && !(link(*row, itemId) && row->updateBatch(RecordSet::Affect::Current)))
        relinked = failed(error, row->lastError());
    if (relinked && !db->commit())
        relinked = failed(error, db->lastError());
    if (!relinked) {
        db->rollback();
        // Nothing of the new identifier stays pending in the row.
        row->resync();
    }
    return relinked;
}

void removeClearedAppointment(RecordSet* row, const QString& typedDate) {
    // Acts only when the date text is blank or whitespace.
    if (typedDate.trimmed().isEmpty())
        removeAppointment(row, typedDate);
}

void removeAppointment(RecordSet* row, const QString& typedDate) {
    // Only while the calendar is mirrored: both switched on and a calendar reached.
    if (!g_clsConfig || !g_clsConfig->g_bSyncOutlook || !g_clsConfig->g_bOutlookInstalled)
        return;
    const bool stored = hasRow(row);
    const bool cleared = typedDate.trimmed().isEmpty();
    // A typed text that is neither blank nor a date removes nothing.
    if (!cleared && !ProgramText::toDate(typedDate).isValid())
        return;
    // The stored date wins. The typed date is used only when no valid stored date exists.
    QDate day = stored ? dayOf(row->value(QStringLiteral("Geboortedatum"))) : QDate();
    if (!day.isValid())
        day = typedDay(typedDate);
    if (!day.isValid())
        return;
    CalendarLink::Removal removal;
    removal.entryId = stored ? NzStr(row->value(kBirthdayEntryIdField), QString()).toString() : QString();
    // The search window runs from midnight of the day before to midnight of the day after. For day
    // D that is D-1 00:00 to D+1 00:00, which covers all of D.
    removal.start = QDateTime(day.addDays(-1), QTime(0, 0));
    removal.end = QDateTime(day.addDays(1), QTime(0, 0));
    removal.reminderOnly = false;
    removal.recipient = g_clsConfig->g_sRecipientOutlook;
    removal.yearly = false;
    CalendarLink::deleteAppointment(removal);
}

void showFailure(const QString& error, const QString& source, const QString& procedure) {
    // A missing record is shown as information. Every other error is shown as a provider failure.
    if (error == g_sMsgRecordNietGevonden)
        MsgBox(g_sMsgRecordNietGevonden, Vb::Information, g_sMelding);
    else
        ShowErrorBox(AdoError::kProviderFailed, error, source, procedure);
}

} // namespace BirthdayStep
