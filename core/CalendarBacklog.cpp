/*
 * Keeps a queue of calendar work in tblAgendaWachtrij: appointments to write or create,
 * appointments to remove, and reminders to silence. add() stores one piece of work with its reason
 * and, for a write, the values the appointment had before. claim() reads the rows in queue order
 * and marks each one as taken by one workstation. finish() deletes a row that is done, and
 * release() frees a row for another try. A claim older than kClaimMinutes can be taken over, so
 * work left by a workstation that stopped is not lost.
 */
#include "core/CalendarBacklog.h"

#include "core/QueryRows.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QUuid>

namespace {
// How long a claim holds: a row claimed earlier than this many minutes ago may be claimed again.
constexpr int kClaimMinutes = 10;

const QString kWrite = QStringLiteral("Schrijven");
const QString kMake = QStringLiteral("Aanmaken");
const QString kRemove = QStringLiteral("Verwijderen");
const QString kSilence = QStringLiteral("HerinneringUit");

QString kindText(const CalendarWork& work) {
    switch (work.kind) {
    case CalendarWork::Kind::Write:
        // A write of a new appointment is stored as Aanmaken; workOf reads it back as Write with
        // newEvent set.
        return work.newEvent ? kMake : kWrite;
    case CalendarWork::Kind::Remove:
        return kRemove;
    case CalendarWork::Kind::Silence:
        break;
    }
    return kSilence;
}

std::optional<CalendarWork::Kind> kindOf(const QString& text) {
    // Matched without regard to case. Text not matched gives nullopt, and that row is skipped as
    // unknown work.
    if (text.compare(kWrite, Qt::CaseInsensitive) == 0 || text.compare(kMake, Qt::CaseInsensitive) == 0)
        return CalendarWork::Kind::Write;
    if (text.compare(kRemove, Qt::CaseInsensitive) == 0)
        return CalendarWork::Kind::Remove;
    if (text.compare(kSilence, Qt::CaseInsensitive) == 0)
        return CalendarWork::Kind::Silence;
    return std::nullopt;
}

Variant moment(const QDateTime& t) {
    // An invalid moment is stored as Null, which the readers take back as an invalid QDateTime.
    return t.isValid() ? Variant(t) : Variant::null();
}

// Claims are compared by the workstations' clocks, which need only agree to the minute.
QDateTime now() {
    return QDateTime::currentDateTime();
}

QString backlogText(const Variant& value) {
    return value.isNull() ? QString() : value.toString();
}

// What a write kept of the appointment's values before it: none when its start is not there.
std::optional<CalendarLink::Values> beforeOf(const QueryRows& rows, int row) {
    const Variant start = rows.value(row, QStringLiteral("VorigeStartmoment"));
    if (start.isNull())
        return std::nullopt;
    CalendarLink::Values v;
    v.start = start.toDateTime();
    const Variant end = rows.value(row, QStringLiteral("VorigeEindmoment"));
    v.end = end.isNull() ? QDateTime() : end.toDateTime();
    v.allDay = rows.value(row, QStringLiteral("VorigeHeleDag")).toBool();
    v.reminder = rows.value(row, QStringLiteral("VorigeHerinneren")).toBool();
    v.yearly = rows.value(row, QStringLiteral("VorigeJaarlijks")).toBool();
    v.description = backlogText(rows.value(row, QStringLiteral("VorigeOmschrijving")));
    v.location = backlogText(rows.value(row, QStringLiteral("VorigeLocatie")));
    return v;
}

// A row as the work it keeps; nullopt for a row no program of this version wrote.
std::optional<CalendarWork> workOf(const QueryRows& rows, int row) {
    const QString operation = rows.value(row, QStringLiteral("Bewerking")).toString();
    const std::optional<CalendarWork::Kind> kind = kindOf(operation);
    if (!kind)
        return std::nullopt;
    CalendarWork work;
    work.id = rows.value(row, QStringLiteral("WachtrijID")).toLong();
    work.kind = *kind;
    work.newEvent = operation.compare(kMake, Qt::CaseInsensitive) == 0;
    CalendarLink::Appointment& a = work.appointment;
    a.entryId = rows.value(row, QStringLiteral("EntryID")).toString();
    const Variant recipient = rows.value(row, QStringLiteral("Ontvanger"));
    a.recipient = recipient.isNull() ? QString() : recipient.toString();
    const Variant start = rows.value(row, QStringLiteral("Startmoment"));
    const Variant end = rows.value(row, QStringLiteral("Eindmoment"));
    a.start = start.isNull() ? QDateTime() : start.toDateTime();
    a.end = end.isNull() ? QDateTime() : end.toDateTime();
    a.allDay = rows.value(row, QStringLiteral("HeleDag")).toBool();
    a.reminder = rows.value(row, QStringLiteral("Herinneren")).toBool();
    a.yearly = rows.value(row, QStringLiteral("Jaarlijks")).toBool();
    const Variant text = rows.value(row, QStringLiteral("Omschrijving"));
    a.description = text.isNull() ? QString() : text.toString();
    const Variant location = rows.value(row, QStringLiteral("Locatie"));
    a.location = location.isNull() ? QString() : location.toString();
    const Variant lead = rows.value(row, QStringLiteral("MinutenVooraf"));
    // A missing lead time is read as 1440 minutes, that is, a day.
    work.leadMinutes = lead.isNull() ? 1440 : int(lead.toLong());
    a.before = beforeOf(rows, row);
    return work;
}
} // namespace

