#pragma once

#include <QString>

// A folder mounted through bindfs, for the test's life: SQLite's locks work across processes there, and the program
// finds a network-like file system and keeps a rollback journal. Its files lie in source(), which tests may give
// to another account or make read-only. Mounting needs root.
class FuseFolder {
public:
    explicit FuseFolder(const QString& root);
    ~FuseFolder();
    FuseFolder(const FuseFolder&) = delete;
    FuseFolder& operator=(const FuseFolder&) = delete;

    // Empty when the folder is mounted, else what went wrong.
    QString error() const { return m_error; }
    QString path() const { return m_mount; }
    QString source() const { return m_source; }

private:
    QString m_source, m_mount, m_error;
    bool m_mounted = false;
};
