#pragma once

#include "core/CalendarLink.h"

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

// The parts of SaveBijzondereDag, for a caller that writes the row in a transaction of its own (an address or
// person and its birthday are stored together) and mirrors it once that is committed.
//
// The row alone, in the transaction open on the connection (or one of its own): the EntryID it carries, the one
// given or a new one of its own.
std::optional<QString> WriteBijzondereDag(const QString& sAdresID, const QString& sEntryID,
                                          const QString& sOmschrijving, const QDate& dStartdatum,
                                          const QDate& dEinddatum, const QString& sStarttijd, const QString& sEindtijd,
                                          bool bYearlyEvent, QString* error = nullptr);
// The appointment of the row written with that EntryID, made or changed while the calendar is mirrored: the EntryID
// the row is to carry from now on, the calendar item's, or the one given when no calendar took it. `before`: the
// appointment as the row was written before, when known.
QString MirrorBijzondereDag(const QString& sEntryID, const QString& sOmschrijving, const QDate& dStartdatum,
                            const QDate& dEinddatum, const QString& sStarttijd, const QString& sEindtijd,
                            bool bYearlyEvent, const std::optional<CalendarLink::Values>& before = std::nullopt);
// What the appointment of such a row shows: reminding, whole days when both times are midnight.
CalendarLink::Values BijzondereDagAppointment(const QString& sOmschrijving, const QDate& dStartdatum,
                                              const QDate& dEinddatum, const QString& sStarttijd,
                                              const QString& sEindtijd, bool bYearlyEvent);
// The row of one EntryID takes another, in the transaction open on the connection.
bool RelinkBijzondereDag(const QString& sEntryID, const QString& sNewEntryID, QString* error = nullptr);
// Deletes the row of that EntryID (a birthday whose date was cleared, or whose person goes); nothing for an empty
// EntryID, which older rows share.
bool RemoveBijzondereDag(const QString& sEntryID, QString* error = nullptr);

// True for an EntryID that this program gave a row, as opposed to one of a calendar item.
bool IsEigenEntryID(const QString& sEntryID);
