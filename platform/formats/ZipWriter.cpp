/*
 * Writes a new zip package through libzip into a hidden file beside the target and, on close(),
 * renames it over the target. open() must come first; addCopy(), addBuffer() and addProduced()
 * each build a libzip source and hand it to add(), which registers it under a name, while nothing
 * is written until close() calls zip_close and libzip pulls the data from every source. Buffers
 * stay alive in m_buffers, and each produced entry keeps its state in a Produced object that its
 * source frees. discard(), also run by the destructor and after a failed write, drops the archive
 * and removes the partial file.
 */
#include "platform/formats/ZipWriter.h"

#include "platform/formats/ZipPackage.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <zip.h>

namespace {

// Deflate at the lightest level: the parts of a document are repetitive markup, which compresses nearly as well
// there as at the default level, for less time.
constexpr zip_uint32_t kCompressionLevel = 1;

// An entry produced piece by piece while the package is written.
struct Produced {
    ZipWriter::Producer producer;
    // pending holds the producer's latest output and offset how much of it has been copied out;
    // done is set once the producer reports Piece::Done, after which that last output is still
    // drained.
    QByteArray pending;
    qsizetype offset = 0;
    bool done = false;
    bool opened = false;
    // Filled on failure and handed to libzip through ZIP_SOURCE_ERROR.
    zip_error_t error;
};

// The callback libzip calls for a produced entry; state is the Produced object, owned by the
// source from its creation until ZIP_SOURCE_FREE deletes it.
zip_int64_t produceEntry(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* p = static_cast<Produced*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Produced once: a producer cannot start over.
        if (p->opened) {
            zip_error_set(&p->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
        p->opened = true;
        return 0;
    case ZIP_SOURCE_READ: {
        auto* out = static_cast<char*>(data);
        zip_uint64_t written = 0;
        // Fills the whole request unless the producer is done, calling it again whenever its
        // output is used up; a 64 KiB request against pieces of 40 KiB copies all of the first,
        // asks for the next and copies 24 KiB, leaving 16 KiB for the next read. A piece that adds
        // nothing just leads to another call.
        while (written < length) {
            if (p->offset >= p->pending.size()) {
                if (p->done)
                    break;
                p->pending.clear();
                p->offset = 0;
                const ZipWriter::Piece piece = p->producer(p->pending);
                if (piece == ZipWriter::Piece::Failed) {
                    zip_error_set(&p->error, ZIP_ER_CANCELLED, 0);
                    return -1;
                }
                p->done = piece == ZipWriter::Piece::Done;
                continue;
            }
            const zip_uint64_t n =
                std::min<zip_uint64_t>(length - written, zip_uint64_t(p->pending.size() - p->offset));
            std::memcpy(out + written, p->pending.constData() + p->offset, n);
            written += n;
            p->offset += qsizetype(n);
        }
        // A short count, down to 0, comes only once the producer is done, and 0 tells libzip the
        // entry has ended.
        return zip_int64_t(written);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        // No size is marked valid, as the length is unknown until the producer is done.
        zip_stat_init(stat);
        stat->mtime = std::time(nullptr);
        stat->valid |= ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&p->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&p->error);
        delete p;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Only these commands are listed, with no seek among them, matching a producer that runs
        // once.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&p->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// m_archive is held as void*, and this restores the libzip type at each use.
zip_t* archiveOf(void* archive) {
    return static_cast<zip_t*>(archive);
}

} // namespace

ZipWriter::ZipWriter() = default;

ZipWriter::~ZipWriter() {
    discard();
}

bool ZipWriter::fail(const QString& message) {
    m_error = message;
    return false;
}

bool ZipWriter::open(const QString& targetPath) {
    discard();
    m_error.clear();
    m_target = targetPath;
    const QFileInfo target(targetPath);
    // A missing folder is reported by its own path before any file is tried.
    if (!QFileInfo(target.path()).isDir())
        return fail(QStringLiteral("%1: the folder does not exist").arg(target.path()));
    // A name of our own beside the target, so that the finished package is moved into place in one step.
    do {
        // Target /out/book.xlsx gives /out/.book.xlsx.<eight hex digits>.part; the same folder
        // keeps it on the target's file system, which rename needs, and ZIP_EXCL below still
        // refuses a file that appears between the check and the open.
        m_partial = QStringLiteral("%1/.%2.%3.part")
                        .arg(target.path(), target.fileName())
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    } while (QFileInfo::exists(m_partial));
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(m_partial).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        m_error = QStringLiteral("%1: %2").arg(m_partial, QString::fromUtf8(zip_error_strerror(&error)));
        zip_error_fini(&error);
        return false;
    }
    m_archive = archive;
    return true;
}

bool ZipWriter::add(const QString& name, void* source, bool compress) {
    auto* src = static_cast<zip_source_t*>(source);
    const zip_int64_t index =
        zip_file_add(archiveOf(m_archive), name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        // libzip keeps the source only when the add succeeds, so on failure it is freed here.
        zip_source_free(src);
        return fail(QString::fromUtf8(zip_strerror(archiveOf(m_archive))));
    }
    if (compress)
        zip_set_file_compression(archiveOf(m_archive), zip_uint64_t(index), ZIP_CM_DEFLATE, kCompressionLevel);
    return true;
}

bool ZipWriter::addCopy(const ZipPackage& package, const QString& name, const QString& as) {
    if (!m_archive)
        return fail(QStringLiteral("no package is open"));
    zip_source_t* source = package.copySource(archiveOf(m_archive), name);
    if (!source)
        return fail(QStringLiteral("%1: %2").arg(name, QString::fromUtf8(zip_strerror(archiveOf(m_archive)))));
    // compress is false, so the copied entry gets no new deflate setting; an empty `as` keeps the
    // entry's own name.
    return add(as.isEmpty() ? name : as, source, false);
}

bool ZipWriter::addBuffer(const QString& name, const QByteArray& data) {
    if (!m_archive)
        return fail(QStringLiteral("no package is open"));
    // The source only points at the bytes (its free flag is 0) and zip_close reads them later, so
    // the data is kept in m_buffers until close() or discard().
    m_buffers.append(data);
    zip_source_t* source =
        zip_source_buffer(archiveOf(m_archive), m_buffers.last().constData(), zip_uint64_t(data.size()), 0);
    if (!source)
        return fail(QString::fromUtf8(zip_strerror(archiveOf(m_archive))));
    return add(name, source);
}

bool ZipWriter::addProduced(const QString& name, Producer producer) {
    if (!m_archive)
        return fail(QStringLiteral("no package is open"));
    // Until zip_source_function succeeds this function owns the state and deletes it itself;
    // afterwards the source does, through ZIP_SOURCE_FREE.
    auto* state = new Produced;
    state->producer = std::move(producer);
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function(archiveOf(m_archive), produceEntry, state);
    if (!source) {
        zip_error_fini(&state->error);
        delete state;
        return fail(QString::fromUtf8(zip_strerror(archiveOf(m_archive))));
    }
    return add(name, source);
}

bool ZipWriter::close() {
    if (!m_archive)
        return fail(QStringLiteral("no package is open"));
    zip_t* archive = archiveOf(m_archive);
    // All sources, producers included, are read during zip_close; if it fails, discard() removes
    // the partial file.
    if (zip_close(archive) != 0) {
        m_error = QString::fromUtf8(zip_strerror(archive));
        discard();
        return false;
    }
    m_archive = nullptr;
    // The buffers can go once zip_close has read them.
    m_buffers.clear();
    // rename() puts the package in place in one step, replacing a file of that name.
    if (std::rename(QFile::encodeName(m_partial).constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = QStringLiteral("%1: %2").arg(m_target, QString::fromLocal8Bit(std::strerror(errno)));
        // A failed rename leaves the target untouched, and the partial package is removed.
        QFile::remove(m_partial);
        m_partial.clear();
        return false;
    }
    m_partial.clear();
    return true;
}

void ZipWriter::discard() {
    // Each step checks what is still held, so the destructor and repeated calls only clean up what
    // remains.
    if (m_archive)
        zip_discard(archiveOf(m_archive));
    m_archive = nullptr;
    m_buffers.clear();
    if (!m_partial.isEmpty())
        QFile::remove(m_partial);
    m_partial.clear();
}
