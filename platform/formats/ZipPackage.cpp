#include "platform/formats/ZipPackage.h"

#include <QFile>
#include <utility>
#include <zip.h>

namespace {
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
    int code = 0;
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!m_archive) {
        m_error = QStringLiteral("%1: %2").arg(path, zipErrorText(code));
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(m_archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            m_error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(zip_strerror(m_archive)));
            close();
            return false;
        }
        const QString name = QString::fromUtf8(stat.name);
        if (name.endsWith(QLatin1Char('/')) || !isSafeName(name) || m_entries.contains(name))
            continue; // a folder holds nothing; a name that leads elsewhere is no part of the package
        m_names.append(name);
        m_entries.insert(name, Entry{zip_uint64_t(i),
                                     stat.size > zip_uint64_t(kMaxPartSize) ? kMaxPartSize + 1 : qint64(stat.size)});
    }
    return true;
}

QByteArray ZipPackage::entry(const QString& name) const {
    const auto found = m_entries.constFind(name);
    if (!m_archive || found == m_entries.constEnd())
        return QByteArray();
    if (found->size > kMaxPartSize) {
        m_error = QStringLiteral("%1: %2 is larger than a document's part can be").arg(m_path, name);
        return QByteArray();
    }
    zip_file_t* file = zip_fopen_index(m_archive, found->index, 0);
    if (!file) {
        m_error = QStringLiteral("%1: %2: %3").arg(m_path, name, QString::fromUtf8(zip_strerror(m_archive)));
        return QByteArray();
    }
    // At most the declared size, read as it arrives; an entry that holds another size than it declares is refused.
    QByteArray data;
    qint64 total = 0;
    bool ok = true;
    while (total < found->size) {
        const qint64 piece = qMin(kPiece, found->size - total);
        data.resize(total + piece);
        const zip_int64_t read = zip_fread(file, data.data() + total, zip_uint64_t(piece));
        if (read <= 0) {
            ok = false;
            break;
        }
        total += read;
    }
    char beyond = 0;
    if (ok && zip_fread(file, &beyond, 1) != 0)
        ok = false;
    if (!ok) {
        const bool libraryError = zip_error_code_zip(zip_file_get_error(file)) != ZIP_ER_OK;
        m_error = QStringLiteral("%1: %2: %3")
                      .arg(m_path, name,
                           libraryError ? QString::fromUtf8(zip_file_strerror(file))
                                        : QStringLiteral("it holds another size than it declares"));
    }
    zip_fclose(file);
    if (!ok)
        return QByteArray();
    data.resize(total);
    return data;
}

zip_source* ZipPackage::copySource(zip* target, const QString& name) const {
    const auto found = m_entries.constFind(name);
    if (!m_archive || found == m_entries.constEnd())
        return nullptr;
    return zip_source_zip(target, m_archive, found->index, 0, 0, -1);
}
