#pragma once

#include <QString>

// The lock file beside a database: held (an OS lock, shared) by every open connection, so that "the lock file
// exists" can mean "another program has the database open". A file left behind by a crash is held by nobody.
class LockFile {
public:
    // The lock file's path: the database's file name with its last four characters replaced by ".ldb".
    static QString pathFor(const QString& databasePath);
    // True when some connection holds the lock file. A left-behind file that nobody holds is removed and
    // counts as absent.
    static bool isHeld(const QString& lockPath);

    explicit LockFile(const QString& lockPath);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    bool acquire();
    void release();

private:
    QString m_path;
    int m_fd = -1;
};
