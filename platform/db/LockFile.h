#pragma once

#include <QString>

// A lock file beside a database, held with an OS lock for as long as its holder runs: every open connection
// holds the database's lock file shared, so that "the lock file exists" can mean "another program has the
// database open"; a workstation holds the file of its number alone. A file left behind by a crash is held by
// nobody.
//
// Every account that may use the database must be able to test and take these locks, from every computer that
// reaches the folder: the file is created with the read and write rights (and the group) of its folder rather
// than the creator's umask, the locks are record locks that network file systems pass on, and a test needs no
// write access.
class LockFile {
public:
    // The lock file's path: the database's file name with its last four characters replaced by ".ldb".
    static QString pathFor(const QString& databasePath);
    // True when some program holds the lock file. A left-behind file that nobody holds counts as absent and is
    // removed where this account may remove it. A file that cannot be opened at all counts as held: nothing of
    // another program is ever taken on a guess.
    static bool isHeld(const QString& lockPath);

    explicit LockFile(const QString& lockPath);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Holds the file together with any other shared holders.
    bool acquire();
    // Holds the file alone; false at once when anyone else holds it.
    bool tryAcquireExclusive();
    // Lets go; the last holder removes the file.
    void release();
    QString path() const { return m_path; }

private:
    bool take(bool exclusive);

    QString m_path;
    int m_fd = -1;
    bool m_writable = false;
};
