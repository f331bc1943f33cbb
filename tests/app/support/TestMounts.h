#pragma once

#include <QString>
#include <QStringList>

// File systems a test mounts for its own life: a small tmpfs, or a read-only view of a file or a folder (a bind
// mount, read-only even for root). Mounting needs root; everything is unmounted when the object goes.
class TestMounts {
public:
    TestMounts() = default;
    ~TestMounts();
    TestMounts(const TestMounts&) = delete;
    TestMounts& operator=(const TestMounts&) = delete;

    // False, with the reason in error(), when the mount failed.
    bool tmpfs(const QString& folder, int kilobytes);
    bool readOnly(const QString& path);
    QString error() const { return m_error; }

    // Writes into a file in the folder until its file system is full.
    static bool fillUp(const QString& folder);

private:
    bool fail(const QString& what);
    QStringList m_mounted;
    QString m_error;
};
