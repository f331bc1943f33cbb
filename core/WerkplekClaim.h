#pragma once

#include <QString>
#include <memory>

class Connection;
class QLockFile;

// The workstation number of this running copy. The number is claimed by writing the workstation's row, so that
// two copies that start at the same moment never carry the same number: the highest number is read and the new
// row inserted in one write transaction, and the table's key refuses a second row of one number.
//
// A row that already carries this computer's address and name is taken over, unless a running copy on this
// computer holds it: every copy holds a lock file per number in the computer's temporary folder while it runs.
class WerkplekClaim {
public:
    explicit WerkplekClaim(const QString& databasePath);
    ~WerkplekClaim();
    WerkplekClaim(const WerkplekClaim&) = delete;
    WerkplekClaim& operator=(const WerkplekClaim&) = delete;

    // Claims a number for this address and host name; 0 when no row could be written.
    long claim(Connection& connection, const QString& ipAdres, const QString& hostName);
    long number() const { return m_number; }
    // Lets the number go: the caller deletes the row.
    void release();

    // True when a running copy on this computer holds that number of the database.
    static bool isHeldHere(const QString& databasePath, long number);

private:
    // False when a running copy on this computer holds the number.
    bool lock(long number);
    static QString lockPath(const QString& databasePath, long number);

    QString m_databasePath;
    long m_number = 0;
    std::unique_ptr<QLockFile> m_lock;
};
