/*
 * Stores special-day rows in tblBijzondereDagen and keeps them in step with calendar appointments.
 * SaveBijzondereDag runs the steps in order: WriteBijzondereDag writes the row under an EntryID,
 * MirrorBijzondereDag hands the appointment to CalendarLink and returns the calendar item's
 * identifier, and RelinkBijzondereDag moves the row to that identifier when it differs. Rows
 * numbered by the program itself carry an identifier made of a fixed prefix and a fresh UUID,
 * which IsEigenEntryID recognises. Every database step uses the program's connection and reports
 * failure through an optional error text.
 */
#include "core/mdlBijzondereDag.h"

#include "core/ActionStore.h"
#include "core/CalendarLink.h"
#include "core/TextHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "platform/db/Connection.h"
#include "platform/db/DateText.h"

#include <QTime>
#include <QUuid>

namespace {
const QString kEigenPrefix = QStringLiteral("Quorvel-");

// Hours may lack a leading zero, with or without seconds, after trimming: " 9:30 " and "09:30:15"
// are read, while "25:00" gives an invalid QTime.
QTime readTime(const QString& text) {
    for (const char* format : {"h:mm", "h:mm:ss"}) {
        const QTime t = QTime::fromString(text.trimmed(), QLatin1String(format));
        if (t.isValid())
            return t;
    }
    return QTime();
}

// Always false, so callers can return its result directly; the message is stored only when an
// error slot was given.
bool fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

// The key as the number it is; a key that is no number goes in as text.
Variant keyValue(const QString& key) {
    // Example: "1042" becomes the integer 1042, while "A7" stays the text "A7".
    bool ok = false;
    const qint64 n = key.toLongLong(&ok);
    return ok ? Variant(n) : Variant(key);
}
} // namespace

bool IsEigenEntryID(const QString& sEntryID) {
    return sEntryID.startsWith(kEigenPrefix);
}

std::optional<QString> SaveBijzondereDag(const QString& sAdresID, const QString& sEntryID, const QString& sOmschrijving,
                                         const QDate& dStartdatum, const QDate& dEinddatum, const QString& sStarttijd,
                                         const QString& sEindtijd, bool bYearlyEvent, QString* error) {
    // Nothing is mirrored when the row could not be written, so no appointment is made without its
    // row.
    const std::optional<QString> entryId = WriteBijzondereDag(sAdresID, sEntryID, sOmschrijving, dStartdatum,
                                                              dEinddatum, sStarttijd, sEindtijd, bYearlyEvent, error);
    if (!entryId)
        return std::nullopt;
    const QString itemId =
        MirrorBijzondereDag(*entryId, sOmschrijving, dStartdatum, dEinddatum, sStarttijd, sEindtijd, bYearlyEvent);
    // Relinking runs only when the calendar returned another identifier; with no calendar, the
    // identifier is unchanged and no update runs.
    if (itemId != *entryId && !RelinkBijzondereDag(*entryId, itemId, error))
        return std::nullopt;
    return itemId;
}

std::optional<QString> WriteBijzondereDag(const QString& sAdresID, const QString& sEntryID,
                                          const QString& sOmschrijving, const QDate& dStartdatum,
                                          const QDate& dEinddatum, const QString& sStarttijd, const QString& sEindtijd,
                                          bool bYearlyEvent, QString* error) {
    Connection* db = ProgramConnection();
    if (!db || !db->isOpen()) {
        fail(error, QStringLiteral("Geen verbinding met de database"));
        return std::nullopt;
    }
    const QTime startTijd = readTime(sStarttijd);
    const QTime eindTijd = readTime(sEindtijd);
    // Any unreadable date or time stops here, before the database is touched.
    if (!dStartdatum.isValid() || !dEinddatum.isValid() || !startTijd.isValid() || !eindTijd.isValid()) {
        fail(error, QStringLiteral("Type mismatch"));
        return std::nullopt;
    }

    Variant rowId = Variant::null(); // Null: no row yet
    if (!sEntryID.isEmpty())
        rowId = db->scalar(QStringLiteral("SELECT TOP 1 rowid FROM tblBijzondereDagen WHERE EntryID=?"),
                           {Variant(sEntryID)});
    // An Empty scalar is treated as a failed query; Null, left when no EntryID was given or no row
    // matched, leads to an insert.
    if (rowId.isEmpty()) {
        fail(error, db->lastError());
        return std::nullopt;
    }
    // A record number is taken on every save, also when an existing row is updated, and it goes
    // into BijzondereDagenID.
    const ActionKey nieuwID{
        g_clsConnection->GetID(QStringLiteral("tblBijzondereDagen"), QStringLiteral("BijzondereDagenID"))};
    if (!nieuwID.isValid()) {
        fail(error, db->lastError());
        return std::nullopt;
    }

    // Without a config the lead is one day. Example: a yearly start of 10 March with a lead of 1
    // gives a reminder date of 9 March; a one-off event reminds on its start day.
    const long vooraf = g_clsConfig ? g_clsConfig->g_lOutlookMeldingVooraf : 1;
    const QDate herinnerDag = bYearlyEvent ? dStartdatum.addDays(-vooraf) : dStartdatum;
    // A given EntryID is kept, so the next save rewrites the same row.
    const QString entryId =
        sEntryID.isEmpty() ? kEigenPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces) : sEntryID;
    // Columns and values are paired by position: a column added here needs its value at the same
    // place below.
    QStringList columns = {"AdresID",          "Week",      "Jaar",     "Dag",       "MaandNummer", "Herinnerdatum",
                           "DatumAgendapunt",  "Starttijd", "Eindtijd", "Einddatum", "EntryID",     "Omschrijving",
                           "BijzondereDagenID"};
    QList<Variant> values = {keyValue(sAdresID),
                             Variant(WeekNummer(dStartdatum)),
                             Variant(dStartdatum.year()),
                             Variant(dStartdatum.day()),
                             Variant(dStartdatum.month()),
                             Variant(QDateTime(herinnerDag, startTijd)),
                             Variant(QDateTime(dStartdatum, startTijd)),
                             Variant(QDateTime(timeOnlyDay(), startTijd)),
                             Variant(QDateTime(timeOnlyDay(), eindTijd)),
                             Variant(dEinddatum),
                             Variant(entryId),
                             Variant(sOmschrijving),
                             Variant(nieuwID.value)};
    if (bYearlyEvent) {
        columns << QStringLiteral("YearlyEvent");
        values << Variant(true);
    }

    // Written only while the address is stored: the statement that writes the row finds it, so that a delete on
    // another workstation cannot slip in between.
    bool written = false;
    if (rowId.isNull()) {
        // One placeholder per column; the extra parameter after them is the AdresID of the WHERE
        // clause, so the INSERT copies no row when the address is gone.
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        values << keyValue(sAdresID);
        written =
            db->execute(QStringLiteral("INSERT INTO tblBijzondereDagen(%1) SELECT %2 FROM tblAdres WHERE AdresID=?")
                            .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                        values);
    } else {
        QStringList sets;
        for (const QString& column : columns)
            sets << column + QStringLiteral("=?");
        // Parameter order follows the SQL text: the SET values first, then rowid, then the AdresID
        // that EXISTS tests.
        values << rowId << keyValue(sAdresID);
        written =
            db->execute(QStringLiteral("UPDATE tblBijzondereDagen SET %1 WHERE rowid=? AND EXISTS (SELECT AdresID "
                                       "FROM tblAdres WHERE AdresID=?)")
                            .arg(sets.join(QLatin1Char(','))),
                        values);
    }
    if (!written) {
        fail(error, db->lastError());
        return std::nullopt;
    }
    // A statement that ran but touched no row means the address or the row was gone, and this is
    // reported as record not found.
    if (db->changes() == 0) {
        fail(error, g_sMsgRecordNietGevonden);
        return std::nullopt;
    }
    return entryId;
}

