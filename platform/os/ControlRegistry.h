#pragma once

#include <QString>
#include <QStringList>

// The per-user control registry, in which a control library records itself when asked to register: the table
// RegSettings of the user's settings store (documents folder + "Quorvel/Settings.db3"). Each control class gets
// the key "Software\Classes\" + its program identifier with the values "Library" (the library's file) and
// "Version"; the type library gets "Software\Classes\TypeLib\" + its name. The results are those of the Windows
// entry points: 0 on success, E_FAIL otherwise.
namespace ControlRegistry {
constexpr int Failed = int(0x80004005); // E_FAIL

struct Library {
    QString typeLibrary;
    QStringList programIds;
    QString version;
};

QString settingsDatabase();
QString registryKey(const QString& programId);
QString typeLibraryKey(const QString& typeLibrary);
// The file of the shared library that holds `function`.
QString libraryFileOf(const void* function);

// Records the library's classes and type library, replacing what an earlier registration left.
int registerLibrary(const Library& library, const QString& file);
// Removes the library's keys and nothing else.
int unregisterLibrary(const Library& library);
} // namespace ControlRegistry
