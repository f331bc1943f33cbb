#include "records/BirthdayStep.h"

#include "core/CalendarLink.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/mdlBijzondereDag.h"
#include "core/mdlMeldingen.h"
#include "framework/FieldRules.h"
#include "framework/FormTranslation.h"
#include "platform/db/AdoError.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/ProgramText.h"

namespace {
const QString kEntryIdField = QStringLiteral("GeboortedatumEntryID");

// The typed date as a day; invalid when the text is no date.
QDate typedDay(const QString& typed) {
    if (!ProgramText::toDate(typed).isValid())
        return QDate();
    QString text = typed;
    const Variant iso = ConvertDateZirbtext(text);
    return iso.isNull() ? QDate() : QDate::fromString(iso.toString(), QStringLiteral("yyyy-MM-dd"));
}

bool hasRow(const RecordSet* row) {
    return row && !row->bof() && !row->eof();
}
} // namespace

namespace BirthdayStep {

bool save(RecordSet* row, const QString& adresKey, const QString& name, const QString& typedDate, QString* error) {
    if (!hasRow(row))
        return true;
    const QDate birthday = typedDay(typedDate);
    if (!birthday.isValid())
        return true;
    const QString oldEntryId = NzStr(row->value(kEntryIdField), QString()).toString();
    const std::optional<QString> entryId = SaveBijzondereDag(
        adresKey, oldEntryId, name + QLatin1Char(' ') + TranslateWord(QStringLiteral("jarig")) + QLatin1Char('.'),
        birthday, birthday, QStringLiteral("00:00"), QStringLiteral("00:00"), true, error);
    if (!entryId)
        return false;
    // Kept with the row, so that the next save rewrites the same action.
    row->setValue(kEntryIdField, Variant(*entryId));
    if (!row->update() || !row->updateBatch(RecordSet::Affect::All)) {
        if (error)
            *error = row->lastError();
        return false;
    }
    return true;
}

void removeAppointment(RecordSet* row, const QString& typedDate) {
    // Only while the calendar is mirrored: both switched on and a calendar reached.
    if (!g_clsConfig || !g_clsConfig->g_bSyncOutlook || !g_clsConfig->g_bOutlookInstalled)
        return;
    if (!ProgramText::toDate(typedDate).isValid())
        return;
    const bool stored = hasRow(row);
    QDate day;
    if (stored) {
        const Variant value = row->value(QStringLiteral("Geboortedatum"));
        if (!value.isNull() && !value.isEmpty())
            day = value.toDateTime().date();
    }
    if (!day.isValid())
        day = typedDay(typedDate);
    if (!day.isValid())
        return;
    CalendarLink::Removal removal;
    removal.entryId = stored ? NzStr(row->value(kEntryIdField), QString()).toString() : QString();
    removal.start = QDateTime(day.addDays(-1), QTime(0, 0));
    removal.end = QDateTime(day.addDays(1), QTime(0, 0));
    removal.reminderOnly = false;
    removal.recipient = g_clsConfig->g_sRecipientOutlook;
    removal.yearly = false;
    CalendarLink::deleteAppointment(removal);
}

void showFailure(const QString& error, const QString& source, const QString& procedure) {
    if (error == g_sMsgRecordNietGevonden)
        MsgBox(g_sMsgRecordNietGevonden, Vb::Information, g_sMelding);
    else
        ShowErrorBox(AdoError::kProviderFailed, error, source, procedure);
}

} // namespace BirthdayStep
