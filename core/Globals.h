#pragma once

#include <QString>
#include <atomic>

// The start-up globals that every part of the program reads. Folders end in "/".
extern QString g_sAppPad;           // the program folder
extern QString g_sIniFile;          // g_sAppPad + program name + ".ini"; first argument of every settings call
extern QString g_sDecimalSeparator; // "," or ".", by the user's locale
extern QString g_sUserPad;          // the user folder: documents folder + "Quorvel/"
extern QString g_sTempPad;          // g_sUserPad + "Temp/"
extern bool g_bAfsluiten;           // quit requested or done
extern bool g_bFirstActivate;       // true until the main window's first activation
// Set while a long job (a mail merge, an export, an import) runs; the windows that test it refuse to close.
extern bool g_bBezig;
// The user's request to stop the running long job. The job may run on a worker thread, which reads it between
// steps while the user-interface thread sets it.
extern std::atomic<bool> g_bAnnuleren;
