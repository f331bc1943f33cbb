#include "office/mdlOutlook.h"

#include "core/CalendarLink.h"
#include "core/SettingKeys.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/ShowOutcome.h"
#include "office/CalendarProblem.h"
#include "office/CalendarResource.h"
#include "office/CalendarSync.h"
#include "office/ContactCards.h"
#include "office/PimFolder.h"
#include "office/PimSession.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WorkerWait.h"

#include <optional>

namespace {

// ---- Contacts ----

// The reading of a folder tree into the cards: each folder's own cards, then its subfolders', depth first. Cards and
// folders that cannot be read are named and the reading goes on; it ends at a bound of the tree, when the user stops
// it, or when a server is still at work (interruption() says so).
class TreeRead {
public:
    TreeRead(ContactCards& cards, const ContactsReading& reading) : m_cards(cards), m_reading(reading) {}

    // The folder's own cards; false once the reading ends.
    bool ReadContactItems(PimFolder& folder) {
        m_known += folder.cardTextCount();
        bool more = !stopped();
        if (!more)
            return false;
        const bool read = folder.cardTexts([&](const QString& name, QIODevice& text) {
            more = m_cards.read(name, text) && !stopped();
            ++m_done;
            if (m_reading.progress)
                m_reading.progress(m_done, m_known);
            return more;
        });
        if (read)
            return more;
        if (folder.interrupted()) {
            m_interruption = folder.error();
            m_brokenOff = folder.brokenOff();
            return false;
        }
        const QString name = folder.names().value(0);
        m_cards.passOver(name.isEmpty() ? folder.url().toDisplayString() : name, folder.error());
        return more;
    }

    // The subfolders, each with its own cards before those of its subfolders. False when a folder's subfolders
    // cannot be reached, which ends the whole read; *failure then says why.
    bool ReadSubFolders(PimFolder& folder, QString* failure) {
        std::vector<std::unique_ptr<PimFolder>> subfolders;
        if (!folder.subfolders(&subfolders)) {
            if (folder.interrupted()) {
                m_interruption = folder.error();
                return true;
            }
            *failure = folder.error();
            return false;
        }
        for (const std::unique_ptr<PimFolder>& sub : subfolders) {
            if (!ReadContactItems(*sub))
                return true;
            if (!ReadSubFolders(*sub, failure))
                return false;
        }
        return true;
    }

    bool stopped() const { return (m_reading.stop && *m_reading.stop) || (m_reading.ending && *m_reading.ending); }
    // Why the read ended before its end; empty when it did not.
    QString interruption() const {
        return stopped() && m_interruption.isEmpty() ? QStringLiteral("Het ophalen is gestopt.") : m_interruption;
    }
    bool brokenOff() const { return m_brokenOff && !stopped(); }
    qsizetype done() const { return m_done; }
    qsizetype known() const { return m_known; }

private:
    ContactCards& m_cards;
    const ContactsReading& m_reading;
    qsizetype m_known = 0;
    qsizetype m_done = 0;
    QString m_interruption;
    bool m_brokenOff = false;
};

// The folder the parts lead to; null when one is not found, with *failure (when given) saying why: the folder
// above it could not be read, or it is not there.
std::unique_ptr<PimFolder> followPath(std::unique_ptr<PimFolder> folder, const QStringList& parts,
                                      QString* failure = nullptr) {
    for (const QString& part : parts) {
        if (!folder)
            return nullptr;
        std::unique_ptr<PimFolder> next = folder->subfolder(part);
        if (!next && failure)
            *failure = folder->error().isEmpty() ? QStringLiteral("De map is niet gevonden: ") + parts.join('\\')
                                                 : folder->error();
        folder = std::move(next);
    }
    return folder;
}

} // namespace

// ---- Contacts ----

QList<tOutlookContact> GetOutlookContacts(const QString& sFolder, QString* failure, QStringList* passedOver) {
    const PimAccount account = PimAccount::load();
    ContactsRead read;
    RunWhileWaiting([&] { read = ReadOutlookContacts(account, sFolder, ContactsReading()); });
    if (!read.complete)
        read.contacts.clear();
    if (failure)
        *failure = read.contacts.isEmpty() ? read.failure : QString();
    if (passedOver)
        *passedOver = read.complete ? read.passedOver : QStringList(); // a read that failed says why in *failure
    return read.contacts;
}

ContactsRead ReadOutlookContacts(const PimAccount& account, const QString& sFolder, const ContactsReading& reading) {
    ContactsRead result;
    if (account.vcardFolder.isEmpty() && !account.hasServer()) {
        result.failure = QStringLiteral("Er is geen map of server voor contactpersonen ingesteld. Stel er een in bij "
                                        "Instellingen, pagina Agenda: Map met vCard-bestanden of Server.");
        return result;
    }
    PimSession session(account);
    session.setPatience(reading.silentSeconds, reading.stop, reading.ending);
    session.setMemory(reading.memory);
    const bool byDefault = sFolder == QLatin1String("default");
    const std::unique_ptr<PimFolder> folder =
        byDefault ? session.defaultContacts() : GetContactFolder(session, sFolder, &result.failure);
    if (!folder) {
        if (byDefault)
            result.failure = account.vcardFolder.isEmpty()
                                 ? QStringLiteral("Er is geen standaardadresboek ingesteld. Vul Adresboek in bij "
                                                  "Instellingen, pagina Agenda, of typ bij Folder het pad "
                                                  "van een adresboek op de server.")
                                 : QStringLiteral("De map bestaat niet: ") + account.vcardFolder;
        return result;
    }
    ContactCards cards;
    TreeRead tree(cards, reading);
    if (tree.ReadContactItems(*folder) && !tree.ReadSubFolders(*folder, &result.failure))
        return result;
    result.contacts = cards.contacts();
    result.passedOver = cards.passedOver();
    result.failure = tree.interruption();
    result.complete = result.failure.isEmpty();
    result.brokenOff = tree.brokenOff();
    result.textsRead = tree.done();
    result.textsKnown = tree.known();
    if (result.complete && result.contacts.isEmpty())
        result.failure = QStringLiteral("Er zijn in deze map geen contactpersonen gevonden.");
    return result;
}

