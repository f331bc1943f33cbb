// The birthday of the address: its yearly action written after every save, and the calendar appointment of the
// stored birth date removed before the row is written or deleted.
#include "controls/ZirbText.h"
#include "core/CalendarLink.h"
#include "core/SqlHelpers.h"
#include "core/TextHelpers.h"
#include "core/clsConfig.h"
#include "core/mdlBijzondereDag.h"
#include "core/mdlText.h"
#include "framework/clsNavigation.h"
#include "platform/db/RecordSet.h"
#include "platform/vb/VbText.h"
#include "records/frmAdres.h"

namespace {
const QString kEntryIdField = QStringLiteral("GeboortedatumEntryID");

// The typed date as a day; invalid when the text is no date.
QDate typedDate(const QString& typed) {
    QString text = typed;
    const Variant iso = ConvertDateZirbtext(text);
    return iso.isNull() ? QDate() : QDate::fromString(iso.toString(), QStringLiteral("yyyy-MM-dd"));
}
} // namespace

bool frmAdres::SaveBirthday() {
    RecordSet* records = oNav ? oNav->rsNav : nullptr;
    if (!records || records->bof() || records->eof() || !Vb::IsDate(Geboortedatum->text()))
        return true;
    const QDate birthday = typedDate(Geboortedatum->text());
    if (!birthday.isValid())
        return true;
    const QString oldEntryId = NzStr(records->value(kEntryIdField), QString()).toString();
    QString error;
    const std::optional<QString> entryId = SaveBijzondereDag(
        QString::number(qint64(oNav->g_dCurrentIndex)), oldEntryId,
        Adresnaam->text() + QLatin1Char(' ') + TranslateWord(QStringLiteral("jarig")) + QLatin1Char('.'), birthday,
        birthday, QStringLiteral("00:00"), QStringLiteral("00:00"), true, &error);
    if (!entryId) {
        showError(QStringLiteral("oNav_RecordOpgeslagen"), error);
        return false;
    }
    // Kept with the row, so that the next save rewrites the same action.
    records->setValue(kEntryIdField, Variant(*entryId));
    if (!records->update() || !records->updateBatch(RecordSet::Affect::All)) {
        showError(QStringLiteral("oNav_RecordOpgeslagen"), records->lastError());
        return false;
    }
    return true;
}

void frmAdres::RemoveBirthdayAppointment() {
    // Only while the calendar is mirrored: both switched on and a calendar reached.
    if (!g_clsConfig || !g_clsConfig->g_bSyncOutlook || !g_clsConfig->g_bOutlookInstalled)
        return;
    if (!Vb::IsDate(Geboortedatum->text()))
        return;
    RecordSet* records = oNav ? oNav->rsNav : nullptr;
    const bool row = records && !records->bof() && !records->eof();
    // The date as stored before this save; a row without one takes the typed date.
    QDate day;
    if (row) {
        const Variant stored = records->value(QStringLiteral("Geboortedatum"));
        if (!stored.isNull() && !stored.isEmpty())
            day = stored.toDateTime().date();
    }
    if (!day.isValid())
        day = typedDate(Geboortedatum->text());
    if (!day.isValid())
        return;
    CalendarLink::Removal removal;
    removal.entryId = row ? NzStr(records->value(kEntryIdField), QString()).toString() : QString();
    removal.start = QDateTime(day.addDays(-1), QTime(0, 0));
    removal.end = QDateTime(day.addDays(1), QTime(0, 0));
    removal.reminderOnly = false;
    removal.recipient = g_clsConfig->g_sRecipientOutlook;
    removal.yearly = false;
    CalendarLink::deleteAppointment(removal);
}
