#include "office/mdlOutlook.h"

#include "core/CalendarLink.h"
#include "core/SettingKeys.h"
#include "core/clsConfig.h"
#include "framework/ShowOutcome.h"
#include "office/CalendarChoice.h"
#include "office/CalendarResource.h"
#include "office/ContactCards.h"
#include "office/PimFolder.h"
#include "office/PimSession.h"
#include "platform/formats/ICalEvent.h"
#include "platform/formats/WebDavClient.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WorkerWait.h"

namespace {

const QString kMdlOutlookModule = QStringLiteral("mdlOutlook");
const QString kCategory = QStringLiteral("Quorvel");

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

// ---- Calendar ----

ICalEventValues eventValues(const QDateTime& dStart, const QDateTime& dEnd, bool bReminder, const QString& sText,
                            const QString& sLocation, bool bYearly) {
    ICalEventValues v;
    v.start = dStart;
    v.end = dEnd;
    v.reminder = bReminder;
    v.yearly = bYearly;
    v.yearlyLeadMinutes = int((g_clsConfig ? g_clsConfig->g_lOutlookMeldingVooraf : 1) * 1440);
    v.location = sLocation;
    // A line break as the program writes it (CR LF), or as typed on this system (LF).
    qsizetype lineBreak = sText.indexOf(QStringLiteral("\r\n"));
    if (lineBreak < 0)
        lineBreak = sText.indexOf(QLatin1Char('\n'));
    if (lineBreak < 0) {
        v.summary = sText;
    } else {
        v.summary = sText.left(lineBreak) + QStringLiteral("...");
        v.description = sText;
    }
    return v;
}

// What a calendar operation leaves for the window thread: the EntryID written, or the error box to show.
struct Outcome {
    QString entryId;
    bool showError = false;
    long number = 0;
    QString description;

    // Failures in a named person's calendar stay silent; in the own calendar or a path they are shown.
    void fail(const CalendarChoice& choice, long n, const QString& text) {
        entryId.clear();
        if (choice.mode() == CalendarChoice::Mode::Named)
            return;
        showError = true;
        number = n;
        description = text;
    }
    void fail(const CalendarChoice& choice, const WebDavReply& reply) {
        fail(choice, reply.failureNumber(), reply.failure());
    }
};

// Off the window thread: chooses the calendar and hands the event the EntryID names there to the work. A calendar
// that cannot be chosen ends the operation.
void onEvent(const PimAccount& account, const QString& recipient, const QString& entryId, Outcome& outcome,
             const std::function<void(PimSession&, const CalendarChoice&, CalendarResource&)>& work) {
    RunWhileWaiting([&] {
        PimSession session(account);
        const CalendarChoice choice = CalendarChoice::choose(session, recipient);
        if (!choice.found()) {
            if (!choice.failure().isEmpty())
                outcome.fail(choice, choice.failureNumber(), choice.failure());
            return;
        }
        CalendarResource event(session.client(), choice.calendar(), entryId);
        work(session, choice, event);
    });
}

void showOutcome(const Outcome& outcome, const QString& procedure) {
    if (outcome.showError)
        ShowErrorBox(outcome.number, outcome.description, kMdlOutlookModule, procedure);
}

} // namespace

// ---- Contacts ----

QList<tOutlookContact> GetOutlookContacts(const QString& sFolder, QString* failure, QStringList* passedOver) {
    QString why;
    ContactCards cards;
    bool read = false;
    const PimAccount account = PimAccount::load();
    if (account.vcardFolder.isEmpty() && !account.hasServer()) {
        why = QStringLiteral("Er is geen map of server voor contactpersonen ingesteld (PimVCardFolder of PimServer).");
    } else {
        RunWhileWaiting([&] {
            PimSession session(account);
            const bool byDefault = sFolder == QLatin1String("default");
            const std::unique_ptr<PimFolder> folder =
                byDefault ? session.defaultContacts() : GetContactFolder(session, sFolder, &why);
            if (!folder) {
                if (byDefault)
                    why = account.vcardFolder.isEmpty()
                              ? QStringLiteral("Er is geen standaardadresboek ingesteld (PimAddressBook).")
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
                          const QString& sRecipient, const QString& sLocation, bool bYearly) {
    Q_UNUSED(sUnused1)
    Q_UNUSED(sUnused2)
    const PimAccount account = PimAccount::load();
    if (!account.hasServer())
        return QString();
    const ICalEventValues values = eventValues(dStart, dEnd, bReminder, sText, sLocation, bYearly);
    Outcome outcome;
    onEvent(account, sRecipient, sEntryID, outcome,
            [&](PimSession& session, const CalendarChoice& choice, CalendarResource& found) {
                if (found.fetch()) {
                    QString error;
                    const QByteArray changed = ICalEvent::update(found.text(), values, &error);
                    if (changed.isEmpty())
                        outcome.fail(choice, 0, error);
                    else if (!found.replace(changed))
                        outcome.fail(choice, found.reply());
                    else
                        outcome.entryId = sEntryID;
                    return;
                }
                if (found.failed()) {
                    outcome.fail(choice, found.reply());
                    return;
                }
                // Created in the calendar that was searched, so that the next save finds it there.
                const QString entryId = CalendarResource::newEntryID();
                CalendarResource created(session.client(), choice.calendar(), entryId);
                if (created.create(ICalEvent::create(entryId, kCategory, values)))
                    outcome.entryId = entryId;
                else
                    outcome.fail(choice, created.reply());
            });
    showOutcome(outcome, QStringLiteral("CreateAppointment"));
    return outcome.entryId;
}

void DeleteAppointment(const QString& sEntryID, const QDateTime& dStart, const QDateTime& dEnd, bool bReminderOnly,
                       const QString& sRecipient, bool bYearly) {
    Q_UNUSED(dStart)
    Q_UNUSED(dEnd)
    Q_UNUSED(bYearly)
    const PimAccount account = PimAccount::load();
    if (!account.hasServer() || !CalendarResource::isEntryID(sEntryID))
        return;
    Outcome outcome;
    onEvent(account, sRecipient, sEntryID, outcome,
            [&](PimSession&, const CalendarChoice& choice, CalendarResource& found) {
                if (!found.fetch()) {
                    if (found.failed())
                        outcome.fail(choice, found.reply());
                    return;
                }
                if (bReminderOnly) {
                    QString error;
                    const QByteArray silenced = ICalEvent::silence(found.text(), &error);
                    if (silenced.isEmpty())
                        outcome.fail(choice, 0, error);
                    else if (!found.replace(silenced))
                        outcome.fail(choice, found.reply());
                } else if (!found.remove()) {
                    outcome.fail(choice, found.reply());
                }
            });
    showOutcome(outcome, QStringLiteral("DeleteAppointment"));
}

bool IsOutlookAvailable() {
    return !ShowOutcome(ReadSetting(SettingKeys::PimServer())).trimmed().isEmpty();
}

void InstallOutlookLink() {
    CalendarLink::install(
        &IsOutlookAvailable,
        [](const CalendarLink::Appointment& a) {
            return CreateAppointment(a.entryId, a.start, a.end, a.reminder, QString(), a.description, QString(),
                                     a.recipient, a.location, a.yearly);
        },
        [](const CalendarLink::Removal& r) {
            DeleteAppointment(r.entryId, r.start, r.end, r.reminderOnly, r.recipient, r.yearly);
        });
}