std::unique_ptr<PimFolder> GetContactFolder(PimSession& session, const QString& sPath, QString* failure) {
    QString path = sPath;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    std::unique_ptr<PimFolder> base = session.contactsBase();
    if (!base && failure)
        *failure = QStringLiteral("De map bestaat niet: ") + session.account().vcardFolder;
    return followPath(std::move(base), path.split(QLatin1Char('\\')), failure);
}

std::unique_ptr<PimFolder> GetFolderFromPath(PimSession& session, const QString& sPath) {
    if (sPath.isEmpty())
        return nullptr;
    const QString path = sPath.startsWith(QLatin1Char('\\')) ? sPath.mid(1) : sPath;
    return followPath(session.root(), path.split(QLatin1Char('\\')));
}

// ---- Calendar ----

namespace {
// Asks whether to make the appointment again that was deleted in the calendar; its EntryID when made, else none.
std::optional<QString> madeAgain(const CalendarWork& gone) {
    if (MsgBox(CalendarProblem::goneQuestion(PimAccount::load(), gone.appointment),
               Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) != Vb::Yes)
        return std::nullopt;
    CalendarWork again = gone;
    again.newEvent = true;
    again.appointment.entryId = CalendarResource::newEntryID();
    const CalendarSync::Outcome outcome = CalendarSync::instance().carryOut(again);
    if (outcome == CalendarSync::Outcome::Done || outcome == CalendarSync::Outcome::Waits)
        return again.appointment.entryId;
    return std::nullopt;
}
} // namespace

QString CreateAppointment(const QString& sEntryID, const QDateTime& dStart, const QDateTime& dEnd, bool bReminder,
                          const QString& sUnused1, const QString& sText, const QString& sUnused2,
                          const QString& sRecipient, const QString& sLocation, bool bYearly, bool bAllDay) {
    Q_UNUSED(sUnused1)
    Q_UNUSED(sUnused2)
    CalendarLink::Appointment appointment;
    appointment.entryId = sEntryID;
    appointment.start = dStart;
    appointment.end = dEnd;
    appointment.reminder = bReminder;
    appointment.description = sText;
    appointment.recipient = sRecipient;
    appointment.location = sLocation;
    appointment.yearly = bYearly;
    appointment.allDay = bAllDay;
    return CreateAppointment(appointment);
}

QString CreateAppointment(const CalendarLink::Appointment& appointment) {
    if (!PimAccount::load().hasServer())
        return QString();
    const QString& sEntryID = appointment.entryId;
    const bool known = CalendarResource::isEntryID(sEntryID);
    CalendarWork work;
    work.kind = CalendarWork::Kind::Write;
    work.appointment = appointment;
    // The UID is chosen before the first attempt, so that an attempt repeated later writes the same event.
    work.newEvent = !known;
    if (!known) {
        work.appointment.entryId = CalendarResource::newEntryID();
        work.appointment.before.reset();
    }
    work.leadMinutes = int((g_clsConfig ? g_clsConfig->g_lOutlookMeldingVooraf : 1) * 1440);
    switch (CalendarSync::instance().carryOut(work)) {
    case CalendarSync::Outcome::Done:
    case CalendarSync::Outcome::Waits:
        return work.appointment.entryId;
    case CalendarSync::Outcome::Gone:
        // Not made again without the user; without it the link stays, and the next change asks again.
        return madeAgain(work).value_or(sEntryID);
    case CalendarSync::Outcome::GivenUp:
        break;
    }
    return known ? sEntryID : QString(); // given up: the link the caller had stays
}

void DeleteAppointment(const QString& sEntryID, const QDateTime& dStart, const QDateTime& dEnd, bool bReminderOnly,
                       const QString& sRecipient, bool bYearly) {
    Q_UNUSED(dStart)
    Q_UNUSED(dEnd)
    Q_UNUSED(bYearly)
    if (!PimAccount::load().hasServer() || !CalendarResource::isEntryID(sEntryID))
        return;
    CalendarWork work;
    work.kind = bReminderOnly ? CalendarWork::Kind::Silence : CalendarWork::Kind::Remove;
    work.appointment.entryId = sEntryID;
    work.appointment.recipient = sRecipient;
    CalendarSync::instance().carryOut(work);
}

bool IsOutlookAvailable() {
    return !ShowOutcome(ReadSetting(SettingKeys::PimServer())).trimmed().isEmpty();
}

void InstallOutlookLink() {
    CalendarSync::instance().start();
    CalendarLink::install(
        &IsOutlookAvailable, [](const CalendarLink::Appointment& a) { return CreateAppointment(a); },
        [](const CalendarLink::Removal& r) {
            DeleteAppointment(r.entryId, r.start, r.end, r.reminderOnly, r.recipient, r.yearly);
        });
}
