#pragma once

#include "core/CoreOutcome.h"

#include <QString>
#include <QUrl>

// The contacts and calendar account of the settings store: a CalDAV/CardDAV server's root with the user, the default
// calendar and address book below that root, and a folder of vCard files from which contacts come when it is set.
// Read and kept on the window thread, as the settings store is; the page "Agenda" of the settings and
// the contacts import set it up.
struct PimAccount {
    // The scope under which the secret store keeps the account's password, keyed by server and user.
    static const QString SecretScope;

    QUrl root; // ends in "/"; empty when no server is set
    QString user;
    QString calendarPath;    // below the root, ending in "/"; empty when none is set
    QString addressBookPath; // the same
    QString vcardFolder;     // empty when none is set

    // The account as typed: a server address without "https://" or "http://" is taken as https; "jan/agenda",
    // "/jan/agenda/" and "jan\agenda" are one path.
    static PimAccount of(const QString& server, const QString& user, const QString& calendar,
                         const QString& addressBook, const QString& vcardFolder);
    static PimAccount load();
    // Stores the account for this user, as one write of the settings; what to tell comes back.
    CoreOutcome<> keep() const;

    bool hasServer() const { return !root.isEmpty(); }
    // The address of a path below the root.
    QUrl url(const QString& path) const;
    // A path below the root as the page shows it ("jan/agenda"), from the address of a collection; the address
    // itself when it lies elsewhere.
    QString pathOf(const QUrl& collection) const;
    // The server as the secret store knows it: host, and ":port" when the address names one.
    QString server() const;
    // The password the secret store keeps for the server and user; empty when it keeps none. The first use of the
    // store may ask the desktop's keyring, so this belongs off the window thread.
    QString password() const;
    // Keeps the password for the server and user, replacing the one kept; false when it could not be kept. Off the
    // window thread, as password().
    bool keepPassword(const QString& password) const;
};
