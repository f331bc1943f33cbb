/*
 * Writes and deletes a control library's registration rows in the RegSettings table of the user's
 * settings database. allKeys gives one key per program identifier plus one for the type library.
 * registerLibrary clears each key and writes a Library row and a Version row for it, all in one
 * transaction. unregisterLibrary only deletes. Both return 0 or Failed.
 */
#include "platform/os/ControlRegistry.h"

#include "platform/db/Connection.h"
#include "platform/db/SettingsStore.h"

#include <QDir>
#include <dlfcn.h>

namespace {
QStringList allKeys(const ControlRegistry::Library& library) {
    QStringList keys;
    for (const QString& id : library.programIds)
        keys.append(ControlRegistry::registryKey(id));
    keys.append(ControlRegistry::typeLibraryKey(library.typeLibrary));
    return keys;
}

// Creates the database's folder, and the file and its tables when they are missing, so the first
// registration works on a fresh account.
bool openStore(Connection& c) {
    const QString path = ControlRegistry::settingsDatabase();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return c.open(path, Connection::OpenMode::CreateIfMissing) && SettingsStore::createTables(c);
}

bool removeKeys(Connection& c, const ControlRegistry::Library& library) {
    for (const QString& key : allKeys(library))
        if (!c.execute("DELETE FROM RegSettings WHERE KeyName = ?", {Variant(key)}))
            return false;
    return true;
}
} // namespace

namespace ControlRegistry {
QString settingsDatabase() {
    return SettingsStore::userPath();
}

QString registryKey(const QString& programId) {
    return QStringLiteral("Software\\Classes\\") + programId;
}

QString typeLibraryKey(const QString& typeLibrary) {
    return QStringLiteral("Software\\Classes\\TypeLib\\") + typeLibrary;
}

QString libraryFileOf(const void* function) {
    Dl_info info{};
    if (dladdr(function, &info) && info.dli_fname)
        return QDir::cleanPath(QString::fromLocal8Bit(info.dli_fname));
    return QString();
}

int registerLibrary(const Library& library, const QString& file) {
    Connection c;
    if (!openStore(c))
        return Failed;
    if (!c.beginTransaction())
        return Failed;
    // Old rows go first, so registering again replaces the two rows per key instead of adding to
    // them.
    bool ok = removeKeys(c, library);
    for (const QString& key : allKeys(library)) {
        const char* insert = "INSERT INTO RegSettings (KeyName, ValueName, ValueSetting) VALUES (?, ?, ?)";
        // Once ok is false the && skips every later insert, and the rollback below also undoes the
        // deletions.
        ok = ok && c.execute(insert, {Variant(key), Variant("Library"), Variant(file)}) &&
             c.execute(insert, {Variant(key), Variant("Version"), Variant(library.version)});
    }
    if (!ok) {
        c.rollback();
        return Failed;
    }
    return c.commit() ? 0 : Failed;
}

int unregisterLibrary(const Library& library) {
    Connection c;
    if (!openStore(c))
        return Failed;
    return removeKeys(c, library) ? 0 : Failed;
}
} // namespace ControlRegistry
