#pragma once

#include <QDateTime>
#include <QString>

// The calendar of the personal-information manager. No calendar program is reached yet: every call finds none
// and returns the empty text, as it does on a computer without one.
QString CreateAppointment(const QString& sEntryID, const QDateTime& dStart, const QDateTime& dEnd, bool bReminder,
                          const QString& sUnused1, const QString& sDescription, const QString& sUnused2,
                          const QString& sRecipient, const QString& sLocation, bool bYearly);
// True when the calendar program can be reached.
bool IsOutlookAvailable();
// Makes this calendar the one that core code (birthday actions, the configuration record) reaches.
void InstallOutlookLink();
