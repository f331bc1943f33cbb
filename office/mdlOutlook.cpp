#include "office/mdlOutlook.h"

#include "core/CalendarLink.h"
#include "core/SettingKeys.h"
#include "core/clsConfig.h"
#include "framework/ShowOutcome.h"
#include "office/CalendarResource.h"
#include "office/CalendarSync.h"
#include "office/ContactCards.h"
#include "office/PimFolder.h"
#include "office/PimSession.h"
#include "platform/ui/WorkerWait.h"

namespace {

// ---- Contacts ----

// The folder's own cards; groups are passed over, cards and folders that cannot be read are named, and the reading
// goes on. False once a bound of the tree stops the reading.
bool ReadContactItems(PimFolder& folder, ContactCards& contacts) {
    bool more = true;
    if (!folder.cardTexts([&](const QString& name, QIODevice& text) { return more = contacts.read(name, text); })) {
        const QString name = folder.names().value(0);
        contacts.passOver(name.isEmpty() ? folder.url().toDisplayString() : name, folder.error());
    }
    return more;
}

// Depth first: each subfolder's own cards before those of its subfolders. False when a folder's subfolders
// cannot be reached, which ends the whole read; *failure then says why. A bound of the tree ends the reading
// too, with what was read kept.
bool ReadSubFolders(PimFolder& folder, ContactCards& contacts, QString* failure) {
    std::vector<std::unique_ptr<PimFolder>> subfolders;
    if (!folder.subfolders(&subfolders)) {
        *failure = folder.error();
        return false;
    }
    for (const std::unique_ptr<PimFolder>& sub : subfolders) {
        if (!ReadContactItems(*sub, contacts))
            return true;
        if (!ReadSubFolders(*sub, contacts, failure))
            return false;
    }
    return true;
}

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
    QString why;
    ContactCards cards;
    bool read = false;
    const PimAccount account = PimAccount::load();
    if (account.vcardFolder.isEmpty() && !account.hasServer()) {
        why = QStringLiteral("Er is geen map of server voor contactpersonen ingesteld. Stel er een in bij "
                             "Instellingen, pagina Agenda: Map met vCard-bestanden of Server.");
    } else {
        RunWhileWaiting([&] {
            PimSession session(account);
            const bool byDefault = sFolder == QLatin1String("default");
            const std::unique_ptr<PimFolder> folder =
                byDefault ? session.defaultContacts() : GetContactFolder(session, sFolder, &why);
            if (!folder) {
                if (byDefault)
                    why = account.vcardFolder.isEmpty()
                              ? QStringLiteral("Er is geen standaardadresboek ingesteld. Vul Adresboek in bij "
                                               "Instellingen, pagina Agenda, of typ bij Folder het pad "
                                               "van een adresboek op de server.")
                              : QStringLiteral("De map bestaat niet: ") + account.vcardFolder;
                return;
            }
            if (ReadContactItems(*folder, cards) && !ReadSubFolders(*folder, cards, &why))
                return;
            if (cards.contacts().isEmpty())
                why = QStringLiteral("Er zijn in deze map geen contactpersonen gevonden.");
            read = true;
        });
    }
    const QList<tOutlookContact> contacts = read ? cards.contacts() : QList<tOutlookContact>();
    if (failure)
        *failure = contacts.isEmpty() ? why : QString();
    if (passedOver)
        *passedOver = read ? cards.passedOver() : QStringList(); // a read that failed says why in *failure
    return contacts;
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

QString CreateAppointment(const QString& sEntryID, const QDateTime& dStart, const QDateTime& dEnd, bool bReminder,
                          const QString& sUnused1, const QString& sText, const QString& sUnused2,
                          const QString& sRecipient, const QString& sLocation, bool bYearly, bool bAllDay) {
    Q_UNUSED(sUnused1)
    Q_UNUSED(sUnused2)
    if (!PimAccount::load().hasServer())
        return QString();
    const bool known = CalendarResource::isEntryID(sEntryID);
    CalendarWork work;
    work.kind = CalendarWork::Kind::Write;
    // The UID is chosen before the first attempt, so that an attempt repeated later writes the same event.
    work.appointment.entryId = known ? sEntryID : CalendarResource::newEntryID();
    work.appointment.start = dStart;
    work.appointment.end = dEnd;
    work.appointment.reminder = bReminder;
    work.appointment.description = sText;
    work.appointment.recipient = sRecipient;
    work.appointment.location = sLocation;
    work.appointment.yearly = bYearly;
    work.appointment.allDay = bAllDay;
    work.leadMinutes = int((g_clsConfig ? g_clsConfig->g_lOutlookMeldingVooraf : 1) * 1440);
    if (CalendarSync::instance().carryOut(work))
        return work.appointment.entryId;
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
        &IsOutlookAvailable,
        [](const CalendarLink::Appointment& a) {
            return CreateAppointment(a.entryId, a.start, a.end, a.reminder, QString(), a.description, QString(),
                                     a.recipient, a.location, a.yearly, a.allDay);
        },
        [](const CalendarLink::Removal& r) {
            DeleteAppointment(r.entryId, r.start, r.end, r.reminderOnly, r.recipient, r.yearly);
        });
}
