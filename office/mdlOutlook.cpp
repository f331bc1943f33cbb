#include "office/mdlOutlook.h"

#include "core/CalendarLink.h"

QString CreateAppointment(const QString& sEntryID, const QDateTime& dStart, const QDateTime& dEnd, bool bReminder,
                          const QString& sUnused1, const QString& sDescription, const QString& sUnused2,
                          const QString& sRecipient, const QString& sLocation, bool bYearly) {
    Q_UNUSED(sEntryID)
    Q_UNUSED(dStart)
    Q_UNUSED(dEnd)
    Q_UNUSED(bReminder)
    Q_UNUSED(sUnused1)
    Q_UNUSED(sDescription)
    Q_UNUSED(sUnused2)
    Q_UNUSED(sRecipient)
    Q_UNUSED(sLocation)
    Q_UNUSED(bYearly)
    if (!IsOutlookAvailable())
        return QString();
    return QString();
}

bool IsOutlookAvailable() {
    return false;
}

void InstallOutlookLink() {
    CalendarLink::install(&IsOutlookAvailable, [](const CalendarLink::Appointment& a) {
        return CreateAppointment(a.entryId, a.start, a.end, a.reminder, QString(), a.description, QString(),
                                 a.recipient, a.location, a.yearly);
    });
}
