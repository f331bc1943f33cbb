// Writes the empty settings store: make_settings_db <file>. An existing file is replaced.
#include "core/mdlSettings.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_settings_db <file>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile::remove(path);
    Connection connection;
    if (!connection.open(path, Connection::OpenMode::CreateIfMissing) || !CreateSettingsTables(connection)) {
        std::fprintf(stderr, "make_settings_db: %s\n", qPrintable(connection.lastError()));
        return 1;
    }
    // A file in the program folder is copied, never opened: leave it as one file, without a write-ahead log.
    connection.executeNative(QStringLiteral("PRAGMA journal_mode=DELETE"));
    connection.close();
    return 0;
}