CalendarLink::Values BijzondereDagAppointment(const QString& sOmschrijving, const QDate& dStartdatum,
                                              const QDate& dEinddatum, const QString& sStarttijd,
                                              const QString& sEindtijd, bool bYearlyEvent) {
    const QTime startTijd = readTime(sStarttijd);
    const QTime eindTijd = readTime(sEindtijd);
    CalendarLink::Values appointment;
    appointment.start = QDateTime(dStartdatum, startTijd);
    appointment.end = QDateTime(dEinddatum, eindTijd);
    appointment.reminder = true;
    appointment.description = sOmschrijving;
    appointment.yearly = bYearlyEvent;
    // A day without times of day (a birthday at 00:00) is a whole day in the calendar.
    appointment.allDay = startTijd == QTime(0, 0) && eindTijd == QTime(0, 0);
    return appointment;
}

QString MirrorBijzondereDag(const QString& sEntryID, const QString& sOmschrijving, const QDate& dStartdatum,
                            const QDate& dEinddatum, const QString& sStarttijd, const QString& sEindtijd,
                            bool bYearlyEvent, const std::optional<CalendarLink::Values>& before) {
    // With synchronisation off or no calendar program detected, the row keeps the EntryID it came
    // with.
    if (!g_clsConfig || !g_clsConfig->g_bSyncOutlook || !g_clsConfig->g_bOutlookInstalled)
        return sEntryID;
    CalendarLink::Appointment appointment(
        BijzondereDagAppointment(sOmschrijving, dStartdatum, dEinddatum, sStarttijd, sEindtijd, bYearlyEvent));
    // An identifier of the program's own is not passed on; only a calendar item's identifier goes
    // to createAppointment.
    appointment.entryId = IsEigenEntryID(sEntryID) ? QString() : sEntryID;
    appointment.recipient = g_clsConfig->g_sRecipientOutlook;
    appointment.before = before;
    const QString itemId = CalendarLink::createAppointment(appointment);
    // No calendar reached: the row keeps its identifier.
    return itemId.isEmpty() ? sEntryID : itemId;
}

bool RelinkBijzondereDag(const QString& sEntryID, const QString& sNewEntryID, QString* error) {
    Connection* db = ProgramConnection();
    if (!db || !db->isOpen())
        return fail(error, QStringLiteral("Geen verbinding met de database"));
    // True depends only on the statement running, not on any row being changed.
    if (db->execute(QStringLiteral("UPDATE tblBijzondereDagen SET EntryID=? WHERE EntryID=?"),
                    {Variant(sNewEntryID), Variant(sEntryID)}))
        return true;
    return fail(error, db->lastError());
}

bool RemoveBijzondereDag(const QString& sEntryID, QString* error) {
    // Returns before the connection is checked, so this holds even with no database.
    if (sEntryID.isEmpty())
        return true;
    Connection* db = ProgramConnection();
    if (!db || !db->isOpen())
        return fail(error, QStringLiteral("Geen verbinding met de database"));
    if (db->execute(QStringLiteral("DELETE FROM tblBijzondereDagen WHERE EntryID=?"), {Variant(sEntryID)}))
        return true;
    return fail(error, db->lastError());
}