bool CalendarBacklog::add(const CalendarWork& work, const QString& why) {
    const CalendarLink::Appointment& a = work.appointment;
    const bool write = work.kind == CalendarWork::Kind::Write;
    // Earlier values are kept only for a write whose earlier start is valid, the same test
    // beforeOf uses when it reads them back.
    const CalendarLink::Values* before = write && a.before && a.before->start.isValid() ? &*a.before : nullptr;
    // For a removal or a silencing, the times and texts are stored as Null and the flags as false;
    // only the key, the kind, the recipient and the lead time matter then.
    return m_db.execute(
        QStringLiteral("INSERT INTO tblAgendaWachtrij(EntryID,Bewerking,Ontvanger,Startmoment,Eindmoment,HeleDag,"
                       "Herinneren,Jaarlijks,MinutenVooraf,Omschrijving,Locatie,Aangemaakt,Reden,VorigeStartmoment,"
                       "VorigeEindmoment,VorigeHeleDag,VorigeHerinneren,VorigeJaarlijks,VorigeOmschrijving,"
                       "VorigeLocatie)VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {Variant(a.entryId),
         Variant(kindText(work)),
         Variant(a.recipient),
         write ? moment(a.start) : Variant::null(),
         write ? moment(a.end) : Variant::null(),
         Variant(write && a.allDay),
         Variant(write && a.reminder),
         Variant(write && a.yearly),
         Variant(work.leadMinutes),
         write ? Variant(a.description) : Variant::null(),
         write ? Variant(a.location) : Variant::null(),
         Variant(now()),
         Variant(why),
         before ? moment(before->start) : Variant::null(),
         before ? moment(before->end) : Variant::null(),
         Variant(before && before->allDay),
         Variant(before && before->reminder),
         Variant(before && before->yearly),
         before ? Variant(before->description) : Variant::null(),
         before ? Variant(before->location) : Variant::null()});
}

std::optional<qint64> CalendarBacklog::count() {
    const Variant n = m_db.scalar(QStringLiteral("SELECT Count(*) FROM tblAgendaWachtrij"));
    // An empty value means the query failed, so there is no count to give.
    if (n.isEmpty())
        return std::nullopt;
    return n.toLong();
}

CalendarBacklog::Claim CalendarBacklog::claim(const QString& workstation, int limit, const QString& entryId) {
    Claim claim;
    const QString columns =
        QStringLiteral("SELECT WachtrijID,EntryID,Bewerking,Ontvanger,Startmoment,Eindmoment,HeleDag,Herinneren,"
                       "Jaarlijks,MinutenVooraf,Omschrijving,Locatie,VorigeStartmoment,VorigeEindmoment,VorigeHeleDag,"
                       "VorigeHerinneren,VorigeJaarlijks,VorigeOmschrijving,VorigeLocatie FROM tblAgendaWachtrij");
    // Rows are read in WachtrijID order, so work is claimed in the order it was queued. A given
    // entryId limits the claim to that appointment's rows.
    const QueryRows rows =
        entryId.isEmpty()
            ? readRows(&m_db, columns + QStringLiteral(" ORDER BY WachtrijID"))
            : readRows(&m_db, columns + QStringLiteral(" WHERE EntryID=? ORDER BY WachtrijID"), {Variant(entryId)});
    // A failed read gives an empty claim; error() then tells why.
    if (!rows.ok)
        return claim;
    const QDateTime at = now();
    for (int row = 0; row < rows.rows.size(); ++row) {
        const QString uid = rows.value(row, QStringLiteral("EntryID")).toString();
        // Once one row of an appointment is held back, every later row of it is held back as well,
        // so its work is never done out of order. Example: rows 5 and 7 share an EntryID and row 5
        // is claimed elsewhere. Row 5 is held back, so row 7 is skipped.
        if (claim.heldBack.contains(uid))
            continue;
        const std::optional<CalendarWork> work = workOf(rows, row);
        // A claim taken by one statement: of two workstations that try at once, one gets it.
        const bool claimed =
            work && claim.work.size() < limit &&
            m_db.execute(
                QStringLiteral("UPDATE tblAgendaWachtrij SET BezigDoor=?,BezigSinds=? WHERE WachtrijID=? "
                               "AND (BezigDoor IS NULL OR BezigSinds<?)"),
                {Variant(workstation), Variant(at), Variant(work->id), Variant(at.addSecs(-60 * kClaimMinutes))}) &&
            m_db.changes() == 1;
        if (claimed)
            claim.work << *work;
        else
            claim.heldBack << uid;
    }
    return claim;
}

bool CalendarBacklog::finish(qint64 id) {
    return m_db.execute(QStringLiteral("DELETE FROM tblAgendaWachtrij WHERE WachtrijID=?"), {Variant(id)});
}

bool CalendarBacklog::release(qint64 id, const QString& why) {
    // An empty reason binds Null, and COALESCE then keeps the reason the row already had.
    return m_db.execute(QStringLiteral("UPDATE tblAgendaWachtrij SET BezigDoor=Null,BezigSinds=Null,"
                                       "Reden=COALESCE(?,Reden) WHERE WachtrijID=?"),
                        {why.isEmpty() ? Variant::null() : Variant(why), Variant(id)});
}

QString CalendarBacklog::error() const {
    return m_db.lastError();
}

QString CalendarBacklog::thisWorkstation() {
    // Host name, process id and eight characters of a fresh UUID, made once per process. Every
    // claim of one run then carries the same name, while two runs on one host differ.
    static const QString name = QStringLiteral("%1 %2 %3")
                                    .arg(QSysInfo::machineHostName())
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    return name;
}
