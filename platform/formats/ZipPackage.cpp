/*
 * Opens a zip package read-only through libzip, indexes its entries by name, and hands out each
 * entry either whole or as a stream that inflates it in pieces. read() must come first: it fills
 * m_names in the archive's order and m_entries with each kept entry's index and declared size, and
 * stream(), entry() and copySource() only look entries up there. entry() is built on stream(), and
 * both record failures in the shared mutable m_error, which each read() clears. The archive handle
 * stays open until close(), the destructor or a move, since streams and copy sources read from it.
 */
#include "platform/formats/ZipPackage.h"

#include <QFile>
#include <utility>
#include <zip.h>

namespace {
// Turns a libzip error code, as zip_open reports it, into its message; the zip_error_t is set up
// from the code and released once the text is copied into a QString.
QString zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Inflated data is taken in pieces of this size: what is allocated follows what the entry really holds.
constexpr qint64 kPiece = 1 << 20;
} // namespace

ZipPackage::~ZipPackage() {
    close();
}

ZipPackage::ZipPackage(ZipPackage&& other) noexcept {
    *this = std::move(other);
}

// Closes this package's own archive first, then takes the other's handle and leaves the other with
// null, so only one object ever discards it; a self-move is skipped because close() would drop the
// very handle being taken.
ZipPackage& ZipPackage::operator=(ZipPackage&& other) noexcept {
    if (this != &other) {
        close();
        m_archive = std::exchange(other.m_archive, nullptr);
        m_path = std::move(other.m_path);
        m_names = std::move(other.m_names);
        m_entries = std::move(other.m_entries);
        m_error = std::move(other.m_error);
    }
    return *this;
}

void ZipPackage::close() {
    if (m_archive)
        zip_discard(m_archive);
    m_archive = nullptr;
}

// Worked cases: "xl/workbook.xml" passes; "/etc/x", "a\b" and "C:x" (a colon at index 1) fail at
// once, and "a//b", "a/./b" and "../x" fail on an empty, "." or ".." segment.
bool ZipPackage::isSafeName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)) || (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return false;
    for (const QString& segment : name.split(QLatin1Char('/')))
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
    return true;
}

bool ZipPackage::read(const QString& path) {
    close();
    m_path = path;
    m_names.clear();
    m_entries.clear();
    m_error.clear();
    // zip_open writes its failure code here, since there is no archive yet to ask for an error.
    int code = 0;
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!m_archive) {
        m_error = QStringLiteral("%1: %2").arg(path, zipErrorText(code));
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        // An entry whose name or size libzip cannot give fails the whole read; the names gathered
        // up to then stay, but with the archive closed stream() and entry() return nothing.
        if (zip_stat_index(m_archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            m_error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(zip_strerror(m_archive)));
            close();
            return false;
        }
        const QString name = QString::fromUtf8(stat.name);
        // Of entries sharing a name only the first is kept, so each lookup by name finds one
        // entry.
        if (name.endsWith(QLatin1Char('/')) || !isSafeName(name) || m_entries.contains(name))
            continue; // a folder holds nothing; a name that leads elsewhere is no part of the package
        m_names.append(name);
        // A size over kMaxPartSize is stored as kMaxPartSize + 1, which fits in qint64 whatever
        // the archive declares and makes stream() refuse the entry; a declared 200 MiB becomes 128
        // MiB plus one byte.
        m_entries.insert(name, Entry{zip_uint64_t(i),
                                     stat.size > zip_uint64_t(kMaxPartSize) ? kMaxPartSize + 1 : qint64(stat.size)});
    }
    return true;
}

std::unique_ptr<ZipEntryStream> ZipPackage::stream(const QString& name) const {
    const auto found = m_entries.constFind(name);
    if (!m_archive || found == m_entries.constEnd())
        return nullptr;
    if (found->size > kMaxPartSize) {
        m_error =
            QStringLiteral("%1: %2 is larger than a document's part can be (%3)").arg(m_path, name, maxPartSizeText());
        return nullptr;
    }
    zip_file_t* file = zip_fopen_index(m_archive, found->index, 0);
    if (!file) {
        m_error = QStringLiteral("%1: %2: %3").arg(m_path, name, QString::fromUtf8(zip_strerror(m_archive)));
        return nullptr;
    }
    // The stream owns the opened zip_file and closes it when destroyed; its label carries the
    // package and entry for its own messages.
    return std::make_unique<ZipEntryStream>(file, found->size, QStringLiteral("%1: %2").arg(m_path, name));
}

QByteArray ZipPackage::entry(const QString& name) const {
    const std::unique_ptr<ZipEntryStream> stream = this->stream(name);
    if (!stream)
        return QByteArray();
    // Read as it arrives: what is allocated follows what the entry really holds.
    QByteArray data;
    // Each round grows the buffer by one piece, reads into the new tail, then shrinks to what
    // arrived; a 2.5 MiB entry takes reads of 1, 1 and 0.5 MiB, and a fourth read of 0 ends the
    // loop with 2.5 MiB.
    for (qint64 total = 0;; total = data.size()) {
        data.resize(total + kPiece);
        const qint64 read = stream->read(data.data() + total, kPiece);
        if (read < 0) {
            m_error = stream->error();
            return QByteArray();
        }
        data.resize(total + read);
        if (read == 0)
            return data;
    }
}

ZipEntryStream::~ZipEntryStream() {
    zip_fclose(m_file);
}

qint64 ZipEntryStream::fail(const QString& reason) {
    m_error = m_what + QStringLiteral(": ") + reason;
    return -1;
}

qint64 ZipEntryStream::read(char* into, qint64 max) {
    // Once a fault is recorded, every later call returns -1 at once.
    if (!m_error.isEmpty())
        return -1;
    // Each read is capped at the bytes still owed up to the declared size, so no call copies past
    // it.
    const qint64 piece = qMin(max, m_size - m_read);
    if (piece <= 0) {
        // At the declared size the entry must end.
        char beyond = 0;
        // Probing one byte past the declared size tells a real end (0) from an entry that holds
        // more.
        const zip_int64_t more = zip_fread(m_file, &beyond, 1);
        if (more == 0)
            return 0;
        return fail(more < 0 ? QString::fromUtf8(zip_file_strerror(m_file))
                             : QStringLiteral("it holds another size than it declares"));
    }
    const zip_int64_t read = zip_fread(m_file, into, zip_uint64_t(piece));
    // Zero or fewer bytes before the declared size is reached means libzip failed or the entry
    // ended early; the file's error code tells the two apart.
    if (read <= 0)
        return fail(read < 0 || zip_error_code_zip(zip_file_get_error(m_file)) != ZIP_ER_OK
                        ? QString::fromUtf8(zip_file_strerror(m_file))
                        : QStringLiteral("it holds another size than it declares"));
    m_read += read;
    return read;
}

zip_source* ZipPackage::copySource(zip* target, const QString& name) const {
    const auto found = m_entries.constFind(name);
    if (!m_archive || found == m_entries.constEnd())
        return nullptr;
    // The source covers the entry from offset 0 to its end (length -1) and reads from this
    // package's archive, so the package must stay open until the target is written.
    return zip_source_zip(target, m_archive, found->index, 0, 0, -1);
}
