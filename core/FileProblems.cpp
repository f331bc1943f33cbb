#include "core/FileProblems.h"

#include "core/mdlMeldingen.h"

#include <QFile>
#include <QFileInfo>
#include <sys/statvfs.h>

namespace {
// Below this a file system counts as full: SQLite cannot count on room for its journal and shared memory.
constexpr unsigned long long kLittleRoomBytes = 1024 * 1024;
} // namespace

bool FileProblems::hasLittleRoom(const QString& path) {
    struct statvfs fs {};
    const QString folder = QFileInfo(path).absolutePath();
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return false;
    return static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < kLittleRoomBytes;
}

Notice FileProblems::notice(const QString& text, const QString& path, const QString& detail, int icon) {
    QString prompt = text + QLatin1Char(' ') + path;
    if (!detail.isEmpty())
        prompt += QStringLiteral("\r\n") + detail;
    return MeldingNotice(prompt, icon);
}

Notice FileProblems::failure(const QString& text, const QString& path, const QString& systemText) {
    return hasLittleRoom(path) ? notice(g_sMsgSchijfVol, path) : notice(text, path, systemText);
}
