#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Writes the yearly action of a birth date into tblBijzondereDagen and, with calendar synchronisation, mirrors it
// as an appointment. The result is the EntryID the caller keeps with its record and passes again at the next
// save, so that the same row (and appointment) is rewritten. A row is found by its EntryID only: without a
// calendar item the row gets an identifier of its own, because address and contact-person keys may be equal
// numbers. The row is written only while the address is stored. nullopt when the row could not be written; error
// then says why (g_sMsgRecordNietGevonden when the address is gone).
std::optional<QString> SaveBijzondereDag(const QString& sAdresID, const QString& sEntryID, const QString& sOmschrijving,
                                         const QDate& dStartdatum, const QDate& dEinddatum, const QString& sStarttijd,
                                         const QString& sEindtijd, bool bYearlyEvent, QString* error = nullptr);

// True for an EntryID that this program gave a row, as opposed to one of a calendar item.
bool IsEigenEntryID(const QString& sEntryID);
