#pragma once

#include "core/CoreOutcome.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>

class Connection;

// The per-user settings store: section, key and value texts in Settings.db3 in the user folder, copied from the
// program folder's empty one on the first start. Every operation opens a connection of its own.

extern QString g_sSettingsDB;   // the user's Settings.db3
extern QString g_sSettingsConn; // its connection string
extern bool g_bSettingsDB;      // the store is in use
// Registry look-ups: the table RegSettings is the only registry on this platform.
extern Variant g_vRegRoot;
extern Variant g_vRegValue;
extern QString g_sRegKey;

// Prepares the store: copies Settings.db3 and new word-processor templates into the user folder and makes sure
// the tables exist. Returns (and sets) g_bSettingsDB: false when the store cannot be made, read or written.
bool OpenSettingsDB();
// Creates IniSettings and RegSettings where missing.
bool CreateSettingsTables(Connection& connection);

// The stored value, or the default when the key is missing, its value is empty, or the store cannot be read (with
// the error box). The INI file is carried for the callers and never touched.
CoreOutcome<QString> ReadINI(const QString& iniFile, const QString& section, const QString& key,
                             const QString& defaultValue);
CoreOutcome<> WriteINI(const QString& iniFile, const QString& section, const QString& key, const QString& value);
CoreOutcome<Variant> ReadINI_DB(const QString& section, const QString& key, const QString& defaultValue);
// Stores the value in one row per section and key (matched without regard to case); texts longer than 255
// characters are refused with the error box.
CoreOutcome<bool> WriteINI_DB(const QString& section, const QString& key, const QString& value);

// Several keys of one section through one opening of the store, each read as ReadINI reads it.
CoreOutcome<QStringList> ReadINIKeys(const QString& section, const QStringList& keys, const QStringList& defaultValues);
// Several keys of one section in one transaction, each stored as WriteINI stores it; a key that already holds its
// value is not written again, so that nothing is written when nothing changed.
CoreOutcome<> WriteINIKeys(const QString& section, const QStringList& keys, const QStringList& values);
// The keys a section holds, as stored, in the order they were stored.
CoreOutcome<QStringList> ReadINISectionKeys(const QString& section);
// Removes those keys of the section (matched without regard to case), in one transaction.
CoreOutcome<> DeleteINIKeys(const QString& section, const QStringList& keys);

// One value from the settings database: "SELECT [field] FROM table WHERE criteria"; the criteria may hold "?"
// placeholders for the params. Null when no row matches, Empty (with the error box) when the query fails.
CoreOutcome<Variant> DLookup_DB(const QString& field, const QString& table, const QString& criteria,
                                const QList<Variant>& params = {});
// The ValueSetting of that key path and value name in RegSettings, or the empty text.
CoreOutcome<QString> GetKeyValue_DB(const QString& keyPath, const QString& valueName);
// Leaves the value in g_vRegValue when RegSettings holds it; otherwise g_vRegValue keeps what the caller set.
CoreOutcome<> QueryValue(const QString& keyPath, const QString& valueName);
// The registry's result code for one value of an open key: 0 on success, 2 (not found) here, where there is no
// registry; the receiver is then untouched.
long QueryValueEx(qint64 key, const QString& valueName, Variant& value);
