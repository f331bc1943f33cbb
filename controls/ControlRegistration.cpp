#include "controls/ControlRegistration.h"

#include "platform/db/Connection.h"

#include <QDir>
#include <QStandardPaths>
#include <dlfcn.h>

namespace {
// The tables of the settings store, as the settings module makes them; both exist or the store makes both.
const char* const CreateIniSettings = "CREATE TABLE IniSettings([SectionName] nvarchar(255) NULL, [KeyValue] "
                                      "nvarchar(255) NULL, [Values] nvarchar(255) NULL)";
const char* const CreateRegSettings = "CREATE TABLE RegSettings([KeyName] nvarchar(255) NULL, [KeyValue] "
                                      "nvarchar(255) NULL, [ValueName] nvarchar(255) NULL, ValueSetting "
                                      "nvarchar(255) NULL)";

QString libraryFile() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) && info.dli_fname)
        return QDir::cleanPath(QString::fromLocal8Bit(info.dli_fname));
    return QString();
}

QStringList allKeys() {
    QStringList keys;
    for (const QString& id : ControlRegistration::programIds())
        keys.append(ControlRegistration::registryKey(id));
    keys.append(ControlRegistration::typeLibraryKey());
    return keys;
}

bool openStore(Connection& c) {
    const QString path = ControlRegistration::settingsDatabase();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    if (!c.open(path, Connection::OpenMode::CreateIfMissing))
        return false;
    if (c.scalar("SELECT COUNT(*) FROM IniSettings").isEmpty() && !c.execute(CreateIniSettings))
        return false;
    if (c.scalar("SELECT COUNT(*) FROM RegSettings").isEmpty() && !c.execute(CreateRegSettings))
        return false;
    return true;
}

bool removeKeys(Connection& c) {
    for (const QString& key : allKeys())
        if (!c.execute("DELETE FROM RegSettings WHERE KeyName = ?", {Variant(key)}))
            return false;
    return true;
}
} // namespace

namespace ControlRegistration {
QStringList programIds() {
    return {QStringLiteral("ZirbControls.ZirbFlexPager"), QStringLiteral("ZirbControls.ZirbDrop"),
            QStringLiteral("ZirbControls.ZirbButton"), QStringLiteral("ZirbControls.ZirbText")};
}

QString registryKey(const QString& programId) {
    return QStringLiteral("Software\\Classes\\") + programId;
}

QString typeLibraryKey() {
    return QStringLiteral("Software\\Classes\\TypeLib\\ZirbControls");
}

QString libraryVersion() {
    return QStringLiteral("1.00.0009");
}

QString settingsDatabase() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Quorvel/Settings.db3");
}
} // namespace ControlRegistration

extern "C" int DllRegisterServer() {
    Connection c;
    if (!openStore(c))
        return ControlRegistration::Failed;
    const QString library = libraryFile();
    if (!c.beginTransaction())
        return ControlRegistration::Failed;
    bool ok = removeKeys(c);
    for (const QString& key : allKeys()) {
        const char* insert = "INSERT INTO RegSettings (KeyName, ValueName, ValueSetting) VALUES (?, ?, ?)";
        ok = ok && c.execute(insert, {Variant(key), Variant("Library"), Variant(library)}) &&
             c.execute(insert, {Variant(key), Variant("Version"), Variant(ControlRegistration::libraryVersion())});
    }
    if (!ok) {
        c.rollback();
        return ControlRegistration::Failed;
    }
    return c.commit() ? 0 : ControlRegistration::Failed;
}

extern "C" int DllUnregisterServer() {
    Connection c;
    if (!openStore(c))
        return ControlRegistration::Failed;
    return removeKeys(c) ? 0 : ControlRegistration::Failed;
}
