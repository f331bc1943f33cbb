#pragma once

#include <QString>

// The contacts and calendar account in the settings store and the secret store, as a user sets it up.
struct PimSettings {
    QString server; // root address; empty for no server
    QString user;
    QString password; // kept in the secret store for the server and user
    QString calendar;
    QString addressBook;
    QString vcardFolder;

    void apply() const;
    // No account at all.
    static void clear();
};

// Runs the python3-vobject fixture script (support/vcards.py) with the arguments; empty on success, else what went
// wrong (a missing python3-vobject named).
QString writeVCardFixture(const QString& what, const QString& path);
