#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class Connection;
class LockFile;

// The workstation number of this running copy, and the name that marks its rows.
//
// Every running copy holds, for its whole run, a lock on a file of its own number beside the address book, which
// every copy of every account on every computer can test. A row of tblWerkplek whose lock nobody holds belongs to
// a copy that stopped without removing it. Such rows are removed, and a number is claimed, inside one write
// transaction, so that no copy can claim a number between another copy's test of the locks and its delete.
class WerkplekClaim {
public:
    // Record numbers carry the workstation number in two figures.
    static constexpr long kFirstNumber = 10;
    static constexpr long kLastNumber = 99;

    enum class Result {
        Claimed,
        NoFreeNumber, // every number is held by a running copy
        NoLockFile,   // the lock file of a number cannot be made beside the address book
        Failed,       // the table could not be read or written; the connection's lastError says why
    };

    explicit WerkplekClaim(const QString& databasePath);
    ~WerkplekClaim();
    WerkplekClaim(const WerkplekClaim&) = delete;
    WerkplekClaim& operator=(const WerkplekClaim&) = delete;

    // Removes the rows of stopped copies and claims, with this workstation's row, this computer's own number of a
    // run that stopped, else the lowest free number.
    Result claim(Connection& connection, const QString& ipAdres, const QString& hostName);
    long number() const { return m_number; }
    // The cleaned computer name, unique among the running copies: it names the mark column and the queue rows.
    QString computerNaam() const { return m_computerNaam; }
    // Lets the number go; the caller has deleted the row.
    void release();

    static QString lockPath(const QString& databasePath, long number);
    // True when a running copy, anywhere, holds that number.
    static bool isHeld(const QString& databasePath, long number);
    // Removes, in one write transaction, the rows whose copy no longer holds its number; the row of ownNumber
    // stays. False when the table could not be read or written.
    static bool removeStopped(Connection& connection, const QString& databasePath, long ownNumber);

private:
    QString m_databasePath;
    long m_number = 0;
    QString m_computerNaam;
    std::unique_ptr<LockFile> m_lock;
};

// The name a copy on that host marks with: the cleaned computer name (see CleanComputerNaam) when no running copy
// uses it, else that name followed by "_2", "_3" and so on. A host name without a usable character is read
// without its accents, and failing that becomes "Werkplek". Names compare without regard to case, as columns do.
QString UniqueComputerNaam(const QString& hostName, const QStringList& namesInUse);
