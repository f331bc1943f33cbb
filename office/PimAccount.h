#pragma once

#include <QString>
#include <QUrl>

// The contacts and calendar account of the settings store: a CalDAV/CardDAV server's root with the user, the default
// calendar and address book below that root, and a folder of vCard files from which contacts come when it is set.
// Read on the window thread, as the settings store is.
struct PimAccount {
    // The scope under which the secret store keeps the account's password, keyed by server and user.
    static const QString SecretScope;

    QUrl root; // ends in "/"; empty when no server is set
    QString user;
    QString calendarPath;    // below the root, ending in "/"; empty when none is set
    QString addressBookPath; // the same
    QString vcardFolder;     // empty when none is set

    static PimAccount load();
    bool hasServer() const { return !root.isEmpty(); }
    // The address of a path below the root.
    QUrl url(const QString& path) const;
    // The server as the secret store knows it: host, and ":port" when the address names one.
    QString server() const;
    // The password the secret store keeps for the server and user; empty when it keeps none. The first use of the
    // store may ask the desktop's keyring, so this belongs off the window thread.
    QString password() const;
};
