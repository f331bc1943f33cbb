#pragma once

#include <QString>
#include <QStringList>

// Self-registration of the library: its control classes are recorded in the per-user control registry, the
// table RegSettings of the user's settings store (documents folder + "Quorvel/Settings.db3"). Each class
// gets the key "Software\Classes\" + its program identifier with the values "Library" (this library's file)
// and "Version"; the type library gets "Software\Classes\TypeLib\ZirbControls". Both entry points return 0
// on success and E_FAIL otherwise, as their Windows counterparts do.
extern "C" {
int DllRegisterServer();
int DllUnregisterServer();
}

namespace ControlRegistration {
constexpr int Failed = int(0x80004005); // E_FAIL
QStringList programIds();
QString registryKey(const QString& programId);
QString typeLibraryKey();
QString libraryVersion();
// The settings store the entry points write.
QString settingsDatabase();
} // namespace ControlRegistration
