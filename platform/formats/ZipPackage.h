#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

struct zip;
struct zip_file;
struct zip_source;

// An entry of a package read piece by piece as it inflates, never past the size it declares: an entry that holds
// another size is refused when that shows.
class ZipEntryStream {
public:
    ZipEntryStream(zip_file* file, qint64 size, const QString& what) : m_file(file), m_size(size), m_what(what) {}
    ~ZipEntryStream();
    ZipEntryStream(const ZipEntryStream&) = delete;
    ZipEntryStream& operator=(const ZipEntryStream&) = delete;

    // Up to `max` bytes into `into`; 0 at the end of the entry, -1 on a fault (error() says which).
    qint64 read(char* into, qint64 max);
    QString error() const { return m_error; }

private:
    qint64 fail(const QString& reason);

    zip_file* m_file;
    qint64 m_size;
    qint64 m_read = 0;
    QString m_what; // the package and the entry, for the messages
    QString m_error;
};

// A zip package (an Office Open XML document) kept open for reading its entries, in the package's own order. An
// entry is inflated only when asked for, and never past the size a part of a real workbook or letter reaches, so
// that what a file declares decides nothing about what is allocated. Entries whose names would lead out of the
// package (an absolute path, a "..", a backslash) are left out, as are folder entries.
class ZipPackage {
public:
    // Past this size no part of a workbook or letter is read: a sheet of 100,000 addresses stays well below it.
    static constexpr qint64 kMaxPartSize = qint64(128) * 1024 * 1024;
    // The bound as a message names it.
    static QString maxPartSizeText() { return QStringLiteral("%1 MiB").arg(kMaxPartSize >> 20); }

    ZipPackage() = default;
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;
    ZipPackage(ZipPackage&& other) noexcept;
    ZipPackage& operator=(ZipPackage&& other) noexcept;

    // False, with the reason in error(), when the file cannot be read as a zip package.
    bool read(const QString& path);

    QString error() const { return m_error; }
    const QStringList& names() const { return m_names; }
    bool contains(const QString& name) const { return m_entries.contains(name); }
    // The entry inflated; empty, with the reason in error(), when it is missing, cannot be read or is larger than
    // kMaxPartSize.
    QByteArray entry(const QString& name) const;
    // The entry to be read piece by piece; null, with the reason in error(), when it is missing, cannot be read or is
    // larger than kMaxPartSize.
    std::unique_ptr<ZipEntryStream> stream(const QString& name) const;
    // A source that copies the entry into another package as it is stored, without inflating it; null when the
    // package does not hold it.
    zip_source* copySource(zip* target, const QString& name) const;

    // A name that stays inside the package when its entries are written out as files or into another package.
    static bool isSafeName(const QString& name);

private:
    struct Entry {
        quint64 index = 0;
        qint64 size = 0;
    };
    void close();

    zip* m_archive = nullptr;
    QString m_path;
    QStringList m_names;
    QHash<QString, Entry> m_entries;
    mutable QString m_error;
};
