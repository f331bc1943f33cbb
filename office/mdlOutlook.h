#pragma once

#include "core/CalendarLink.h"
#include "platform/formats/VCardContact.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

struct CardDavMemory;
struct PimAccount;
class PimFolder;
class PimSession;

// The personal-information manager: contacts from vCard files or a CardDAV address book, appointments in a CalDAV
// calendar, as the account of the settings store names them (PimAccount). Without an account there is none.

// The contacts of the folder and of every folder below it, each folder's own before those of its subfolders.
// "default" (exactly so) is the vCard folder or the default address book; any other text is a path below the vCard
// folder or the server's root, its parts separated by "\" or "/". Empty when nothing could be read; then *failure,
// when given, says why: no account, a folder that is not there or cannot be read, or no contacts in it. The
// reading is bounded (ContactCards); *passedOver, when given, names the cards not read and a bound reached.
QList<tOutlookContact> GetOutlookContacts(const QString& sFolder, QString* failure = nullptr,
                                          QStringList* passedOver = nullptr);

// A contacts read that the user follows and may stop (the import window's).
struct ContactsReading {
    // How long a server may stay silent before the read says it is busy: a large address book on a server that was
    // just started takes a minute and more to list (more on a busy machine), and the user can stop the read meanwhile.
    static constexpr int kSilentSeconds = 300;
    int silentSeconds = kSilentSeconds;
    const std::atomic<bool>* stop = nullptr;
    // The program is ending: the read stops as for the user.
    const std::atomic<bool>* ending = nullptr;
    // After each card text, with the texts done and those known so far; called on the reading thread.
    std::function<void(qsizetype done, qsizetype known)> progress;
    // What earlier reads brought; none: everything is fetched.
    CardDavMemory* memory = nullptr;
};
struct ContactsRead {
    QList<tOutlookContact> contacts;
    QString failure; // why nothing was read, or why not everything was (complete false)
    QStringList passedOver;
    // False when the user stopped the read, the server was still at work or broke the read off: the contacts read
    // before are kept.
    bool complete = false;
    // The server broke the read off: reading again is likely to bring the rest.
    bool brokenOff = false;
    // The card texts (a server's cards, a folder's files) read, and those known to be there so far.
    qsizetype textsRead = 0;
    qsizetype textsKnown = 0;
};
// GetOutlookContacts on the caller's thread (a worker), with the account read before.
ContactsRead ReadOutlookContacts(const PimAccount& account, const QString& sFolder, const ContactsReading& reading);
// The folder a contacts path leads to; null when a part is not found, with *failure, when given, saying why.
std::unique_ptr<PimFolder> GetContactFolder(PimSession& session, const QString& sPath, QString* failure = nullptr);
// The collection a calendar path leads to from the server's root ("\Jan\Werk", one leading "\" allowed); null when
// the path is empty or a part is not found.
std::unique_ptr<PimFolder> GetFolderFromPath(PimSession& session, const QString& sPath);

// Creates the appointment, or changes the one the EntryID names, in the calendar the recipient chooses; gives its
// EntryID, or the empty text when nothing was written. The EntryID is the event's UID: a given one that the calendar
// does not hold (yet) is made under that UID. Work that cannot reach the calendar waits in the book and is carried
// out later (CalendarSync); the EntryID it will have is given all the same. The fifth and seventh argument have no
// effect. All-day: whole days from the start's day through the end's, without times.
QString CreateAppointment(const QString& sEntryID, const QDateTime& dStart, const QDateTime& dEnd, bool bReminder,
                          const QString& sUnused1, const QString& sText, const QString& sUnused2,
                          const QString& sRecipient, const QString& sLocation, bool bYearly, bool bAllDay = false);
// The same of an appointment with what it was written with the last time, when known.
QString CreateAppointment(const CalendarLink::Appointment& appointment);
// Deletes the appointment the EntryID names, or only switches its reminder off; work that cannot reach the calendar
// waits as above. Start, end and the yearly flag are carried for the callers: the appointment is found by its
// EntryID alone.
void DeleteAppointment(const QString& sEntryID, const QDateTime& dStart, const QDateTime& dEnd, bool bReminderOnly,
                       const QString& sRecipient, bool bYearly);

// True when a calendar account is set up (a server in the settings). Nothing is contacted to find out.
bool IsOutlookAvailable();
// Makes this calendar the one that core code and the windows reach through CalendarLink.
void InstallOutlookLink();
