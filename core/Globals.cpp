/*
 * Defines the start-up globals declared in Globals.h, with their starting values.
 */
#include "core/Globals.h"

QString g_sAppPad;
QString g_sIniFile;
QString g_sDecimalSeparator = QStringLiteral(",");
QString g_sUserPad;
QString g_sTempPad;
bool g_bAfsluiten = false;
bool g_bFirstActivate = false;
bool g_bBezig = false;
std::atomic<bool> g_bAnnuleren = false;
