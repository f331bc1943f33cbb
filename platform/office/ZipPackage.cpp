/*
 * Reads every file entry of a zip archive into memory in one pass: names go to a list in archive
 * order and bytes to a hash keyed by name. read() clears both and the error first, so each call
 * starts fresh, and error() holds libzip's text for the last failure.
 */
#include "platform/office/ZipPackage.h"

#include <QFile>
#include <zip.h>

namespace {
QString zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}
} // namespace

bool ZipPackage::read(const QString& path) {
    m_names.clear();
    m_data.clear();
    m_error.clear();
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        // zip_open reports its failure only through code, since there is no archive to ask, so
        // zipErrorText turns that code into text.
        m_error = QStringLiteral("%1: %2").arg(path, zipErrorText(code));
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    bool ok = true;
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            ok = false;
            break;
        }
        const QString name = QString::fromUtf8(stat.name);
        if (name.endsWith(QLatin1Char('/')))
            continue; // a folder entry holds nothing
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!file) {
            ok = false;
            break;
        }
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        if (read != zip_int64_t(stat.size)) {
            ok = false;
            break;
        }
        m_names.append(name);
        // A second entry with a name already seen is listed twice in m_names, while its data
        // replaces the first one in the hash.
        m_data.insert(name, data);
    }
    // Entries read before the failing one stay in names() and the hash.
    if (!ok)
        m_error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(zip_strerror(archive)));
    zip_discard(archive);
    return ok;
}
