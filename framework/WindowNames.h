/*
 * Holds every window name as a compile-time Latin-1 constant in one namespace, so that
 * registering, finding and unloading a window all compare against the same spelling. A name here
 * must match the window's object name exactly, case included, since FormLoaded compares the two
 * with plain equality.
 */
#pragma once

#include <QString>

// The names under which the windows register and are loaded, found and unloaded: the one place each is written.
namespace WindowName {
// Each constant is inline, so every file that includes this header shares one definition and no
// file needs a separate definition of it.
inline constexpr QLatin1String frmAbout("frmAbout");
inline constexpr QLatin1String frmActie("frmActie");
inline constexpr QLatin1String frmActielijst("frmActielijst");
inline constexpr QLatin1String frmAdres("frmAdres");
inline constexpr QLatin1String frmConfig("frmConfig");
inline constexpr QLatin1String frmContact("frmContact");
inline constexpr QLatin1String frmContactpersoon("frmContactpersoon");
inline constexpr QLatin1String frmCopySelectie("frmCopySelectie");
inline constexpr QLatin1String frmEtiketFormaat("frmEtiketFormaat");
inline constexpr QLatin1String frmEtiketindeling("frmEtiketindeling");
inline constexpr QLatin1String frmExcel("frmExcel");
inline constexpr QLatin1String frmImportOutlook("frmImportOutlook");
inline constexpr QLatin1String frmImportXLS("frmImportXLS");
inline constexpr QLatin1String frmIntro("frmIntro");
inline constexpr QLatin1String frmLogin("frmLogin");
inline constexpr QLatin1String frmMail("frmMail");
inline constexpr QLatin1String frmOnlineUpdate("frmOnlineUpdate");
inline constexpr QLatin1String frmPimAccount("frmPimAccount");
inline constexpr QLatin1String frmPrintEtiket("frmPrintEtiket");
inline constexpr QLatin1String frmReminder("frmReminder");
inline constexpr QLatin1String frmSelectie("frmSelectie");
inline constexpr QLatin1String frmSitemap("frmSitemap");
// The menu-bar window; MenuImageList takes the tab strips' pictures from this window's icon list
// and logs a line when it is not loaded.
inline constexpr QLatin1String frmToolbar("frmToolbar");
inline constexpr QLatin1String frmWord("frmWord");
inline constexpr QLatin1String frmZoekRecord("frmZoekRecord");
// The main window's name sits in the same namespace as the dialogs and the rpt names, so one
// lookup serves all of them.
inline constexpr QLatin1String mdiMain("mdiMain");
inline constexpr QLatin1String rptAdres("rptAdres");
inline constexpr QLatin1String rptAdresActies("rptAdresActies");
inline constexpr QLatin1String rptAdresContacten("rptAdresContacten");
} // namespace WindowName
