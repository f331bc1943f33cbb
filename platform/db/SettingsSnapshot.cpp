#include "platform/db/SettingsSnapshot.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace {
// Bytes 18 and 19 of the header read 2 when the file is in write-ahead mode.
bool isWriteAheadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && header[18] == 2 && header[19] == 2;
}

// A reader of a write-ahead file that nobody has open would make the shared-memory and log files beside it and
// leave them; without a log the file is complete and is read as it stands.
sqlite3* openReadOnly(const QString& path) {
    if (!QFileInfo(path).isFile())
        return nullptr;
    QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    uri.setQuery(isWriteAheadFile(path) && !QFileInfo::exists(path + QStringLiteral("-wal"))
                     ? QStringLiteral("mode=ro&immutable=1")
                     : QStringLiteral("mode=ro"));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.toEncoded().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

bool bindText(sqlite3_stmt* statement, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}
} // namespace

QString SettingsSnapshot::value(const QString& path, const QString& section, const QString& key) {
    sqlite3* db = openReadOnly(path);
    if (!db)
        return QString();
    QString text;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT [Values] FROM IniSettings WHERE SectionName = ? COLLATE NOCASE AND "
                           "KeyValue = ? COLLATE NOCASE",
                           -1, &statement, nullptr) == SQLITE_OK &&
        bindText(statement, 1, section) && bindText(statement, 2, key) && sqlite3_step(statement) == SQLITE_ROW)
        text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return text;
}
